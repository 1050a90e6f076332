#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compilers/zeptModuleCodes.h"

namespace zt {

class TMSRData;
class TZEPTAbstractProjectData;

// What a ZEPT communication layer does with the modules a keyboard reports (their codes in
// the device's order, one per position from the left) and with the modules of a project.

// The keyboard's modules as the layers take them: position by position from the left, up to
// the first empty position, at most eight; a module after a gap is not taken. This is the
// rule of a new project's modules, of a download's, of the modules' information lines and
// of the reader modules' settings. (The image's decompiler reads the codes by a rule of its
// own: zeptModuleCodes.h.)
std::vector<TZeptDeviceModule> ReportedModules(std::span<const std::uint8_t> deviceCodes);

// Puts the data set's modules into the device's order: 7 unless the data set holds as many
// modules as the device reports nonzero codes among its eight positions (unknown kinds and
// modules after a gap included); then, position by position, a module whose kind is not
// the code at its position is exchanged with the first later one of that kind, and when
// there is none the result is 7 (so an empty position among the project's modules is 7).
// With 0 the modules stand in the device's order, each at its position; with 7 their
// order is not to be relied on.
int MatchModules(TZEPTAbstractProjectData& data, std::span<const std::uint8_t> deviceCodes);

// Appends a module of each kind the device reports (ReportedModules), in its order, to the
// data set; unknown kinds are passed over, and a full data set takes no more.
void AppendDeviceModules(TZEPTAbstractProjectData& data, std::span<const std::uint8_t> deviceCodes);

// The position byte of the module commands: the device position counted from 0.
std::uint8_t ModuleCommandPosition(const TZeptDeviceModule& module);

// A reader module's track flags as the module takes them: flags0 bits 0-2 enable tracks
// 1-3, bit 3 track 1 sentinels, bit 4 track 1 LRC, bit 5 track 2 sentinels, bit 6 track 2
// LRC, bit 7 track 3 sentinels; flags1 bit 0 track 3 LRC. Sentinels count only on an
// enabled track and LRC only with its sentinels.
using TReaderFlags = std::array<std::uint8_t, 2>;
TReaderFlags ReaderFlagsOf(const TMSRData& reader);
// Sets tracks 1-3 from a module's flags, each bit by itself.
void ApplyReaderFlags(TMSRData& reader, const TReaderFlags& flags);

// The answer of a module to the information sub-command: serial number (bytes 1-2), version
// (3, 4), one or two serial letters (5, 6; 0 when there is one).
inline constexpr std::size_t kModuleInfoSize = 8;
using TModuleInfo = std::array<std::uint8_t, kModuleInfoSize>;
// " [version 1.05, serial AB0123]": the minor version with two digits, the serial number
// with four.
std::string ModuleInfoText(const TModuleInfo& info);

// Registers the name of a module the program does not know; start-up calls it once.
void RegisterZeptModuleTexts();
// The module kind's name in the language of the run, or "unknown module(23)".
std::string ModuleName(std::uint8_t code);

}  // namespace zt
