#pragma once

#include <span>

#include "compilers/vant2DeCompiler.h"
#include "compilers/zeptCompiler.h"
#include "compilers/zeptImageAssembly.h"
#include "fixtureProjects.h"
#include "model/ErrorManager.h"
#include "model/projectData.h"
#include "model/zeptProjectData.h"

namespace zt::testing {

// A compiler of each interface, fresh for every test.
struct Compilers {
    TZEPT_PS2_Compiler ps2;
    TZEPT_USB_Compiler usb;
    TZEPT_RS232_Compiler rs232;

    TZEPT_Abstract_Compiler& For(Encoding encoding) {
        switch (encoding) {
            case Encoding::PS2:
                return ps2;
            case Encoding::USB:
                return usb;
            case Encoding::RS232:
                return rs232;
        }
        // Reached only for a value outside the three enumerators, which then falls back to the
        // PS/2 compiler.
        return ps2;
    }
};

inline const TAbstractVANT2Decompiler& DecoderFor(Encoding encoding) {
    switch (encoding) {
        case Encoding::PS2:
            return VANT2_PS_DeCompiler();
        case Encoding::USB:
            return VANT2_USB_DeCompiler();
        case Encoding::RS232:
            return VANT2_RS232_DeCompiler();
    }
    return VANT2_PS_DeCompiler();
}

// The image of a VANT2 or ZEPT data set (a ZEPT fingerprint block goes under type 4).
inline TBytes CompileImage(Encoding encoding, const TAbstractRootDataList& data,
                           TErrorManager& errors) {
    Compilers compilers;
    TZEPT_Abstract_Compiler& compiler = compilers.For(encoding);
    if (const auto* zept = dynamic_cast<const TZEPTAbstractProjectData*>(&data)) {
        return CompileZeptImage(compiler, *zept, errors, 4);
    }
    // A data set of neither kind makes this reference cast throw std::bad_cast.
    return CompileVant2Image(compiler, dynamic_cast<const TVANT2ProjectData&>(data), errors);
}

inline TImageResult DecompileImage(Encoding encoding, std::span<const std::uint8_t> image,
                                   TAbstractRootDataList& data,
                                   std::span<const std::uint8_t> deviceModuleCodes) {
    // The device's module codes are used only on the ZEPT path; the VANT2 path ignores them.
    if (auto* zept = dynamic_cast<TZEPTAbstractProjectData*>(&data)) {
        return DecompileZeptImage(DecoderFor(encoding), image, *zept, deviceModuleCodes);
    }
    return DecompileVant2Image(DecoderFor(encoding), image, dynamic_cast<TVANT2ProjectData&>(data));
}

}  // namespace zt::testing
