/*
 * Builds the simulated devices that zeptool-sim can serve, each paired with the wire endpoint that
 * carries it. SimulatedDeviceKinds holds one row per device name, and the row's create function
 * turns the options into a configured device wrapped in a ServedDevice. FindSimulatedDeviceKind
 * looks a row up by name. Frame devices go through ServedFrameDevice, which puts a
 * ReportingFrameDevice in front of them when a report is given, so each request becomes one line
 * with its answer. The first-generation keyboard reports only its requests, through its own
 * onRequest hook.
 */
#include "sim/zeptool_sim_devices.h"

#include <cstdio>

#include "base/cp1251.h"
#include "comm/display/display_codepage.h"

#include "sim/display_device.h"
#include "sim/frame_endpoints.h"
#include "sim/frame_wire.h"
#include "sim/terminal_device.h"
#include "sim/vant2_device.h"
#include "sim/vant_device.h"
#include "sim/vant_endpoints.h"
#include "sim/zept_device.h"

namespace zt::sim {
namespace {

// Gives "0x" and two upper-case hex digits, e.g. 11 becomes "0x0B"; the eight-byte buffer holds
// those four characters and the terminator.
std::string Hex(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// For example "command 0x10 with 3 data bytes". Both the frame reports and the first-generation
// reports begin with this text.
std::string RequestLine(std::uint8_t command, std::size_t dataBytes) {
    return "command " + Hex(command) + " with " + std::to_string(dataBytes) + " data bytes";
}

// A frame device on the serial framing that opens with its prefix.
class ServedFrameDevice final : public ServedDevice {
  public:
    // loose: takes the bytes the program sends outside frames (none: they are dropped); it
    // belongs to the device.
    ServedFrameDevice(std::unique_ptr<FrameDevice> device, std::uint8_t prefix,
                      const SimToolOptions& options, const DeviceReport& report,
                      LooseByteSink* loose = nullptr)
        : device_(report ? std::make_unique<ReportingFrameDevice>(std::move(device), report)
                         : std::move(device)),
          endpoint_(*device_, prefix) {
        // The framing applies the faults of the device it is given.
        device_->wireFaults = options.wireFaults;
        // The answer delay is applied at the framing endpoint, while the wire faults above are
        // handed to the device.
        endpoint_.timing.delayMs = options.answerDelayMs;
        endpoint_.loose = loose;
    }
    ByteEndpoint& Endpoint() override { return endpoint_; }

  private:
    // Declared before endpoint_ so it is built first: the initializer list hands *device_ to the
    // endpoint, and members are built in the order they are declared.
    std::unique_ptr<FrameDevice> device_;
    // Holds a reference to *device_. Declared last, it is destroyed first, so it never outlives
    // the device.
    SerialFrameEndpoint endpoint_;
};

std::unique_ptr<ServedDevice> CreateVant2(const SimToolOptions& options,
                                          const DeviceReport& report) {
    FrameIdentity identity;
    identity.deviceCode = options.deviceCode;
    // Without a type id in the options, the default that FrameIdentity already holds is kept.
    identity.deviceTypeId = options.typeId.value_or(identity.deviceTypeId);
    // Integer division truncates: bytes left over below one whole memory unit are dropped.
    identity.memoryUnits =
        static_cast<std::uint16_t>(options.memoryBytes / FrameIdentity::kMemoryUnit);
    auto device = std::make_unique<Vant2Device>(identity);
    // A device that serves for hours keeps no record of what it was asked.
    device->recordRequests = false;
    device->faults = options.deviceFaults;
    return std::make_unique<ServedFrameDevice>(std::move(device), wire::kFramePrefix, options,
                                               report);
}

// Both lines of the display as they would read on it, the cursor and the character set.
void PrintScreen(const DisplayScreen& screen) {
    const char* cursor = screen.CursorShown() ? "shown" : "hidden";
    const char* characters = screen.UserCharacters() ? "user-defined" : "standard";
    std::string text = "screen  |";
    // Each row is turned from the display's encoding into CP1251 and then UTF-8. The first row
    // closes with "|", a newline and padding, so the second row lines up under the first after
    // "screen  |".
    for (int row = 0; row < DisplayScreen::kRows; ++row) {
        const std::string line = screen.Line(row);
        const std::vector<std::uint8_t> bytes(line.begin(), line.end());
        text += Cp1251ToUtf8(FromDisplayText(bytes)) + (row == 0 ? "|\n        |" : "|");
    }
    // Column and row are printed counted from 1, so column 0 of the screen shows as column 1.
    std::fprintf(stderr, "%s  cursor %s at column %d row %d, %s characters\n", text.c_str(),
                 cursor, screen.CursorColumn() + 1, screen.CursorRow() + 1, characters);
}

std::unique_ptr<ServedDevice> CreateDisplay(const SimToolOptions& options,
                                            const DeviceReport& report) {
    auto device = std::make_unique<DisplayDevice>(DisplayDevice::kRs232Model);
    device->recordRequests = false;
    device->faults = options.deviceFaults;
    device->displayFaults = options.displayFaults;
    device->pictureAddress = options.pictureAddress;
    DisplayScreen& screen = device->Screen();
    if (options.showScreen) {
        // Captures the screen by reference. The screen lives inside the device, and the unique_ptr
        // move hands the same object on, so the callback stays valid as long as the served device
        // lives.
        screen.onChange = [&screen] { PrintScreen(screen); };
        // Printed once at the start, so the first state shows before any change.
        PrintScreen(screen);
    }
    // The screen is passed as the loose-byte sink, so bytes sent outside frames reach the display.
    return std::make_unique<ServedFrameDevice>(std::move(device), wire::kDisplayPrefix, options,
                                               report, &screen);
}

// A modular keyboard on RS232, of the model given.
std::unique_ptr<ServedDevice> CreateZept(const SimToolOptions& options, const DeviceReport& report,
                                         ZeptModel model) {
    // The modules, memory and faults come from CreateZeptDevice; only the wire and the recording
    // switch are added here.
    std::unique_ptr<ZeptDevice> device = CreateZeptDevice(options, model);
    // A device that serves for hours keeps no record of what it was asked.
    device->recordRequests = false;
    return std::make_unique<ServedFrameDevice>(std::move(device), wire::kFramePrefix, options,
                                               report);
}

// A first-generation keyboard on its RS232 wire.
class ServedVantDevice final : public ServedDevice {
  public:
    ServedVantDevice(const VantIdentity& identity, const SimToolOptions& options,
                     const DeviceReport& report)
        : device_(identity), endpoint_(device_) {
        device_.recordRequests = false;
        device_.faults = options.deviceFaults;
        // For this keyboard the wire faults go on the endpoint, not on the device.
        endpoint_.wireFaults = options.wireFaults;
        endpoint_.timing.delayMs = options.answerDelayMs;
        if (report) {
            // The report is captured by value, so the hook keeps working after the reference
            // parameter is gone.
            device_.onRequest = [report](const VantRequest& request) {
                report(RequestLine(request.command, request.data.size()));
            };
        }
        // Checks onBaudRate when the speed changes, not when this is built, so main can assign
        // onBaudRate after construction.
        device_.onBaudRate = [this](std::int32_t baudRate) {
            if (onBaudRate) {
                onBaudRate(baudRate);
            }
        };
    }
    ByteEndpoint& Endpoint() override { return endpoint_; }

  private:
    VantDevice device_;
    VantRs232Endpoint endpoint_;
};

// The 96-key VANT RS232 keyboard unless the options name another type.
constexpr std::uint16_t kVantRs232Type = 0x00B;

std::unique_ptr<ServedDevice> CreateVantRs232(const SimToolOptions& options,
                                              const DeviceReport& report) {
    // The type id is split in two: the low 8 bits go to typeLow and bits 8-9 to sizeCode. For
    // example 0x00B gives typeLow 0x0B with sizeCode 0, and 0x20B gives typeLow 0x0B with sizeCode
    // 2. Higher bits are dropped.
    const std::uint16_t typeId = options.typeId.value_or(kVantRs232Type);
    VantIdentity identity;
    identity.deviceCode = options.deviceCode;
    identity.typeLow = static_cast<std::uint8_t>(typeId);
    identity.sizeCode = static_cast<std::uint8_t>((typeId >> 8) & 0x03);
    return std::make_unique<ServedVantDevice>(identity, options, report);
}

// A device that only talks, as the RS232 terminal test listens to one.
class ServedTerminal final : public ServedDevice {
  public:
    ServedTerminal(std::string line, int everyMs) : device_(std::move(line), everyMs) {}
    // The terminal device is its own endpoint; it has no separate wire.
    ByteEndpoint& Endpoint() override { return device_; }

  private:
    TerminalDevice device_;
};

std::unique_ptr<ServedDevice> CreateTerminal(const SimToolOptions& options,
                                             const DeviceReport& /*report*/) {
    std::string line;
    TerminalDevice::DecodeLine(options.terminalLine, line);  // checked with the options
    return std::make_unique<ServedTerminal>(std::move(line), options.terminalEveryMs);
}

}  // namespace

std::unique_ptr<ZeptDevice> CreateZeptDevice(const SimToolOptions& options, ZeptModel model) {
    FrameIdentity identity;
    // The type id comes from the model alone, so options.typeId plays no part here.
    identity.deviceTypeId = ZeptTypeId(model);
    identity.deviceCode = options.deviceCode;
    identity.modelLetters = {'Z', 'M'};
    identity.memoryUnits =
        static_cast<std::uint16_t>(options.memoryBytes / FrameIdentity::kMemoryUnit);
    // By default the power model has one power module at position 1, and the other models have
    // modules 16 and 20 at positions 1 and 2. A module list given in the options replaces this
    // list whole.
    const std::vector<std::uint8_t> ownModules =
        model == ZeptModel::Rs232Power ? std::vector<std::uint8_t>{ZeptDevice::kPowerModuleCode}
                                       : std::vector<std::uint8_t>{16, 20};
    auto device =
        std::make_unique<ZeptDevice>(model, identity, options.moduleCodes.value_or(ownModules));
    device->faults = options.deviceFaults;
    device->moduleFaults = options.moduleFaults;
    return device;
}

const std::vector<SimulatedDeviceKind>& SimulatedDeviceKinds() {
    // A function-local static is built once, on the first call, and lives until the program ends.
    // That keeps valid the pointers that FindSimulatedDeviceKind returns into it.
    static const std::vector<SimulatedDeviceKind> kKinds{
        {"vant2", "VANT-II keyboard: identify, programming mode, memory, settings block",
         CreateVant2},
        {"vant-rs232",
         "first-generation VANT keyboard on RS232: identify, memory with its descriptor, "
         "line speed",
         CreateVantRs232},
        {"display",
         "VANT-II-VFD customer display on RS232: user characters, greeting, screen saver, "
         "picture, settings block",
         CreateDisplay},
        {"zept",
         "ZEPT RS232 modular keyboard: its modules (--modules), settings block, reader modules",
         [](const SimToolOptions& options, const DeviceReport& report) {
             // The lambda fixes the model, so two rows share CreateZept.
             return CreateZept(options, report, ZeptModel::Rs232);
         }},
        {"zept-pwr",
         "ZEPT RS232 keyboard with the VARIO8 power module: power module and serial settings, "
         "channels that switch",
         [](const SimToolOptions& options, const DeviceReport& report) {
             return CreateZept(options, report, ZeptModel::Rs232Power);
         }},
        {"terminal",
         "a device that only talks, for the RS232 terminal test: one line (--line) every "
         "--every milliseconds",
         CreateTerminal},
    };
    return kKinds;
}

// A linear search with an exact match; the first row with the name wins.
const SimulatedDeviceKind* FindSimulatedDeviceKind(std::string_view name) {
    for (const SimulatedDeviceKind& kind : SimulatedDeviceKinds()) {
        if (kind.name == name) {
            return &kind;
        }
    }
    return nullptr;
}

ReportingFrameDevice::ReportingFrameDevice(std::unique_ptr<FrameDevice> device,
                                           std::function<void(const std::string&)> report)
    : device_(std::move(device)), report_(std::move(report)) {}

std::optional<FrameAnswer> ReportingFrameDevice::Handle(std::uint8_t command,
                                                        std::span<const std::uint8_t> data) {
    // The inner device is asked first, so the line can carry its answer. For example "command 0x10
    // with 3 data bytes: status 0x00, 5 data bytes", or "...: no answer".
    std::optional<FrameAnswer> answer = device_->Handle(command, data);
    std::string line = RequestLine(command, data.size()) + ": ";
    line += answer ? "status " + Hex(answer->status) + ", " + std::to_string(answer->data.size()) +
                         " data bytes"
                   : "no answer";
    report_(line);
    // The answer is passed on unchanged; reporting never alters what the device says.
    return answer;
}

}  // namespace zt::sim
