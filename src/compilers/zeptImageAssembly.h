#pragma once

#include <cstdint>
#include <span>

#include "compilers/zeptCompilerDefs.h"

namespace zt {

class TErrorManager;
class TVANT2ProjectData;
class TZEPTAbstractProjectData;
class TZEPT_Abstract_Compiler;

// The whole image of a configuration, compiled with the compiler of the device's interface and
// linked. The run checks first what the encoding cannot carry (compile_checks_encoding.h), then
// the keys as it compiles them. Every message goes to errors; an image whose run gave errors
// must not be sent to a device. The communication layers call these and then check the image against the
// device's memory (CheckImageFitsMemory).

// VANT2 keyboards and PYX2 readers: the key matrix's layers (with the layer checks), the reader,
// the fingerprint module and the touch-memory reader, each under module type 6.
TBytes CompileVant2Image(TZEPT_Abstract_Compiler& compiler, const TVANT2ProjectData& data,
                         TErrorManager& errors);

// ZEPT keyboards: every module in its order, numbered from 1 (the power module gives no block),
// then the fingerprint module's block under fingerprintModuleType, the type of the device's
// interface module that holds it. Modular keyboards get no layer warnings or hints.
// moduleNumbers, when given, holds the number of each module in module order instead: the
// device positions that an upload matched the modules to.
TBytes CompileZeptImage(TZEPT_Abstract_Compiler& compiler, const TZEPTAbstractProjectData& data,
                        TErrorManager& errors, std::uint8_t fingerprintModuleType,
                        std::span<const std::uint8_t> moduleNumbers = {});

}  // namespace zt
