#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "compilers/abstractcompiler.h"
#include "compilers/compile_checks_encoding.h"
#include "compilers/zeptCompilerDefs.h"

namespace zt {

class TAbstractContentManager;
class TContainerAbstractKey;
class TKYNData;
class TKeyMatrixData;
class TKeySequence;
class TMSRData;
class TTouchData;

// The compiler of the second-generation devices (VANT2 keyboards, PYX2 readers and ZEPT
// keyboards): it turns the parts of a configuration into the blocks that the linker lays out
// as the device image. One leaf per interface supplies the sequence encoding; everything else
// is shared. A block that would not fit its 16-bit offsets is reported and left out; keys of
// several cells past the 255 that get a cell number are compiled as single keys (with a
// warning), and users past what a table holds are left out (the encoding checks of the run
// report them as errors, so such an image never reaches a device).
class TZEPT_Abstract_Compiler : public TAbstractCompiler {
public:
    // Keys of several cells numbered so far in this run; their records carry the number so
    // that the device knows which slots are one key. It runs across all layers and matrices.
    int MultiCellCount = 0;

    // The manager that turns the reader module's characters into what this interface sends.
    const TAbstractContentManager& ContentManager() const { return contentManager_; }
    // What this interface's encoding carries, for the encoding checks of a compile run.
    const TEncodingCapabilities& Encoding() const { return encoding_; }

    void Reset() override;

    // Appends the encoded down (isDown) or up part of a key of that type to out.
    virtual void AppendSequence(TBytes& out, bool isDown, std::int32_t keyType,
                                const TKeySequence& sequence) const = 0;
    // The encoded down (isDown) or up part of a key of that type.
    TBytes CompileSequence(bool isDown, std::int32_t keyType, const TKeySequence& sequence) const;

    // Appends one key on one layer to out: flags, cell number, the counted down part (led by
    // the Caps and Num commands) and the counted up part. A part too long for its length byte
    // is reported and left empty.
    void AppendKeyRecord(TBytes& out, const TContainerAbstractKey& key, std::uint8_t cellNumber,
                         int layer);
    // One layer of a key matrix: the slot count, one offset per slot, the key records. A key of
    // several cells is one record that all the slots of its cells lead to. Empty: no block.
    TBytes CompileKeyMatrixLayer(const TKeyMatrixData& matrix, int layer);

    // The reader block of a VANT2 keyboard or PYX2 reader; empty when no track is sent.
    TBytes CompileVant2MSR(const TMSRData& reader);
    // The block of a ZEPT reader module: the card characters' table, the tracks' headers and
    // terminators, and the reader commands. Empty for a reader that sends nothing.
    TBytes CompileZeptMSR(const TMSRData& reader);

    // The fingerprint module's block of a VANT2 keyboard and of a ZEPT keyboard, and the
    // touch-memory reader's block: the passwords of the users and of an unrecognised user.
    // Empty unless the module is in secure mode and has something to send.
    TBytes CompileKYNUsers(const TKYNData& part);
    TBytes CompileZeptKYNUsers(const TKYNData& part);
    TBytes CompileTouchUsers(const TTouchData& part);

protected:
    TZEPT_Abstract_Compiler(const TAbstractContentManager& contentManager,
                            const TEncodingCapabilities& encoding);

private:
    struct TUserTableLayout;
    TBytes CompileKYNBlock(const TKYNData& part, const TUserTableLayout& layout);
    TBytes PasswordRecord(const TKYNData& part, const TKeySequence& password,
                          std::string_view userName);
    // The message list of the run; a run without one is a fault of the caller.
    TErrorManager& MessageList() const;

    const TAbstractContentManager& contentManager_;
    const TEncodingCapabilities& encoding_;
};

// PS/2: set-2 scan codes.
class TZEPT_PS2_Compiler final : public TZEPT_Abstract_Compiler {
public:
    TZEPT_PS2_Compiler();
    void AppendSequence(TBytes& out, bool isDown, std::int32_t keyType,
                        const TKeySequence& sequence) const override;
};

// USB: HID usages.
class TZEPT_USB_Compiler final : public TZEPT_Abstract_Compiler {
public:
    TZEPT_USB_Compiler();
    void AppendSequence(TBytes& out, bool isDown, std::int32_t keyType,
                        const TKeySequence& sequence) const override;
};

// RS232 and RS485: characters.
class TZEPT_RS232_Compiler final : public TZEPT_Abstract_Compiler {
public:
    TZEPT_RS232_Compiler();
    void AppendSequence(TBytes& out, bool isDown, std::int32_t keyType,
                        const TKeySequence& sequence) const override;
};

// The three compilers of the process.
TZEPT_PS2_Compiler& ZEPT_PS2_Compiler();
TZEPT_USB_Compiler& ZEPT_USB_Compiler();
TZEPT_RS232_Compiler& ZEPT_RS232_Compiler();

}  // namespace zt
