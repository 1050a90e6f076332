// The old KDF tree into parts of today's data sets. The root's tag names the kind of project
// and with it the catalogue family and model; the interface, reader, matrix and fingerprint
// nodes below it become parts.

#include "files/loaderKDFOLD.h"

#include <algorithm>
#include <array>
#include <optional>

#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/keyshapes.h"

namespace zt {

bool TKDF_1_SaveLoadObject::ReadNode(ByteReader& container, int depth) {
    Data.clear();
    Children.clear();
    const auto tag = container.U16();
    const auto length = container.U16();
    if (container.Failed() || *length < kHeaderSize || depth > kMaxDepth) {
        return false;
    }
    Tag = *tag;
    auto body = container.Sub(*length - kHeaderSize);
    if (!body) {
        return false;
    }
    if (!IsContainer()) {
        const auto data = body->Bytes(body->Remaining());
        Data.assign(data->begin(), data->end());
        return true;
    }
    while (body->Remaining() >= kHeaderSize) {
        if (!Children.emplace_back().ReadNode(*body, depth + 1)) {
            return false;
        }
    }
    return true;
}

namespace {

using TNode = TKDF_1_SaveLoadObject;

// Catalogue families of the projects old files hold.
constexpr std::int32_t kFamilyVant = 0;
constexpr std::int32_t kFamilyQel = 1;
constexpr std::int32_t kFamilyPyx = 2;
constexpr std::int32_t kFamilyZept = 3;
constexpr std::int32_t kFamilySecondGeneration = 6;

// The key matrix a matrix kind (the low byte of a matrix node's tag) stands for.
struct TMatrixKind {
    std::uint8_t Kind;
    std::int32_t Cols;
    std::int32_t Rows;
    bool Protected;
};

constexpr std::array<TMatrixKind, 10> kMatrixKinds{{
    {10, 8, 8, false},
    {11, 16, 8, false},
    {12, 8, 8, true},
    {13, 16, 8, true},
    {14, 12, 8, false},
    {15, 12, 8, true},
    {16, 4, 8, false},
    {17, 4, 8, true},
    {105, 15, 7, false},
    {128, 16, 8, true},
}};

constexpr std::uint8_t kFirstRootMatrixKind = 10;
constexpr std::uint8_t kLastRootMatrixKind = 17;
constexpr std::uint8_t kQelLayout105 = 105;
constexpr std::uint8_t kQelDefaultLayout = 128;

// The model of a fingerprint keyboard, a first-generation PS/2 and RS232 keyboard by the
// kind of its matrix; the last entry answers any other kind and no matrix at all.
struct TModelByKind {
    std::uint8_t Kind;
    std::int32_t Model;
};
constexpr std::uint8_t kOtherKind = 0;

constexpr std::array<TModelByKind, 6> kFingerprintKeyboardModels{
    {{12, 0x603}, {14, 0x604}, {15, 0x605}, {16, 0x600}, {17, 0x601}, {kOtherKind, 0x602}}};
constexpr std::int32_t kFingerprintKeyboardWithoutMatrix = 41;
constexpr std::array<TModelByKind, 6> kVantPS2Models{
    {{12, 42}, {14, 48}, {15, 49}, {16, 46}, {17, 43}, {kOtherKind, 41}}};
constexpr std::array<TModelByKind, 6> kVantRS232Models{
    {{12, 8}, {14, 11}, {15, 12}, {16, 5}, {17, 6}, {kOtherKind, 7}}};
constexpr std::int32_t kQel105Model = 32;
constexpr std::int32_t kQel128Model = 34;
constexpr std::int32_t kPyxModel = 16;

std::int32_t ModelByKind(std::span<const TModelByKind> table, std::uint8_t kind) {
    const auto found =
        std::find_if(table.begin(), table.end() - 1,
                     [kind](const TModelByKind& entry) { return entry.Kind == kind; });
    return found->Model;
}

// The old key types in today's numbering; every other value is a macro key.
std::int32_t KeyTypeOf(std::uint16_t oldType) {
    constexpr std::array<std::pair<std::uint16_t, std::int32_t>, 10> kKeyTypes{
        {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 5}, {10, 6}, {11, 7}, {12, 8}, {17, 9}, {18, 10}}};
    for (const auto& [old, type] : kKeyTypes) {
        if (old == oldType) {
            return type;
        }
    }
    return kKeyTypeMacro;
}

// The first generation's RS232 baud rate codes and the modular keyboards' ones.
std::int32_t FirstGenerationBaudRate(std::uint8_t code) {
    constexpr std::array<std::int32_t, 5> kRates{2400, 4800, 9600, 19200, 38400};
    return code < kRates.size() ? kRates[code] : 9600;
}

std::int32_t ModularBaudRate(std::uint8_t code) {
    constexpr std::array<std::int32_t, 10> kRates{300,  600,   1200,  2400,  4800,
                                                  9600, 19200, 38400, 57600, 115200};
    return code < kRates.size() ? kRates[code] : 9600;
}

std::int32_t ModularParity(std::uint8_t code) {
    constexpr std::array<std::int32_t, 5> kParities{kParityNone, kParityMark, kParitySpace,
                                                    kParityEven, kParityOdd};
    return code < kParities.size() ? kParities[code] : kParityNone;
}

bool IsKeyNode(const TNode& node) {
    return (node.Tag & 0xFF00) == kdf1::kKeyHigh;
}

bool IsRootMatrixNode(const TNode& node) {
    const auto kind = static_cast<std::uint8_t>(node.Tag & 0xFF);
    return kind >= kFirstRootMatrixKind && kind <= kLastRootMatrixKind;
}

const TNode* LastChild(const TNode& parent, std::uint16_t tag) {
    const TNode* found = nullptr;
    for (const TNode& child : parent.Children) {
        if (child.Tag == tag) {
            found = &child;
        }
    }
    return found;
}

const TNode* LastRootMatrixNode(const TNode& root) {
    const TNode* found = nullptr;
    for (const TNode& child : root.Children) {
        if (IsRootMatrixNode(child)) {
            found = &child;
        }
    }
    return found;
}

// The layout of a QEL keyboard: the nn of the last 0xA0nn child of its PS/2 node.
std::uint8_t QelLayoutKind(const TNode& ps2) {
    std::uint8_t kind = kQelDefaultLayout;
    for (const TNode& child : ps2.Children) {
        if ((child.Tag & 0xFF00) == kdf1::kLayoutHigh) {
            kind = child.Tag & 0xFF;
        }
    }
    return kind;
}

// An old sequence replaces the target's elements: one element per complete record of kind,
// value and two unused bytes.
void ReadOldSequence(const TNode& node, TKeySequence& sequence) {
    sequence.Clear();
    ByteReader records(node.Data);
    while (records.Remaining() >= kdf1::kSequenceRecord) {
        const std::uint8_t kind = *records.U8();
        const std::uint16_t value = *records.U16();
        records.Skip(2);
        sequence.Add(static_cast<ElementKind>(kind), value);
    }
}

// Reads the parts of one old file. Field reads are checked: a node shorter than the fields
// taken from it, or a string or count running past its node, marks the file corrupt.
class TKDF1PartReader {
  public:
    bool Read(const TNode& root, TKDF1Project& project);

