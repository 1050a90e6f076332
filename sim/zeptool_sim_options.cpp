/*
 * Turns zeptool-sim's command-line arguments into a SimToolOptions and supplies its help text.
 * ParseSimToolOptions walks the arguments in order and splits the "name=value" form. It looks each
 * name up first in FlagOptions, whose handlers set a bool, and then in ValueOptions, whose
 * handlers check a text value and store it. Most value handlers are built by NumberInto or Number
 * around ParseNumber, which bounds a number before it is cast into its field, while ParseBytes and
 * ParseParity cover byte lists and parity names. Both tables are const function-local statics
 * built on first use, and parsing stops at the first failing argument.
 */
#include "sim/zeptool_sim_options.h"

#include "sim/terminal_device.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

namespace zt::sim {
namespace {

// The device's memory is counted in units of FrameIdentity::kMemoryUnit in a 16-bit field.
constexpr std::size_t kMaxMemory = std::size_t{0xFFFF} * FrameIdentity::kMemoryUnit;
// The upper bound for the millisecond options: 600000 ms is ten minutes.
constexpr std::uint64_t kMaxMs = 600000;

// A decimal number, or a hexadecimal one with "0x"; with allowK, "64K" means 64 * 1024.
std::optional<std::uint64_t> ParseNumber(std::string_view text, bool allowK = false) {
    // The suffix is stripped before the prefix is looked at, so "0x10K" gives 16 * 1024 = 16384;
    // without allowK a trailing K stays in the text and from_chars rejects it.
    std::uint64_t factor = 1;
    if (allowK && !text.empty() && (text.back() == 'K' || text.back() == 'k')) {
        factor = 1024;
        text.remove_suffix(1);
    }
    int base = 10;
    // Requiring more than two characters keeps a bare "0x" in base 10, where from_chars stops
    // after the 0 and the end check below rejects it.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t value = 0;
    // from_chars for an unsigned type accepts no sign and no prefix, so a "-", "+" or second "0x"
    // stops the parse early and fails the end check; values beyond 64 bits come back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Empty text (also "K" alone once the suffix is gone), a parse error, trailing characters, or
    // a value whose scaling would pass 64 bits all give nullopt; the overflow test divides, so it
    // cannot wrap itself.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value > std::numeric_limits<std::uint64_t>::max() / factor) {
        return std::nullopt;
    }
    return value * factor;
}

std::optional<SerialParity> ParseParity(std::string_view text) {
    // Names must match exactly in lower case, so "None" is refused; the keys view string literals,
    // which outlive the static map.
    static const std::map<std::string_view, SerialParity> kParities{{"none", SerialParity::None},
                                                                    {"odd", SerialParity::Odd},
                                                                    {"even", SerialParity::Even},
                                                                    {"mark", SerialParity::Mark},
                                                                    {"space", SerialParity::Space}};
    const auto found = kParities.find(text);
    return found != kParities.end() ? std::optional(found->second) : std::nullopt;
}

// A list of bytes: "0x55,0,255".
std::optional<std::vector<std::uint8_t>> ParseBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    constexpr std::size_t kMaxBytes = 256;
    // Each pass takes one comma-separated piece, parsed without the K suffix and limited to
    // 0..0xFF, so "0x55,0,255" gives 0x55, 0x00, 0xFF; an empty piece, as in "1,,2", fails in
    // ParseNumber.
    while (!text.empty() && bytes.size() < kMaxBytes) {
        const std::size_t comma = text.find(',');
        const auto value = ParseNumber(text.substr(0, comma));
        if (!value || *value > 0xFF) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(*value));
        // npos means the piece just parsed was the last, so nothing remains.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    // Text still left after 256 bytes means the list was longer than that, and an empty argument
    // yields no bytes; both are refused.
    if (!text.empty() || bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

using ValueHandler = std::function<bool(std::string_view value, SimToolOptions& options)>;
using FlagHandler = std::function<void(SimToolOptions& options)>;

// A handler that takes a number from min to max and hands it to store.
template <typename Store>
ValueHandler NumberInto(std::uint64_t min, std::uint64_t max, Store store) {
    // min, max and store are copied into the handler, which outlives this call; store runs only
    // for an in-range value, so a rejected number leaves options unchanged.
    return [=](std::string_view text, SimToolOptions& options) {
        const auto value = ParseNumber(text);
        if (!value || *value < min || *value > max) {
            return false;
        }
        store(options, *value);
        return true;
    };
}

// A handler that takes a number from min to max into a field.
template <typename T>
ValueHandler Number(std::uint64_t min, std::uint64_t max, T SimToolOptions::*field) {
    // The range given at each use is what keeps the cast to T lossless; each Number use in
    // ValueOptions fits its field, for example --baud's 4000000 in an int32_t.
    return NumberInto(min, max, [field](SimToolOptions& options, std::uint64_t value) {
        options.*field = static_cast<T>(value);
    });
}

// A handler returns false for a value it refuses, and ParseSimToolOptions then fails and quotes
// that value.
const std::map<std::string_view, ValueHandler>& ValueOptions() {
    static const std::map<std::string_view, ValueHandler> kOptions{
        {"--device",
         [](std::string_view text, SimToolOptions& options) {
             // The text is stored before the emptiness check, so a refused "--device=" still
             // overwrites device, although the parse as a whole fails.
             options.device = std::string(text);
             return !text.empty();
         }},
        {"--memory",
         [](std::string_view text, SimToolOptions& options) {
             // This is the only option that takes the K suffix: "64K" is 65536, which must be a
             // nonzero multiple of FrameIdentity::kMemoryUnit and at most 0xFFFF units.
             const auto value = ParseNumber(text, true);
             if (!value || *value == 0 || *value % FrameIdentity::kMemoryUnit != 0 ||
                 *value > kMaxMemory) {
                 return false;
             }
             options.memoryBytes = static_cast<std::size_t>(*value);
             return true;
         }},
        {"--device-code", Number(0, 0xFFFF, &SimToolOptions::deviceCode)},
        {"--type-id", NumberInto(0, 0xFFFF,
                                 [](SimToolOptions& o, std::uint64_t v) {
                                     // Stored into an optional, so any given --type-id, 0
                                     // included, replaces the device's own default.
                                     o.typeId = static_cast<std::uint16_t>(v);
                                 })},
        {"--baud", Number(50, 4000000, &SimToolOptions::baudRate)},
        {"--parity",
         [](std::string_view text, SimToolOptions& options) {
             // An unknown name stores nullopt over any earlier --parity before the option fails.
             options.parity = ParseParity(text);
             return options.parity.has_value();
         }},
        {"--answer-delay", Number(0, kMaxMs, &SimToolOptions::answerDelayMs)},
        {"--burst-us", Number(0, 1000000, &SimToolOptions::burstUs)},
        {"--late", NumberInto(0, kMaxMs,
                              [](SimToolOptions& o, std::uint64_t v) {
                                  o.wireFaults.lateMs = static_cast<int>(v);
                              })},
        {"--stop-after", NumberInto(0, 1024,
                                    [](SimToolOptions& o, std::uint64_t v) {
                                        o.wireFaults.stopAfter = static_cast<std::size_t>(v);
                                    })},
        {"--cut-payload", NumberInto(0, 256,
                                     [](SimToolOptions& o, std::uint64_t v) {
                                         o.wireFaults.cutPayload = static_cast<std::size_t>(v);
                                     })},
        {"--foreign-at", NumberInto(0, 1024,
                                    [](SimToolOptions& o, std::uint64_t v) {
                                        o.wireFaults.foreignAt = static_cast<std::size_t>(v);
                                    })},
        {"--foreign-byte", NumberInto(0, 0xFF,
                                      [](SimToolOptions& o, std::uint64_t v) {
                                          o.wireFaults.foreignByte = static_cast<std::uint8_t>(v);
                                      })},
        {"--preamble",
         [](std::string_view text, SimToolOptions& options) {
             auto bytes = ParseBytes(text);
             if (bytes) {
                 // The list replaces any earlier --preamble rather than adding to it, and
                 // ParseBytes caps it at 256 bytes.
                 options.wireFaults.preamble = std::move(*bytes);
             }
             return bytes.has_value();
         }},
        {"--flood", NumberInto(0, kMaxMs,
                               [](SimToolOptions& o, std::uint64_t v) {
                                   o.wireFaults.floodMs = static_cast<int>(v);
                               })},
        {"--flood-byte", NumberInto(0, 0xFF,
                                    [](SimToolOptions& o, std::uint64_t v) {
                                        o.wireFaults.floodByte = static_cast<std::uint8_t>(v);
                                    })},
        {"--faulty-answers", NumberInto(1, 1000000,
                                        [](SimToolOptions& o, std::uint64_t v) {
                                            o.wireFaults.remaining = static_cast<int>(v);
                                        })},
        {"--fault-command", NumberInto(0, 0xFF,
                                       [](SimToolOptions& o, std::uint64_t v) {
                                           o.wireFaults.onlyCommand = static_cast<std::uint8_t>(v);
                                       })},
        {"--refuse", NumberInto(0, 0xFF,
                                [](SimToolOptions& o, std::uint64_t v) {
                                    // Inserts rather than assigns, so each --refuse adds one
                                    // command and earlier ones stay.
                                    o.deviceFaults.refuse.insert(static_cast<std::uint8_t>(v));
                                })},
        {"--picture-address", NumberInto(0, 0xFFFF - DisplayDevice::kPictureSize,
                                         [](SimToolOptions& o, std::uint64_t v) {
                                             o.pictureAddress = static_cast<std::uint16_t>(v);
                                         })},
        {"--greeting-overrun", NumberInto(0, 200,
                                          [](SimToolOptions& o, std::uint64_t v) {
                                              o.displayFaults.greetingOverrun =
                                                  static_cast<std::size_t>(v);
                                          })},
        {"--modules",
         [](std::string_view text, SimToolOptions& options) {
             auto codes = ParseBytes(text);
             // ParseBytes already refuses an empty list; this adds the cap of
             // ZeptDevice::kPositions codes, one per position from the left.
             if (!codes || codes->size() > ZeptDevice::kPositions) {
                 return false;
             }
             options.moduleCodes = std::move(*codes);
             return true;
         }},
        {"--module-cut", NumberInto(1, ZeptDevice::kPositions,
                                    [](SimToolOptions& o, std::uint64_t v) {
                                        o.moduleFaults.cableCutBefore = static_cast<std::size_t>(v);
                                    })},
        {"--module-garbage", NumberInto(1, ZeptDevice::kPositions,
                                        [](SimToolOptions& o, std::uint64_t v) {
                                            o.moduleFaults.garbageAt = static_cast<std::size_t>(v);
                                        })},
        {"--line",
         [](std::string_view text, SimToolOptions& options) {
             // The text is kept as written, escapes and all, and is decoded here only as a check;
             // a line that does not decode, or decodes to nothing, is refused after terminalLine
             // has already been overwritten.
             std::string decoded;
             options.terminalLine = std::string(text);
             return TerminalDevice::DecodeLine(options.terminalLine, decoded) && !decoded.empty();
         }},
        {"--every", Number(1, kMaxMs, &SimToolOptions::terminalEveryMs)},
        {"--corrupt-block", NumberInto(0, kMaxMemory,
                                       [](SimToolOptions& o, std::uint64_t v) {
                                           // The bound is kMaxMemory, the largest size --memory
                                           // accepts, whatever size was actually given.
                                           o.deviceFaults.corruptBlock =
                                               static_cast<std::uint32_t>(v);
                                       })},
    };
    return kOptions;
}

const std::map<std::string_view, FlagHandler>& FlagOptions() {
    // Flags take no value, and each handler only sets its bool, so repeating a flag changes
    // nothing; "-h" is a second name for --help.
    static const std::map<std::string_view, FlagHandler> kFlags{
        {"--throttle", [](SimToolOptions& o) { o.throttle = true; }},
        {"--verbose", [](SimToolOptions& o) { o.verbose = true; }},
        {"--silent", [](SimToolOptions& o) { o.wireFaults.silent = true; }},
        {"--bad-crc", [](SimToolOptions& o) { o.wireFaults.badCrc = true; }},
        {"--damage-settings", [](SimToolOptions& o) { o.displayFaults.damagedSettings = true; }},
        {"--screen", [](SimToolOptions& o) { o.showScreen = true; }},
        {"--list-devices", [](SimToolOptions& o) { o.listDevices = true; }},
        {"--stop-with-parent", [](SimToolOptions& o) { o.stopWithParent = true; }},
        {"--help", [](SimToolOptions& o) { o.help = true; }},
        {"-h", [](SimToolOptions& o) { o.help = true; }},
    };
    return kFlags;
}

}  // namespace

bool ParseSimToolOptions(const std::vector<std::string>& arguments, SimToolOptions& options,
                         std::string& error) {
    // Arguments apply in order, so a later value overwrites an earlier one (--refuse adds
    // instead); on the first failure, options keep whatever was applied before it.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::string_view value;
        bool hasValue = false;
        // Both "--baud 9600" and "--baud=9600".
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            // The split is at the first '=', so "--line=a=b" gives the value "a=b", and
            // "--device=" gives an empty value that still counts as given.
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasValue = true;
        }
        // Flags are looked up first, and a flag written with "=" is an error rather than a value.
        if (const auto flag = FlagOptions().find(name); flag != FlagOptions().end()) {
            if (hasValue) {
                error = std::string(name) + " takes no value";
                return false;
            }
            flag->second(options);
            continue;
        }
        const auto option = ValueOptions().find(name);
        if (option == ValueOptions().end()) {
            // This message quotes the whole argument, "=value" included, while the other messages
            // use the bare name.
            error = "unknown option " + arguments[i];
            return false;
        }
        if (!hasValue) {
            if (i + 1 == arguments.size()) {
                error = std::string(name) + " needs a value";
                return false;
            }
            // The next argument is taken as the value whatever it looks like, so "--baud
            // --verbose" fails as a bad value for --baud instead of setting the flag.
            value = arguments[++i];
        }
        if (!option->second(value, options)) {
            error = "bad value for " + std::string(name) + ": " + std::string(value);
            return false;
        }
    }
    return true;
}

