/*
 * Runs the RS232 protocol stack against a simulated keyboard on a pseudo-terminal, in two ways.
 * One test opens a hand-built placement and drives the protocol directly: open, detect, enter
 * programming, write, read back, leave and close, in that order. The other lets the manager's
 * search find the same device through the port prompt. The fixture adds a transport layer to the
 * manager, wraps it in a protocol layer and keeps a pointer to that layer.
 */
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
#include "sim_tool_fixture.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The program's RS232 stack on this machine's serial port backend, in real time, against
// zeptool-sim serving a VANT2 keyboard at 115200 baud on a pseudo-terminal.
class SimToolIntegrationTest : public testing::SimToolFixture {
  protected:
    static void SetUpTestSuite() { TRS232_LinkLayer::RegisterTexts(); }

    void SetUp() override {
        // The memory size and device code given here are what both tests read back from detection.
        ASSERT_NO_FATAL_FAILURE(
            StartSimulator({"--baud", "115200", "--memory", "32K", "--device-code", "0x0207"}));
        auto& transport = manager_.TransportLayers.Add(
            std::make_unique<TZEPT_USBRS232_TransportLayer>(link_, clock_, pump_));
        // Add returns a reference to the layer the manager owns, so protocol_ stays valid while
        // manager_ lives.
        protocol_ =
            &manager_.ProtocolLayers.Add(std::make_unique<TZEPT_RS232_ProtocolLayer>(transport));
    }

    TZEPT_ProtocolLayer* protocol_ = nullptr;
};

TEST_F(SimToolIntegrationTest, IdentifiesWritesAndReadsBackOverAPseudoTerminal) {
    TRS232DevicePlacement placement;
    // The placement is built by hand, so the port prompt and the search are not used in this test.
    placement.DevicePath = simulator_->PortPath();
    placement.PortName = "pts";
    placement.BaudRate = 115200;
    placement.Parity = SerialParity::None;  // a pseudo-terminal takes no even parity
    ASSERT_EQ(protocol_->Open(placement), rc::kOk);

    TDeviceInfoList devices;
    ASSERT_EQ(protocol_->Detect(devices, placement), rc::kOk);
    // Taking item 0 assumes Detect found a device; the checks below then confirm it is the
    // simulator.
    const TDeviceInfo& device = devices.GetItem(0);
    EXPECT_EQ(device.DeviceCode, 0x0207);
    EXPECT_EQ(device.ModelNumber, "0519");
    EXPECT_EQ(device.ModelLetters, "KB");
    // The simulator's 32K memory reads back as 0x8000 bytes.
    EXPECT_EQ(device.MemorySize, 0x8000);

    // The byte pattern wraps modulo 256; for example i = 20 gives 261, stored as 5, so shifted or
    // repeated bytes would show in the comparison.
    Bytes data(200);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i * 13 + 1);
    }
    ASSERT_EQ(protocol_->EnterProgramming(), rc::kOk);
    // The block runs from 0x7F00 to 0x7FC7 and ends 56 bytes below the 0x8000 memory size.
    ASSERT_EQ(protocol_->WriteMemory(0x7F00, data), rc::kOk);
    Bytes back(data.size());
    ASSERT_EQ(protocol_->ReadMemory(0x7F00, back), rc::kOk);
    EXPECT_EQ(back, data);
    ASSERT_EQ(protocol_->LeaveProgramming(), rc::kOk);
    EXPECT_EQ(protocol_->Close(), rc::kOk);
}

TEST_F(SimToolIntegrationTest, TheSearchFindsTheSimulatorOnTheConfiguredPortByAutodetection) {
    // The configured port comes after the ones the system lists; Ok with autodetection.
    ui_.commPortAnswers.push_back(SerialPortChoice{SimulatorPortIndex(), 0, 0});

    TDeviceInfoList devices;
    ASSERT_EQ(manager_.SearchDevices(*link_, devices), rc::kOk);
    ASSERT_EQ(devices.Count(), 1u);
    // The reference dynamic_cast throws std::bad_cast if the found placement is not an RS232 one.
    const auto& placement =
        dynamic_cast<const TRS232DevicePlacement&>(*devices.GetItem(0).Placement);
    EXPECT_EQ(placement.DevicePath, simulator_->PortPath());
    EXPECT_EQ(placement.BaudRate, 115200);
    EXPECT_EQ(devices.GetItem(0).DeviceCode, 0x0207);
}

}  // namespace
}  // namespace zt