  private:
    void Check(const ByteReader& fields) { corrupt_ = corrupt_ || fields.Failed(); }
    void Add(std::unique_ptr<TAbstractRootData> part);

    void ReadModular(const TNode& root);
    void ReadFingerprintKeyboard(const TNode& root);
    void ReadVant(const TNode& root);
    void ReadQel(const TNode& root);
    void ReadPyx(const TNode& root);

    void ReadKey(const TNode& node, TContainerAbstractKey& key);
    void ReadLayer(const TNode& node, TKeyLayer& layer);
    std::unique_ptr<TKeyMatrixData> MatrixOf(const TNode& node, std::uint8_t kind);
    std::unique_ptr<TMSRData> ReaderOf(const TNode& node);
    std::unique_ptr<TPS2_Interface_Data> PS2Of(const TNode* settings);
    std::unique_ptr<TRS232_Interface_Data> FirstGenerationRS232Of(const TNode& node);
    std::unique_ptr<TRS232_Interface_Data> ModularRS232Of(const TNode& node);
    std::unique_ptr<TUSB_Interface_Data> USBOf(const TNode& node);
    std::unique_ptr<TKYNData> FingerprintOf(const TNode& node);
    void ReadUser(const TNode& node, TKYNData& fingerprint);
    void ReadPasswordKeys(const TNode& node, TKYNData& fingerprint);

