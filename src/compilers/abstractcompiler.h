#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/ErrorManager.h"
#include "model/dataid.h"

namespace zt {

class TAbstractDataContainer;
class TAbstractRootData;
class TContainerAbstractKey;
class TKeyMatrixData;
class TKeySequence;

// The texts of the compile messages, each registered in both languages. Messages are built
// in the current language when they are added, so a list shows the language of the run.
enum class CompileText : int {
    Layer,                 // "Layer": followed directly by the layer number
    NoKeyToLeaveLayer,     // warning
    LayerNotReachable,     // warning
    LayerEmpty,            // hint
    KeyDownTwice,          // warning: a key pressed while it is held
    KeyUpWithoutKeyDown,   // warning
    ClickOfHeldKey,        // warning
    KeysNotReleased,       // warning
    KeyDownTooLong,        // error
    KeyUpTooLong,          // error
    TerminatorTooLong,     // error
    HeaderTooLong,         // error
    MsrTrack,              // kept in the table, no check uses it
    NotExistingLayer,      // error
    CompiledSizeExceeded,  // error
    KynUserPrefix,         // error prefix, followed by the user's name
    KynPasswordTooLong,    // error suffix
    TouchUserPrefix,       // error prefix, followed by the user's name
    TouchPasswordTooLong,  // error suffix
    Count
};

// Registers the compile texts in the string table, those of the encoding checks
// (compile_checks_encoding.h) included. Start-up calls it once, where the compiler units
// start; tests call it before they look at message texts.
void RegisterCompilerTexts();

// A compile text in the current language.
std::string CompileTextOf(CompileText text);

// Limits of the device images: an encoded sequence or record holds at most 255 bytes (its
// length is one byte), a block at most 65535 (its offsets are 16-bit), a linked image 1 MiB.
inline constexpr std::size_t kMaxEncodedLength = 255;
inline constexpr std::size_t kMaxBlockLength = 65535;
inline constexpr std::size_t kMaxLinkedImageLength = 1024 * 1024;

// Names of the blocks in "block too big" messages.
inline constexpr std::string_view kKeyMatrixBlock = "KEYMATRIX";
inline constexpr std::string_view kMsrBlock = "MSR";
inline constexpr std::string_view kKynBlock = "KYN";
inline constexpr std::string_view kTouchBlock = "TOUCH";
// The unrecognised-user macro stands in the user messages under this name.
inline constexpr std::string_view kDefaultUserName = "--DEFAULT--";

// "KEY[col,row].LAYER layer: ", the beginning of every message about a key on a layer.
std::string KeyPrefix(int col, int row, int layer);
std::string KeyPrefix(const TContainerAbstractKey& key, int layer);

// The beginning of a message: a key on a layer (its KeyPrefix), or a text given whole. A
// compile walks thousands of keys that report nothing, so the key's text is made only when a
// message is added. Holds no copy: a text given whole must outlive the prefix, as a call's
// argument does.
class TMessagePrefix {
public:
    TMessagePrefix(const TContainerAbstractKey& key, int layer);
    TMessagePrefix(std::string_view text) : text_(text) {}
    TMessagePrefix(const std::string& text) : text_(text) {}
    TMessagePrefix(const char* text) : text_(text) {}

    std::string Text() const;

private:
    std::string_view text_;
    const TContainerAbstractKey* key_ = nullptr;
    int layer_ = 0;
};

// The data item a message names, so that the project window can select what it concerns:
// the item a compiled working copy was assigned from, or the item itself when it is not a
// copy (a compile run directly on project data).
DataId MessageData(const TAbstractDataContainer& item);
DataId MessageData(const TAbstractRootData& part);

// The base of every compiler: the checks that run before a configuration is encoded, and
// the messages of the size limits that the compilers enforce. A compile run goes
//
//     InitLayerCheck(errors, layerCount);
//     ScanLayerReferences(matrix);            // for each key matrix; the flags accumulate
//     ... CheckKey(key, {key, layer}, layer) before each key is encoded ...
//     ReportLayerChecks();
//
// and every problem found is added to the message list: a run never stops at the first.
// Compilers are process-wide singletons: a run starts with InitLayerCheck and Reset.
class TAbstractCompiler {
public:
    TAbstractCompiler() = default;
    virtual ~TAbstractCompiler() = default;
    TAbstractCompiler(const TAbstractCompiler&) = delete;
    TAbstractCompiler& operator=(const TAbstractCompiler&) = delete;

