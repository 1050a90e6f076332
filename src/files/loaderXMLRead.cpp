// The document into parts. One pass of a streaming reader: the parser keeps no tree, elements
// the format does not name are skipped by the parser's own loop (never by recursion here), and
// every element the format names nests at a fixed depth. Values are matched by their exact
// names; one that does not convert is skipped and its field keeps what it had.

#include <QXmlStreamReader>
#include <algorithm>

#include "base/errorcodes.h"
#include "files/loaderXMLParts.h"
#include "files/xmlShape.h"
#include "files/xmlText.h"
#include "files/xmlValues.h"
#include "model/dataInterfaces.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataVFD.h"
#include "model/keyshapes.h"

namespace zt {
namespace {

using Name = QLatin1StringView;

// Matrices of the format are at most this many keys wide and high.
constexpr std::int32_t kMaxMatrixSide = 32;
// Pause elements keep only 1 to 16 tenths, the same range loaderXMLLosses.cpp checks.
constexpr std::int32_t kMaxPause = 16;
// A TYPE outside 0 to kKeyTypeFreeAccess leaves the key's own type.
constexpr std::int32_t kMaxKeyType = kKeyTypeFreeAccess;
// A CLICK outside 0 to 3 leaves the layer's click as it was.
constexpr std::int32_t kMaxClick = 3;
// Unlike CLICK, a CAPS or NUM outside 0 to 2 becomes 0 instead of being left alone.
constexpr std::int32_t kMaxLockAction = 2;
// The number of draw attributes a picture can fill. Any draw attribute past this count is counted
// but ignored.
constexpr std::size_t kGridDots =
    TGridMatrix::kCells * TGridMatrix::kLines * TGridMatrix::kDotCols * TGridMatrix::kDotRows;
// How many values each of the three per-cell parameters holds.
constexpr std::size_t kGridCells = TGridMatrix::kCells * TGridMatrix::kLines;

// Used once per document. The three flags record what makes the document corrupt while parsing
// goes on, and Read checks them only after the whole document has been parsed.
class TXMLPartReader {
  public:
    // Names are matched whole, prefix and all: the format has no namespaces, and resolving
    // them would look every name up through all the declarations in scope.
    explicit TXMLPartReader(const QByteArray& utf8) : xml_(utf8) {
        xml_.setNamespaceProcessing(false);
    }

    int Read(TRootDataParts& parts, std::int32_t& family, std::int32_t& model);

  private:
    bool Is(Name name) const { return xml_.qualifiedName() == name; }
    // An absent attribute gives a null view. ReadSequence and ReadDisplay rely on that to tell a
    // missing attribute from an empty one.
    QStringView Attribute(Name name) const { return xml_.attributes().value(name); }
    std::optional<std::int32_t> Integer(Name name) const {
        return xml::ParseInteger(Attribute(name));
    }
    // An absent or unconvertible value leaves the field as it is. For example, PS_IBD="x" keeps
    // the part's default delay.
    void ReadInteger(Name name, std::int32_t& field) const {
        field = Integer(name).value_or(field);
    }
    void ReadBoolean(Name name, bool& field) const {
        field = xml::ParseBoolean(Attribute(name)).value_or(field);
    }
    void ReadLayerCount(std::int32_t& field) const;
    // Calls read for every child element of the current one; read leaves the child's end
    // behind it, or the child is skipped.
    template <typename ReadChild>
    void ForEachChild(ReadChild readChild);

    void ReadRoot(TRootDataParts& parts, std::int32_t& family, std::int32_t& model);
    std::unique_ptr<TAbstractRootData> ReadPart();
    std::unique_ptr<TAbstractRootData> ReadPS2();
    std::unique_ptr<TAbstractRootData> ReadRS232();
    std::unique_ptr<TAbstractRootData> ReadUSB();
    std::unique_ptr<TAbstractRootData> ReadReader();
    void ReadTrack(TMSR_TrackData& track);
    std::unique_ptr<TAbstractRootData> ReadFont();
    void ReadGlyph(TFontMatrix& font);
    std::unique_ptr<TAbstractRootData> ReadSaverPicture();
    std::unique_ptr<TAbstractRootData> ReadKeyMatrix();
    void ReadKey(TKeyMatrixData& matrix);
    void ReadLayer(TKeyLayer& layer);
    void ReadSequence(TKeySequence& sequence);
    std::unique_ptr<TAbstractRootData> ReadDisplay();

