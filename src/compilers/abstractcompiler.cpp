/*
 * Holds the compile texts in English and Russian and the checks that every compiler shares.
 * RegisterCompilerTexts stores each pair's string-table id by its CompileText index, and
 * CompileTextOf reads the text back in the current language, so registration must happen before
 * any message is built. A run stores its message list through InitLayerCheck. ScanLayerReferences
 * fills four per-layer flag arrays, which ReportLayerChecks turns into warnings and hints, while
 * CheckKey and CheckSequences test one key at a time. Every message passes through AddMessage,
 * which throws when no list is set.
 */
#include "compilers/abstractcompiler.h"

#include <algorithm>
#include <bitset>
#include <stdexcept>

#include "base/cp1251.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "compilers/compile_checks_encoding.h"
#include "model/KeyConsts.h"
#include "model/dataAbstractKey.h"
#include "model/dataKeyMatrix.h"
#include "model/datatemplate.h"

namespace zt {
namespace {

// One compile text, in the order RegisterText takes it: English, then Russian.
struct TextPair {
    const char* english;
    const char* russian;
};

// In the order of CompileText. The wording is what users of the earlier program know from
// its message lists, spelling included.
constexpr std::array<TextPair, static_cast<std::size_t>(CompileText::Count)> kCompileTexts = {{
    {"Layer", "Слой"},
    {"hasn't any key to leave layer",
     "не содержит ни одной клавиши, с помощью которой можно покинуть слой"},
    {"is not referenced from any other layer and not avaliable",
     "не доступен(на него нельзя перейти)"},
    {"is empty", "не содержит данных"},
    {"KeyUp expected but KeyDown found",
     "Ожидалось отпускание клавиши, но обнаруженно повторное нажатие"},
    {"KeyUp without prior KeyDown", "Отпускание клавиши без предыдущего нажатия"},
    {"KeyUp expected but KeyDown found",
     "Ожидалось отпускание клавиши, но обнаружен Click клавишей"},
    {"Some keys aren't released after executing macro",
     "Некоторые клавиши остаются удерживаемыми после выполнения макроса"},
    {"KeyDown sequence is too long!", "Последовательность нажатия превышает допустимый размер"},
    {"KeyUp sequence is too long!",
     "Последовательность отпускания клавиши превышает допустимый размер"},
    {"TERMINATOR sequence is too long!",
     "Последовательность ОКОНЧАНИЯ превышает допустимый размер"},
    {"HEADER sequence is too long!", "Последовательность ЗАГОЛОВКА превышает допустимый размер"},
    {"MSR track", "дорожка считывателя"},
    {"Refering to not existing layer", "Ссылка на неуществующий слой"},
    {"Compiled data's size exceeds maximum allowed",
     "Размер скомпилированных данных превышает максимально допустимый"},
    {"KYN fingerprint reader: User's(", "KYN считыватель отпечатков: Пароль пользователя("},
    {") password's lenght exceed max value", ") слишком длинный"},
    {"Touch reader: User's(", "Touch модуль: Пароль пользователя("},
    {") password's lenght exceed max value", ") слишком длинный"},
}};

// The linker's message is the same in both languages.
constexpr const char* kLinkedImageTooBig = "Error while linking(Result is too big)";

// Ids of the compile texts, filled by RegisterCompilerTexts; -1 shows as an unknown string.
std::array<int, kCompileTexts.size()> compileTextIds = [] {
    std::array<int, kCompileTexts.size()> ids{};
    ids.fill(-1);
    return ids;
}();

// No blank is put after the layer word, so in English layer 2 with LayerEmpty reads "Layer2 is
// empty".
std::string LayerMessage(int layer, CompileText text) {
    return CompileTextOf(CompileText::Layer) + std::to_string(layer) + " " + CompileTextOf(text);
}

// KeyName is converted from Windows-1251 to UTF-8 before it joins the message and is then wrapped
// in round brackets.
std::string KeyNameInBrackets(int key) {
    return "(" + Cp1251ToUtf8(KeyName(key)) + ")";
}

}  // namespace

void RegisterCompilerTexts() {
    // Index i is also the CompileText value, so the order of kCompileTexts must follow the enum,
    // or every message picks up a neighbour's text.
    for (std::size_t i = 0; i < kCompileTexts.size(); ++i) {
        compileTextIds[i] = RegisterText(kCompileTexts[i].english, kCompileTexts[i].russian);
    }
    RegisterEncodingCheckTexts();
}

std::string CompileTextOf(CompileText text) {
    // at() throws std::out_of_range for an index past the table, such as CompileText::Count.
    return Text(compileTextIds.at(static_cast<std::size_t>(text)));
}

std::string KeyPrefix(int col, int row, int layer) {
    // Column 3, row 7, layer 1 gives "KEY[3,7].LAYER 1: ".
    return "KEY[" + std::to_string(col) + "," + std::to_string(row) + "].LAYER " +
           std::to_string(layer) + ": ";
}

std::string KeyPrefix(const TContainerAbstractKey& key, int layer) {
    return KeyPrefix(key.Col, key.Row, layer);
}

TMessagePrefix::TMessagePrefix(const TContainerAbstractKey& key, int layer)
    : key_(&key), layer_(layer) {}

std::string TMessagePrefix::Text() const {
    // The key text is built on each call from the key's Col and Row; a prefix made from a text
    // returns a copy of that text.
    return key_ != nullptr ? KeyPrefix(*key_, layer_) : std::string(text_);
}

DataId MessageData(const TAbstractDataContainer& item) {
    // An item with no Source is not a working copy, so the message names the item's own Id.
    return item.Source.IsNone() ? item.Id() : item.Source;
}

DataId MessageData(const TAbstractRootData& part) {
    return part.Source.IsNone() ? part.Id() : part.Source;
}

void TAbstractCompiler::InitLayerCheck(TErrorManager& errors, int layerCount) {
    Errors = &errors;
    // Counts outside 1..kLayerCount are clamped, so 0 checks layer 0 alone; the reports cover only
    // layers below LayerCount.
    LayerCount = std::clamp(layerCount, 1, kLayerCount);
    // Compilers are reused singletons, so without this clearing a previous run's references would
    // hide this run's warnings.
    Referenced.fill(false);
    CanLeave.fill(false);
    Reached.fill(false);
    HasContent.fill(false);
}

void TAbstractCompiler::ScanLayerReferences(const TKeyMatrixData& matrix) {
    // Every layer is scanned, even those above LayerCount. Shift, lock and step keys set the same
    // flags on each pass; only macro content and CanLeave depend on the layer being scanned.
    for (std::size_t layer = 0; layer < static_cast<std::size_t>(kLayerCount); ++layer) {
        for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
            const TContainerAbstractKey& key = *matrix.GetKey(index);
            const int type = key.KeyType;
            if (type == kKeyTypeMacro) {
                if (!key.IsLayerEmpty(static_cast<int>(layer))) {
                    HasContent[layer] = true;
                }
            } else if (type >= kKeyTypeShiftLayer0 && type < kKeyTypeLockLayer0) {
                // A shift key marks its target as reached only: it neither makes the target
                // Referenced nor gives the current layer a way out.
                Reached[static_cast<std::size_t>(type - kKeyTypeShiftLayer0)] = true;
            } else if (type >= kKeyTypeLockLayer0 && type < kKeyTypeStepUp) {
                const auto target = static_cast<std::size_t>(type - kKeyTypeLockLayer0);
                // A lock to the layer being scanned leads nowhere. A lock-to-layer-1 key sets
                // nothing on the pass for layer 1, but on the pass for layer 0 it marks layer 1
                // Referenced and Reached and lets layer 0 be left.
                if (target != layer) {
                    CanLeave[layer] = true;
                    Referenced[target] = true;
                    Reached[target] = true;
                }
            } else if (type == kKeyTypeStepUp || type == kKeyTypeStepDown) {
                // A step key can move between any layers, so every layer counts as referenced,
                // leavable and reached, and no dead-end or unreachable warning can follow.
                Referenced.fill(true);
                CanLeave.fill(true);
                Reached.fill(true);
            }
        }
    }
}

