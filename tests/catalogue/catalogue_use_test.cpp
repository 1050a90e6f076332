/*
 * Exercises rows registered into a CatalogueWorld that holds only what start-up registers, so rows
 * of families whose layers, tests or protocols are absent show how a row behaves without them.
 * Other tests plug project factories into the catalogue by family class name and check which rows
 * reach them, and how a detect row hands its link to the device-project callback. Over the
 * simulated rig, a detected device's protocol and type id must lead back to the expected row. An
 * upload through that row's layer must also write to the device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errorbox.h"
#include "catalogue/catalogue_row.h"
#include "catalogue_world.h"
#include "model/projectDataSets.h"
#include "row_named.h"

namespace zt {
namespace {

using testing::CatalogueWorld;
using testing::Interface;
using testing::RowNamed;

// What this program builds today: the frame protocols and the VANT-II communication layers,
// and no device test.
class CatalogueWithoutOtherLayersTest : public ::testing::Test {
  protected:
    // Only the rows are registered; AddEverything is not called, so the extra protocols,
    // communication layers and tests stay absent.
    void SetUp() override { world.RegisterRows(); }
    CatalogueWorld world;
};

TEST_F(CatalogueWithoutOtherLayersTest, RowsOfBuiltFamiliesUseTheirLayers) {
    const TProjectInfo* usb = RowNamed(world.registry, "TVANT2_USB_032_ProjectInfo");
    ASSERT_NE(usb, nullptr);
    // Compared by address with the layer the world registered under that name.
    EXPECT_EQ(usb->CommunicationLayer,
              world.communicationLayers.Find("TVant2_USB_CommunicationLayer"));
    const TProjectInfo* pyx2 = RowNamed(world.registry, "TPYX2_RS232_ProjectInfo");
    ASSERT_NE(pyx2, nullptr);
    // This row's class belongs to another family, yet it is expected to hold the layer registered
    // under the RS232 name, so one layer object can serve rows of several families.
    EXPECT_EQ(pyx2->CommunicationLayer,
              world.communicationLayers.Find("TVant2_RS232_CommunicationLayer"));
}

TEST_F(CatalogueWithoutOtherLayersTest, AnUploadThroughARowWithoutItsLayerAnswersNotSupported) {
    for (const char* className : {"TVANT_PS_032_ProjectInfo", "TZEPT_USB_ProjectInfo",
                                  "TCustomer_Display_VFD_RS232_ProjectInfo"}) {
        SCOPED_TRACE(className);
        TProjectInfo* row = RowNamed(world.registry, className);
        ASSERT_NE(row, nullptr);
        // The row does not end up with a null layer even though its family's layer was never
        // registered. It holds one that refuses the operations below.
        ASSERT_NE(row->CommunicationLayer, nullptr);
        // Messages are cleared for each class, so the counts below count only this iteration's
        // messages.
        world.ui().messages.clear();
        TDeviceInfo device;
        // A real data set is needed because Upload and Download take it by reference.
        std::unique_ptr<TAbstractRootDataList> data = row->CreateProjectData();
        ASSERT_NE(data, nullptr);
        TErrorManager messages;
        EXPECT_EQ(
            row->CommunicationLayer->Upload(device, *row, row->BoundProgress(), *data, messages),
            rc::kNotSupported);
        // The layer shows its failure itself, once.
        ASSERT_EQ(world.ui().messages.size(), 1u);
        // The one message carries the standard text for the not-supported code.
        EXPECT_EQ(world.ui().messages[0].text, ErrorCodeToText(rc::kNotSupported));
        // Download also reports through the UI, which raises the count to two.
        EXPECT_EQ(row->CommunicationLayer->Download(device, *data, row->BoundProgress()),
                  rc::kNotSupported);
        EXPECT_EQ(world.ui().messages.size(), 2u);
        // Information and modules leave the message to the project manager.
        TValueStringList lines;
        EXPECT_EQ(row->CommunicationLayer->GetInfo(device, *row, lines), rc::kNotSupported);
        EXPECT_EQ(row->CommunicationLayer->CreateModules(device, *data, {}), rc::kNotSupported);
        EXPECT_EQ(world.ui().messages.size(), 2u);
    }
}

TEST_F(CatalogueWithoutOtherLayersTest, ATestThatIsNotBuiltIsLeftOutLikeAModelWithoutTest) {
    const TProjectInfo* keyboard = RowNamed(world.registry, "TVANT2_PS_064_ProjectInfo");
    ASSERT_NE(keyboard, nullptr);
    // The test this family names was never registered, so the row holds null.
    EXPECT_EQ(keyboard->TestDialog, nullptr);

    const TProjectInfo* testDevice =
        RowNamed(world.registry, "TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo");
    ASSERT_NE(testDevice, nullptr);
    EXPECT_EQ(testDevice->TestDialog, nullptr);
}

TEST_F(CatalogueWithoutOtherLayersTest, RowsWhoseProtocolIsNotBuiltAreFoundByNoDevice) {
    const TProjectInfo* vant = RowNamed(world.registry, "TVANT_PS_064_ProjectInfo");
    ASSERT_NE(vant, nullptr);
    // The protocol was not registered, so the row holds null and no lookup by protocol and type id
    // can return it.
    EXPECT_EQ(vant->ProtocolLayer, nullptr);
    // Files still find them.
    EXPECT_EQ(world.registry.FindByFamily(family::kVant, 0x029), vant);
    // Two different model numbers lead to the same row, so one row answers for several models when
    // looked up by family.
    EXPECT_EQ(world.registry.FindByFamily(family::kVant, 0x023), vant);
}

// The family project classes plug in by name.

TEST_F(CatalogueWithoutOtherLayersTest, ARowCreatesNoProjectUntilItsFamilysClassIsAdded) {
    TProjectInfo* row = RowNamed(world.registry, "TVANT2_KYN_PS_096_ProjectInfo");
    ASSERT_NE(row, nullptr);
    // The data set is created up front so that the same object can go to both creation paths and
    // its address can be compared afterwards.
    std::unique_ptr<TAbstractRootDataList> data = row->CreateProjectData();
    // Before any class is added, both creation paths return null.
    EXPECT_EQ(row->CreateNewProject(), nullptr);
    EXPECT_EQ(row->CreateProjectFromData(*data), nullptr);

    struct Call {
        TProjectInfo* row;
        const TAbstractRootDataList* data;
    };
    std::vector<Call> calls;
    // A factory under another family's class name fails the test if it is called, which shows that
    // the row picks its factory by its own family's class name only.
    world.catalogue.ProjectClasses().Add("TVANT2_PS_Project",
                                         [](TProjectInfo&, const TAbstractRootDataList*) {
                                             ADD_FAILURE() << "another family's class";
                                             return nullptr;
                                         });
    world.catalogue.ProjectClasses().Add(
        "TVANT2_KYN_PS_Project",
        [&calls](TProjectInfo& asking, const TAbstractRootDataList* loaded) {
            // The loaded data is recorded by address: null for a new project, and the given data
            // set for a project built from data.
            calls.push_back({&asking, loaded});
            return nullptr;
        });
    row->CreateNewProject();
    row->CreateProjectFromData(*data);
    ASSERT_EQ(calls.size(), 2u);
    // The first call comes from CreateNewProject and the second from CreateProjectFromData, so the
    // order of the records follows the order of the calls.
    EXPECT_EQ(calls[0].row, row);
    EXPECT_EQ(calls[0].data, nullptr);
    EXPECT_EQ(calls[1].row, row);
    EXPECT_EQ(calls[1].data, data.get());
}

TEST_F(CatalogueWithoutOtherLayersTest, AnAliasCreatesNoProjectEvenWithItsFamilysClass) {
    int calls = 0;
    world.catalogue.ProjectClasses().Add("TZEPT_Custom_Project",
                                         [&calls](TProjectInfo&, const TAbstractRootDataList*) {
                                             ++calls;
                                             return nullptr;
                                         });
    TProjectInfo* alias = RowNamed(world.registry, "TZEPT_USB_M311_ProjectInfo");
    ASSERT_NE(alias, nullptr);
    // Even with its family's factory registered, the alias builds neither a project nor data, and
    // the factory is not called. The non-alias row of the same family then reaches the factory
    // once.
    EXPECT_EQ(alias->CreateNewProject(), nullptr);
    EXPECT_EQ(alias->CreateProjectData(), nullptr);
    EXPECT_EQ(calls, 0);
    RowNamed(world.registry, "TZEPT_USB_ProjectInfo")->CreateNewProject();
    EXPECT_EQ(calls, 1);
}

TEST_F(CatalogueWithoutOtherLayersTest, ADetectRowStartsTheProjectOfTheDeviceOnItsLink) {
    std::vector<std::string> links;
    TProjectInfo& detectRs232 = world.registry.GetItem(1);
    // The family is asserted so that a reordered table fails here rather than in the link
    // comparison below.
    ASSERT_EQ(detectRs232.Family, family::kDetect);
    // Before the project manager sets the operation nothing happens.
    EXPECT_EQ(detectRs232.CreateNewProject(), nullptr);
    // The callback gets the detect row's link, so each row reports its own link. Both creations
    // still return null because the callback returns nothing for the row to pass on.
    world.catalogue.ProjectClasses().SetDeviceProject(
        [&links](TAbstractLinkLayer& link) { links.push_back(link.Name); });
    EXPECT_EQ(detectRs232.CreateNewProject(), nullptr);
    EXPECT_EQ(world.registry.GetItem(3).CreateNewProject(), nullptr);
    // Rows 1 and 3 report their links in call order, RS232 first and RS485 second.
    EXPECT_EQ(links, (std::vector<std::string>{"RS232", "RS485"}));
    EXPECT_EQ(detectRs232.CreateProjectData(), nullptr);
    // A keyboard data set is passed only to show that the detect row builds nothing from data
    // either.
    TVANT2_PS2_KBD32ProjectData data;
    EXPECT_EQ(detectRs232.CreateProjectFromData(data), nullptr);
}

// A simulated device, identified by the real frame protocol, finds its row, and the row's
// layer works with it.

struct Detection {
    // The interface the simulated device sits on, the type id it reports, and the class name of
    // the row the lookup must return.
    Interface wire;
    std::uint16_t typeId;
    const char* row;
};

class CatalogueDetectionTest : public ::testing::TestWithParam<Detection> {};

TEST_P(CatalogueDetectionTest, ADetectedDeviceFindsTheRowOfItsProtocolAndModel) {
    sim::FrameIdentity identity;
    // The simulated device reports this type id, and the world is built on the given wire so that
    // the rig's search runs over that link.
    identity.deviceTypeId = GetParam().typeId;
    CatalogueWorld world(GetParam().wire, identity);
    world.RegisterRows();
    TDeviceInfo* device = world.rig.Find();
    // Null here means that detection over the rig found no device.
    ASSERT_NE(device, nullptr);
    // The same type id leads to different rows on different wires because the lookup also keys on
    // the protocol detected on that wire: 0x690 gives one row over RS232 and another over PS/2.
    const TProjectInfo* row =
        world.registry.FindByProtocol(device->ProtocolLayer, device->DeviceTypeId);
    EXPECT_EQ(row, RowNamed(world.registry, GetParam().row));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, CatalogueDetectionTest,
    ::testing::Values(Detection{Interface::Rs232, 0x690,
                                "TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo"},
                      Detection{Interface::Ps2, 0x690, "TVANT2_PS_084_ProjectInfo"},
                      Detection{Interface::Usb, 0x780, "TVANT2_USB_084_V2_ProjectInfo"},
                      Detection{Interface::Rs485, 0x651, "TVANT2_RS485_065_ProjectInfo"},
                      Detection{Interface::Ps2, 0x111, "TZEPT_PS_ProjectInfo"}),
    [](const ::testing::TestParamInfo<Detection>& param) {
        // Names join the interface name and the type id, which std::to_string prints in decimal.
        return std::string(testing::InterfaceName(param.param.wire)) + "_" +
               std::to_string(param.param.typeId);
    });

TEST(CatalogueUploadTest, AKeyboardTakesAnUploadThroughItsRow) {
    sim::FrameIdentity identity;
    identity.deviceTypeId = 0x672;
    CatalogueWorld world(Interface::Usb, identity);
    world.RegisterRows();
    // The rig's option is cleared before the search, so the search runs with ShowTestWindow off.
    world.rig.options().ShowTestWindow = false;
    TDeviceInfo* device = world.rig.FindAfresh();
    ASSERT_NE(device, nullptr);
    TProjectInfo* row = world.registry.FindByProtocol(device->ProtocolLayer, device->DeviceTypeId);
    ASSERT_NE(row, nullptr);
    // The upload takes a data set by reference, so the row's empty data set of its model is
    // created first.
    std::unique_ptr<TAbstractRootDataList> data = row->CreateProjectData();
    TErrorManager messages;
    EXPECT_EQ(row->CommunicationLayer->Upload(*device, *row, row->BoundProgress(), *data, messages),
              rc::kOk);
    // Success alone is not enough: at least one write-memory request must have reached the
    // simulated device.
    EXPECT_GT(testing::CountRequests(world.rig.device, testing::kWriteMemory), 0u);
}

}  // namespace
}  // namespace zt
