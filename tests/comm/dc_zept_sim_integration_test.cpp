// The ZEPT RS232 communication layers over this machine's serial port backend, in real time,
// against zeptool-sim serving a modular keyboard on a pseudo-terminal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/frames/pl_zept.h"
#include "comm/frames/tl_zept.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/qt_serial_port.h"
#include "comm/placement.h"
#include "comm/zept/dc_zept.h"
#include "dc_zept_projects.h"
#include "link_fixture.h"
#include "sim/zeptool_sim_process.h"

namespace zt {
namespace {

using namespace zt::testing;

// Each test starts the simulator and stacks an RS232 link, the ZEPT transport and the ZEPT
// protocol layer in the manager. It then builds the communication layers from that list and
// detects the keyboard once, so devices_ holds it for the round trip.
class ZeptSimToolIntegrationTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterZeptTestTexts(); }

    // zeptool-sim serving the device with these modules at 115200 baud; the keyboard found.
    void Start(const std::string& device, const std::string& modules) {
        // Start reports failure through error, which is shown with the failed assertion. If the
        // simulator does not start, this helper ends before any layer is built.
        std::string error;
        simulator_ = sim::SimToolProcess::Start(
            ZEPTOOL_SIM_TOOL,
            {"--device", device, "--modules", modules, "--baud", "115200", "--memory", "64K"},
            error);
        ASSERT_NE(simulator_, nullptr) << error;
        // The port lister offers only the simulator's pseudo-terminal, so detection cannot pick
        // any other serial port.
        auto& link = manager_.LinkLayers.Add(std::make_unique<TRS232_LinkLayer>(
            LinkServices{clock_, pump_, ui_, options_}, std::make_unique<QtSerialPort>(),
            std::make_unique<QtSerialPortLister>(
                std::vector<std::string>{simulator_->PortPath()})));
        auto& transport = manager_.TransportLayers.Add(
            std::make_unique<TZEPT_USBRS232_TransportLayer>(&link, clock_, pump_));
        manager_.ProtocolLayers.Add(std::make_unique<TZEPT_RS232_ProtocolLayer>(transport));
        RegisterZeptCommunicationTexts();
        // The layers are created only after the protocol layer is in the manager's list, because
        // they are built from that list.
        layers_ = CreateZeptCommunicationLayers(manager_.ProtocolLayers, services_);

        // Detection opens the protocol at 115200 baud, fills devices_, and closes again. Upload
        // and download later work on the detected entry.
        TRS232DevicePlacement placement;
        placement.DevicePath = simulator_->PortPath();
        placement.BaudRate = 115200;
        TAbstractProtocolLayer& protocol = *manager_.ProtocolLayers.FindByName("[PR]ZEPT RS232");
        ASSERT_EQ(protocol.Open(placement), rc::kOk);
        ASSERT_EQ(protocol.Detect(devices_, placement), rc::kOk);
        protocol.Close();
    }

    // Uploads the project and downloads it again into a new data set of the row's class.
    void RoundTrip(TZEPTAbstract_CommunicationLayer& layer, DataSetRow& row,
                   TZEPTAbstractProjectData& project) {
        TDeviceInfo& device = devices_.GetItem(0);
        TErrorManager messages;
        ASSERT_EQ(layer.Upload(device, row, {}, project, messages), rc::kOk);
        // The download target is a fresh data set of the row's class, so nothing from the uploaded
        // project can carry over into it.
        std::unique_ptr<TAbstractRootDataList> back = row.CreateProjectData();
        ASSERT_EQ(layer.Download(device, *back, {}), rc::kOk);
        auto& downloaded = dynamic_cast<TZEPTAbstractProjectData&>(*back);
        // Both sides are compared through the image the layer compiles, which covers every
        // module's content at once. The baud rate is checked on its own, and an empty ui_ message
        // list means no message was shown during either transfer.
        EXPECT_EQ(ImageOf(layer, downloaded), ImageOf(layer, project));
        EXPECT_EQ(downloaded.RS232()->BaudRate, project.RS232()->BaudRate);
        EXPECT_TRUE(ui_.messages.empty());
    }

    SystemClock clock_;
    NullPump pump_;
    FakeUi ui_;
    NullSettingsStore store_;
    TOptionsBatch options_{store_};
    std::unique_ptr<sim::SimToolProcess> simulator_;
    // Members are initialised in declaration order. services_ takes manager_.Busy(), so it must
    // follow manager_, and manager_ must follow ui_ and pump_. Destruction runs in reverse, so the
    // manager and its port go away before simulator_.
    TCommManager manager_{ui_, pump_, "search_jpg"};
    CommunicationServices services_{ui_, clock_, options_, manager_.Busy(), {}};
    std::unique_ptr<TZeptCommunicationLayers> layers_;
    TDeviceInfoList devices_;
};

TEST_F(ZeptSimToolIntegrationTest, AModularKeyboardTakesItsProjectAndGivesItBack) {
    // The codes 16, 20 and 10 are kMatrix32, kReader and kMatrix64, so the simulated device and
    // the project hold the same modules in the same order.
    Start("zept", "16,20,10");
    ASSERT_EQ(devices_.GetItem(0).DeviceTypeId, 0x201);
    DataSetRow row(ui_, pump_, ZeptDataClass(sim::ZeptModel::Rs232));
    const auto project = ZeptProject(sim::ZeptModel::Rs232, {kMatrix32, kReader, kMatrix64});
    // The keyboard keeps speaking at the rate of the line.
    project->RS232()->BaudRate = 115200;
    RoundTrip(*layers_->RS232, row, *project);
}

TEST_F(ZeptSimToolIntegrationTest, ThePowerModuleKeyboardTakesItsSettings) {
    // The codes 41 and 16 are kPower and kMatrix32, matching the project below. SetInterface gives
    // this model a layer count of 1.
    Start("zept-pwr", "41,16");
    ASSERT_EQ(devices_.GetItem(0).DeviceTypeId, 0x221);
    DataSetRow row(ui_, pump_, ZeptDataClass(sim::ZeptModel::Rs232Power));
    const auto project = ZeptProject(sim::ZeptModel::Rs232Power, {kPower, kMatrix32});
    project->RS232()->BaudRate = 115200;
    RoundTrip(*layers_->RS232_PWR, row, *project);
}

}  // namespace
}  // namespace zt
