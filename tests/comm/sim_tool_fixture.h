#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "comm/comm_manager.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/qt_serial_port.h"
#include "link_fixture.h"
#include "sim/zeptool_sim_process.h"

namespace zt::testing {

// The program's RS232 link on this machine's serial port backend, in real time, against
// zeptool-sim on a pseudo-terminal. The system's device database does not list
// pseudo-terminals, so the link's port list names the simulator's, as a technician would.
class SimToolFixture : public ::testing::Test {
  protected:
    // Starts the tool with the arguments and adds the RS232 link to the manager.
    void StartSimulator(const std::vector<std::string>& arguments) {
        std::string error;
        simulator_ = sim::SimToolProcess::Start(ZEPTOOL_SIM_TOOL, arguments, error);
        ASSERT_NE(simulator_, nullptr) << error;
        link_ = &manager_.LinkLayers.Add(std::make_unique<TRS232_LinkLayer>(
            Services(), std::make_unique<QtSerialPort>(),
            std::make_unique<QtSerialPortLister>(
                std::vector<std::string>{simulator_->PortPath()})));
    }

    LinkServices Services() { return {clock_, pump_, ui_, options_}; }

    // The index of the simulator's port in the link's list: the last one.
    int SimulatorPortIndex() {
        std::vector<SerialPortInfo> ports;
        EXPECT_EQ(QtSerialPortLister({simulator_->PortPath()}).ListPorts(ports), rc::kOk);
        return static_cast<int>(ports.size()) - 1;
    }

    SystemClock clock_;
    NullPump pump_;
    FakeUi ui_;
    NullSettingsStore store_;
    TOptionsBatch options_{store_};
    std::unique_ptr<sim::SimToolProcess> simulator_;
    TCommManager manager_{ui_, pump_, "search_jpg"};
    TRS232_LinkLayer* link_ = nullptr;
};

}  // namespace zt::testing
