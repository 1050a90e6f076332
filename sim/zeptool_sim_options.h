#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "comm/placement.h"
#include "sim/display_device.h"
#include "sim/frame_device.h"
#include "sim/vant2_device.h"
#include "sim/zept_device.h"

namespace zt::sim {

// What zeptool-sim is asked to serve, and how the simulated device and its line behave.
struct SimToolOptions {
    std::string device = "vant2";
    // The device's memory, a multiple of 256 bytes.
    std::size_t memoryBytes = 0x10000;
    std::uint16_t deviceCode = 0x0105;
    // The type id the device reports; none: the device's own default.
    std::optional<std::uint16_t> typeId;
    // The line settings the device speaks; bytes sent at any other setting are lost both
    // ways, as on a real line. 0 / none: the device follows whatever the program sets.
    std::int32_t baudRate = 0;
    std::optional<SerialParity> parity;
    // Each character takes its time on the wire at the line's rate, both ways.
    bool throttle = false;
    // The device's bytes reach the program in bursts at this interval, as through a USB
    // serial adapter's latency timer; 0: each byte as soon as it has crossed the wire.
    int burstUs = 0;
    // From the end of a request to the start of its answer.
    int answerDelayMs = 0;
    // Every request and answer is reported on the error output.
    bool verbose = false;
    WireFaults wireFaults;
    DeviceFaults deviceFaults;
    // Customer displays only.
    DisplayFaults displayFaults;
    std::uint16_t pictureAddress = DisplayDevice::kDefaultPictureAddress;
    // What the display shows is printed on the error output whenever it changes.
    bool showScreen = false;
    // A modular keyboard's modules from the left, by their codes, and their faults. None: the
    // model's own (a 32-key matrix and a reader; one power module on the power-module model).
    std::optional<std::vector<std::uint8_t>> moduleCodes;
    ZeptModuleFaults moduleFaults;

    // The terminal device: the line it sends (as the command line wrote it) and how often.
    std::string terminalLine = R"(Line %n: Kovra 0123456789 \xC0\xE1\r\n)";
    int terminalEveryMs = 1000;

    // The tool ends when the process that started it ends.
    bool stopWithParent = false;
    bool help = false;
    bool listDevices = false;
};

// Reads the command-line arguments (without the program name). False, with the reason in
// error, when an argument is unknown or a value does not fit.
bool ParseSimToolOptions(const std::vector<std::string>& arguments, SimToolOptions& options,
                         std::string& error);

// The text that --help prints.
std::string SimToolUsage();

}  // namespace zt::sim
