#pragma once

#include <cstdint>
#include <span>

#include "compilers/vantImage.h"

namespace zt {

class TContainerAbstractKey;
class TKeyLayer;
class TKeySequence;
class TVANTProjectData;

// Turns the records of a first-generation image back into key layers and track sequences.
// The decompilers hold no state; one of each serves the whole program.
class TAbstractVantDeCompiler {
  public:
    TAbstractVantDeCompiler() = default;
    virtual ~TAbstractVantDeCompiler() = default;
    TAbstractVantDeCompiler(const TAbstractVantDeCompiler&) = delete;
    TAbstractVantDeCompiler& operator=(const TAbstractVantDeCompiler&) = delete;

    // Reads a key record into one layer (0..3) of the key: its click, autorepeat and
    // sequences, and on layer 0 the key type and, for a macro (for every type where
    // CaptionsEveryKeyType says so), the caption that follows from them. The empty record
    // changes nothing.
    void DecodeKey(TContainerAbstractKey& key, int layer, const vant::TVantRecord& record) const;

    // Replaces the sequence's elements by those the bytes encode and returns the key type they
    // name: a key-type command ends the decoding, and bytes that encode nothing are skipped.
    // Elements are stored as decoded, without the sequence's content manager.
    virtual std::int32_t DecodeSequence(TKeySequence& sequence,
                                        std::span<const std::uint8_t> bytes) const = 0;

  protected:
    // Reads a key record's autorepeat and sequences into the layer and returns the key type:
    // the up sequence is read for a macro only.
    virtual std::int32_t DecodeLayer(TKeyLayer& target, const vant::TVantRecord& record) const;
    // Whether keys of every type are given a caption, not only macros.
    virtual bool CaptionsEveryKeyType() const { return false; }
};

// Keyboards on PS/2: set-2 scan codes.
class TVANT_PS_DeCompiler final : public TAbstractVantDeCompiler {
  public:
    std::int32_t DecodeSequence(TKeySequence& sequence,
                                std::span<const std::uint8_t> bytes) const override;
};

// Keyboards on RS232: characters and bytes, and key types as one bare command byte.
class TVANT_RS232_DeCompiler final : public TAbstractVantDeCompiler {
  public:
    std::int32_t DecodeSequence(TKeySequence& sequence,
                                std::span<const std::uint8_t> bytes) const override;

  protected:
    // Key types but macros carry their command as one bare byte; macros always have both
    // sequences.
    std::int32_t DecodeLayer(TKeyLayer& target, const vant::TVantRecord& record) const override;
    bool CaptionsEveryKeyType() const override { return true; }
};

const TVANT_PS_DeCompiler& VANT_PS_DeCompiler();
const TVANT_RS232_DeCompiler& VANT_RS232_DeCompiler();

// An image of at most this many bytes holds no configuration and is left alone.
inline constexpr std::size_t kVantIgnoredImageSize = 15;

// Reads an image read from a device (with or without its check byte) into the data set that
// the new project will own: the layer count, the keys of the first k slots on each layer (slot
// j is key keyIndexTable[j], or key j without a table) and the three tracks; then validates
// the data set. The image is untrusted: when any of its offsets does not name a whole record
// the result is rc::kBadAnswer and the data set is left exactly as it was. A short image
// changes nothing and gives rc::kOk.
int DecompileVantImage(const TAbstractVantDeCompiler& decompiler,
                       std::span<const std::uint8_t> image,
                       std::span<const std::uint16_t> keyIndexTable, TVANTProjectData& dataSet);

}  // namespace zt
