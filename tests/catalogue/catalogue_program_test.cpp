#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/languages.h"
#include "base/virtual_clock.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_row.h"
#include "catalogue/missing_singletons.h"
#include "comm/comm_manager.h"
#include "comm/dc_list.h"
#include "comm/proj_registry.h"
#include "core/program.h"
#include "row_named.h"
#include "sim/sim_link_backends.h"

namespace zt {
namespace {

using testing::RowNamed;

class CatalogueStartUpTest : public ::testing::Test {
  protected:
    VirtualClock clock;
    sim::SimulatedKeyboardPort keyboardPort{clock, nullptr};
    sim::SimulatedHidDevices hid{clock};
    sim::SimulatedSerialPorts serial{clock};
    sim::SimulatedLinkBackends backends{keyboardPort, hid, serial};
    QTemporaryDir dir;
    Program program{Program::Config{dir.filePath(QStringLiteral("zeptool.ini")), &backends}};
};

TEST_F(CatalogueStartUpTest, TheProgramRegistersTheCatalogueOverItsOwnLayers) {
    const TProjectRegistry& rows = program.Projects();
    ASSERT_EQ(rows.Count(), 120u);
    EXPECT_EQ(rows.GetItem(0).LinkLayer, &program.CommManager().LinkLayers.GetItem(0));
    EXPECT_EQ(rows.GetItem(0).ModelCaption, "Device with PS/2 interface");

    const TCatalogueRow* keyboard = RowNamed(rows, "TVANT2_RS232_096P_ProjectInfo");
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->CommunicationLayer,
              program.CommunicationLayers().Find("TVant2_RS232_CommunicationLayer"));
    EXPECT_EQ(keyboard->ProtocolLayer,
              program.CommManager().ProtocolLayers.FindByName("[PR]ZEPT RS232"));
    EXPECT_EQ(rows.FindByProtocol(keyboard->ProtocolLayer, 0x645), keyboard);

    const TCatalogueRow* modular = RowNamed(rows, "TZEPT_RS232_PWR_ProjectInfo");
    ASSERT_NE(modular, nullptr);
    EXPECT_EQ(modular->CommunicationLayer,
              program.CommunicationLayers().Find("TZEPT_RS232_PWR_CommunicationLayer"));

    // Every family of the catalogue has its layer in this program: no row is left with the
    // stand-in that answers "not supported".
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        EXPECT_EQ(
            dynamic_cast<const TMissingCommunicationLayer*>(rows.GetItem(i).CommunicationLayer),
            nullptr)
            << i;
    }
}

TEST_F(CatalogueStartUpTest, ProjectClassesPlugIntoTheProgramsCatalogue) {
    int built = 0;
    program.Catalogue().ProjectClasses().Add("TPYX2_USB_Project",
                                             [&built](TProjectInfo&, const TAbstractRootDataList*) {
                                                 ++built;
                                                 return nullptr;
                                             });
    EXPECT_EQ(program.Projects().FindByFamily(6, 0x633)->CreateNewProject(), nullptr);
    EXPECT_EQ(built, 1);
}

}  // namespace
}  // namespace zt