// This text is written apart from the two option tables, so an option added to a table needs its
// line here as well.
std::string SimToolUsage() {
    return R"(Usage: zeptool-sim [options]

Attaches a simulated device to a new pseudo-terminal, prints the
pseudo-terminal's path (the serial port to give the program) on the first line of
the output, and serves the device in real time until it is stopped (Ctrl+C, SIGTERM).

Device:
  --device NAME          the device to simulate (default vant2; --list-devices)
  --memory BYTES         memory size, a multiple of 256 (64K by default; "K" = 1024);
                         a first-generation device's follows its type id instead
  --device-code N        the device code it reports (default 0x0105)
  --type-id N            the type id it reports (default: vant2 0x670, vant-rs232
                         0x00B; bits 8-9 of a first-generation one give its memory,
                         8K shifted left by them; a modular keyboard's is its model's)
  --picture-address A    display: where it keeps its screen-saver picture (0x1000)
  --modules C,C,...      a modular keyboard's module codes from the left, at most 8,
                         0 for an empty position (default 16,20: a 32-key matrix and
                         a magnetic stripe reader; zept-pwr 41: one power module, 0x29,
                         with eight channels)
  --line TEXT            terminal: the line it sends, with \r, \n, \t, \\ and \xHH;
                         %n is the line's number (default "Line %n: Kovra 0123456789
                         \xC0\xE1\r\n", ending in two Cyrillic letters and CR LF)
  --every MS             terminal: one line every MS milliseconds (default 1000)
Line:
  --baud RATE            the only rate the device speaks; at others nothing gets
                         through (default: whatever the program sets)
  --parity P             none, odd, even, mark or space, likewise (default: any)
  --throttle             every character takes its wire time at the line's rate
  --answer-delay MS      from the end of a request to its answer (default 0)
  --burst-us N           the device's bytes reach the program in bursts every N
                         microseconds, as through a USB serial adapter (default:
                         each byte on its own)
Faults (they spoil every answer unless limited):
  --silent               answers never leave the device
  --late MS              answers start this much later
  --stop-after N         the device goes quiet after N bytes of an answer
  --cut-payload N        status and data are cut to N bytes (length and CRC fit)
  --bad-crc              the CRC byte is wrong
  --foreign-at N         a foreign byte (--foreign-byte, default 0xF0) before byte N
  --preamble B,B,...     bytes sent just before each answer
  --flood MS             after each answer, one --flood-byte (default 0) per ms
  --faulty-answers N     spoil only the next N answers
  --fault-command CMD    spoil only answers to this command
  --refuse CMD           refuse this command (repeatable)
  --corrupt-block ADDR   writes into the 16-byte block at ADDR store a wrong byte
  --greeting-overrun N   display: N blanks more in the greeting answer than it keeps
  --damage-settings      display: the settings block comes back with a wrong CRC
  --module-cut N         a modular keyboard's cable is pulled before module N (1..8):
                         the modules from N on are neither listed nor reached
  --module-garbage N     the module at position N (1..8) answers with garbage
Other:
  --verbose              report every request and answer on the error output
  --screen               display: print what it shows (both lines, the cursor, the
                         character set) on the error output whenever it changes
  --stop-with-parent     end when the process that started the tool ends
  --list-devices         list the devices and exit
  -h, --help             this text
Numbers are decimal, or hexadecimal with 0x.
)";
}

}  // namespace zt::sim
