/*
 * Tests the version-2 KDF tree layer: how nodes serialise to bytes, how data sets become node
 * trees, and how trees become parts again. A node holds a tag, data bytes and child nodes.
 * KDF2FromDataList builds a tree from a data set, and KDF2ToDataList turns a parsed root's
 * children into loose parts, which a data set then takes through AssignFrom. The tests check the
 * byte layout, what the writer leaves out and which sizes are refused. They also check that the
 * reader skips nodes whose data has the wrong length, or whose tag is unknown, while still keeping
 * the part with its defaults.
 */
#include "files/loaderKDF2.h"

#include <gtest/gtest.h>

#include "kdf_bytes.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"
#include "model/dataVFD.h"
#include "model/keyshapes.h"
#include "model/projectDataSets.h"
#include "support/key_sequences.h"

namespace zt {
namespace {

using testing::Bytes;
using testing::Node2;

// Lists a node's direct child tags in order, so a test can see exactly which nodes the writer
// emitted and in what sequence.
std::vector<std::uint16_t> TagsOf(const TKDF2SaveLoadObject& node) {
    std::vector<std::uint16_t> tags;
    for (const TKDF2SaveLoadObject& child : node.Children) {
        tags.push_back(child.Tag);
    }
    return tags;
}

// A failed conversion is recorded as a test failure, but the tree built so far is still returned
// so later checks run.
TKDF2SaveLoadObject TreeOf(const TAbstractRootDataList& data) {
    TKDF2SaveLoadObject root;
    EXPECT_TRUE(KDF2FromDataList(data, root));
    return root;
}

// Parses serialised bytes as a root node and converts its children.
bool ReadParts(const Bytes& bytes, TRootDataParts& parts) {
    // Parsing and converting must both succeed: bytes that parse but do not convert also yield
    // false.
    ByteReader in(bytes);
    TKDF2SaveLoadObject root;
    return root.ReadNode(in) && KDF2ToDataList(root, parts);
}

TEST(KDF2TreeTest, NodesSerialiseAsSizeLengthCountTagDataAndChildren) {
    TKDF2SaveLoadObject root(0x1234);
    root.Data = {0xAA, 0xBB};
    root.AddChild(0x0001).Data = {0xCC};
    root.AddChild(0x0002);
    ByteWriter out;
    ASSERT_TRUE(root.WriteNode(out));
    // The header is a 32-bit size, a 32-bit data length, a 16-bit child count and a 16-bit tag,
    // all little-endian, 12 bytes in all; the root's size 39 is 12 + 2 data bytes + 13 + 12 for
    // its two children.
    const Bytes expected = {
        0x27, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0x34, 0x12, 0xAA, 0xBB,  // 39 bytes, 2 of data
        0x0D, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0x01, 0x00, 0xCC,        // first child
        0x0C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x00,              // second child
    };
    EXPECT_EQ(out.Data(), expected);
    EXPECT_EQ(root.GetNodeSize(), expected.size());

    ByteReader in(expected);
    TKDF2SaveLoadObject read;
    ASSERT_TRUE(read.ReadNode(in));
    EXPECT_EQ(read.Tag, 0x1234);
    EXPECT_EQ(read.Data, root.Data);
    EXPECT_EQ(TagsOf(read), (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(read.Children[0].Data, Bytes{0xCC});
}

TEST(KDF2TreeTest, DataLongerThanSixteenBitsIsNeitherWrittenNorRead) {
    TKDF2SaveLoadObject root;
    // 0x10000 is one more than sixteen bits count; although the length field is four bytes wide,
    // the writer refuses this size.
    root.Data.resize(0x10000);
    ByteWriter out;
    EXPECT_FALSE(root.WriteNode(out));

    // Node2 serialises without that limit, so the reader is given a node the writer would never
    // produce and must refuse it itself.
    Node2 node{1, Bytes(0x10000)};
    const Bytes bytes = node.Serialise();
    ByteReader in(bytes);
    TKDF2SaveLoadObject read;
    EXPECT_FALSE(read.ReadNode(in));
}

TEST(KDF2TreeTest, TheWriterLeavesOutWhatIsEmpty) {
    TVANT2_PS2_KBD32ProjectData data;
    TKeyMatrixData& matrix = *data.KeyMatrix();
    // An untouched matrix: its data and the label settings only.
    TKDF2SaveLoadObject root = TreeOf(data);
    ASSERT_EQ(TagsOf(root),
              (std::vector<std::uint16_t>{kdf2::kKeyMatrix, kdf2::kReader, kdf2::kPS2}));
    EXPECT_EQ(root.Children[0].Data, (Bytes{32, 0, 4, 8, 0}));
    EXPECT_EQ(TagsOf(root.Children[0]), (std::vector<std::uint16_t>{kdf2::kLabelSettings}));
    EXPECT_EQ(root.Children[0].Children[0].Data, (Bytes{50, 90, 2, 0, 0, 0, 0}));

    // A used key with only a caption, a key with everything, and a key whose layers are empty
    // but for autorepeat.
    matrix.GetKey(3)->Used = true;
    matrix.GetKey(3)->Caption = "Esc";
    TContainerAbstractKey& full = *matrix.GetKey(9);
    full.Used = true;
    full.KeyType = 2;
    full.Caption = "F";
    full.Label = std::string("\x00\x01", 2);
    full.Shape = goBottomLeft;
    full.Layers[2].CapsAction = LockAction::ForceOn;
    testing::Fill(full.Layers[2].Up, {testing::Click(testing::kKeyA)});
    full.Layers[3].Click = KeyClick::Long;
    TContainerAbstractKey& repeat = *matrix.GetKey(10);
    repeat.Used = true;
    repeat.Layers[0].AutoRepeat = true;

    root = TreeOf(data);
    const TKDF2SaveLoadObject& matrixNode = root.Children[0];
    // A key node's tag is 0x2100 plus the key index, so keys 3, 9 and 10 become 0x2103, 0x2109 and
    // 0x210A; unused keys are not written at all.
    ASSERT_EQ(TagsOf(matrixNode),
              (std::vector<std::uint16_t>{kdf2::kLabelSettings, 0x2103, 0x2109, 0x210A}));
    EXPECT_EQ(TagsOf(matrixNode.Children[1]), (std::vector<std::uint16_t>{kdf2::kCaption}));
    EXPECT_EQ(matrixNode.Children[1].Children[0].Data, (Bytes{3, 0, 'E', 's', 'c'}));
    const TKDF2SaveLoadObject& fullNode = matrixNode.Children[2];
    // Layers 0 and 1 of the full key hold nothing and are left out; layer tags are 0x2500 plus the
    // layer index, so layers 2 and 3 give 0x2502 and 0x2503.
    ASSERT_EQ(TagsOf(fullNode),
              (std::vector<std::uint16_t>{kdf2::kKeyType, kdf2::kCaption, kdf2::kLabel,
                                          kdf2::kShape, 0x2502, 0x2503}));
    EXPECT_EQ(fullNode.Children[0].Data, Bytes{2});
    EXPECT_EQ(fullNode.Children[2].Data, (Bytes{2, 0, 0x00, 0x01}));
    EXPECT_EQ(fullNode.Children[3].Data, (Bytes{0xFF, 0x01}));  // left and below
    EXPECT_EQ(fullNode.Children[4].Data, (Bytes{0, 0}));
    EXPECT_EQ(TagsOf(fullNode.Children[4]),
              (std::vector<std::uint16_t>{kdf2::kUp, kdf2::kLayerActions}));
    // A sequence is a 16-bit count followed by three bytes per element, a kind byte and a 16-bit
    // code; here the count is 1 and the single element is a click, kind 3.
    EXPECT_EQ(fullNode.Children[4].Children[0].Data, (Bytes{1, 0, 3, testing::kKeyA, 0}));
    EXPECT_EQ(fullNode.Children[4].Children[1].Data, (Bytes{1, 0, 0}));
    EXPECT_EQ(fullNode.Children[5].Data, (Bytes{3, 0}));
    // Layer 3 differs only in its click setting, which is held in the layer's own data, so it
    // needs no child nodes.
    EXPECT_TRUE(fullNode.Children[5].Children.empty());
    // Key 10 keeps its node because it is Used, but its layer that holds only autorepeat is not
    // written.
    EXPECT_TRUE(matrixNode.Children[3].Children.empty());
}

TEST(KDF2TreeTest, ReadersWriteTheirFourthRecordOnlyWhenTheyCompileIt) {
    TVANTKBD32ProjectData first;
    TVANT2_PS2_KBD32ProjectData second;
    testing::Fill(second.MSR()->Tracks[3].Header, {testing::Pause(5)});
    // The first-generation reader writes only records 0x3100 to 0x3102.
    EXPECT_EQ(TagsOf(TreeOf(first).Children[1]),
              (std::vector<std::uint16_t>{0x3100, 0x3101, 0x3102}));
    const TKDF2SaveLoadObject reader = TreeOf(second).Children[1];
    ASSERT_EQ(TagsOf(reader), (std::vector<std::uint16_t>{0x3100, 0x3101, 0x3102, 0x3103}));
    EXPECT_EQ(reader.Children[3].Data, (Bytes{1, 1, 1}));
    EXPECT_EQ(TagsOf(reader.Children[3]), (std::vector<std::uint16_t>{kdf2::kHeader}));

    // Read back into a plain reader part, all four records stay; a first-generation data set
    // keeps the fourth in its own reader part too.
    TRootDataParts parts;
    ByteWriter out;
    TKDF2SaveLoadObject root = TreeOf(second);
    ASSERT_TRUE(root.WriteNode(out));
    ASSERT_TRUE(ReadParts(out.Data(), parts));
    // The part comes back as a plain TMSRData, not as a type specific to the data set, and it
    // still holds all four records.
    const auto& loaded = dynamic_cast<const TMSRData&>(*parts[1]);
    EXPECT_EQ(typeid(loaded), typeid(TMSRData));
    EXPECT_EQ(testing::ElementsOf(loaded.Tracks[3].Header),
              (testing::ElementList{testing::Pause(5)}));
    TAbstractRootDataList list;
    for (auto& part : parts) {
        list.Add(std::move(part));
    }
    // AssignFrom copies the fourth record into the first-generation reader, even though that
    // reader's writer does not write it out.
    first.AssignFrom(list);
    EXPECT_EQ(testing::ElementsOf(first.MSR()->Tracks[3].Header),
              (testing::ElementList{testing::Pause(5)}));
}

TEST(KDF2TreeTest, ALongSequenceTakesThreeBytesPerElement) {
    TVANT2_PS2_KBD32ProjectData data;
    TContainerAbstractKey& key = *data.KeyMatrix()->GetKey(0);
    key.Used = true;
    for (int i = 0; i < 1000; ++i) {
        key.Layers[0].Down.Add(ElementKind::Click, 1 + i % 143);
    }
    const TKDF2SaveLoadObject root = TreeOf(data);
    // Children[1] is key 0 because the label settings node comes first; below the key are its
    // layer node and that layer's down sequence.
    const TKDF2SaveLoadObject& down = root.Children[0].Children[1].Children[0].Children[0];
    ASSERT_EQ(down.Tag, kdf2::kDown);
    // 2 count bytes + 1000 × 3 = 3002; the count 1000 is 0x03E8, stored low byte first.
    EXPECT_EQ(down.Data.size(), 3002u);
    EXPECT_EQ(down.Data[0], 0xE8);  // 1000
    EXPECT_EQ(down.Data[1], 0x03);

    // More elements than the count holds are refused rather than cut.
    for (int i = 1000; i < 0x10000; ++i) {
        key.Layers[0].Down.Add(ElementKind::Pause, 1);
    }
    TKDF2SaveLoadObject tooLong;
    // The total is now 0x10000 elements, one more than the 16-bit count can hold, so the whole
    // conversion fails instead of writing a cut sequence.
    EXPECT_FALSE(KDF2FromDataList(data, tooLong));
}

TEST(KDF2TreeTest, DisplayLinesFillTheirFieldsWithAZeroAfterTheLastCharacter) {
    TVANT2_RS232_Customer_Display_ProjectData data;
    data.VFD()->Line1 = "12345678901234567890";
    data.VFD()->Line2 = "ab";
    const TKDF2SaveLoadObject root = TreeOf(data);
    ASSERT_EQ(TagsOf(root), (std::vector<std::uint16_t>{kdf2::kRS232, kdf2::kDisplay, kdf2::kFont,
                                                        kdf2::kSaverPicture}));
    const Bytes& display = root.Children[1].Data;
    ASSERT_EQ(display.size(), kdf2::kDisplayLength);
    // Line1 fills bytes 20 to 39 exactly, the zero at 40 follows it, and Line2 starts at 41, so
    // "ab" is followed by its zero at 43.
    EXPECT_EQ(std::string(display.begin() + 20, display.begin() + 40), "12345678901234567890");
    EXPECT_EQ(display[40], 0);
    EXPECT_EQ(display[41], 'a');
    EXPECT_EQ(display[43], 0);
    EXPECT_EQ(root.Children[2].Children.size(), TFontMatrix::kGlyphCount);
    // Glyph tags start at 0x6101, and the last glyph written carries 0x6101 + 223.
    EXPECT_EQ(root.Children[2].Children.back().Tag, 0x6101 + 223);
    EXPECT_EQ(root.Children[3].Data.size(), kdf2::kSaverPictureLength);
}

// Nodes whose data is not of the one length the reader takes are skipped; the part is still
// there, with its defaults.
TEST(KDF2TreeTest, NodesOfAnotherExactLengthAreSkipped) {
    const Bytes sequence = testing::SequenceData({{3, 33}, {4, 2}});
    Node2 root{0};
    root.children = {
        {kdf2::kKeyMatrix, {4, 0, 2, 2}, {{0x2100}}},
        {kdf2::kKeyMatrix,
         {4, 0, 2, 2, 0},
         {{0x2100,
           {},
           {{0x2500, {1}, {{kdf2::kDown, sequence}}},
            {0x2501, {2, 1}, {{kdf2::kDown, {1, 0, 3, 33}}, {kdf2::kUp, sequence}}}}},
          {0x2104}}},  // past the key count
        {kdf2::kDisplay, Bytes(61)},
        {kdf2::kSaverPicture, Bytes(1523)},
        {kdf2::kFont,
         {},
         {{0x6101, Bytes(7, 0x1F)},
          {0x6102, {1, 2, 3, 4, 5, 6, 7, 1}},
          {0x6101 + 224, Bytes(8, 1)}}},
        {kdf2::kReader, {}, {{0x3100, {0, 0}}, {0x3101, {0, 0, 0}}}},
        {kdf2::kFingerprint, {0}, {{kdf2::kFingerprintUser}}},
        {0x7777, {1, 2, 3}, {{0x1000}}},  // newer: skipped
    };
    TRootDataParts parts;
    ASSERT_TRUE(ReadParts(root.Serialise(), parts));
    // The tree has eight nodes, but tag 0x7777 is unknown and yields no part, which leaves seven.
    ASSERT_EQ(parts.size(), 7u);
    // The first matrix node has four data bytes instead of five, so its keys are not read and the
    // part holds none.
    EXPECT_EQ(dynamic_cast<const TKeyMatrixData&>(*parts[0]).KeyCount(), 0u);
    const auto& matrix = dynamic_cast<const TKeyMatrixData&>(*parts[1]);
    ASSERT_EQ(matrix.KeyCount(), 4u);
    const TContainerAbstractKey& key = *matrix.GetKey(0);
    EXPECT_TRUE(key.Used);
    // Layer 0's data is a single byte, the wrong length, so the layer node and its down sequence
    // are skipped and the layer keeps its defaults.
    EXPECT_EQ(key.Layers[0].Click, KeyClick::Disabled);
    EXPECT_TRUE(key.Layers[0].Down.IsEmpty());
    // Layer 1's two bytes set its click and autorepeat; its down node claims one element but
    // carries four bytes instead of five, so only that sequence is dropped, while the up sequence
    // is read.
    EXPECT_EQ(key.Layers[1].Click, KeyClick::Middle);
    EXPECT_TRUE(key.Layers[1].AutoRepeat);
    EXPECT_TRUE(key.Layers[1].Down.IsEmpty());  // data length does not match its count
    EXPECT_EQ(testing::ElementsOf(key.Layers[1].Up),
              (testing::ElementList{testing::Click(33), testing::Pause(2)}));
    // The display node holds 61 bytes rather than kDisplayLength, so the display part keeps its
    // default line.
    EXPECT_EQ(dynamic_cast<const TVFDData&>(*parts[2]).Line2, "     KOVRA VFD");
    EXPECT_EQ(dynamic_cast<const TGridMatrix&>(*parts[3]).Action, TGridMatrix::kActionKeep);
    const auto& font = dynamic_cast<const TFontMatrix&>(*parts[4]);
    // Glyph 0 has seven bytes, one short of eight, and stays undefined; glyph 1's eight bytes are
    // taken; the tag 0x6101 + 224 lies past the glyphs and is ignored.
    EXPECT_FALSE(font.Defined[0]);
    EXPECT_TRUE(font.Defined[1]);
    EXPECT_EQ(font.Glyphs[1][6], 7);
    const auto& reader = dynamic_cast<const TMSRData&>(*parts[5]);
    // Track 0's two bytes are the wrong length, so it stays enabled by default; track 1's three
    // bytes are read and disable it.
    EXPECT_TRUE(reader.Tracks[0].Enabled);
    EXPECT_FALSE(reader.Tracks[1].Enabled);
    const auto& fingerprint = dynamic_cast<const TKYNData&>(*parts[6]);
    EXPECT_EQ(fingerprint.Mode, TKYNData::kModeTransparent);
    // The user node carries no data and is skipped, which leaves the user list empty.
    EXPECT_EQ(fingerprint.Users.Count(), 0u);
}

TEST(KDF2TreeTest, ThePowerModuleAccessCodeIsWrittenOnlyWhenItFitsAndReadUpToAForeignDigit) {
    const auto written = [](const std::string& code) {
        TAbstractRootDataList list;
        auto part = std::make_unique<TPWRData>();
        part->AccessCode = code;
        list.Add(std::move(part));
        const TKDF2SaveLoadObject root = TreeOf(list);
        // Five data bytes come before the code, so skipping them leaves just the eight-byte code
        // field.
        return Bytes(root.Children[0].Data.begin() + 5, root.Children[0].Data.end());
    };
    EXPECT_EQ(written("12345678"), (Bytes{'1', '2', '3', '4', '5', '6', '7', '8'}));
    // A shorter code is padded with zeros; a nine-character code does not fit and leaves the field
    // all zero, the same as an empty code.
    EXPECT_EQ(written("36"), (Bytes{'3', '6', 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(written("123456781"), Bytes(8, 0));
    EXPECT_EQ(written(""), Bytes(8, 0));

    for (const auto& [field, code] : std::vector<std::pair<std::string, std::string>>{
             {"12903456", "12"}, {"8765432\x01", "8765432"}, {std::string(8, '\0'), ""}}) {
        Node2 root{0};
        Bytes data{1, 0, 1, 0, 7};
        data.insert(data.end(), field.begin(), field.end());
        root.children = {{kdf2::kPowerModule, data}};
        TRootDataParts parts;
        ASSERT_TRUE(ReadParts(root.Serialise(), parts));
        EXPECT_EQ(dynamic_cast<const TPWRData&>(*parts[0]).AccessCode, code);
    }
}

}  // namespace
}  // namespace zt