void TAbstractCompiler::ReportLayerChecks() {
    // Layer 0 is where the device starts: it needs no way in and no way out.
    for (int n = 1; n < LayerCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (Referenced[i] && !CanLeave[i]) {
            AddMessage(MessageKind::Warning, LayerMessage(n, CompileText::NoKeyToLeaveLayer));
        }
    }
    for (int n = 1; n < LayerCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        // Only layers with content are warned about; an unreachable empty layer gets just the
        // empty hint below.
        if (HasContent[i] && !Reached[i]) {
            AddMessage(MessageKind::Warning, LayerMessage(n, CompileText::LayerNotReachable));
        }
    }
    // Starts at 0, so an empty layer 0 gets the hint as well.
    for (int n = 0; n < LayerCount; ++n) {
        if (!HasContent[static_cast<std::size_t>(n)]) {
            AddMessage(MessageKind::Hint, LayerMessage(n, CompileText::LayerEmpty));
        }
    }
}

void TAbstractCompiler::CheckKey(const TContainerAbstractKey& key, const TMessagePrefix& prefix,
                                 int layer) {
    const int type = key.KeyType;
    if (type == kKeyTypeMacro) {
        // A layer outside 0..kLayerCount-1 is skipped without a message; unlike the target check,
        // the macro check runs on every compiled layer.
        if (layer >= 0 && layer < kLayerCount) {
            const TKeyLayer& keyLayer = key.Layers[static_cast<std::size_t>(layer)];
            CheckSequences(MessageData(key), keyLayer.Down, prefix, keyLayer.Up);
        }
        return;
    }
    // The target layer does not depend on the layer compiled, so layer 0 alone reports it.
    if (layer != 0) {
        return;
    }
    // A key that is neither shift nor lock keeps -1, which is below any LayerCount and reports
    // nothing.
    int target = -1;
    if (type >= kKeyTypeShiftLayer0 && type < kKeyTypeLockLayer0) {
        target = type - kKeyTypeShiftLayer0;
    } else if (type >= kKeyTypeLockLayer0 && type < kKeyTypeStepUp) {
        target = type - kKeyTypeLockLayer0;
    }
    // With LayerCount 2, a lock-to-layer-3 key gives target 3, which is at least 2, so an error is
    // added.
    if (target >= LayerCount) {
        AddMessage(MessageKind::Error, prefix.Text() + CompileTextOf(CompileText::NotExistingLayer),
                   MessageData(key));
    }
}