    QXmlStreamReader xml_;
    bool foundRoot_ = false;
    bool identityMissing_ = false;
    bool tooManyParts_ = false;
};

// readNextStartElement returns false at the parent's end element. A child that readChild refuses
// is consumed whole by skipCurrentElement. A child it accepts must have been read up to its own
// end, or its children would be taken for siblings.
template <typename ReadChild>
void TXMLPartReader::ForEachChild(ReadChild readChild) {
    while (xml_.readNextStartElement()) {
        if (!readChild()) {
            xml_.skipCurrentElement();
        }
    }
}

int TXMLPartReader::Read(TRootDataParts& parts, std::int32_t& family, std::int32_t& model) {
    // The prolog: a document type declaration is refused, so that no entity it declares is
    // ever expanded and nothing it names is ever fetched.
    while (!xml_.atEnd() && xml_.readNext() != QXmlStreamReader::StartElement) {
        // Any document type declaration before the first element makes the whole document
        // unreadable.
        if (xml_.tokenType() == QXmlStreamReader::DTD) {
            return rc::kFileRead;
        }
    }
    // The first element is either the project element itself, or a wrapper whose children are
    // searched for it.
    if (xml_.isStartElement()) {
        if (Is(Name(xmlnames::kRoot))) {
            ReadRoot(parts, family, model);
        } else {
            ForEachChild([&] {
                // Only the first project element among the wrapper's children is read. foundRoot_
                // makes any later one, and every other child, be skipped.
                if (foundRoot_ || !Is(Name(xmlnames::kRoot))) {
                    return false;
                }
                ReadRoot(parts, family, model);
                return true;
            });
        }
    }
    // The rest must be well-formed too: a document is read whole or not at all.
    while (!xml_.atEnd()) {
        xml_.readNext();
    }
    // kFileRead outranks every other code. Any parts already read stay in parts.
    if (xml_.hasError()) {
        return rc::kFileRead;
    }
    // kOk needs a project element, a readable family and model, and no more than kMaxFileParts
    // parts. Anything else read without a syntax error is kFileCorrupt.
    return foundRoot_ && !identityMissing_ && !tooManyParts_ ? rc::kOk : rc::kFileCorrupt;
}

void TXMLPartReader::ReadRoot(TRootDataParts& parts, std::int32_t& family, std::int32_t& model) {
    // Set before the identity is checked, so a project element without a family still counts as
    // found and the result is kFileCorrupt rather than a missing root.
    foundRoot_ = true;
    const std::optional<std::int32_t> readFamily =
        xml::ParseIdentity(Attribute(Name(xmlnames::kFamily)));
    const std::optional<std::int32_t> readModel =
        xml::ParseIdentity(Attribute(Name(xmlnames::kModel)));
    if (!readFamily || !readModel) {
        identityMissing_ = true;
        // Without a family and model, no part is read; the whole project element is consumed.
        xml_.skipCurrentElement();
        return;
    }
    family = *readFamily;
    model = *readModel;
    ForEachChild([&] {
        // Once the limit has been passed, every remaining child is skipped unread.
        if (tooManyParts_) {
            return false;
        }
        std::unique_ptr<TAbstractRootData> part = ReadPart();
        if (part == nullptr) {
            // An element ReadPart does not know is skipped by ForEachChild.
            return false;
        }
        // The part past the limit has already been read to its end, so it is dropped and true is
        // returned. For example, kMaxFileParts parts are kept, the next one sets the flag, and
        // Read returns kFileCorrupt.
        if (parts.size() == kMaxFileParts) {
            tooManyParts_ = true;
        } else {
            parts.push_back(std::move(part));
        }
        return true;
    });
}

// Each branch returns with the element's end consumed, as ForEachChild requires. A null result
// marks an element the format does not name.
std::unique_ptr<TAbstractRootData> TXMLPartReader::ReadPart() {
    if (Is(Name("KEYMATRIX"))) {
        return ReadKeyMatrix();
    }
    if (Is(Name("MSR"))) {
        return ReadReader();
    }
    if (Is(Name("VFD"))) {
        return ReadDisplay();
    }
    if (Is(Name("FONTMATRIX"))) {
        return ReadFont();
    }
    if (Is(Name("GRIDMATRIX"))) {
        return ReadSaverPicture();
    }
    if (Is(Name("PS2"))) {
        return ReadPS2();
    }
    if (Is(Name("RS232"))) {
        return ReadRS232();
    }
    if (Is(Name("USB"))) {
        return ReadUSB();
    }
    return nullptr;
}

void TXMLPartReader::ReadLayerCount(std::int32_t& field) const {
    if (const auto count = Integer(Name("LAYER_COUNT"))) {
        // A count outside 1 to kLayerCount becomes 1, so a LAYER_COUNT of 0 gives 1. An absent or
        // unconvertible count keeps the field.
        field = *count >= 1 && *count <= kLayerCount ? *count : 1;
    }
}

std::unique_ptr<TAbstractRootData> TXMLPartReader::ReadPS2() {
    auto part = std::make_unique<TPS2_Interface_Data>();
    ReadLayerCount(part->LayerCount);
    ReadInteger(Name("PS_IBD"), part->InterCharDelay);
    ReadBoolean(Name("PS_VANT_CAPSNUM"), part->CapsNumCorrection);
    // Interface elements carry only attributes. Skipping moves past the element's end, together
    // with any children it has, so the next part starts at a sibling.
    xml_.skipCurrentElement();
    return part;
}

std::unique_ptr<TAbstractRootData> TXMLPartReader::ReadRS232() {
    auto part = std::make_unique<TRS232_Interface_Data>();
    ReadLayerCount(part->LayerCount);
    ReadInteger(Name("RS232_BAUD"), part->BaudRate);
    // A parity ParseParity cannot read keeps the part's default.
    part->Parity = xml::ParseParity(Attribute(Name("RS232_PARITY"))).value_or(part->Parity);
    xml_.skipCurrentElement();
    return part;
}

std::unique_ptr<TAbstractRootData> TXMLPartReader::ReadUSB() {
    auto part = std::make_unique<TUSB_Interface_Data>();
    ReadLayerCount(part->LayerCount);
    xml_.skipCurrentElement();
    return part;
}

std::unique_ptr<TAbstractRootData> TXMLPartReader::ReadReader() {
    // Always a plain reader. Each TRACKn child fills the record at its position in kTracks, and
    // TRACK4 is read like the others.
    auto part = std::make_unique<TMSRData>();
    static constexpr std::array<const char*, TMSRData::kTrackCount> kTracks = {"TRACK1", "TRACK2",
                                                                               "TRACK3", "TRACK4"};
    ForEachChild([&] {
        const auto track = std::find_if(kTracks.begin(), kTracks.end(),
                                        [this](const char* name) { return Is(Name(name)); });
        if (track == kTracks.end()) {
            return false;
        }
        ReadTrack(part->Tracks[static_cast<std::size_t>(track - kTracks.begin())]);
        return true;
    });
    return part;
}

// Attributes belong to the current start element, so they are read before ForEachChild moves the
// reader on. A repeated HEADER or TERMINATOR replaces the earlier one, because ReadSequence clears
// first.
void TXMLPartReader::ReadTrack(TMSR_TrackData& track) {
    ReadBoolean(Name("ENABLE"), track.Enabled);
    ReadBoolean(Name("LRC"), track.LRC);
    ReadBoolean(Name("SENTINELS"), track.Sentinels);
    ForEachChild([&] {
        if (Is(Name("HEADER"))) {
            ReadSequence(track.Header);
        } else if (Is(Name("TERMINATOR"))) {
            ReadSequence(track.Terminator);
        } else {
            return false;
        }
        return true;
    });
}

std::unique_ptr<TAbstractRootData> TXMLPartReader::ReadFont() {
    auto part = std::make_unique<TFontMatrix>();
    ForEachChild([&] {
        // Only the prefix is checked here; ReadGlyph checks the number that follows it.
        if (!xml_.qualifiedName().startsWith(Name("FONTMATRIXELEMENT"))) {
            return false;
        }
        ReadGlyph(*part);
        return true;
    });
    return part;
}

// "FONTMATRIXELEMENT" and the glyph's number in decimal digits; the seven dot rows and the
// mark of a defined glyph.
void TXMLPartReader::ReadGlyph(TFontMatrix& font) {
    const QStringView number = xml_.qualifiedName().mid(Name("FONTMATRIXELEMENT").size());
    // Requiring decimal digits only refuses a suffix such as "-1" or "+5" before ParseInteger sees
    // it. For example, FONTMATRIXELEMENT12 fills glyph 12.
    const bool digits = !number.isEmpty() && std::all_of(number.begin(), number.end(),
                                                         [](QChar c) { return c.isDigit(); });
    const std::optional<std::int32_t> glyph = digits ? xml::ParseInteger(number) : std::nullopt;
    // A glyph number past the font is ignored, but its element is still consumed below.
    if (glyph && *glyph >= 0 && static_cast<std::size_t>(*glyph) < TFontMatrix::kGlyphCount) {
        const auto index = static_cast<std::size_t>(*glyph);
        static constexpr std::array<const char*, TFontMatrix::kDotRows> kRows = {
            "FONTMATRIXSUBELEMENT1", "FONTMATRIXSUBELEMENT2", "FONTMATRIXSUBELEMENT3",
            "FONTMATRIXSUBELEMENT4", "FONTMATRIXSUBELEMENT5", "FONTMATRIXSUBELEMENT6",
            "FONTMATRIXSUBELEMENT7"};
        for (std::size_t row = 0; row < TFontMatrix::kDotRows; ++row) {
            if (const auto value = Integer(Name(kRows[row]))) {
                // The cast keeps the low eight bits, so 300 becomes 44.
                font.Glyphs[index][row] = static_cast<std::uint8_t>(*value);
            }
        }
        if (const auto defined = Integer(Name("FONTMATRIXSELECT"))) {
            // Any nonzero value marks the glyph as defined.
            font.Defined[index] = *defined != 0;
        }
    }
    xml_.skipCurrentElement();
}

// The attributes are taken in document order, by what their names contain: the numbers in
// the names are not read, each attribute fills the next place of its array.
std::unique_ptr<TAbstractRootData> TXMLPartReader::ReadSaverPicture() {
    auto part = std::make_unique<TGridMatrix>();
    // dot counts every draw attribute, including ones whose value does not convert, so an
    // unreadable value keeps its place and the next attribute does not move into it.
    std::size_t dot = 0;
    std::array<std::size_t, 3> cells{};
    std::array<TGridMatrix::PerCell<std::uint8_t>*, 3> parameters = {&part->Add1, &part->Add2,
                                                                     &part->Add3};
    static constexpr std::array<const char*, 3> kParameterNames = {
        "GRIDMATRIXADD1", "GRIDMATRIXADD2", "GRIDMATRIXADD3"};
    for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
        const QStringView name = attribute.qualifiedName();
        const std::optional<std::int32_t> value = xml::ParseInteger(attribute.value());
        if (name.contains(Name("GRIDMATRIXDRAWELEMENT"))) {
            if (dot < kGridDots && value) {
                const std::size_t cell = dot / 70;
                part->Dots[cell][(dot / 35) % 2][(dot / 7) % 5][dot % 7] = *value != 0;
            }
            ++dot;
            continue;
        }
        const auto parameter =
            std::find_if(kParameterNames.begin(), kParameterNames.end(),
                         [&name](const char* wanted) { return name.contains(Name(wanted)); });
        if (parameter != kParameterNames.end()) {
            const auto which = static_cast<std::size_t>(parameter - kParameterNames.begin());
            std::size_t& next = cells[which];
            if (next < kGridCells && value) {
                (*parameters[which])[next / 2][next % 2] = static_cast<std::uint8_t>(*value);
            }
            // The place advances even when the value does not convert, for the same reason as dot.
            ++next;
        } else if (name.contains(Name("GRIDMATRIXOUTPUT"))) {
            part->Output = value ? static_cast<std::uint8_t>(*value) : part->Output;
        } else if (name.contains(Name("GRIDMATRIXACTION"))) {
            part->Action = value ? static_cast<std::uint8_t>(*value) : part->Action;
        }
    }
    xml_.skipCurrentElement();
    return part;
}

std::unique_ptr<TAbstractRootData> TXMLPartReader::ReadKeyMatrix() {
    auto part = std::make_unique<TKeyMatrixData>();
    const std::optional<std::int32_t> width = Integer(Name("MTX_WIDTH"));
    const std::optional<std::int32_t> height = Integer(Name("MTX_HEIGHT"));
    // An absent or unreadable MTX_PROT gives false, not the part's default.
    part->Protected = xml::ParseBoolean(Attribute(Name("MTX_PROT"))).value_or(false);
    const auto fits = [](std::optional<std::int32_t> side) {
        return side && *side >= 1 && *side <= kMaxMatrixSide;
    };
    // Either side missing or outside 1 to 32 gives a matrix at its default size with no keys. It
    // still counts as a part.
    if (!fits(width) || !fits(height)) {
        xml_.skipCurrentElement();
        return part;
    }
    // The size is set before any key is read, so that KeyAt can find the keys' cells.
    part->SetSize(*width, *height);
    ForEachChild([&] {
        if (!Is(Name("KEY"))) {
            return false;
        }
        ReadKey(*part);
        return true;
    });
    return part;
}

// A key is read whole into a new key, which replaces the matrix's key of its cell; a key
// without a cell in the matrix is dropped.
void TXMLPartReader::ReadKey(TKeyMatrixData& matrix) {
    TContainerAbstractKey key;
    // Position and size are read before the layers, because ForEachChild leaves the key's start
    // element and its attributes behind.
    const std::optional<std::int32_t> col = Integer(Name("POSX"));
    const std::optional<std::int32_t> row = Integer(Name("POSY"));
    // WriteKey leaves WIDTH and HEIGHT out for goCenter, and an absent one counts as 0 here.
    const std::int32_t dx = Integer(Name("WIDTH")).value_or(0);
    const std::int32_t dy = Integer(Name("HEIGHT")).value_or(0);
    key.Shape = DirectionToShape(dx, dy);
    key.Caption = xml::BytesOfText(Attribute(Name("CAPTION")));
    key.Label = xml::ParseLabel(Attribute(Name("LABEL")));
    if (const auto type = Integer(Name("TYPE")); type && *type >= 0 && *type <= kMaxKeyType) {
        key.KeyType = *type;
    }
    // WriteKeyMatrix writes only used keys, so every key read back is marked used.
    key.Used = true;
    static constexpr std::array<const char*, kLayerCount> kLayers = {"LAYER0", "LAYER1", "LAYER2",
                                                                     "LAYER3"};
    // A repeated LAYERn reads into the same layer again. Its sequences are replaced, and
    // attributes present on the later element overwrite the earlier ones.
    ForEachChild([&] {
        const auto layer = std::find_if(kLayers.begin(), kLayers.end(),
                                        [this](const char* name) { return Is(Name(name)); });
        if (layer == kLayers.end()) {
            return false;
        }
        ReadLayer(key.Layers[static_cast<std::size_t>(layer - kLayers.begin())]);
        return true;
    });
    // The cell is looked up only after the key is complete. A missing position, or one KeyAt does
    // not find, drops the key.
    TContainerAbstractKey* cell = col && row ? matrix.KeyAt(*col, *row) : nullptr;
    if (cell != nullptr) {
        cell->Assign(key);
        cell->Source = {};
    }
}

void TXMLPartReader::ReadLayer(TKeyLayer& layer) {
    if (const auto click = Integer(Name("CLICK")); click && *click >= 0 && *click <= kMaxClick) {
        layer.Click = static_cast<KeyClick>(*click);
    }
    ReadBoolean(Name("AUTOREP"), layer.AutoRepeat);
    const auto lockAction = [](std::int32_t value) {
        return static_cast<LockAction>(value >= 0 && value <= kMaxLockAction ? value : 0);
    };
    // An absent CAPS or NUM leaves the layer's action. A present one out of range becomes 0. For
    // example, CAPS="5" gives 0.
    if (const auto caps = Integer(Name("CAPS"))) {
        layer.CapsAction = lockAction(*caps);
    }
    if (const auto num = Integer(Name("NUM"))) {
        layer.NumAction = lockAction(*num);
    }
    ForEachChild([&] {
        if (Is(Name("ONDOWN"))) {
            ReadSequence(layer.Down);
        } else if (Is(Name("ONUP"))) {
            ReadSequence(layer.Up);
        } else {
            return false;
        }
        return true;
    });
}

// One element per child: key down, up and click by the key's name, pause and character by
// value. A child without a value, or with one out of its range, is dropped.
void TXMLPartReader::ReadSequence(TKeySequence& sequence) {
    // A repeated sequence element replaces the earlier one rather than adding to it.
    sequence.Clear();
    ForEachChild([&] {
        const QStringView name = xml_.qualifiedName();
        const QStringView value = Attribute(Name("V"));
        // Every child must have a one-letter name and a V attribute.
        if (name.size() != 1 || value.isNull()) {
            return false;
        }
        const char16_t letter = name.front().unicode();
        if (letter == u'D' || letter == u'U' || letter == u'C') {
            // Names for which KeyOfName gives 0 or less are dropped.
            const int key = xml::KeyOfName(value);
            if (key > 0) {
                sequence.Add(letter == u'D'   ? ElementKind::KeyDown
                             : letter == u'U' ? ElementKind::KeyUp
                                              : ElementKind::Click,
                             key);
            }
        } else if (letter == u'P') {
            const auto tenths = xml::ParseInteger(value);
            if (tenths && *tenths >= 1 && *tenths <= kMaxPause) {
                sequence.Add(ElementKind::Pause, *tenths);
            }
        } else if (letter == u'A') {
            const auto byte = xml::ParseInteger(value);
            if (byte && *byte >= 0 && *byte <= 0xFF) {
                sequence.Add(ElementKind::Character, *byte);
            }
        }
        // Every child is an element with nothing inside it, so returning false lets ForEachChild's
        // skip consume it, whether it was kept or dropped.
        return false;
    });
}

std::unique_ptr<TAbstractRootData> TXMLPartReader::ReadDisplay() {
    auto part = std::make_unique<TVFDData>();
    ReadInteger(Name("FONT"), part->FontSet);
    ReadInteger(Name("CODEPAGE"), part->CodePage);
    ReadInteger(Name("INTERFACEMODE"), part->InterfaceMode);
    ReadInteger(Name("SCREENSAVERTYPE"), part->SaverType);
    ReadInteger(Name("SCREENSAVERTIME"), part->SaverDelay);
    // A display shows 20 characters a line; a longer line would not fit the project file's
    // field nor the display.
    const auto line = [this](Name name, std::string& field) {
        const QStringView text = Attribute(name);
        if (!text.isNull()) {
            field = xml::BytesOfText(text.left(static_cast<qsizetype>(TVFDData::kLineLength)));
        }
    };
    line(Name("TITLESTRING1"), part->Line1);
    line(Name("TITLESTRING2"), part->Line2);
    xml_.skipCurrentElement();
    return part;
}

}  // namespace

int ReadXMLDocument(const QByteArray& utf8, TRootDataParts& parts, std::int32_t& family,
                    std::int32_t& model) {
    // xml::CheckShape runs over the raw bytes before the parser sees them. Its code is returned
    // unchanged.
    if (const int shape = xml::CheckShape(
            std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        shape != rc::kOk) {
        return shape;
    }
    return TXMLPartReader(utf8).Read(parts, family, model);
}

}  // namespace zt
