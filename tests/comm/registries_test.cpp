/*
 * Tests the comm registries: the test dialog manager, the communication layer list, the name/value
 * list, a layer's default module creation and the DeviceBusy guard. Each registry is filled
 * through Add and read back by index or by class name. The tests show that insertion order is kept
 * and that a name lookup returns the first entry added under that name. The layer subclasses only
 * make the abstract layer constructible, and all their operations return 0.
 */
#include <gtest/gtest.h>

#include "comm/dc_list.h"
#include "comm/dc_template.h"
#include "comm/device_busy.h"
#include "comm/deviceinfo.h"
#include "comm/testsManager.h"
#include "model/datatemplate.h"

namespace zt {
namespace {

// Records every device pointer it runs with into a vector the test owns. The vector is held by
// reference, so it must outlive the manager that holds this test.
class RecordingTest final : public TAbstractTestDialog {
  public:
    RecordingTest(std::string caption, std::vector<const TDeviceInfo*>& runs)
        : TAbstractTestDialog(std::move(caption)), runs_(runs) {}
    void Execute(const TDeviceInfo* device) override { runs_.push_back(device); }

  private:
    std::vector<const TDeviceInfo*>& runs_;
};

TEST(TestDialogsManagerTest, KeepsRegistrationOrder) {
    std::vector<const TDeviceInfo*> runs;
    TTestDialogsManager tests;
    tests.Add(std::make_unique<RecordingTest>("Keyboard test", runs));
    tests.Add(std::make_unique<RecordingTest>("RS232 terminal", runs));
    ASSERT_EQ(tests.Count(), 2u);
    EXPECT_EQ(tests.GetItem(0).Caption, "Keyboard test");
    EXPECT_EQ(tests.GetItem(1).Caption, "RS232 terminal");
    // Running the second entry with a null device records exactly that null, and the first entry
    // stays unrun.
    tests.GetItem(1).Execute(nullptr);
    EXPECT_EQ(runs, (std::vector<const TDeviceInfo*>{nullptr}));
}

TEST(TestDialogsManagerTest, FindsTheFirstTestRegisteredUnderAClassName) {
    std::vector<const TDeviceInfo*> runs;
    TTestDialogsManager tests;
    // A test added without a class name is counted, but it can never be found by name.
    tests.Add(std::make_unique<RecordingTest>("unnamed", runs));
    auto& first = tests.Add("TKeyTestDialog", std::make_unique<RecordingTest>("first", runs));
    tests.Add("TKeyTestDialog", std::make_unique<RecordingTest>("second", runs));
    EXPECT_EQ(tests.Count(), 3u);
    // Two tests share this class name, and Find returns the one added first.
    EXPECT_EQ(tests.Find("TKeyTestDialog"), &first);
    EXPECT_EQ(tests.Find("TAsciiTestDialog"), nullptr);
    // An empty name matches nothing, not even the entry that was added without a name.
    EXPECT_EQ(tests.Find(""), nullptr);
}

class NamedLayer final : public TAbstractCommunicationLayer {
  public:
    int Upload(TDeviceInfo&, TProjectInfo&, const ProgressCallback&, TAbstractRootDataList&,
               TErrorManager&) override {
        return 0;
    }
    int Download(TDeviceInfo&, TAbstractRootDataList&, const ProgressCallback&) override {
        return 0;
    }
    int GetInfo(TDeviceInfo&, TProjectInfo&, TValueStringList&) override { return 0; }
    int UpdateFirmware(TDeviceInfo&, const TFRMFileLoader&, const ProgressCallback&) override {
        return 0;
    }
};

TEST(CommunicationLayerListTest, FindsTheFirstLayerOfAClassNameAndNoneForAnUnknownName) {
    TCommunicationLayerList layers;
    NamedLayer& first = layers.Add("TVant2_USB_CommunicationLayer", std::make_unique<NamedLayer>());
    layers.Add("TVant2_USB_CommunicationLayer", std::make_unique<NamedLayer>());
    NamedLayer& other = layers.Add("TZEPT_USB_CommunicationLayer", std::make_unique<NamedLayer>());
    EXPECT_EQ(layers.Find("TVant2_USB_CommunicationLayer"), &first);
    EXPECT_EQ(layers.Find("TZEPT_USB_CommunicationLayer"), &other);
    // The name must match whole: a prefix of a registered class name finds nothing.
    EXPECT_EQ(layers.Find("TVant2_USB"), nullptr);
    EXPECT_EQ(layers.Count(), 3u);
}

TEST(ValueStringListTest, KeepsInsertionOrderAndDuplicateNames) {
    TValueStringList lines;
    lines.Add("Device:", "VANT-II 64");
    // A second Add under the same name appends a new line rather than replacing the first one.
    lines.Add("Device:", "second");
    lines.Add("Firmware version:", "2.05");
    ASSERT_EQ(lines.Count(), 3u);
    EXPECT_EQ(lines.GetName(1), "Device:");
    EXPECT_EQ(lines.GetValue(1), "second");
    EXPECT_EQ(lines.GetValue(2), "2.05");
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0u);
}

class PlainLayer final : public TAbstractCommunicationLayer {
  public:
    int Upload(TDeviceInfo&, TProjectInfo&, const ProgressCallback&, TAbstractRootDataList&,
               TErrorManager&) override {
        return 0;
    }
    int Download(TDeviceInfo&, TAbstractRootDataList&, const ProgressCallback&) override {
        return 0;
    }
    int GetInfo(TDeviceInfo&, TProjectInfo&, TValueStringList&) override { return 0; }
    int UpdateFirmware(TDeviceInfo&, const TFRMFileLoader&, const ProgressCallback&) override {
        return 0;
    }
};

TEST(CommunicationLayerTest, DevicesWithoutModulesLeaveTheNewDataSetAlone) {
    PlainLayer layer;
    TDeviceInfo device;
    TAbstractRootDataList data;
    // One root data entry is present before CreateModules runs, so the check below shows it is
    // neither removed nor added to.
    data.Add(std::make_unique<TAbstractRootData>());
    bool reported = false;
    EXPECT_EQ(layer.CreateModules(device, data,
                                  [&](int, int, int) {
                                      reported = true;
                                      return true;
                                  }),
              0);
    EXPECT_EQ(data.Count(), 1u);
    EXPECT_FALSE(reported);
}

TEST(DeviceBusyTest, OnlyTheFirstGuardHoldsTheDeviceUntilItEnds) {
    DeviceBusy busy;
    {
        const BusyGuard first(busy);
        EXPECT_TRUE(first.Acquired());
        {
            const BusyGuard second(busy);
            // The second guard is refused while the first one holds the device.
            EXPECT_FALSE(second.Acquired());
        }
        // The refused guard must not free what it never held.
        EXPECT_TRUE(busy.IsBusy());
    }
    EXPECT_FALSE(busy.IsBusy());
    // A temporary guard acquires the freed device and releases it again at the end of this
    // statement.
    EXPECT_TRUE(BusyGuard(busy).Acquired());
}

}  // namespace
}  // namespace zt
