// What a project file may give a key, in every format that can give more: no more than a
// version-2 KDF file stores.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "base/errorcodes.h"
#include "files/keyBounds.h"
#include "files/loaderKDFabstract.h"
#include "files/loaderXML.h"
#include "kdf_bytes.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"

namespace zt::testing {
namespace {

// What a file gives: a key's caption, its label, its down macro on the first layer, its up
// macro on the last, or, for comparison, a reader track's header, which is no key.
enum class Field { Caption, Label, Down, Up, TrackHeader };

constexpr std::uint16_t kLastLayer = kdf2::kFirstLayer + kLayerCount - 1;
constexpr std::uint8_t kCharacterKind = 5;
constexpr std::uint16_t kCharacterA = 'A';

// The data of a sequence node of count characters.
Bytes Characters(std::size_t count) {
    ByteWriter out;
    out.U16(static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        out.U8(kCharacterKind);
        out.U16(kCharacterA);
    }
    return out.Take();
}

// The data of a string node; a string too long for its length field is written in a node
// whose data is too long for its own.
Bytes StringData(std::size_t length) {
    ByteWriter out;
    out.U16(static_cast<std::uint16_t>(length));
    out.Bytes(std::string(length, 'W'));
    return out.Take();
}

// A version-2 file of a 1 x 1 matrix whose key gives length bytes or elements, or of a reader.
// A node carries no more than a key may hold, so macros come in two halves: a layer that holds
// two down nodes, a layer given twice, a track that holds two headers.
Bytes KdfFile(Field field, std::size_t length) {
    const std::size_t half = length / 2;
    Node2 key(kdf2::kFirstKey);
    switch (field) {
        case Field::Caption:
            key.children.emplace_back(kdf2::kCaption, StringData(length));
            break;
        case Field::Label:
            key.children.emplace_back(kdf2::kLabel, StringData(length));
            break;
        case Field::Down:
            key.children.push_back(
                {kdf2::kFirstLayer,
                 {0, 0},
                 {{kdf2::kDown, Characters(half)}, {kdf2::kDown, Characters(length - half)}}});
            break;
        case Field::Up:
            for (const std::size_t count : {half, length - half}) {
                key.children.push_back({kLastLayer, {0, 0}, {{kdf2::kUp, Characters(count)}}});
            }
            break;
        case Field::TrackHeader: {
            const Node2 track(
                kdf2::kFirstTrack, {1, 1, 1},
                {{kdf2::kHeader, Characters(half)}, {kdf2::kHeader, Characters(length - half)}});
            return Version2File(6, 0x612,
                                Node2(kdf2::kRoot, {}, {{kdf2::kReader, {}, {track}}}).Serialise());
        }
    }
    const Node2 matrix(kdf2::kKeyMatrix, {1, 0, 1, 1, 0}, {key});
    return Version2File(6, 0x612, Node2(kdf2::kRoot, {}, {matrix}).Serialise());
}

std::string XmlCharacters(std::size_t count) {
    std::string elements;
    for (std::size_t i = 0; i < count; ++i) {
        elements += R"(<A V="65"/>)";
    }
    return elements;
}

// The same as an XML document; a label is written as two hexadecimal digits a byte.
Bytes XmlFile(Field field, std::size_t length) {
    std::string body;
    switch (field) {
        case Field::Caption:
            body = R"(<KEY POSX="0" POSY="0" CAPTION=")" + std::string(length, 'W') + R"("/>)";
            break;
        case Field::Label:
            body = R"(<KEY POSX="0" POSY="0" LABEL=")";
            for (std::size_t i = 0; i < length; ++i) {
                body += "57";
            }
            body += R"("/>)";
            break;
        case Field::Down:
            body = R"(<KEY POSX="0" POSY="0"><LAYER0><ONDOWN>)" + XmlCharacters(length) +
                   "</ONDOWN></LAYER0></KEY>";
            break;
        case Field::Up:
            body = R"(<KEY POSX="0" POSY="0"><LAYER3><ONUP>)" + XmlCharacters(length) +
                   "</ONUP></LAYER3></KEY>";
            break;
        case Field::TrackHeader:
            body = "<MSR><TRACK1><HEADER>" + XmlCharacters(length) + "</HEADER></TRACK1></MSR>";
            break;
    }
    if (field != Field::TrackHeader) {
        body = R"(<KEYMATRIX MTX_WIDTH="1" MTX_HEIGHT="1">)" + body + "</KEYMATRIX>";
    }
    const std::string document =
        R"(<KOVRA_DATAOBJECT PROJ_CLASS="6" PROJ_MODEL="612">)" + body + "</KOVRA_DATAOBJECT>";
    return Bytes(document.begin(), document.end());
}

