// Parts into the document, in list order, each as the element of its class; attributes and
// children in the order the maker's tools write them. Values the format leaves out when they
// are empty or zero are not written.

#include <QXmlStreamWriter>

#include "files/loaderXMLParts.h"
#include "files/xmlText.h"
#include "files/xmlValues.h"
#include "model/dataInterfaces.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataVFD.h"
#include "model/datatemplate.h"
#include "model/keyshapes.h"

namespace zt {
namespace {

// The digit counts handed to xml::IdentityText for the family and for the model.
constexpr int kFamilyDigits = 1;
constexpr int kModelDigits = 3;

template <typename Part>
const Part* As(const TAbstractRootData& part) {
    return dynamic_cast<const Part*>(&part);
}

constexpr std::size_t kGridDots =
    TGridMatrix::kCells * TGridMatrix::kLines * TGridMatrix::kDotCols * TGridMatrix::kDotRows;
constexpr std::size_t kGridCells = TGridMatrix::kCells * TGridMatrix::kLines;

// The numbered names of the font's and the picture's elements and attributes, made once: a
// display project writes some two thousand of them.
struct TNumberedNames {
    // Glyph names are numbered from 0, the same way ReadGlyph reads them. Row names are numbered
    // from 1.
    std::array<QString, TFontMatrix::kGlyphCount> glyphs;
    std::array<QString, TFontMatrix::kDotRows> glyphRows;
    // Dots by cell, line, dot column and dot row, counted from 1 in the names.
    std::array<QString, kGridDots> dots;
    // Per parameter, the cells by cell and line.
    std::array<std::array<QString, kGridCells>, 3> parameters;

    TNumberedNames() {
        for (std::size_t glyph = 0; glyph < glyphs.size(); ++glyph) {
            glyphs[glyph] = QStringLiteral("FONTMATRIXELEMENT%1").arg(glyph);
        }
        for (std::size_t row = 0; row < glyphRows.size(); ++row) {
            glyphRows[row] = QStringLiteral("FONTMATRIXSUBELEMENT%1").arg(row + 1);
        }
        std::size_t dot = 0;
        std::size_t cellLine = 0;
        for (std::size_t cell = 1; cell <= TGridMatrix::kCells; ++cell) {
            for (std::size_t line = 1; line <= TGridMatrix::kLines; ++line) {
                for (std::size_t which = 0; which < parameters.size(); ++which) {
                    parameters[which][cellLine] =
                        QStringLiteral("GRIDMATRIXADD%1%2_%3").arg(which + 1).arg(cell).arg(line);
                }
                ++cellLine;
                for (std::size_t x = 1; x <= TGridMatrix::kDotCols; ++x) {
                    for (std::size_t y = 1; y <= TGridMatrix::kDotRows; ++y) {
                        dots[dot++] = QStringLiteral("GRIDMATRIXDRAWELEMENT%1_%2_%3_%4")
                                          .arg(cell)
                                          .arg(line)
                                          .arg(x)
                                          .arg(y);
                    }
                }
            }
        }
    }
};

const TNumberedNames& NumberedNames() {
    // Built on the first call and shared by every later one.
    static const TNumberedNames names;
    return names;
}

class TXMLPartWriter {
  public:
    // Auto-formatting puts each element on its own indented line; the reader does not depend on
    // it.
    explicit TXMLPartWriter(QString& text) : xml_(&text) { xml_.setAutoFormatting(true); }

    void Write(const TAbstractRootDataList& data, const std::string& description);

  private:
    void Number(const char* name, std::int64_t value) {
        xml_.writeAttribute(QLatin1StringView(name), QString::number(value));
    }
    void Boolean(const char* name, bool value) {
        xml_.writeAttribute(QLatin1StringView(name), xml::BooleanText(value));
    }
    void Text(const char* name, const std::string& bytes) {
        xml_.writeAttribute(QLatin1StringView(name), xml::TextOfBytes(bytes));
    }

