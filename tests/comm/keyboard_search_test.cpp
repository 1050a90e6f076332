/*
 * Tests OpenKeyboardWithFeature, which searches a link through one given protocol and opens the
 * first keyboard whose catalogue row carries a feature. A fake link offers placements a, b and c.
 * Two detect-only protocols report keyboards from a map keyed by placement, and a registry holds
 * rows that bind protocol, model and whether the feature is present. The tests read which
 * placement was opened from the log of Open calls. They also check which code comes back when no
 * keyboard has the feature, when none answers, or when the search itself fails.
 */
#include "comm/tunnel/keyboard_search.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/proj_info.h"
#include "comm/proj_registry.h"
#include "fake_layers.h"
#include "link_fixture.h"

namespace zt {
namespace {

using testing::EventLog;
using testing::FakeLink;

// The code the caller hands in for keyboards that are found but lack the feature; the tests expect
// exactly this value back.
constexpr int kMissing = 7777;
// The one feature kind that a FeatureRow built with the feature answers true for; every row and
// every call here uses it.
constexpr int kFeature = kFeatureTouchMemory;

// A keyboard protocol that finds keyboards of the given types on each named placement (the
// n-th of them at "<placement><n>") and notes where it is opened.
class KeyboardProtocol final : public testing::DetectOnlyProtocol {
  public:
    KeyboardProtocol(std::string name, TAbstractLinkLayer& link, EventLog& log)
        : DetectOnlyProtocol(std::move(name), link), log_(log) {}

    std::map<std::string, std::vector<std::int32_t>> keyboards;  // placement -> type ids

    // A placement with no map entry answers kNoAnswer. One that has entries yields one device per
    // type id, in map order, each bound to this protocol and named by its position, so {0x10,
    // 0x20} at "a" gives a1 and a2.
    int Detect(TDeviceInfoList& devices, const TAbstractDevicePlacement& placement) override {
        const auto found = keyboards.find(placement.Name);
        if (found == keyboards.end()) {
            return rc::kNoAnswer;
        }
        for (std::size_t i = 0; i < found->second.size(); ++i) {
            auto device = std::make_unique<TDeviceInfo>();
            device->ProtocolLayer = this;
            device->DeviceTypeId = found->second[i];
            device->Placement = placement.Clone();
            // Numbering starts at 1, which is why the second keyboard at "a" is expected as a2.
            device->Placement->Name = placement.Name + std::to_string(i + 1);
            devices.Add(std::move(device));
        }
        return rc::kOk;
    }
    int Open(const TAbstractDevicePlacement& placement) override {
        // Each open leaves one line in the shared log, which Opened() picks out by its " opened at
        // " text.
        log_.push_back(Name + " opened at " + placement.Name);
        return rc::kOk;
    }

  private:
    EventLog& log_;
};

// A catalogue row that carries the feature or not.
class FeatureRow final : public TProjectInfo {
  public:
    FeatureRow(UiServices& ui, Pump& pump, bool hasFeature)
        : TProjectInfo(ui, pump), hasFeature_(hasFeature) {}
    TAbstractProject* CreateNewProject() override { return nullptr; }
    TAbstractProject* CreateProjectFromData(const TAbstractRootDataList&) override {
        return nullptr;
    }
    std::unique_ptr<TAbstractRootDataList> CreateProjectData() override { return nullptr; }
    // True only for the test's feature and only when the row was built with it, so a row without
    // the feature answers false for every kind.
    bool HasFeature(int kind) const override { return hasFeature_ && kind == kFeature; }

