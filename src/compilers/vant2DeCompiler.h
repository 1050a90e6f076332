#pragma once

#include <cstdint>
#include <span>

#include "compilers/zeptImageReader.h"
#include "model/dataAbstractKey.h"

namespace zt {

class TVANT2ProjectData;
class TZEPTAbstractProjectData;

// Turns the encoded parts of a second-generation image back into key sequences: the inverse of
// the sequence encodings of the interface the device talks over. One decoder serves the VANT2
// and the ZEPT devices of its interface.
class TAbstractVANT2Decompiler {
public:
    virtual ~TAbstractVANT2Decompiler() = default;

    // Empties the sequence and decodes the bytes into it. A key-type command ends the decoding
    // and gives the key type (0: a macro key); Caps and Num commands met on the way are
    // reported through the two actions (which are left as they are otherwise).
    virtual std::int32_t DecodeSequence(TKeySequence& sequence, std::span<const std::uint8_t> bytes,
                                        LockAction& numAction, LockAction& capsAction) const = 0;
};

// Set-2 scan codes (a make code directly followed by its break code is one click) and set-1
// codes that no key has.
class TVANT2_PS_DeCompiler final : public TAbstractVANT2Decompiler {
public:
    std::int32_t DecodeSequence(TKeySequence& sequence, std::span<const std::uint8_t> bytes,
                                LockAction& numAction, LockAction& capsAction) const override;
};

// HID usages in runs of key downs, key ups and clicks.
class TVANT2_USB_DeCompiler final : public TAbstractVANT2Decompiler {
public:
    std::int32_t DecodeSequence(TKeySequence& sequence, std::span<const std::uint8_t> bytes,
                                LockAction& numAction, LockAction& capsAction) const override;
};

// Characters and raw bytes.
class TVANT2_RS232_DeCompiler final : public TAbstractVANT2Decompiler {
public:
    std::int32_t DecodeSequence(TKeySequence& sequence, std::span<const std::uint8_t> bytes,
                                LockAction& numAction, LockAction& capsAction) const override;
};

// The three decoders of the process.
const TVANT2_PS_DeCompiler& VANT2_PS_DeCompiler();
const TVANT2_USB_DeCompiler& VANT2_USB_DeCompiler();
const TVANT2_RS232_DeCompiler& VANT2_RS232_DeCompiler();

// Reads a VANT2 keyboard's or PYX2 reader's image into a data set created for the device: the
// key matrix's layer blocks, the reader's headers and terminators and the touch-memory users.
// The image is checked as a whole before anything is changed: unless the result is
// Decompiled the data set stays exactly as it was. After a decompiled image the data set is
// validated. Whatever the image does not carry (track flags, layer count, interface settings,
// fingerprint users) stays as created; the communication layer reads it separately.
TImageResult DecompileVant2Image(const TAbstractVANT2Decompiler& decoder,
                                 std::span<const std::uint8_t> image, TVANT2ProjectData& data);

// Reads a ZEPT keyboard's image into a modular data set whose modules were built from the
// device's module codes: key matrices and readers. The device's known modules, read by the
// rule of ZeptDeviceModules, must be the data set's modules in order (else ModulesDiffer). All or nothing, as
// above; the fingerprint block is not read back.
TImageResult DecompileZeptImage(const TAbstractVANT2Decompiler& decoder,
                                std::span<const std::uint8_t> image, TZEPTAbstractProjectData& data,
                                std::span<const std::uint8_t> deviceModuleCodes);

}  // namespace zt