bool TAbstractCompiler::CheckSequences(DataId data, const TKeySequence& down,
                                       const TMessagePrefix& prefix, const TKeySequence& up) {
    // Index 0 is never used: key numbers start at 1; numbers outside 1..143 are skipped.
    std::bitset<kKeyCount + 1> pressed;
    auto fault = [&](CompileText text, int key) {
        AddMessage(MessageKind::Warning,
                   prefix.Text() + CompileTextOf(text) + KeyNameInBrackets(key), data);
        return false;
    };
    // The up sequence starts from the state the down sequence left, so a key pressed in down and
    // released in up counts as paired.
    for (const TKeySequence* sequence : {&down, &up}) {
        for (const TKeySeqElement& element : *sequence) {
            const int key = element.Value;
            if (!IsKeyNumber(key)) {
                continue;
            }
            const auto bit = static_cast<std::size_t>(key);
            switch (element.Kind) {
                case ElementKind::KeyDown:
                    if (pressed[bit]) {
                        // The fault adds one warning and returns false, ending the walk; down
                        // Down(5), Down(5) warns KeyDownTwice for key 5.
                        return fault(CompileText::KeyDownTwice, key);
                    }
                    pressed[bit] = true;
                    break;
                case ElementKind::KeyUp:
                    if (!pressed[bit]) {
                        return fault(CompileText::KeyUpWithoutKeyDown, key);
                    }
                    pressed[bit] = false;
                    break;
                case ElementKind::Click:
                    // Clicking a key that is held is a fault; clicking a released key leaves
                    // pressed unchanged.
                    if (pressed[bit]) {
                        return fault(CompileText::ClickOfHeldKey, key);
                    }
                    break;
                default:
                    break;
            }
        }
    }
    if (pressed.none()) {
        return true;
    }
    // Only the lowest-numbered held key is named: with keys 7 and 3 still held, one warning names
    // key 3.
    for (int key = 1; key <= kKeyCount; ++key) {
        if (pressed[static_cast<std::size_t>(key)]) {
            return fault(CompileText::KeysNotReleased, key);
        }
    }
    return true;
}