  private:
    bool hasFeature_;
};

// A link that goes on past the first device, with keyboards of two protocols on it.
class KeyboardSearchTest : public ::testing::Test {
  protected:
    // Ours gets one model without the feature (0x10) and one with it (0x20). Other also gets a
    // 0x20 row with the feature, so only the protocol, not the model, separates the two 0x20 rows.
    KeyboardSearchTest() {
        link_ = &manager_.LinkLayers.Add(
            std::make_unique<FakeLink>("bus", false, false, log_, world_.clock));
        link_->placements = {"a", "b", "c"};
        other_ = &manager_.ProtocolLayers.Add(
            std::make_unique<KeyboardProtocol>("[PR]other", *link_, log_));
        ours_ = &manager_.ProtocolLayers.Add(
            std::make_unique<KeyboardProtocol>("[PR]ours", *link_, log_));
        AddRow(*ours_, 0x10, false);
        AddRow(*ours_, 0x20, true);
        AddRow(*other_, 0x20, true);
    }

    void AddRow(TAbstractProtocolLayer& protocol, std::int32_t model, bool hasFeature) {
        auto row = std::make_unique<FeatureRow>(world_.ui, world_.pump, hasFeature);
        row->ProtocolLayer = &protocol;
        row->Model = model;
        row->Family = family::kSecondGeneration;
        rows_.Add(std::move(row));
    }

    // Always searches through ours, so keyboards that only other detects are never candidates.
    int Open() {
        return OpenKeyboardWithFeature(services_, *ours_, kFeature, kMissing);
    }

    std::vector<std::string> Opened() const {
        std::vector<std::string> opened;
        for (const std::string& event : log_) {
            if (event.find(" opened at ") != std::string::npos) {
                opened.push_back(event);
            }
        }
        return opened;
    }

    testing::LinkWorld world_;
    EventLog log_;
    TCommManager manager_{world_.ui, world_.pump, "search_jpg"};
    TProjectRegistry rows_;
    ModuleProviderServices services_{manager_, rows_, world_.ui, world_.pump, world_.clock};
    FakeLink* link_ = nullptr;
    KeyboardProtocol* other_ = nullptr;
    KeyboardProtocol* ours_ = nullptr;
};

TEST_F(KeyboardSearchTest, TheFirstKeyboardWithTheFeatureIsOpened) {
    // a1 is model 0x10, whose row lacks the feature, so a2 is the first match; a3 would match too,
    // but only one keyboard is opened.
    ours_->keyboards = {{"a", {0x10, 0x20, 0x20}}};
    EXPECT_EQ(Open(), rc::kOk);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"[PR]ours opened at a2"}));
    // A successful open does not leave the manager busy.
    EXPECT_FALSE(manager_.Busy().IsBusy());
}

TEST_F(KeyboardSearchTest, KeyboardsWithoutTheFeatureAnswerTheMissingCode) {
    struct Case {
        const char* what;
        std::map<std::string, std::vector<std::int32_t>> ours;
        std::map<std::string, std::vector<std::int32_t>> other;
    };
    // 0x10 has a row without the feature and 0x99 has no row at all; neither counts, and nothing
    // is opened in either case.
    const Case cases[] = {
        {"rows without the feature, or no row", {{"a", {0x10, 0x99}}}, {}},
        // The other protocol's keyboard carries the feature by its own row, but cannot be
        // reached through ours.
        {"a keyboard of another protocol", {}, {{"a", {0x20}}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Both maps are replaced whole on each pass, so no keyboard from an earlier case is left
        // on the link.
        ours_->keyboards = test.ours;
        other_->keyboards = test.other;
        EXPECT_EQ(Open(), kMissing);
        EXPECT_TRUE(Opened().empty());
    }
}

TEST_F(KeyboardSearchTest, NoKeyboardIsDeviceNotFoundAndASearchFailurePassesThrough) {
    // With both maps empty, every placement answers kNoAnswer, and the call reports
    // kDeviceNotFound. Once enumeration on the link fails, that code is returned unchanged.
    EXPECT_EQ(Open(), rc::kDeviceNotFound);
    link_->enumerateResult = rc::kLinkInternal;
    EXPECT_EQ(Open(), rc::kLinkInternal);
    EXPECT_TRUE(Opened().empty());
}

}  // namespace
}  // namespace zt
