// The catalogue's four customer display rows with the display communication layers registered
// as start-up registers them: each detected display finds its row, and the row's layer uploads
// a project into a simulated display of the model and reads it back.

#include <gtest/gtest.h>

#include <memory>

#include "base/errorcodes.h"
#include "catalogue/catalogue.h"
#include "comm/dc_list.h"
#include "comm/dc_vant2_rig.h"
#include "comm/dc_vant2_vfd_rig.h"
#include "comm/display/dc_vant2_vfd.h"
#include "comm/proj_registry.h"
#include "model/ErrorManager.h"
#include "model/projectDataSets.h"
#include "row_named.h"

namespace zt {
namespace {

using namespace zt::testing;

// A project of the row's data class with a user character, a greeting, a screen saver and a
// picture.
std::unique_ptr<TAbstractRootDataList> ProjectOf(TProjectInfo& row) {
    std::unique_ptr<TAbstractRootDataList> data = row.CreateProjectData();
    auto& display = dynamic_cast<TVANT2VFDProjectData&>(*data);
    display.Font()->Defined[0x21 - 0x20] = true;
    display.Font()->Glyphs[0x21 - 0x20] = {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04};
    display.VFD()->Line1 = "WELCOME";
    display.VFD()->Line2 = "\xD1\xEF\xE0\xF1\xE8\xE1\xEE";  // "Спасибо"
    display.VFD()->SaverType = 1;
    display.VFD()->SaverDelay = 12;
    display.Grid()->Action = TGridMatrix::kActionLoad;
    display.Grid()->Dots[10][1][2][3] = true;
    display.Grid()->Add3[10][1] = 1;
    return data;
}

class CatalogueDisplayTest : public ::testing::TestWithParam<DisplayModel> {
  protected:
    static void SetUpTestSuite() { RegisterVant2TestTexts(); }

    CatalogueDisplayTest() : rig_(GetParam()) {
        RegisterVant2CommunicationLayers(layers_, rig_.manager.ProtocolLayers, rig_.services);
        RegisterVant2VFDCommunicationLayers(layers_, rig_.manager.ProtocolLayers, rig_.services,
                                            rig_.world.pump);
        catalogue_.RegisterRows(registry_, TCatalogueSingletons{rig_.manager, layers_, rig_.tests});
    }

    DisplayRig rig_;
    TCommunicationLayerList layers_;
    TCatalogue catalogue_{rig_.world.ui, rig_.world.pump};
    TProjectRegistry registry_;
};

INSTANTIATE_TEST_SUITE_P(EveryModel, CatalogueDisplayTest, ::testing::ValuesIn(AllDisplayModels()),
                         ::testing::PrintToStringParamName());

TEST_P(CatalogueDisplayTest, TheDetectedDisplaysRowUploadsAndDownloadsThroughItsLayer) {
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    TProjectInfo* row = registry_.FindByProtocol(device->ProtocolLayer, device->DeviceTypeId);
    ASSERT_NE(row, nullptr);
    const char* layerName =
        rig_.OnRs232() ? "TVant2VFD_RS232_CommunicationLayer" : "TVant2VFD_USB_CommunicationLayer";
    EXPECT_EQ(row->CommunicationLayer, layers_.Find(layerName));

    const std::unique_ptr<TAbstractRootDataList> project = ProjectOf(*row);
    TErrorManager messages;
    ASSERT_EQ(
        row->CommunicationLayer->Upload(*device, *row, row->BoundProgress(), *project, messages),
        rc::kOk);
    // The RS232 row's test is registered and runs; the USB rows name tests this program does
    // not have yet, and the upload ends without them.
    EXPECT_TRUE(rig_.ui().messages.empty());
    EXPECT_EQ(rig_.test.runs, rig_.OnRs232() ? 1 : 0);

    device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    std::unique_ptr<TAbstractRootDataList> back = row->CreateProjectData();
    ASSERT_EQ(row->CommunicationLayer->Download(*device, *back, row->BoundProgress()), rc::kOk);
    const auto& sent = dynamic_cast<const TVANT2VFDProjectData&>(*project);
    const auto& read = dynamic_cast<const TVANT2VFDProjectData&>(*back);
    EXPECT_EQ(read.Font()->Defined, sent.Font()->Defined);
    EXPECT_EQ(read.Font()->Glyphs[1], sent.Font()->Glyphs[1]);
    EXPECT_EQ(read.VFD()->Line1, sent.VFD()->Line1);
    EXPECT_EQ(read.VFD()->Line2, sent.VFD()->Line2);
    EXPECT_EQ(read.VFD()->SaverDelay, 12);
    EXPECT_EQ(read.Grid()->Dots, sent.Grid()->Dots);
    EXPECT_EQ(read.Grid()->Add3, sent.Grid()->Add3);
}

// The fourth row, the Zaltex test device, speaks the keyboards' frames on RS232 and names the
// VANT-II RS232 keyboard layer with a display data set: that layer refuses the display project
// and sends nothing.
TEST(CatalogueTestDeviceTest, TheTestDevicesRowIsServedByTheKeyboardLayerWhichTakesNoDisplayData) {
    RegisterVant2TestTexts();
    sim::FrameIdentity identity;
    identity.deviceTypeId = 0x690;
    Vant2Rig rig(Interface::Rs232, identity);
    TCommunicationLayerList layers;
    TTestDialogsManager tests;
    RegisterVant2CommunicationLayers(layers, rig.manager.ProtocolLayers, rig.services);
    RegisterVant2VFDCommunicationLayers(layers, rig.manager.ProtocolLayers, rig.services,
                                        rig.world.pump);
    TCatalogue catalogue(rig.world.ui, rig.world.pump);
    TProjectRegistry registry;
    catalogue.RegisterRows(registry, TCatalogueSingletons{rig.manager, layers, tests});

    TDeviceInfo* device = rig.FindAfresh();
    ASSERT_NE(device, nullptr);
    TProjectInfo* row = registry.FindByProtocol(device->ProtocolLayer, device->DeviceTypeId);
    ASSERT_EQ(row, RowNamed(registry, "TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CommunicationLayer, layers.Find("TVant2_RS232_CommunicationLayer"));
    const std::unique_ptr<TAbstractRootDataList> project = ProjectOf(*row);
    TErrorManager messages;
    EXPECT_EQ(
        row->CommunicationLayer->Upload(*device, *row, row->BoundProgress(), *project, messages),
        rc::kNotSupported);
    std::unique_ptr<TAbstractRootDataList> back = row->CreateProjectData();
    EXPECT_EQ(row->CommunicationLayer->Download(*device, *back, row->BoundProgress()), -1);
    EXPECT_TRUE(rig.device.Requests().empty());
}

}  // namespace
}  // namespace zt
