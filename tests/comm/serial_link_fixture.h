#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "link_fixture.h"
#include "scripted_devices.h"
#include "sim/sim_serial_port.h"

namespace zt::testing {

// A test of a serial link layer over simulated serial ports, with one scripted device that a
// test may plug into a port.
template <typename Link>
class SerialLinkTest : public ::testing::Test {
  protected:
    std::unique_ptr<Link> MakeLink() {
        return std::make_unique<Link>(world_.Services(), ports_.CreatePort(),
                                      ports_.CreateLister());
    }

    LinkWorld world_;
    sim::SimulatedSerialPorts ports_{world_.clock};
    ScriptedByteDevice device_;
};

}  // namespace zt::testing