    // Clears the state a compiler keeps between the blocks of one run; the base keeps none.
    virtual void Reset() {}

    // The message list of the current run (not owned). InitLayerCheck sets it; a run without
    // a key matrix sets it directly before it compiles anything.
    TErrorManager* Errors = nullptr;

    // Per layer 0..3: another layer has a lock key that leads here (Referenced), this layer
    // has a lock key that leads elsewhere (CanLeave), some key shifts or locks to this layer
    // (Reached), some macro key has content on it (HasContent).
    std::array<bool, 4> Referenced{};
    std::array<bool, 4> CanLeave{};
    std::array<bool, 4> Reached{};
    std::array<bool, 4> HasContent{};
    // The layer count of the configuration, 1..4.
    int LayerCount = 1;

    // Clears the layer flags and starts a run that reports into errors.
    void InitLayerCheck(TErrorManager& errors, int layerCount);
    // Sets the layer flags from the key types and contents of one matrix.
    void ScanLayerReferences(const TKeyMatrixData& matrix);
    // Adds the messages of the layers: dead ends, unreachable layers, empty layers.
    void ReportLayerChecks();

    // The checks of one key on the layer being compiled: the pairing of a macro's key
    // presses and releases, and shift or lock keys that lead past the layer count (reported
    // on layer 0 only, so once per key).
    void CheckKey(const TContainerAbstractKey& key, const TMessagePrefix& prefix, int layer);
    // Walks the down sequence, then the up sequence, as one stream of key presses and
    // releases; reports the first pairing fault, or a key left held at the end. Returns
    // whether nothing was found.
    bool CheckSequences(DataId data, const TKeySequence& down, const TMessagePrefix& prefix,
                        const TKeySequence& up);

    // The size-limit errors of the compilers. Each adds one error to Errors.
    // A key's encoded down or up part is longer than kMaxEncodedLength.
    void ReportKeyDownTooLong(const TContainerAbstractKey& key, const TMessagePrefix& prefix);
    void ReportKeyUpTooLong(const TContainerAbstractKey& key, const TMessagePrefix& prefix);
    // A reader track's (1..4) encoded header or terminator is too long; reader: the part.
    void ReportTrackHeaderTooLong(const TAbstractRootData& reader, int track);
    void ReportTrackTerminatorTooLong(const TAbstractRootData& reader, int track);
    // A user's password (or, under kDefaultUserName, the unrecognised-user macro) encodes
    // to more than a record holds; userName is in Windows-1251 bytes, as the part keeps it.
    // part: the fingerprint or touch-memory part, which the message names.
    void ReportKynPasswordTooLong(const TAbstractRootData& part, std::string_view userName);
    void ReportTouchPasswordTooLong(const TAbstractRootData& part, std::string_view userName);
    // A compiled block is longer than kMaxBlockLength and is dropped; block: kKeyMatrixBlock,
    // kMsrBlock, kKynBlock or kTouchBlock.
    void ReportBlockTooBig(std::string_view block);
    // The linked image is longer than kMaxLinkedImageLength.
    void ReportLinkedImageTooBig();

protected:
    // Adds a message to Errors. Throws std::logic_error when no run has set a list: a message
    // must never be lost.
    void AddMessage(MessageKind kind, std::string text, DataId data = {});

private:
    void ReportTrackTooLong(const TAbstractRootData& reader, int track, CompileText text);
};

}  // namespace zt
