/*
 * Finds what an encoding would drop or change in compiled content and reports each loss to the
 * error manager, mostly as warnings. The per-part checks (key matrix, reader, fingerprint and
 * touch users) choose which layers, tracks and sequences are compiled. They pass those sequences
 * to CheckSequencesEncoding, which gathers all losses through FindLosses before it reports, so
 * each kind of loss is told once per call. Key codes are tested against a per-key table of real
 * codes that is built on first use. Message texts come through ids that RegisterEncodingCheckTexts
 * fills in, so it has to run before any check reports.
 */
#include "compilers/compile_checks_encoding.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "base/cp1251.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "compilers/abstractcompiler.h"
#include "model/KeyConsts.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataTouch.h"

namespace zt {
namespace {

// Each value indexes kEncodingTexts, encodingTextIds and Losses::leftOut, and Count sizes all
// three, so a new text needs its enum entry and its table entry at the same position.
enum class EncodingText : int {
    KeyPressesLeftOut,
    PausesLeftOut,
    CharactersLeftOut,
    DeviceCommandsLeftOut,
    Set1CodesLeftOut,
    RawBytesLeftOut,
    KeysWithoutCode,
    ByteFFLeftOut,
    KeyTypeNotSupported,
    AccessLevelIgnored,
    CapsNumIgnored,
    LrcWithoutSentinels,
    LayerBeyondCount,
    TooManyUsers,
    MergedKeyAsSingle,
    Count
};

// The two language forms of one message, handed together to RegisterText.
struct TextPair {
    const char* english;
    const char* russian;
};

// Entry n is the text of EncodingText n, so this order must follow the enum exactly.
constexpr std::array<TextPair, static_cast<std::size_t>(EncodingText::Count)> kEncodingTexts = {{
    {"Key presses and releases are not sent over this interface and are left out",
     "Нажатия и отпускания клавиш не передаются через этот интерфейс и будут пропущены"},
    {"Pauses are not sent over this interface and are left out",
     "Паузы не передаются через этот интерфейс и будут пропущены"},
    {"Characters are not sent over this interface and are left out",
     "Символы не передаются через этот интерфейс и будут пропущены"},
    {"Device commands are not sent over this interface and are left out",
     "Команды устройства не передаются через этот интерфейс и будут пропущены"},
    {"Set 1 scan codes are not sent over this interface and are left out",
     "Скан-коды набора 1 не передаются через этот интерфейс и будут пропущены"},
    {"Bytes are not sent over this interface and are left out",
     "Байты не передаются через этот интерфейс и будут пропущены"},
    {"Key presses and releases without a code on this interface are sent as the code 00, "
     "which types nothing",
     "Нажатия и отпускания клавиш, не имеющих кода для этого интерфейса, передаются кодом 00, "
     "который ничего не вводит"},
    {"The byte 0xFF cannot be sent over this interface and is left out",
     "Байт 0xFF не может быть передан через этот интерфейс и будет пропущен"},
    {"This key type is not supported by the interface and is left out",
     "Этот тип клавиши не поддерживается интерфейсом и будет пропущен"},
    {"The device has no access levels: the key's access level is ignored",
     "Устройство не поддерживает уровни доступа: уровень доступа клавиши не учитывается"},
    {"The device does not set Caps Lock or Num Lock: the key's Caps and Num actions are "
     "ignored",
     "Устройство не управляет Caps Lock и Num Lock: действия клавиши с Caps и Num не "
     "учитываются"},
    {"The check character (LRC) is sent only with the sentinels and is left out",
     "Контрольный символ (LRC) передаётся только вместе с разделителями и будет пропущен"},
    {"holds content beyond the layer count and is not compiled",
     "содержит данные за пределами числа слоёв и не компилируется"},
    {"Too many users for the device, the most it holds is ",
     "Слишком много пользователей для устройства, наибольшее допустимое число: "},
    {"Too many merged keys: this key is compiled as a single key and its other cells stay "
     "empty",
     "Слишком много объединённых клавиш: клавиша компилируется как одиночная, остальные её "
     "ячейки остаются пустыми"},
}};

// Every id stays -1 until RegisterEncodingCheckTexts replaces it with the id that RegisterText
// returns.
std::array<int, kEncodingTexts.size()> encodingTextIds = [] {
    std::array<int, kEncodingTexts.size()> ids{};
    ids.fill(-1);
    return ids;
}();

std::string TextOf(EncodingText text) {
    // at() throws std::out_of_range for a value outside the table, such as Count.
    return Text(encodingTextIds.at(static_cast<std::size_t>(text)));
}

// The message of each element kind that an encoding drops; presses, releases and clicks
// share one.
EncodingText LeftOutText(ElementKind kind) {
    switch (kind) {
        case ElementKind::Pause:
            return EncodingText::PausesLeftOut;
        case ElementKind::Character:
            return EncodingText::CharactersLeftOut;
        case ElementKind::DeviceCommand:
            return EncodingText::DeviceCommandsLeftOut;
        case ElementKind::Set1Code:
            return EncodingText::Set1CodesLeftOut;
        case ElementKind::RawByte:
            return EncodingText::RawBytesLeftOut;
        // KeyDown, KeyUp and Click land here, as does any kind not listed above.
        default:
            return EncodingText::KeyPressesLeftOut;
    }
}

bool IsKeyElement(ElementKind kind) {
    // A click sends both a make and a break, so it is a key element like a press or a release.
    return kind == ElementKind::KeyDown || kind == ElementKind::KeyUp || kind == ElementKind::Click;
}

// Keys without a code of some table carry the one-byte code 00 there: the encoders of both
// generations send it, and it types nothing.
bool IsCodeless(std::span<const std::uint8_t> code) {
    // For example, an empty code and {0x00} are codeless, while any code of two bytes counts as
    // real, even one that holds a zero.
    return code.empty() || (code.size() == 1 && code[0] == 0);
}

// Which codes a key has that are not the code 00, for each code table.
struct RealCodes {
    bool make = false;
    bool release = false;
    bool usage = false;
};

// Built once from the code tables: every element of every key checked looks here.
const std::array<RealCodes, kKeyCount + 1>& RealCodesOfKeys() {
    // The static local is built on the first call only; later calls return the same table, and
    // entry 0 keeps all three flags false.
    static const std::array<RealCodes, kKeyCount + 1> keys = [] {
        std::array<RealCodes, kKeyCount + 1> built{};  // index 0: no key
        for (int key = 1; key <= kKeyCount; ++key) {
            built[static_cast<std::size_t>(key)] = {
                !IsCodeless(Set2Make(key)), !IsCodeless(Set2Break(key)), HidUsage(key) != 0};
        }
        return built;
    }();
    return keys;
}

// Whether a key element sends only real codes: a press its key's make code, a release its
// break code, a click both (the Pause key has a make code but no break code).
bool SendsRealCodes(const TKeySeqElement& element, KeyCodeTable table) {
    if (table == KeyCodeTable::None) {
        // Returning true here keeps a key from also being listed as sent with the code 00 when the
        // encoding has no code table.
        return true;
    }
    if (!IsKeyNumber(element.Value)) {
        // Only key numbers reach the index below, which reads RealCodesOfKeys at element.Value.
        return false;  // no table has a code for it
    }
    const RealCodes& codes = RealCodesOfKeys()[static_cast<std::size_t>(element.Value)];
    if (table == KeyCodeTable::HidUsage) {
        return codes.usage;
    }
    const bool make = element.Kind != ElementKind::KeyUp;
    const bool release = element.Kind != ElementKind::KeyDown;
    // Worked case: a KeyDown needs only make, a KeyUp only release, and a Click needs both. For
    // the Pause key, with a make code but no break code, a press passes and a click is reported.
    return !(make && !codes.make) && !(release && !codes.release);
}

// What the encoding loses of some sequences, gathered so that each kind of loss is told
// once.
struct Losses {
    // Indexed by EncodingText; FindLosses only sets the entries that LeftOutText can return.
    std::array<bool, static_cast<std::size_t>(EncodingText::Count)> leftOut{};
    bool byteFF = false;
    // Keys are kept in the order first seen, each once.
    std::vector<int> keysWithoutCode;  // sent as the code 00
};

Losses FindLosses(std::initializer_list<const TKeySequence*> sequences,
                  const TEncodingCapabilities& encoding) {
    Losses losses;
    for (const TKeySequence* sequence : sequences) {
        // Every pointer passed in is dereferenced, so none may be null.
        for (const TKeySeqElement& element : *sequence) {
            const auto kind = static_cast<std::size_t>(element.Kind);
            // Kind 0 and kinds past the 9-bit set are passed over.
            if (kind < 1 || kind >= encoding.Elements.size()) {
                continue;  // no such kind: the data validators never let one through
            }
            if (!encoding.Elements[kind]) {
                losses.leftOut[static_cast<std::size_t>(LeftOutText(element.Kind))] = true;
                // A dropped element is not also checked for a missing code or the byte 0xFF.
                continue;
            }
            if (IsKeyElement(element.Kind) && !SendsRealCodes(element, encoding.Codes) &&
                std::find(losses.keysWithoutCode.begin(), losses.keysWithoutCode.end(),
                          element.Value) == losses.keysWithoutCode.end()) {
                losses.keysWithoutCode.push_back(element.Value);
            }
            if ((element.Kind == ElementKind::Character || element.Kind == ElementKind::RawByte) &&
                !encoding.ByteFF && (element.Value & 0xFF) == 0xFF) {
                losses.byteFF = true;
            }
        }
    }
    return losses;
}

// Builds a parenthesised, comma-separated list, e.g. keys {5, 300} with no name for 300 give
// "(<name of 5>, 300)"; names are converted from CP1251 to UTF-8.
std::string KeyNames(const std::vector<int>& keys) {
    std::string names;
    for (const int key : keys) {
        if (!names.empty()) {
            names += ", ";
        }
        const std::string_view name = KeyName(key);
        names += name.empty() ? std::to_string(key) : Cp1251ToUtf8(name);
    }
    return "(" + names + ")";
}

void Warn(TErrorManager& errors, const TMessagePrefix& prefix, EncodingText text, DataId data) {
    errors.AddMessage(MessageKind::Warning, prefix.Text() + TextOf(text), data);
}

// The prefix of messages about one user: "<module>: User's(<name>): ".
std::string UserPrefix(CompileText module, std::string_view userName) {
    return CompileTextOf(module) + Cp1251ToUtf8(userName) + "): ";
}

void CheckUserCount(TErrorManager& errors, std::string_view block, std::size_t users,
                    std::size_t maxUsers, DataId data) {
    // Equal counts pass: with maxUsers 97, 97 users are fine and 98 give an error, which stops the
    // upload in ConfirmCompileResult.
    if (users > maxUsers) {
        errors.AddMessage(MessageKind::Error,
                          std::string(block) + ": " + TextOf(EncodingText::TooManyUsers) +
                              std::to_string(maxUsers),
                          data);
    }
}

}  // namespace

void RegisterEncodingCheckTexts() {
    // Fills the ids in enum order, one RegisterText call per entry.
    for (std::size_t i = 0; i < kEncodingTexts.size(); ++i) {
        encodingTextIds[i] = RegisterText(kEncodingTexts[i].english, kEncodingTexts[i].russian);
    }
}

void CheckSequencesEncoding(TErrorManager& errors,
                            std::initializer_list<const TKeySequence*> sequences,
                            const TMessagePrefix& prefix, DataId data,
                            const TEncodingCapabilities& encoding) {
    const Losses losses = FindLosses(sequences, encoding);
    // Messages come out in a fixed order: the left-out kinds in enum order, then the byte 0xFF,
    // then the keys sent as 00.
    for (std::size_t text = 0; text < losses.leftOut.size(); ++text) {
        if (losses.leftOut[text]) {
            Warn(errors, prefix, static_cast<EncodingText>(text), data);
        }
    }
    if (losses.byteFF) {
        Warn(errors, prefix, EncodingText::ByteFFLeftOut, data);
    }
    if (!losses.keysWithoutCode.empty()) {
        errors.AddMessage(MessageKind::Warning,
                          prefix.Text() + TextOf(EncodingText::KeysWithoutCode) +
                              KeyNames(losses.keysWithoutCode),
                          data);
    }
}

void CheckKeyEncoding(TErrorManager& errors, const TContainerAbstractKey& key, int layer,
                      const TEncodingCapabilities& encoding) {
    // A layer outside 0 .. kLayerCount - 1 is ignored without a message, which also keeps the
    // Layers index below in range.
    if (layer < 0 || layer >= kLayerCount) {
        return;
    }
    const TMessagePrefix prefix(key, layer);
    const DataId data = MessageData(key);
    const int type = key.KeyType;
    // The type belongs to the key, not to a layer: layer 0, which is always compiled, tells.
    if (layer == 0 && type >= 0 && static_cast<std::size_t>(type) < encoding.KeyTypes.size() &&
        !encoding.KeyTypes[static_cast<std::size_t>(type)]) {
        Warn(errors, prefix, EncodingText::KeyTypeNotSupported, data);
    }
    const TKeyLayer& keyLayer = key.Layers[static_cast<std::size_t>(layer)];
    if (!encoding.AccessLevels && keyLayer.AccessLevel != 0) {
        Warn(errors, prefix, EncodingText::AccessLevelIgnored, data);
    }
    if (!encoding.CapsNumActions && (keyLayer.CapsAction != LockAction::DontChange ||
                                     keyLayer.NumAction != LockAction::DontChange)) {
        Warn(errors, prefix, EncodingText::CapsNumIgnored, data);
    }
    // Only a macro key has its press and release sequences checked; keys of other types on this
    // layer are checked for their settings only.
    if (type == kKeyTypeMacro) {
        CheckSequencesEncoding(errors, {&keyLayer.Down, &keyLayer.Up}, prefix, data, encoding);
    }
}

void CheckKeyMatrixEncoding(TErrorManager& errors, const TKeyMatrixData& matrix, int layerCount,
                            const TEncodingCapabilities& encoding) {
    // Worked case: a layer count of 0 still checks layer 0, and one above kLayerCount is cut to
    // kLayerCount.
    const int compiled = std::clamp(layerCount, 1, kLayerCount);
    for (int layer = 0; layer < compiled; ++layer) {
        // A cell covered by a merged key sends that key; its own content is not compiled.
        const std::vector<const TContainerAbstractKey*> cover = matrix.CoveringKeys(layer);
        for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
            const TContainerAbstractKey& key = *matrix.GetKey(index);
            // Empty layers and cells covered by a merged key are skipped; cover is indexed like
            // the matrix's keys.
            if (!key.IsLayerEmpty(layer) && cover[index] == nullptr) {
                CheckKeyEncoding(errors, key, layer, encoding);
            }
        }
    }
}

