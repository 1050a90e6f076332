#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/links/ll_rs232.h"
#include "comm/frames/pl_zept.h"
#include "comm/placement.h"
#include "comm/links/qt_serial_port.h"
#include "comm/frames/tl_zept.h"
#include "link_fixture.h"
#include "sim/zeptool_sim_process.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The program's RS232 stack on this machine's serial port backend, in real time, against
// zeptool-sim serving a VANT2 keyboard at 115200 baud on a pseudo-terminal.
class SimToolIntegrationTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { TRS232_LinkLayer::RegisterTexts(); }

    void SetUp() override {
        std::string error;
        simulator_ = sim::SimToolProcess::Start(
            ZEPTOOL_SIM_TOOL, {"--baud", "115200", "--memory", "32K", "--device-code", "0x0207"},
            error);
        ASSERT_NE(simulator_, nullptr) << error;
        // The system's device database does not list pseudo-terminals; the port is
        // configured explicitly, as a technician would.
        link_ = &manager_.LinkLayers.Add(std::make_unique<TRS232_LinkLayer>(
            Services(), std::make_unique<QtSerialPort>(),
            std::make_unique<QtSerialPortLister>(
                std::vector<std::string>{simulator_->PortPath()})));
        auto& transport = manager_.TransportLayers.Add(
            std::make_unique<TZEPT_USBRS232_TransportLayer>(link_, clock_, pump_));
        protocol_ =
            &manager_.ProtocolLayers.Add(std::make_unique<TZEPT_RS232_ProtocolLayer>(transport));
    }

    LinkServices Services() { return {clock_, pump_, ui_, options_}; }

    SystemClock clock_;
    NullPump pump_;
    testing::FakeUi ui_;
    NullSettingsStore store_;
    TOptionsBatch options_{store_};
    std::unique_ptr<sim::SimToolProcess> simulator_;
    TCommManager manager_{ui_, pump_, "search_jpg"};
    TRS232_LinkLayer* link_ = nullptr;
    TZEPT_ProtocolLayer* protocol_ = nullptr;
};

TEST_F(SimToolIntegrationTest, IdentifiesWritesAndReadsBackOverAPseudoTerminal) {
    TRS232DevicePlacement placement;
    placement.DevicePath = simulator_->PortPath();
    placement.PortName = "pts";
    placement.BaudRate = 115200;
    placement.Parity = SerialParity::None;  // a pseudo-terminal takes no even parity
    ASSERT_EQ(protocol_->Open(placement), rc::kOk);

    TDeviceInfoList devices;
    ASSERT_EQ(protocol_->Detect(devices, placement), rc::kOk);
    const TDeviceInfo& device = devices.GetItem(0);
    EXPECT_EQ(device.DeviceCode, 0x0207);
    EXPECT_EQ(device.ModelNumber, "0519");
    EXPECT_EQ(device.ModelLetters, "KB");
    EXPECT_EQ(device.MemorySize, 0x8000);

    Bytes data(200);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i * 13 + 1);
    }
    ASSERT_EQ(protocol_->EnterProgramming(), rc::kOk);
    ASSERT_EQ(protocol_->WriteMemory(0x7F00, data), rc::kOk);
    Bytes back(data.size());
    ASSERT_EQ(protocol_->ReadMemory(0x7F00, back), rc::kOk);
    EXPECT_EQ(back, data);
    ASSERT_EQ(protocol_->LeaveProgramming(), rc::kOk);
    EXPECT_EQ(protocol_->Close(), rc::kOk);
}

TEST_F(SimToolIntegrationTest, TheSearchFindsTheSimulatorOnTheConfiguredPortByAutodetection) {
    // The configured port comes after the ones the system lists; Ok with autodetection.
    std::vector<SerialPortInfo> ports;
    ASSERT_EQ(QtSerialPortLister({simulator_->PortPath()}).ListPorts(ports), rc::kOk);
    ui_.commPortAnswers.push_back(SerialPortChoice{static_cast<int>(ports.size()) - 1, 0, 0});

    TDeviceInfoList devices;
    ASSERT_EQ(manager_.SearchDevices(*link_, devices), rc::kOk);
    ASSERT_EQ(devices.Count(), 1u);
    const auto& placement =
        dynamic_cast<const TRS232DevicePlacement&>(*devices.GetItem(0).Placement);
    EXPECT_EQ(placement.DevicePath, simulator_->PortPath());
    EXPECT_EQ(placement.BaudRate, 115200);
    EXPECT_EQ(devices.GetItem(0).DeviceCode, 0x0207);
}

}  // namespace
}  // namespace zt