void TAbstractCompiler::ReportKeyDownTooLong(const TContainerAbstractKey& key,
                                             const TMessagePrefix& prefix) {
    AddMessage(MessageKind::Error, prefix.Text() + CompileTextOf(CompileText::KeyDownTooLong),
               MessageData(key));
}

void TAbstractCompiler::ReportKeyUpTooLong(const TContainerAbstractKey& key,
                                           const TMessagePrefix& prefix) {
    AddMessage(MessageKind::Error, prefix.Text() + CompileTextOf(CompileText::KeyUpTooLong),
               MessageData(key));
}

void TAbstractCompiler::ReportTrackTooLong(const TAbstractRootData& reader, int track,
                                           CompileText text) {
    // "Track " ends in a blank and a second one follows: messages have always read so.
    AddMessage(
        MessageKind::Error,
        SharedText(Shared::TrackPrefix) + " " + std::to_string(track) + ":" + CompileTextOf(text),
        MessageData(reader));
}

void TAbstractCompiler::ReportTrackHeaderTooLong(const TAbstractRootData& reader, int track) {
    ReportTrackTooLong(reader, track, CompileText::HeaderTooLong);
}

void TAbstractCompiler::ReportTrackTerminatorTooLong(const TAbstractRootData& reader, int track) {
    ReportTrackTooLong(reader, track, CompileText::TerminatorTooLong);
}

void TAbstractCompiler::ReportKynPasswordTooLong(const TAbstractRootData& part,
                                                 std::string_view userName) {
    // The name is converted from Windows-1251 to UTF-8; the prefix ends in "(" and the suffix
    // starts with ")", which puts the name in brackets.
    AddMessage(MessageKind::Error,
               CompileTextOf(CompileText::KynUserPrefix) + Cp1251ToUtf8(userName) +
                   CompileTextOf(CompileText::KynPasswordTooLong),
               MessageData(part));
}

void TAbstractCompiler::ReportTouchPasswordTooLong(const TAbstractRootData& part,
                                                   std::string_view userName) {
    AddMessage(MessageKind::Error,
               CompileTextOf(CompileText::TouchUserPrefix) + Cp1251ToUtf8(userName) +
                   CompileTextOf(CompileText::TouchPasswordTooLong),
               MessageData(part));
}

void TAbstractCompiler::ReportBlockTooBig(std::string_view block) {
    // No DataId is given, so the message names no item; for example "MSR: Compiled data's size
    // exceeds maximum allowed".
    AddMessage(MessageKind::Error,
               std::string(block) + ": " + CompileTextOf(CompileText::CompiledSizeExceeded));
}

void TAbstractCompiler::ReportLinkedImageTooBig() {
    // The text is not registered, so it reads the same in both languages.
    AddMessage(MessageKind::Error, kLinkedImageTooBig);
}

void TAbstractCompiler::AddMessage(MessageKind kind, std::string text, DataId data) {
    if (Errors == nullptr) {
        // The message text goes into the exception, so what would have been reported can still be
        // seen.
        throw std::logic_error("compile message without a message list: " + text);
    }
    Errors->AddMessage(kind, std::move(text), data);
}

}  // namespace zt