void ReportLayersBeyondCount(TErrorManager& errors, const TKeyMatrixData& matrix, int layerCount) {
    // Starts at the first layer that is not compiled, with the same clamp as
    // CheckKeyMatrixEncoding, so a count of kLayerCount or more gives no hints.
    for (int layer = std::clamp(layerCount, 1, kLayerCount); layer < kLayerCount; ++layer) {
        for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
            const TContainerAbstractKey& key = *matrix.GetKey(index);
            // Only a macro key with content marks a layer as holding content here.
            if (key.KeyType == kKeyTypeMacro && !key.IsLayerEmpty(layer)) {
                errors.AddMessage(MessageKind::Hint, CompileTextOf(CompileText::Layer) +
                                                         std::to_string(layer) + " " +
                                                         TextOf(EncodingText::LayerBeyondCount));
                // One hint per layer, however many keys hold content; unlike the other messages it
                // carries no data item.
                break;
            }
        }
    }
}

void CheckReaderEncoding(TErrorManager& errors, const TMSRData& reader,
                         const TEncodingCapabilities& encoding) {
    // Only a reader whose dynamic type is TAdvancedMSRData compiles the on-fail record.
    const bool onFailCompiled = dynamic_cast<const TAdvancedMSRData*>(&reader) != nullptr;
    const DataId data = MessageData(reader);
    for (std::size_t i = 0; i < TMSRData::kTrackCount; ++i) {
        const TMSR_TrackData& track = reader.Tracks[i];
        // The on-fail record is checked whenever it is compiled, whatever its Enabled flag; the
        // other tracks only when enabled.
        const bool compiled = i == TMSRData::kOnFailRecord ? onFailCompiled : track.Enabled;
        if (!compiled) {
            continue;
        }
        // Tracks are numbered from 1 in messages.
        const std::string prefix = SharedText(Shared::TrackPrefix) + std::to_string(i + 1) + ": ";
        // The LRC rule does not apply to the on-fail record.
        if (i != TMSRData::kOnFailRecord && !encoding.LrcWithoutSentinels && track.LRC &&
            !track.Sentinels) {
            Warn(errors, prefix, EncodingText::LrcWithoutSentinels, data);
        }
        CheckSequencesEncoding(errors, {&track.Header, &track.Terminator}, prefix, data, encoding);
    }
}