    void WritePart(const TAbstractRootData& part);
    void WritePS2(const TPS2_Interface_Data& part);
    void WriteRS232(const TRS232_Interface_Data& part);
    void WriteUSB(const TUSB_Interface_Data& part);
    void WriteReader(const TMSRData& reader);
    void WriteFont(const TFontMatrix& font);
    void WriteSaverPicture(const TGridMatrix& grid);
    void WriteKeyMatrix(const TKeyMatrixData& matrix);
    void WriteKey(const TContainerAbstractKey& key);
    void WriteLayer(const TKeyLayer& layer, int number);
    void WriteSequence(const char* name, const TKeySequence& sequence);
    void WriteDisplay(const TVFDData& part);

    QXmlStreamWriter xml_;
};

// The writer is never told to start a document, so the only declaration is the one
// WriteXMLDocument puts in first. writeEndDocument closes anything still open.
void TXMLPartWriter::Write(const TAbstractRootDataList& data, const std::string& description) {
    xml_.writeStartElement(QLatin1StringView(xmlnames::kRoot));
    xml_.writeAttribute(QLatin1StringView(xmlnames::kFamily),
                        xml::IdentityText(data.Family, kFamilyDigits));
    xml_.writeAttribute(QLatin1StringView(xmlnames::kModel),
                        xml::IdentityText(data.Model, kModelDigits));
    // ReadXMLDocument does not read the description back.
    if (!description.empty()) {
        xml_.writeAttribute(QLatin1StringView(xmlnames::kDescription),
                            QString::fromStdString(description));
    }
    for (std::size_t i = 0; i < data.Count(); ++i) {
        WritePart(data.GetItem(i));
    }
    xml_.writeEndElement();
    xml_.writeEndDocument();
}

// A derived class counts as its base: an advanced reader is a reader, an advanced display a
// display. Parts of other classes have no element.
void TXMLPartWriter::WritePart(const TAbstractRootData& part) {
    if (const auto* ps2 = As<TPS2_Interface_Data>(part)) {
        WritePS2(*ps2);
    } else if (const auto* rs232 = As<TRS232_Interface_Data>(part)) {
        WriteRS232(*rs232);
    } else if (const auto* usb = As<TUSB_Interface_Data>(part)) {
        WriteUSB(*usb);
    } else if (const auto* reader = As<TMSRData>(part)) {
        WriteReader(*reader);
    } else if (const auto* font = As<TFontMatrix>(part)) {
        WriteFont(*font);
    } else if (const auto* grid = As<TGridMatrix>(part)) {
        WriteSaverPicture(*grid);
    } else if (const auto* matrix = As<TKeyMatrixData>(part)) {
        WriteKeyMatrix(*matrix);
    } else if (const auto* display = As<TVFDData>(part)) {
        WriteDisplay(*display);
    }
}

void TXMLPartWriter::WritePS2(const TPS2_Interface_Data& part) {
    // Attributes written after writeEmptyElement belong to that element until the next element is
    // started.
    xml_.writeEmptyElement(QStringLiteral("PS2"));
    Number("LAYER_COUNT", part.LayerCount);
    Number("PS_IBD", part.InterCharDelay);
    Boolean("PS_VANT_CAPSNUM", part.CapsNumCorrection);
}

void TXMLPartWriter::WriteRS232(const TRS232_Interface_Data& part) {
    xml_.writeEmptyElement(QStringLiteral("RS232"));
    Number("LAYER_COUNT", part.LayerCount);
    Number("RS232_BAUD", part.BaudRate);
    xml_.writeAttribute(QStringLiteral("RS232_PARITY"), xml::ParityText(part.Parity));
}

void TXMLPartWriter::WriteUSB(const TUSB_Interface_Data& part) {
    xml_.writeEmptyElement(QStringLiteral("USB"));
    Number("LAYER_COUNT", part.LayerCount);
}

// Tracks 1 to 3, and the fourth record of an advanced reader, which is the only kind that
// compiles it.
void TXMLPartWriter::WriteReader(const TMSRData& reader) {
    static constexpr std::array<const char*, TMSRData::kTrackCount> kTracks = {"TRACK1", "TRACK2",
                                                                               "TRACK3", "TRACK4"};
    xml_.writeStartElement(QStringLiteral("MSR"));
    // Uses the same count CheckReader uses in loaderXMLLosses.cpp, so the losses cover exactly
    // what is written.
    const std::size_t records =
        As<TAdvancedMSRData>(reader) != nullptr ? TMSRData::kTrackCount : TMSRData::kOnFailRecord;
    for (std::size_t record = 0; record < records; ++record) {
        const TMSR_TrackData& track = reader.Tracks[record];
        xml_.writeStartElement(QLatin1StringView(kTracks[record]));
        Boolean("ENABLE", track.Enabled);
        Boolean("LRC", track.LRC);
        Boolean("SENTINELS", track.Sentinels);
        WriteSequence("HEADER", track.Header);
        WriteSequence("TERMINATOR", track.Terminator);
        xml_.writeEndElement();
    }
    xml_.writeEndElement();
}

void TXMLPartWriter::WriteFont(const TFontMatrix& font) {
    const TNumberedNames& names = NumberedNames();
    xml_.writeStartElement(QStringLiteral("FONTMATRIX"));
    // Every glyph is written, whether it is defined or not, each with all its rows.
    for (std::size_t glyph = 0; glyph < TFontMatrix::kGlyphCount; ++glyph) {
        xml_.writeEmptyElement(names.glyphs[glyph]);
        for (std::size_t row = 0; row < TFontMatrix::kDotRows; ++row) {
            xml_.writeAttribute(names.glyphRows[row], QString::number(font.Glyphs[glyph][row]));
        }
        Number("FONTMATRIXSELECT", font.Defined[glyph] ? 1 : 0);
    }
    xml_.writeEndElement();
}

// Every dot by cell, line, dot column and dot row; then the three per-cell parameters by cell
// and line; then the output and the action.
void TXMLPartWriter::WriteSaverPicture(const TGridMatrix& grid) {
    const TNumberedNames& names = NumberedNames();
    const QString on = QStringLiteral("1");
    const QString off = QStringLiteral("0");
    xml_.writeEmptyElement(QStringLiteral("GRIDMATRIX"));
    std::size_t dot = 0;
    for (const auto& cell : grid.Dots) {
        for (const auto& line : cell) {
            for (const auto& column : line) {
                for (const bool value : column) {
                    // Walking Dots cell, line, column, row matches the names' order and the count
                    // ReadSaverPicture keeps.
                    xml_.writeAttribute(names.dots[dot++], value ? on : off);
                }
            }
        }
    }
    const std::array<const TGridMatrix::PerCell<std::uint8_t>*, 3> parameters = {
        &grid.Add1, &grid.Add2, &grid.Add3};
    for (std::size_t which = 0; which < parameters.size(); ++which) {
        std::size_t cellLine = 0;
        for (const auto& cell : *parameters[which]) {
            for (const std::uint8_t value : cell) {
                xml_.writeAttribute(names.parameters[which][cellLine++], QString::number(value));
            }
        }
    }
    Number("GRIDMATRIXOUTPUT", grid.Output);
    Number("GRIDMATRIXACTION", grid.Action);
}

void TXMLPartWriter::WriteKeyMatrix(const TKeyMatrixData& matrix) {
    xml_.writeStartElement(QStringLiteral("KEYMATRIX"));
    Number("MTX_WIDTH", matrix.Cols);
    Number("MTX_HEIGHT", matrix.Rows);
    Boolean("MTX_PROT", matrix.Protected);
    // Keys that are not Used get no element, and ReadKey marks every key it reads as used.
    for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
        const TContainerAbstractKey& key = *matrix.GetKey(index);
        if (key.Used) {
            WriteKey(key);
        }
    }
    xml_.writeEndElement();
}

void TXMLPartWriter::WriteKey(const TContainerAbstractKey& key) {
    xml_.writeStartElement(QStringLiteral("KEY"));
    Number("POSX", key.Col);
    Number("POSY", key.Row);
    // The reader counts an absent WIDTH or HEIGHT as 0.
    if (key.Shape != goCenter) {
        const TCellOffset direction = ShapeDirection(key.Shape);
        Number("WIDTH", direction.dx);
        Number("HEIGHT", direction.dy);
    }
    if (!key.Caption.empty()) {
        Text("CAPTION", key.Caption);
    }
    if (!key.Label.empty()) {
        xml_.writeAttribute(QStringLiteral("LABEL"), xml::LabelText(key.Label));
    }
    // The reader keeps a new key's type when TYPE is absent.
    if (key.KeyType != kKeyTypeMacro) {
        Number("TYPE", key.KeyType);
    }
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // Empty layers get no element, so the reader leaves them as a new key has them.
        if (!key.Layers[static_cast<std::size_t>(layer)].IsEmpty()) {
            WriteLayer(key.Layers[static_cast<std::size_t>(layer)], layer);
        }
    }
    xml_.writeEndElement();
}

