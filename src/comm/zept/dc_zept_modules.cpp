/*
 * This code translates between the codes a keyboard reports for its positions and a project's
 * module list. ReportedModules is the one reading of the codes that the download, information and
 * reader code rely on. MatchModules reorders a project's modules into the device's order using
 * only the data set's single-step left and right moves. The reader-flag and module-information
 * helpers convert module bytes to and from project fields and display text.
 * RegisterZeptModuleTexts sets the unknown-module text id that ModuleName reads, so registration
 * has to come first.
 */
#include "comm/zept/dc_zept_modules.h"

#include <algorithm>
#include <cstdio>

#include "base/cp1251.h"
#include "base/errorcodes.h"
#include "base/languages.h"
#include "model/dataMSR.h"
#include "model/zeptModules.h"
#include "model/zeptProjectData.h"

namespace zt {
namespace {

// Stays -1 until RegisterZeptModuleTexts has run.
int unknownModuleTextId = -1;

constexpr std::size_t kReaderTracks = 3;
// flags0: the enable bits of tracks 1-3, then each track's sentinels and LRC bits; the last
// of them (track 3's LRC) is bit 0 of flags1.
constexpr int kSentinelsBit[kReaderTracks] = {3, 5, 7};
constexpr int kLrcBit[kReaderTracks] = {4, 6, 8};

// Bit n is stored in byte n/8 at position n%8. For example, bit 8 (track 3 LRC) is bit 0 of
// flags1.
bool FlagBit(const TReaderFlags& flags, int bit) {
    return (flags[static_cast<std::size_t>(bit / 8)] >> (bit % 8) & 1) != 0;
}

void SetFlagBit(TReaderFlags& flags, int bit) {
    flags[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(1 << (bit % 8));
}

// Exchanges the modules at two module indexes (first below second) with the moves the
// data set offers: the second travels left to the first's place, then the first, now
// right of it, travels right to the second's.
void ExchangeModules(TZEPTAbstractProjectData& data, std::size_t first, std::size_t second) {
    // Example with first 1, second 3 and modules a b c d: two left moves give a b d c and then a d
    // b c, and one right move of index 2 gives a d c b. For neighbours, a single left move is the
    // whole exchange.
    for (std::size_t i = second; i > first; --i) {
        data.MoveModuleLeft(i);
    }
    for (std::size_t i = first + 1; i < second; ++i) {
        data.MoveModuleRight(i);
    }
}

// The first module from `from` on whose type is the code; ModuleCount() when none is.
std::size_t FindModuleOfType(const TZEPTAbstractProjectData& data, std::size_t from,
                             std::uint8_t code) {
    // Every index below ModuleCount() is taken to return a module.
    for (std::size_t i = from; i < data.ModuleCount(); ++i) {
        if (data.GetModule(i)->ModuleType == code) {
            return i;
        }
    }
    return data.ModuleCount();
}

std::string SerialLetter(std::uint8_t byte) {
    // A control byte is no letter; the user sees a question mark instead.
    return byte < 0x20 ? std::string("?") : Cp1251ToUtf8(std::string(1, static_cast<char>(byte)));
}

}  // namespace

std::vector<TZeptDeviceModule> ReportedModules(std::span<const std::uint8_t> deviceCodes) {
    std::vector<TZeptDeviceModule> modules;
    // Positions count from 1. The first zero code ends the list, so codes after a gap are never
    // taken.
    for (std::size_t i = 0; i < deviceCodes.size() && i < kZeptModulePositions; ++i) {
        if (deviceCodes[i] == 0) {
            break;
        }
        // Unknown kinds are still listed, marked as not Known, so that the positions of later
        // modules stay correct.
        modules.push_back({static_cast<std::uint8_t>(i + 1), deviceCodes[i],
                           FindModuleKindInfo(deviceCodes[i]) != nullptr});
    }
    return modules;
}

int MatchModules(TZEPTAbstractProjectData& data, std::span<const std::uint8_t> deviceCodes) {
    const std::span<const std::uint8_t> positions =
        deviceCodes.first(std::min(deviceCodes.size(), kZeptModulePositions));
    // This counts every nonzero code among the first eight, including codes after a gap. For codes
    // A 0 B it counts 2, while ReportedModules would give only A.
    const auto reported = static_cast<std::size_t>(
        std::count_if(positions.begin(), positions.end(), [](std::uint8_t code) { return code != 0; }));
    if (reported != data.ModuleCount()) {
        return rc::kModulesDiffer;
    }
    for (std::size_t j = 0; j < data.ModuleCount(); ++j) {
        // Past the reported codes the expected code is 0. With codes A 0 B and project modules A
        // B, index 1 expects 0, no later module has kind 0, and the result is 7.
        const std::uint8_t code = j < positions.size() ? positions[j] : 0;
        if (data.GetModule(j)->ModuleType == code) {
            continue;
        }
        const std::size_t found = FindModuleOfType(data, j + 1, code);
        if (found == data.ModuleCount()) {
            return rc::kModulesDiffer;
        }
        // After the exchange, index j holds the right kind. The displaced module now sits at index
        // found and is checked again when j reaches it.
        ExchangeModules(data, j, found);
    }
    return rc::kOk;
}

void AppendDeviceModules(TZEPTAbstractProjectData& data,
                         std::span<const std::uint8_t> deviceCodes) {
    for (const TZeptDeviceModule& module : ReportedModules(deviceCodes)) {
        if (const TAbstractZEPTModule* kind = ZEPTModules().FindByType(module.Code)) {
            data.AddNewModule(*kind);
        }
    }
}

std::uint8_t ModuleCommandPosition(const TZeptDeviceModule& module) {
    // Device position 1, the leftmost, is sent as byte 0.
    return static_cast<std::uint8_t>(module.Position - 1);
}

TReaderFlags ReaderFlagsOf(const TMSRData& reader) {
    TReaderFlags flags{};
    for (std::size_t i = 0; i < kReaderTracks; ++i) {
        const TMSR_TrackData& track = reader.Tracks[i];
        if (!track.Enabled) {
            continue;
        }
        // Track i's enable bit is bit i. Sentinels are set only on an enabled track, and LRC only
        // together with sentinels. Example: track 2 enabled with sentinels and LRC sets bits 1, 5
        // and 6, so flags0 is 0x62.
        SetFlagBit(flags, static_cast<int>(i));
        if (track.Sentinels) {
            SetFlagBit(flags, kSentinelsBit[i]);
            if (track.LRC) {
                SetFlagBit(flags, kLrcBit[i]);
            }
        }
    }
    return flags;
}

void ApplyReaderFlags(TMSRData& reader, const TReaderFlags& flags) {
    for (std::size_t i = 0; i < kReaderTracks; ++i) {
        TMSR_TrackData& track = reader.Tracks[i];
        // Every bit is read by itself, so a module's LRC bit without its sentinels bit comes
        // through unchanged. ReaderFlagsOf would then not reproduce the same bytes.
        track.Enabled = FlagBit(flags, static_cast<int>(i));
        track.Sentinels = FlagBit(flags, kSentinelsBit[i]);
        track.LRC = FlagBit(flags, kLrcBit[i]);
    }
}

std::string ModuleInfoText(const TModuleInfo& info) {
    char numbers[48];
    // Major and minor version bytes 1 and 5 give "1.05".
    std::snprintf(numbers, sizeof numbers, "%u.%02u", static_cast<unsigned>(info[3]),
                  static_cast<unsigned>(info[4]));
    std::string letters = SerialLetter(info[5]);
    // A zero second letter means the serial has only one letter.
    if (info[6] != 0) {
        letters += SerialLetter(info[6]);
    }
    char serial[16];
    // The serial number is little-endian in bytes 1 and 2. For example, 0x7B 0x00 gives 123, which
    // is printed as "0123". The largest value, 65535, fits the buffer.
    std::snprintf(serial, sizeof serial, "%04u", static_cast<unsigned>(info[1] | (info[2] << 8)));
    return std::string(" [version ") + numbers + ", serial " + letters + serial + "]";
}

void RegisterZeptModuleTexts() {
    unknownModuleTextId = RegisterText("unknown module", "неизвестный модуль");
}

std::string ModuleName(std::uint8_t code) {
    if (const TAbstractZEPTModule* kind = ZEPTModules().FindByType(code)) {
        return kind->DisplayName;
    }
    // An unregistered or unknown kind falls back to the registered text followed by the code in
    // parentheses.
    return Text(unknownModuleTextId) + "(" + std::to_string(code) + ")";
}

}  // namespace zt