// How long the field is in the loaded data: bytes of a caption or label, elements of a macro.
std::size_t LengthOf(const TAbstractRootDataList& data, Field field) {
    if (field == Field::TrackHeader) {
        const auto* reader = data.FindPart<TMSRData>();
        return reader != nullptr ? reader->Tracks[0].Header.Count() : 0;
    }
    const auto* matrix = data.FindPart<TKeyMatrixData>();
    const TContainerAbstractKey* key = matrix != nullptr ? matrix->KeyAt(0, 0) : nullptr;
    if (key == nullptr) {
        return 0;
    }
    switch (field) {
        case Field::Caption:
            return key->Caption.size();
        case Field::Label:
            return key->Label.size();
        case Field::Down:
            return key->Layers[0].Down.Count();
        case Field::Up:
        case Field::TrackHeader:
            break;
    }
    return key->Layers[kLayerCount - 1].Up.Count();
}

struct Format {
    const char* name;
    Bytes (*file)(Field, std::size_t);
    int (*load)(std::span<const std::uint8_t>, TAbstractRootDataList&);
};

// Each bound from both sides in each format: a key at the bound opens, and saves as a
// version-2 file that opens and saves again byte for byte; one byte or element more is refused
// with nothing loaded. A reader's track is no key: a longer header still opens.
TEST(KeyBoundsTest, AFileGivingAKeyMoreThanAVersion2FileHoldsIsRefusedInEveryFormat) {
    const Format formats[] = {
        {"version-2 KDF", KdfFile, TKDFSaveLoadObject::LoadFromBytes},
        {"XML", XmlFile, TXMLSaveLoadObject::LoadFromBytes},
    };
    struct Case {
        const char* what;
        Field field;
        std::size_t length;
        int result;
    };
    const Case cases[] = {
        {"a caption at the bound", Field::Caption, kdf2::kMaxStringLength, rc::kOk},
        {"a caption a byte longer", Field::Caption, kdf2::kMaxStringLength + 1, rc::kFileCorrupt},
        {"a label at the bound", Field::Label, kdf2::kMaxStringLength, rc::kOk},
        {"a label a byte longer", Field::Label, kdf2::kMaxStringLength + 1, rc::kFileCorrupt},
        {"a down macro at the bound", Field::Down, kdf2::kMaxSequenceLength, rc::kOk},
        {"a down macro an element longer", Field::Down, kdf2::kMaxSequenceLength + 1,
         rc::kFileCorrupt},
        {"an up macro at the bound", Field::Up, kdf2::kMaxSequenceLength, rc::kOk},
        {"an up macro an element longer", Field::Up, kdf2::kMaxSequenceLength + 1,
         rc::kFileCorrupt},
        {"a track header an element longer", Field::TrackHeader, kdf2::kMaxSequenceLength + 1,
         rc::kOk},
    };
    for (const Format& format : formats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(format.name) + ": " + c.what);
            TAbstractRootDataList loaded;
            loaded.Family = -7;
            const int result = format.load(format.file(c.field, c.length), loaded);
            EXPECT_EQ(result, c.result);
            if (result != c.result) {
                continue;
            }
            if (result != rc::kOk) {
                EXPECT_EQ(loaded.Count(), 0u);
                EXPECT_EQ(loaded.Family, -7);
                continue;
            }
            EXPECT_EQ(LengthOf(loaded, c.field), c.length);
            if (c.field == Field::TrackHeader) {
                continue;
            }
            Bytes saved;
            ASSERT_EQ(TKDFSaveLoadObject::SaveToBytes(loaded, saved), rc::kOk);
            TAbstractRootDataList reloaded;
            ASSERT_EQ(TKDFSaveLoadObject::LoadFromBytes(saved, reloaded), rc::kOk);
            EXPECT_EQ(LengthOf(reloaded, c.field), c.length);
            Bytes savedAgain;
            ASSERT_EQ(TKDFSaveLoadObject::SaveToBytes(reloaded, savedAgain), rc::kOk);
            EXPECT_TRUE(savedAgain == saved);
        }
    }
}

}  // namespace
}  // namespace zt::testing