    std::int32_t family_ = 0;
    std::int32_t model_ = 0;
    TRootDataParts parts_;
    bool corrupt_ = false;
};

bool TKDF1PartReader::Read(const TNode& root, TKDF1Project& project) {
    switch (root.Tag) {
        case kdf1::kZeptPS2:
        case kdf1::kZeptRS232:
        case kdf1::kZeptUSB:
        case kdf1::kZeptPS2Fingerprint:
            ReadModular(root);
            break;
        case kdf1::kFingerprintKeyboard:
            ReadFingerprintKeyboard(root);
            break;
        case kdf1::kVantPS2:
        case kdf1::kVantRS232:
            ReadVant(root);
            break;
        case kdf1::kQel:
            ReadQel(root);
            break;
        case kdf1::kPyx:
            ReadPyx(root);
            break;
        default:
            // No kind of project this program knows: no parts, and a family and model that
            // no catalogue row has.
            break;
    }
    if (corrupt_) {
        return false;
    }
    project.Family = family_;
    project.Model = model_;
    project.Parts = std::move(parts_);
    return true;
}

void TKDF1PartReader::Add(std::unique_ptr<TAbstractRootData> part) {
    if (part == nullptr) {
        return;
    }
    if (parts_.size() == kMaxFileParts) {
        corrupt_ = true;
        return;
    }
    parts_.push_back(std::move(part));
}

// The modular keyboards: one part per matrix, reader and interface node, in file order.
void TKDF1PartReader::ReadModular(const TNode& root) {
    family_ = kFamilyZept;
    switch (root.Tag) {
        case kdf1::kZeptPS2:
            model_ = 0x101;
            break;
        case kdf1::kZeptRS232:
            model_ = 0x201;
            break;
        case kdf1::kZeptUSB:
            model_ = 0x301;
            break;
        default:
            model_ = 0x401;
            break;
    }
    for (const TNode& child : root.Children) {
        if (IsRootMatrixNode(child)) {
            Add(MatrixOf(child, child.Tag & 0xFF));
        } else if (child.Tag == kdf1::kReader) {
            Add(ReaderOf(child));
        } else if (child.Tag == kdf1::kPS2Interface &&
                   (root.Tag == kdf1::kZeptPS2 || root.Tag == kdf1::kZeptPS2Fingerprint)) {
            Add(PS2Of(LastChild(child, kdf1::kPS2Settings)));
            if (root.Tag == kdf1::kZeptPS2Fingerprint) {
                for (const TNode& module : child.Children) {
                    if (module.Tag == kdf1::kFingerprint) {
                        Add(FingerprintOf(module));
                    }
                }
            }
        } else if (child.Tag == kdf1::kRS232Interface && root.Tag == kdf1::kZeptRS232) {
            Add(ModularRS232Of(child));
        } else if (child.Tag == kdf1::kUSBInterface && root.Tag == kdf1::kZeptUSB) {
            Add(USBOf(child));
        }
    }
}

// A second-generation keyboard with fingerprint module: its model by the kind of its matrix;
// the fingerprint module is the last one found under any PS/2 node.
void TKDF1PartReader::ReadFingerprintKeyboard(const TNode& root) {
    const TNode* lastMatrix = LastRootMatrixNode(root);
    family_ = kFamilySecondGeneration;
    model_ = lastMatrix != nullptr ? ModelByKind(kFingerprintKeyboardModels, lastMatrix->Tag & 0xFF)
                                   : kFingerprintKeyboardWithoutMatrix;
    const TNode* fingerprint = nullptr;
    for (const TNode& child : root.Children) {
        if (child.Tag != kdf1::kPS2Interface) {
            continue;
        }
        if (const TNode* module = LastChild(child, kdf1::kFingerprint)) {
            fingerprint = module;
        }
    }
    if (const TNode* ps2 = LastChild(root, kdf1::kPS2Interface)) {
        Add(PS2Of(LastChild(*ps2, kdf1::kPS2Settings)));
    }
    if (const TNode* reader = LastChild(root, kdf1::kReader)) {
        Add(ReaderOf(*reader));
    }
    if (const TNode* matrix = LastRootMatrixNode(root)) {
        Add(MatrixOf(*matrix, matrix->Tag & 0xFF));
    }
    if (fingerprint != nullptr) {
        Add(FingerprintOf(*fingerprint));
    }
}

// The first-generation keyboards: the interface, the reader and the matrix, each the last
// of its kind.
void TKDF1PartReader::ReadVant(const TNode& root) {
    const TNode* lastMatrix = LastRootMatrixNode(root);
    const std::uint8_t kind = lastMatrix != nullptr ? lastMatrix->Tag & 0xFF : kOtherKind;
    family_ = kFamilyVant;
    model_ = ModelByKind(root.Tag == kdf1::kVantPS2 ? kVantPS2Models : kVantRS232Models, kind);
    if (root.Tag == kdf1::kVantPS2) {
        if (const TNode* ps2 = LastChild(root, kdf1::kPS2Interface)) {
            Add(PS2Of(LastChild(*ps2, kdf1::kPS2Settings)));
        }
    } else if (const TNode* rs232 = LastChild(root, kdf1::kRS232Interface)) {
        Add(FirstGenerationRS232Of(*rs232));
    }
    if (const TNode* reader = LastChild(root, kdf1::kReader)) {
        Add(ReaderOf(*reader));
    }
    if (const TNode* matrix = LastRootMatrixNode(root)) {
        Add(MatrixOf(*matrix, matrix->Tag & 0xFF));
    }
}

// A QEL keyboard keeps everything inside its PS/2 interface node, which is its matrix node
// as well; the layout kind comes from the last 0xA0nn child.
void TKDF1PartReader::ReadQel(const TNode& root) {
    const TNode* ps2 = LastChild(root, kdf1::kPS2Interface);
    const std::uint8_t kind = ps2 != nullptr ? QelLayoutKind(*ps2) : kQelDefaultLayout;
    family_ = kFamilyQel;
    model_ = kind == kQelLayout105 ? kQel105Model : kQel128Model;
    if (ps2 == nullptr) {
        return;
    }
    if (const TNode* settings = LastChild(*ps2, kdf1::kPS2Settings)) {
        Add(PS2Of(settings));
    }
    if (const TNode* reader = LastChild(*ps2, kdf1::kQelReader)) {
        Add(ReaderOf(*reader));
    }
    Add(MatrixOf(*ps2, kind));
}

// A PYX reader: the delay between characters and the reader, inside its PS/2 node.
void TKDF1PartReader::ReadPyx(const TNode& root) {
    family_ = kFamilyPyx;
    model_ = kPyxModel;
    const TNode* ps2 = LastChild(root, kdf1::kPS2Interface);
    if (ps2 == nullptr) {
        return;
    }
    if (const TNode* settings = LastChild(*ps2, kdf1::kPS2Settings)) {
        auto part = std::make_unique<TPS2_Interface_Data>();
        ByteReader fields(settings->Data);
        part->InterCharDelay = fields.U8().value_or(0);
        Check(fields);
        Add(std::move(part));
    }
    if (const TNode* reader = LastChild(*ps2, kdf1::kPyxReader)) {
        Add(ReaderOf(*reader));
    }
}

void TKDF1PartReader::ReadKey(const TNode& node, TContainerAbstractKey& key) {
    key.Used = true;
    for (const TNode& child : node.Children) {
        ByteReader fields(child.Data);
        if (child.Tag == kdf1::kKeyTypeAndShape) {
            key.KeyType = KeyTypeOf(fields.U16().value_or(0));
            const auto dx = static_cast<std::int8_t>(fields.U8().value_or(0));
            const auto dy = static_cast<std::int8_t>(fields.U8().value_or(0));
            key.Shape = DirectionToShape(dx, dy);
        } else if (child.Tag == kdf1::kCaption) {
            const auto end = std::find(child.Data.begin(), child.Data.end(), 0);
            key.Caption.assign(child.Data.begin(), end);
        } else if (child.Tag == kdf1::kLabel) {
            // The label is stored with a terminating byte.
            key.Label.assign(child.Data.begin(),
                             child.Data.empty() ? child.Data.begin() : child.Data.end() - 1);
        } else if (child.Tag >= kdf1::kFirstLayer && child.Tag < kdf1::kFirstLayer + kLayerCount) {
            ReadLayer(child, key.Layers[child.Tag - kdf1::kFirstLayer]);
        }
        Check(fields);
    }
}

void TKDF1PartReader::ReadLayer(const TNode& node, TKeyLayer& layer) {
    for (const TNode& child : node.Children) {
        if (child.Tag == kdf1::kLayerSettings) {
            ByteReader fields(child.Data);
            layer.Click = static_cast<KeyClick>(fields.U8().value_or(0));
            layer.CapsAction = static_cast<LockAction>(fields.U8().value_or(0) & 3);
            layer.NumAction = static_cast<LockAction>(fields.U8().value_or(0) & 3);
            layer.AutoRepeat = fields.U8().value_or(0) != 0;
            Check(fields);
        } else if (child.Tag == kdf1::kDown) {
            ReadOldSequence(child, layer.Down);
        } else if (child.Tag == kdf1::kUp) {
            ReadOldSequence(child, layer.Up);
        }
    }
}

// A matrix of a known kind with its keys 0x90kk; a matrix of any other kind stays empty.
std::unique_ptr<TKeyMatrixData> TKDF1PartReader::MatrixOf(const TNode& node, std::uint8_t kind) {
    auto matrix = std::make_unique<TKeyMatrixData>();
    const auto found =
        std::find_if(kMatrixKinds.begin(), kMatrixKinds.end(),
                     [kind](const TMatrixKind& entry) { return entry.Kind == kind; });
    if (found == kMatrixKinds.end()) {
        return matrix;
    }
    matrix->SetSize(found->Cols, found->Rows);
    matrix->Protected = found->Protected;
    for (const TNode& child : node.Children) {
        const std::size_t index = child.Tag & 0xFF;
        if (IsKeyNode(child) && index < matrix->KeyCount()) {
            ReadKey(child, *matrix->GetKey(index));
        }
    }
    return matrix;
}

// A reader keeps its track sequences as keys: the down and up sequences of layers 0, 1 and 2
// are the header and terminator of tracks 1, 2 and 3.
std::unique_ptr<TMSRData> TKDF1PartReader::ReaderOf(const TNode& node) {
    constexpr std::size_t kEnabledAt = 0;
    constexpr std::size_t kSentinelsAt = 12;
    constexpr std::size_t kLrcAt = 16;
    constexpr std::size_t kSettingsLength = kLrcAt + 3;
    auto reader = std::make_unique<TMSRData>();
    for (const TNode& child : node.Children) {
        if (IsKeyNode(child)) {
            TContainerAbstractKey key;
            ReadKey(child, key);
            for (std::size_t track = 0; track < TMSRData::kOnFailRecord; ++track) {
                reader->Tracks[track].Header.Append(key.Layers[track].Down);
                reader->Tracks[track].Terminator.Append(key.Layers[track].Up);
            }
        } else if (child.Tag == kdf1::kTrackSettings) {
            if (child.Data.size() < kSettingsLength) {
                corrupt_ = true;
                continue;
            }
            for (std::size_t track = 0; track < TMSRData::kOnFailRecord; ++track) {
                reader->Tracks[track].Enabled = child.Data[kEnabledAt + track] != 0;
                reader->Tracks[track].Sentinels = child.Data[kSentinelsAt + track] != 0;
                reader->Tracks[track].LRC = child.Data[kLrcAt + track] != 0;
            }
        }
    }
    return reader;
}

// PS/2 settings: layer count, delay between characters, Caps/Num correction, the reserved
// byte. Without settings the part keeps its defaults.
std::unique_ptr<TPS2_Interface_Data> TKDF1PartReader::PS2Of(const TNode* settings) {
    auto part = std::make_unique<TPS2_Interface_Data>();
    if (settings == nullptr) {
        return part;
    }
    ByteReader fields(settings->Data);
    part->LayerCount = fields.U8().value_or(0);
    part->InterCharDelay = fields.U8().value_or(0);
    part->CapsNumCorrection = fields.U8().value_or(0) != 0;
    part->Reserved1 = fields.U8().value_or(0);
    Check(fields);
    return part;
}

std::unique_ptr<TRS232_Interface_Data> TKDF1PartReader::FirstGenerationRS232Of(const TNode& node) {
    auto part = std::make_unique<TRS232_Interface_Data>();
    if (const TNode* settings = LastChild(node, kdf1::kPS2Settings)) {
        ByteReader fields(settings->Data);
        part->LayerCount = fields.U8().value_or(0);
        part->BaudRate = FirstGenerationBaudRate(fields.U8().value_or(0));
        Check(fields);
    }
    return part;
}

std::unique_ptr<TRS232_Interface_Data> TKDF1PartReader::ModularRS232Of(const TNode& node) {
    constexpr std::size_t kBaudRateAt = 13;
    constexpr std::size_t kParityAt = 15;
    auto part = std::make_unique<TRS232_Interface_Data>();
    if (const TNode* settings = LastChild(node, kdf1::kModularRS232Settings)) {
        if (settings->Data.size() <= kParityAt) {
            corrupt_ = true;
            return part;
        }
        part->LayerCount = settings->Data[0];
        part->BaudRate = ModularBaudRate(settings->Data[kBaudRateAt]);
        part->Parity = ModularParity(settings->Data[kParityAt]);
    }
    return part;
}

std::unique_ptr<TUSB_Interface_Data> TKDF1PartReader::USBOf(const TNode& node) {
    auto part = std::make_unique<TUSB_Interface_Data>();
    if (const TNode* settings = LastChild(node, kdf1::kUSBSettings)) {
        ByteReader fields(settings->Data);
        part->LayerCount = fields.U8().value_or(0);
        Check(fields);
    }
    return part;
}

std::unique_ptr<TKYNData> TKDF1PartReader::FingerprintOf(const TNode& node) {
    constexpr std::size_t kModeAt = 3;
    auto part = std::make_unique<TKYNData>();
    for (const TNode& child : node.Children) {
        switch (child.Tag) {
            case kdf1::kUser:
                ReadUser(child, *part);
                break;
            case kdf1::kMacroCharacters:
                // The characters are stored with a terminating byte.
                for (std::size_t i = 0; i + 1 < child.Data.size(); ++i) {
                    part->UnrecognisedUserMacro.Add(ElementKind::Character, child.Data[i]);
                }
                break;
            case kdf1::kModuleSettings:
                if (child.Data.size() <= kModeAt) {
                    corrupt_ = true;
                    break;
                }
                part->SecurityLevel = child.Data[0];
                part->Mode = child.Data[kModeAt];
                break;
            case kdf1::kMacro:
                ReadOldSequence(child, part->UnrecognisedUserMacro);
                break;
            case kdf1::kPasswordKeys:
                ReadPasswordKeys(child, *part);
                break;
            default:
                break;
        }
    }
    return part;
}

// A user: name, password characters and template, each counted by a 16-bit length.
void TKDF1PartReader::ReadUser(const TNode& node, TKYNData& fingerprint) {
    ByteReader fields(node.Data);
    const auto name = fields.String16();
    const auto password = fields.String16();
    const auto fingerprintTemplate = fields.String16();
    Check(fields);
    if (fields.Failed()) {
        return;
    }
    TKYNUser& user = fingerprint.Users.AddNew();
    user.UserName = *name;
    for (const char character : *password) {
        user.Password.Add(ElementKind::Character, static_cast<std::uint8_t>(character));
    }
    user.Template = *fingerprintTemplate;
}

// Password keys: a key whose type is a user's index adds its first down sequence to that
// user's password.
void TKDF1PartReader::ReadPasswordKeys(const TNode& node, TKYNData& fingerprint) {
    for (const TNode& child : node.Children) {
        if (child.Tag != kdf1::kFingerprint) {
            continue;
        }
        TContainerAbstractKey key;
        ReadKey(child, key);
        const auto user = static_cast<std::size_t>(key.KeyType);
        if (user < fingerprint.Users.Count() && !key.Layers[0].Down.IsEmpty()) {
            fingerprint.Users.GetUser(user).Password.Append(key.Layers[0].Down);
        }
    }
}

}  // namespace

bool KDF1ToDataList(const TKDF_1_SaveLoadObject& root, TKDF1Project& project) {
    TKDF1Project converted;
    if (!TKDF1PartReader().Read(root, converted)) {
        return false;
    }
    project = std::move(converted);
    return true;
}

}  // namespace zt
