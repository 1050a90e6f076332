/*
 * Wraps each driver in a rig that gives the contract tests one common face. Control sends a code,
 * input bytes and an output buffer of the asked size, then returns the native code with the output
 * cut to what the driver reported. KeyboardSends feeds bytes from below and appends whatever
 * passes to reachedSystem, and Status maps a native code to the common DriverStatus. The base owns
 * the clock and the simulated controller, and builds SetMode, Mode and ReadBytes on Control alone.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/virtual_clock.h"
#include "drivers/kbd_interface.h"
#include "drivers/kbd_io_buffers.h"
#include "drivers/kbd_results.h"
#include "drivers/kernel/i8042_keyboard_port.h"
#include "drivers/kernel/virtual_keyboard_device.h"
#include "drivers/kov9x/kov9x.h"
#include "drivers/kovnt5/kovnt5.h"
#include "sim/sim_kernel.h"

namespace zt::testing {

using Bytes = std::vector<std::uint8_t>;

enum class Flavour { Win9x, Nt };

inline std::string FlavourName(const ::testing::TestParamInfo<Flavour>& info) {
    return info.param == Flavour::Win9x ? "Win9x" : "Nt";
}

// The answer to one control request: the driver's own code (a Windows error number or an
// NT status), and the output bytes it returned.
struct ControlAnswer {
    std::uint32_t native = 0;
    Bytes output;
};

// One of the two drivers on its simulated machine, reached by control codes from above and
// fed keyboard bytes from below, with what reached the system recorded.
class DriverRig {
  public:
    virtual ~DriverRig() = default;

    VirtualClock clock;
    // Built on the clock, which is declared first so that it already exists.
    sim::SimulatedController controller{clock};
    // Bytes that passed through to the system, in arrival order, appended by each rig's own path.
    Bytes reachedSystem;

    virtual ControlAnswer Control(std::uint32_t code, const Bytes& input,
                                  std::size_t outputSize) = 0;
    // Bytes the keyboard sends through the controller.
    virtual void KeyboardSends(const Bytes& bytes) = 0;
    virtual DriverStatus Status(std::uint32_t native) const = 0;

    // Sends the mode as four bytes, low byte first: 101 becomes {0x65, 0, 0, 0} and 0xFFFFFFFF
    // becomes four 0xFF bytes. No output is asked for.
    ControlAnswer SetMode(std::uint32_t mode) {
        return Control(
            kbd::IOCTL_KBD_SET_MODE,
            {static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(mode >> 8),
             static_cast<std::uint8_t>(mode >> 16), static_cast<std::uint8_t>(mode >> 24)},
            0);
    }
    std::uint32_t Mode() {
        const ControlAnswer answer = Control(kbd::IOCTL_KBD_GET_MODE, {}, 4);
        return kbd::ReadU32(answer.output);
    }
    // The default of 256 is one more than the byte ring holds, so a single call drains it.
    Bytes ReadBytes(std::size_t capacity = 256) {
        return Control(kbd::IOCTL_KBD_READ_BYTES, {}, capacity).output;
    }
};

class Win9xRig final : public DriverRig {
  public:
    // The driver gets its DynamicInit message before any control request.
    Win9xRig() { driver.Control(kov9x::SystemMessage::DynamicInit); }

    kernel::VirtualKeyboardDevice vkd;
    kov9x::Kov9xDriver driver{controller, vkd};

    ControlAnswer Control(std::uint32_t code, const Bytes& input, std::size_t outputSize) override {
        Bytes output(outputSize);
        // returned starts at zero and the driver sets it; resizing to it drops the unused tail of
        // the buffer.
        kov9x::DeviceIoParams params{code, input, output, 0};
        const std::uint32_t error =
            driver.Control(kov9x::SystemMessage::W32DeviceIoControl, &params);
        output.resize(params.returned);
        return {error, output};
    }
    void KeyboardSends(const Bytes& bytes) override {
        for (const std::uint8_t byte : bytes) {
            // Only bytes the device passes are recorded; the rest are held back from the system.
            if (vkd.Deliver(byte) == kernel::FilterVerdict::Pass) {
                reachedSystem.push_back(byte);
            }
        }
    }
    DriverStatus Status(std::uint32_t native) const override { return kbd::FromWin9xError(native); }
};

class NtRig final : public DriverRig {
  public:
    NtRig() {
        // The class service turns each input record in a batch back into its scan bytes, appends
        // them, and reports the whole batch as taken.
        kovnt5::ClassConnectData connect{[this](
                                             std::span<const kernel::KeyboardInputRecord> batch) {
            for (const auto& record : batch) {
                const kernel::ScanBytes bytes(record);
                reachedSystem.insert(reachedSystem.end(), bytes.View().begin(), bytes.View().end());
            }
            return batch.size();
        }};
        // The driver is given the connect data before the port is hooked to its class service.
        driver.ConnectKeyboard(connect);
        port.Connect(connect.classService);
    }

    sim::VirtualKernelTimer timer{clock};
    sim::SimulatedObjects objects;
    kovnt5::Kovnt5Driver driver{controller, timer, objects};
    kernel::I8042KeyboardPort port;

    ControlAnswer Control(std::uint32_t code, const Bytes& input, std::size_t outputSize) override {
        Bytes output(outputSize);
        std::size_t returned = 0;
        const std::uint32_t status = driver.DeviceControl(code, input, output, returned);
        output.resize(returned);
        return {status, output};
    }
    void KeyboardSends(const Bytes& bytes) override { port.BytesArrived(bytes); }
    DriverStatus Status(std::uint32_t native) const override { return kbd::FromNtStatus(native); }
};

inline std::unique_ptr<DriverRig> MakeRig(Flavour flavour) {
    if (flavour == Flavour::Win9x) {
        return std::make_unique<Win9xRig>();
    }
    return std::make_unique<NtRig>();
}

}  // namespace zt::testing
