// A modular keyboard found by a search finds its catalogue row, whose ZEPT layer serves it: a
// new project for the connected keyboard takes its modules, and the project goes up and comes
// back through the row.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_row.h"
#include "comm/dc_list.h"
#include "comm/dc_zept_projects.h"
#include "comm/dc_zept_rig.h"
#include "comm/proj_registry.h"
#include "comm/testsManager.h"
#include "comm/vant2/dc_vant2.h"
#include "comm/zept/dc_zept.h"

namespace zt {
namespace {

using namespace zt::testing;

// One case of the suite: the keyboard model the rig simulates, the class name the found row must
// report, and the name under which its communication layer is registered in layers_.
struct CatalogueCase {
    sim::ZeptModel model;
    const char* row;
    const char* layer;
};

// gtest prints a parameter with this in failure output, so a failing case shows its expected row
// name.
void PrintTo(const CatalogueCase& c, std::ostream* out) {
    *out << c.row;
}

class ZeptCatalogueTest : public ::testing::TestWithParam<CatalogueCase> {
  protected:
    static void SetUpTestSuite() { RegisterZeptTestTexts(); }

    // The rig simulates the model with three modules, which is why ModuleCount() must be 3 below;
    // both families of layers are registered before the rows, and the rows are handed the manager,
    // the layer list and the test dialogs.
    ZeptCatalogueTest() : rig_(GetParam().model, {kMatrix64, kReader, kMatrix32}) {
        RegisterVant2CommunicationLayers(layers_, rig_.manager.ProtocolLayers, rig_.services);
        RegisterZeptCommunicationLayers(layers_, rig_.manager.ProtocolLayers, rig_.services);
        catalogue_.RegisterRows(registry_, TCatalogueSingletons{rig_.manager, layers_, tests_});
    }

    ZeptRig rig_;
    TCommunicationLayerList layers_;
    TTestDialogsManager tests_;
    // Declared after rig_, so rig_ is built first and its world is ready when the catalogue takes
    // the ui and the pump.
    TCatalogue catalogue_{rig_.world.ui, rig_.world.pump};
    TProjectRegistry registry_;
};

INSTANTIATE_TEST_SUITE_P(
    ModularKeyboards, ZeptCatalogueTest,
    ::testing::Values(
        CatalogueCase{sim::ZeptModel::Ps2, "TZEPT_PS_ProjectInfo", "TZEPT_PS2_CommunicationLayer"},
        CatalogueCase{sim::ZeptModel::Usb, "TZEPT_USB_ProjectInfo", "TZEPT_USB_CommunicationLayer"},
        CatalogueCase{sim::ZeptModel::Rs232, "TZEPT_RS232_ProjectInfo",
                      "TZEPT_RS232_CommunicationLayer"}),
    [](const ::testing::TestParamInfo<CatalogueCase>& param) {
        return std::string(ModelName(param.param.model));
    });

TEST_P(ZeptCatalogueTest, ASearchedKeyboardIsServedThroughItsRowFromNewProjectToDownload) {
    TDeviceInfo* device = rig_.FindAfresh();
    ASSERT_NE(device, nullptr);
    // The row is found by the protocol layer and type id the search reported, not by the
    // parameter, so a wrong registration shows up below as a wrong class name or layer.
    TProjectInfo* row = registry_.FindByProtocol(device->ProtocolLayer, device->DeviceTypeId);
    ASSERT_NE(row, nullptr);
    auto* catalogueRow = dynamic_cast<TCatalogueRow*>(row);
    ASSERT_NE(catalogueRow, nullptr);
    EXPECT_EQ(catalogueRow->ClassName(), GetParam().row);
    ASSERT_EQ(row->CommunicationLayer, layers_.Find(GetParam().layer));

    // A new project for the connected keyboard takes its modules.
    std::unique_ptr<TAbstractRootDataList> project = row->CreateProjectData();
    ASSERT_EQ(row->CommunicationLayer->CreateModules(*device, *project, {}), rc::kOk);
    auto& modular = dynamic_cast<TZEPTAbstractProjectData&>(*project);
    ASSERT_EQ(modular.ModuleCount(), 3u);
    // FillModules gives each module content for the model, so the round trip compares more than
    // empty modules.
    FillModules(modular, GetParam().model);

    TErrorManager messages;
    ASSERT_EQ(
        row->CommunicationLayer->Upload(*device, *row, row->BoundProgress(), *project, messages),
        rc::kOk);
    EXPECT_TRUE(rig_.ui().messages.empty());

    // A second empty project receives the download; comparing the layer's images of both projects,
    // rather than the objects, checks what the device holds.
    std::unique_ptr<TAbstractRootDataList> back = row->CreateProjectData();
    ASSERT_EQ(row->CommunicationLayer->Download(*device, *back, row->BoundProgress()), rc::kOk);
    auto& layer = dynamic_cast<TZEPTAbstract_CommunicationLayer&>(*row->CommunicationLayer);
    EXPECT_EQ(ImageOf(layer, dynamic_cast<TZEPTAbstractProjectData&>(*back)),
              ImageOf(layer, modular));
}

}  // namespace
}  // namespace zt