void CheckKynEncoding(TErrorManager& errors, const TKYNData& kyn,
                      const TEncodingCapabilities& encoding, std::size_t maxUsers) {
    // Outside secure mode nothing of this part is compiled, so there is nothing to check.
    if (kyn.Mode != TKYNData::kModeSecure) {
        return;
    }
    const DataId data = MessageData(kyn);
    // A count error does not stop the checks of the sequences below.
    CheckUserCount(errors, kKynBlock, kyn.Users.Count(), maxUsers, data);
    // The unrecognised-user macro is reported under the default user name.
    CheckSequencesEncoding(errors, {&kyn.UnrecognisedUserMacro},
                           UserPrefix(CompileText::KynUserPrefix, kDefaultUserName), data,
                           encoding);
    for (const auto& user : kyn.Users) {
        CheckSequencesEncoding(errors, {&user->Password},
                               UserPrefix(CompileText::KynUserPrefix, user->UserName), data,
                               encoding);
    }
}

void CheckTouchEncoding(TErrorManager& errors, const TTouchData& touch,
                        const TEncodingCapabilities& encoding, std::size_t maxUsers) {
    // Same rules as CheckKynEncoding, with the touch texts.
    if (touch.Mode != TTouchData::kModeSecure) {
        return;
    }
    const DataId data = MessageData(touch);
    CheckUserCount(errors, kTouchBlock, touch.Users.Count(), maxUsers, data);
    CheckSequencesEncoding(errors, {&touch.UnrecognisedUserMacro},
                           UserPrefix(CompileText::TouchUserPrefix, kDefaultUserName), data,
                           encoding);
    for (const auto& user : touch.Users) {
        CheckSequencesEncoding(errors, {&user->Password},
                               UserPrefix(CompileText::TouchUserPrefix, user->UserName), data,
                               encoding);
    }
}

void ReportMergedKeyAsSingle(TErrorManager& errors, const TContainerAbstractKey& key,
                             const TMessagePrefix& prefix) {
    // The message names the key itself as its data item.
    Warn(errors, prefix, EncodingText::MergedKeyAsSingle, MessageData(key));
}

}  // namespace zt
