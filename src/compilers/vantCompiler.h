#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compilers/abstractcompiler.h"
#include "compilers/compile_checks_encoding.h"

namespace zt {

class TContainerAbstractKey;
class TKeySequence;
class TMSRData;
class TVANTProjectData;

// Compiles a first-generation configuration into its flat image (vantImage.h): one record per
// key slot and layer, equal records stored once, then the three track records. The PS/2 and
// RS232 compilers differ in how they encode sequences and in one flag of the key record.
class TAbstractVantCompiler : public TAbstractCompiler {
public:
    // The bytes that a key of this type sends for the sequence (isDown: its down part). A
    // macro sends its elements; the other key types send their own command and ignore the
    // sequence. A pause longer than one command holds is sent as several pauses; elements
    // that the encoding cannot send (the compile checks name them) are left out.
    virtual std::vector<std::uint8_t> CompileSequence(bool isDown, std::int32_t keyType,
                                                      const TKeySequence& sequence) const = 0;

    // What the encoding carries, for the checks that name what it leaves out.
    virtual const TEncodingCapabilities& Encoding() const = 0;

    // The record of a key on a layer (0..3): down length, flags, down bytes, up length, up
    // bytes. Checks the key first; a part longer than a length byte holds is reported as an
    // error into Errors, and the record is still written.
    std::vector<std::uint8_t> CompileKey(const TContainerAbstractKey& key, int layer,
                                         const TMessagePrefix& prefix);

    // The record of a reader track (1..3): header length, flags, header, terminator length,
    // terminator. A disabled track, and one whose header or terminator is too long (reported
    // as an error), gets the empty record.
    std::vector<std::uint8_t> CompileTrack(const TMSRData& reader, int track);

protected:
    // The record flags of a key's layer: autorepeat and click length.
    virtual std::uint8_t KeyFlags(const TContainerAbstractKey& key, int layer) const;
};

// Keyboards and readers on PS/2: keys as set-2 scan codes, commands behind the prefix 0xFF.
class TVANT_PS_Compiler final : public TAbstractVantCompiler {
public:
    std::vector<std::uint8_t> CompileSequence(bool isDown, std::int32_t keyType,
                                              const TKeySequence& sequence) const override;
    const TEncodingCapabilities& Encoding() const override { return kVantPs2Encoding; }
};

// Keyboards on RS232: characters and bytes; a key of another type than macro is marked in its
// record flags and sends its command as one bare byte.
class TVANT_RS232_Compiler final : public TAbstractVantCompiler {
public:
    std::vector<std::uint8_t> CompileSequence(bool isDown, std::int32_t keyType,
                                              const TKeySequence& sequence) const override;
    const TEncodingCapabilities& Encoding() const override { return kVantRs232Encoding; }

protected:
    std::uint8_t KeyFlags(const TContainerAbstractKey& key, int layer) const override;
};

TVANT_PS_Compiler& VANT_PS_Compiler();
TVANT_RS232_Compiler& VANT_RS232_Compiler();

// The image of a configuration, with the device code left 0: the key matrix's layers and the
// three tracks, every problem added to errors: what the encoding leaves out, the checks of
// each key and the layer report. The communication
// layer checks the size with CheckVantImageFit before it sends anything: an image of more
// than 64 KiB cannot be addressed by its 16-bit offsets and never fits.
std::vector<std::uint8_t> CompileVantImage(TAbstractVantCompiler& compiler,
                                           const TVANTProjectData& dataSet, TErrorManager& errors);

}  // namespace zt