void TXMLPartWriter::WriteLayer(const TKeyLayer& layer, int number) {
    xml_.writeStartElement(QStringLiteral("LAYER%1").arg(number));
    // Values at their defaults are left out, and the reader keeps a new layer's value for any
    // attribute that is absent.
    if (layer.Click != KeyClick::Disabled) {
        Number("CLICK", static_cast<std::int32_t>(layer.Click));
    }
    if (layer.AutoRepeat) {
        Boolean("AUTOREP", true);
    }
    if (layer.CapsAction != LockAction::DontChange) {
        Number("CAPS", static_cast<std::int32_t>(layer.CapsAction));
    }
    if (layer.NumAction != LockAction::DontChange) {
        Number("NUM", static_cast<std::int32_t>(layer.NumAction));
    }
    WriteSequence("ONDOWN", layer.Down);
    WriteSequence("ONUP", layer.Up);
    xml_.writeEndElement();
}

// Key events by the key's name, pauses and bytes by value. Device commands and set-1 codes
// have no element and are left out.
void TXMLPartWriter::WriteSequence(const char* name, const TKeySequence& sequence) {
    // An empty sequence gets no element. ReadSequence clears only the sequences it finds, so the
    // reader's new sequence stays empty.
    if (sequence.IsEmpty()) {
        return;
    }
    xml_.writeStartElement(QLatin1StringView(name));
    for (const TKeySeqElement& element : sequence) {
        // Tag stays null for device commands and set-1 codes, so they are skipped.
        const char* tag = nullptr;
        QString value;
        switch (element.Kind) {
            case ElementKind::KeyDown:
                tag = "D";
                break;
            case ElementKind::KeyUp:
                tag = "U";
                break;
            case ElementKind::Click:
                tag = "C";
                break;
            case ElementKind::Pause:
                tag = "P";
                // The pause is written as it stands. ReadSequence keeps only 1 to 16 tenths, and
                // XMLLosses lists the others.
                value = QString::number(element.Value);
                break;
            case ElementKind::Character:
            case ElementKind::RawByte:
                tag = "A";
                value = QString::number(element.Value);
                break;
            case ElementKind::DeviceCommand:
            case ElementKind::Set1Code:
                break;
        }
        if (tag == nullptr) {
            continue;
        }
        // Only key events reach this point with a null value, since pauses and bytes always set
        // one.
        if (value.isNull()) {
            // A key event names its key; a number that names no key has no element.
            value = xml::KeyNameText(element.Value);
            if (value.isEmpty()) {
                continue;
            }
        }
        xml_.writeEmptyElement(QLatin1StringView(tag));
        xml_.writeAttribute(QStringLiteral("V"), value);
    }
    xml_.writeEndElement();
}

void TXMLPartWriter::WriteDisplay(const TVFDData& part) {
    xml_.writeEmptyElement(QStringLiteral("VFD"));
    // Every display value is written, even at its default or when empty.
    Number("FONT", part.FontSet);
    Number("CODEPAGE", part.CodePage);
    Number("INTERFACEMODE", part.InterfaceMode);
    Number("SCREENSAVERTYPE", part.SaverType);
    Number("SCREENSAVERTIME", part.SaverDelay);
    Text("TITLESTRING1", part.Line1);
    Text("TITLESTRING2", part.Line2);
}

}  // namespace

QString WriteXMLDocument(const TAbstractRootDataList& data, const std::string& description) {
    // The declaration comes only from xml::kDeclaration, since Write never calls
    // writeStartDocument.
    QString text = QString::fromLatin1(xml::kDeclaration);
    TXMLPartWriter(text).Write(data, description);
    return text;
}

}  // namespace zt
