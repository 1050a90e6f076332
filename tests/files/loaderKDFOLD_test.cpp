/*
 * Tests reading the old tree-shaped file format through TKDFSaveLoadObject::LoadFromBytes. Small
 * builders make Node1 trees for matrices, PS/2 interfaces, keys and layers. Each test serialises a
 * root, wraps it as an old file, loads it into a TAbstractRootDataList and inspects the parts that
 * come out. The cases cover how root kinds map to family, model and part order, how keys, reader
 * tracks, serial codes and fingerprint modules are read, and how damaged trees are refused with
 * nothing loaded. KindOf and MatrixShape reduce loaded parts to plain values, so whole tables of
 * cases compare with one EXPECT_EQ.
 */
#include "files/loaderKDFOLD.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "base/errorcodes.h"
#include "files/loaderKDFabstract.h"
#include "kdf_bytes.h"
#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/keyshapes.h"
#include "support/key_sequences.h"

namespace zt {
namespace {

using testing::Bytes;
using testing::Node1;
using testing::OldSequenceData;

// Goes through the same byte entry point a whole file does, so every test here also passes the old
// file envelope before its tree is read.
int Load(const Node1& root, TAbstractRootDataList& data) {
    return TKDFSaveLoadObject::LoadFromBytes(testing::OldFile(root.Serialise()), data);
}

// A matrix node of a kind (a container whose tag's low byte is the kind).
Node1 MatrixNode(std::uint8_t kind, std::vector<Node1> keys = {}) {
    // The kind sits in the low byte under the 0x8000 container bit, so kind 16 gives tag 0x8010;
    // the keys become the matrix node's children.
    return Node1{static_cast<std::uint16_t>(0x8000 | kind), {}, std::move(keys)};
}

// The default four setting bytes are enough for the loader, while three bytes are refused as
// corrupt in the damaged-tree test.
Node1 PS2Node(Bytes settings = {1, 30, 0, 1}) {
    return Node1{kdf1::kPS2Interface, {}, {{kdf1::kPS2Settings, settings}}};
}

// The index is the key's place in the matrix, ORed into kKeyHigh; an index past the matrix's key
// count is skipped while the load still succeeds.
Node1 KeyNode(std::uint8_t index, std::vector<Node1> children) {
    return Node1{static_cast<std::uint16_t>(kdf1::kKeyHigh | index), {}, std::move(children)};
}

// Layer n is the tag kFirstLayer + n, so LayerNode(2, ...) fills Layers[2] of a key, or the third
// track's sequences inside a reader.
Node1 LayerNode(int layer, std::vector<Node1> children) {
    return Node1{static_cast<std::uint16_t>(kdf1::kFirstLayer + layer), {}, std::move(children)};
}

// What one kind of part is, for the table below.
enum class Kind { Matrix, Reader, PS2, RS232, USB, Fingerprint };

// The five casts are tried in order, and any part that is none of them is reported as Fingerprint,
// so the tables can name fingerprint modules without casting to their type.
Kind KindOf(const TAbstractRootData& part) {
    if (dynamic_cast<const TKeyMatrixData*>(&part)) {
        return Kind::Matrix;
    }
    if (dynamic_cast<const TMSRData*>(&part)) {
        return Kind::Reader;
    }
    if (dynamic_cast<const TPS2_Interface_Data*>(&part)) {
        return Kind::PS2;
    }
    if (dynamic_cast<const TRS232_Interface_Data*>(&part)) {
        return Kind::RS232;
    }
    if (dynamic_cast<const TUSB_Interface_Data*>(&part)) {
        return Kind::USB;
    }
    return Kind::Fingerprint;
}

// Columns, rows and protection of one loaded matrix; the defaulted == lets a vector of shapes be
// compared in one step.
struct MatrixShape {
    std::int32_t cols, rows;
    bool isProtected;
    friend bool operator==(const MatrixShape&, const MatrixShape&) = default;
};

// Each case gives a root tree, the family and model it must open as, the kinds of its parts in
// load order and the shapes of its matrices. Nodes a root does not take add no part: the USB node
// under the modular PS/2 root and the PS/2 node after the modular RS232 settings. A root of no
// known kind still loads with kOk, but with family 0, model 0 and no parts.
TEST(KDFOldReaderTest, EachRootKindOpensAsItsFamilyAndModelWithItsParts) {
    using enum Kind;
    const Node1 reader{kdf1::kReader};
    const Node1 fingerprint{kdf1::kFingerprint};
    // A PS/2 node carrying two fingerprint modules; under the modular PS/2 fingerprint root each
    // module becomes its own part after the PS/2 part, while the fingerprint keyboard keeps one.
    Node1 ps2WithFingerprints = PS2Node();
    ps2WithFingerprints.children.push_back(fingerprint);
    ps2WithFingerprints.children.push_back(fingerprint);
    // Sixteen zero setting bytes, the length the modular RS232 reader needs; fifteen are refused
    // as corrupt further down.
    const Node1 modularRS232{kdf1::kRS232Interface, {}, {{kdf1::kModularRS232Settings, Bytes(16)}}};
    const Node1 usb{kdf1::kUSBInterface, {}, {{kdf1::kUSBSettings, {2}}}};
    const Node1 qelReader{kdf1::kQelReader};
    struct Case {
        const char* what;
        Node1 root;
        std::int32_t family, model;
        std::vector<Kind> parts;
        std::vector<MatrixShape> matrices;
    };
    // Matrix shapes depend on the root as well as the kind: under the modular PS/2 root kinds 16
    // and 11 open as 4 x 8 and 16 x 8, and the fingerprint keyboard with two matrices keeps one 4
    // x 8 protected matrix.
    const std::vector<Case> cases = {
        {"modular PS/2: one part per node, in order",
         {kdf1::kZeptPS2, {}, {MatrixNode(16), reader, PS2Node(), MatrixNode(11), usb}},
         3,
         0x101,
         {Matrix, Reader, PS2, Matrix},
         {{4, 8, false}, {16, 8, false}}},
        {"modular RS232", {kdf1::kZeptRS232, {}, {modularRS232, PS2Node()}}, 3, 0x201, {RS232}, {}},
        {"modular USB", {kdf1::kZeptUSB, {}, {usb}}, 3, 0x301, {USB}, {}},
        {"modular PS/2 with fingerprint modules",
         {kdf1::kZeptPS2Fingerprint, {}, {ps2WithFingerprints, MatrixNode(13)}},
         3,
         0x401,
         {PS2, Fingerprint, Fingerprint, Matrix},
         {{16, 8, true}}},
        {"fingerprint keyboard: the last of each kind",
         {kdf1::kFingerprintKeyboard,
          {},
          {MatrixNode(14), ps2WithFingerprints, reader, MatrixNode(17), PS2Node()}},
         6,
         0x601,
         {PS2, Reader, Matrix, Fingerprint},
         {{4, 8, true}}},
        {"fingerprint keyboard without a matrix, which no row opens",
         {kdf1::kFingerprintKeyboard, {}, {PS2Node()}},
         6,
         41,
         {PS2},
         {}},
        {"first-generation PS/2, protected 64 keys",
         {kdf1::kVantPS2, {}, {MatrixNode(12), PS2Node(), reader}},
         0,
         42,
         {PS2, Reader, Matrix},
         {{8, 8, true}}},
        {"first-generation PS/2 with a matrix of another kind: 64 keys",
         {kdf1::kVantPS2, {}, {MatrixNode(11)}},
         0,
         41,
         {Matrix},
         {{16, 8, false}}},
        {"first-generation PS/2 without anything", {kdf1::kVantPS2}, 0, 41, {}, {}},
        {"first-generation RS232, 96 keys",
         {kdf1::kVantRS232,
          {},
          {MatrixNode(14), {kdf1::kRS232Interface, {}, {{kdf1::kPS2Settings, {1, 3}}}}}},
         0,
         11,
         {RS232, Matrix},
         {{12, 8, false}}},
        {"QEL 105 keys",
         {kdf1::kQel,
          {},
          {{kdf1::kPS2Interface, {}, {{kdf1::kPS2Settings, {2, 20, 0, 1}}, qelReader, {0xA069}}}}},
         1,
         32,
         {PS2, Reader, Matrix},
         {{15, 7, false}}},
        {"QEL without a layout: 128 protected keys",
         {kdf1::kQel, {}, {{kdf1::kPS2Interface}}},
         1,
         34,
         {Matrix},
         {{16, 8, true}}},
        {"QEL without its PS/2 node", {kdf1::kQel, {}, {MatrixNode(10)}}, 1, 34, {}, {}},
        {"PYX reader",
         {kdf1::kPyx,
          {},
          {{kdf1::kPS2Interface, {}, {{kdf1::kPS2Settings, {7}}, {kdf1::kPyxReader}}}}},
         2,
         16,
         {PS2, Reader},
         {}},
        {"a root of no known kind", {0xB0FF, {}, {MatrixNode(10), PS2Node()}}, 0, 0, {}, {}},
    };
    // SCOPED_TRACE names the case in any failure; a failing ASSERT_EQ on the load result ends the
    // whole test, not just this case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAbstractRootDataList loaded;
        ASSERT_EQ(Load(c.root, loaded), rc::kOk);
        EXPECT_EQ(loaded.Family, c.family);
        EXPECT_EQ(loaded.Model, c.model);
        std::vector<Kind> parts;
        std::vector<MatrixShape> matrices;
        // Every part's kind is collected in load order, and only matrices add a shape, so a
        // missing or extra part shows in the parts vector.
        for (std::size_t i = 0; i < loaded.Count(); ++i) {
            parts.push_back(KindOf(loaded.GetItem(i)));
            if (const auto* matrix = dynamic_cast<const TKeyMatrixData*>(&loaded.GetItem(i))) {
                matrices.push_back({matrix->Cols, matrix->Rows, matrix->Protected});
            }
        }
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(matrices, c.matrices);
    }
}

// Each key carries its type in the first of its four type-and-shape bytes; caption, label and
// layer children fill the rest of the key.
TEST(KDFOldReaderTest, KeysReadTheirTypeShapeCaptionLabelAndLayers) {
    // Pairs of (type byte in the file, KeyType after loading): codes 1 to 4 keep their value, 9 to
    // 12 become 5 to 8, 17 and 18 become 9 and 10, while 5 and 19 become 0.
    const std::vector<std::pair<std::uint16_t, std::int32_t>> types = {
        {1, 1},  {2, 2},  {3, 3},  {4, 4},  {5, 0},   {9, 5},
        {10, 6}, {11, 7}, {12, 8}, {17, 9}, {18, 10}, {19, 0}};
    std::vector<Node1> keys;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto old = types[i].first;
        // Key i gets the i-th old type, so keys 0 to 11 check the table, and each of them must
        // also come out marked Used.
        keys.push_back(
            KeyNode(static_cast<std::uint8_t>(i),
                    {{kdf1::kKeyTypeAndShape, {static_cast<std::uint8_t>(old), 0, 0, 0}}}));
    }
    // Directions above 1 count as 1, below -1 as -1.
    keys.push_back(KeyNode(17, {{kdf1::kKeyTypeAndShape, {0, 0, 5, 0}}}));
    // Shape bytes 0xFE and 0xFF read as -2 and -1, so both directions count as -1 and the key
    // opens as goTopLeft; a caption without a zero byte is read whole, and an empty label node
    // gives an empty label.
    keys.push_back(KeyNode(22, {{kdf1::kKeyTypeAndShape, {0, 0, 0xFE, 0xFF}},
                                {kdf1::kCaption, {'N', 'o', 'E', 'n', 'd'}},
                                {kdf1::kLabel}}));
    // The caption stops at its first zero byte, giving "A", while the label keeps its inner zero
    // bytes and drops only the trailing one, giving the three bytes 0, 1, 'x'. Layer settings 3,
    // 5, 6, 0 open as a long click, caps forced on, num forced off and no auto-repeat. The up data
    // holds one whole record followed by bytes that form no complete record.
    keys.push_back(KeyNode(19, {{kdf1::kCaption, {'A', 0, 'B'}},
                                {kdf1::kLabel, {0, 1, 'x', 0}},
                                LayerNode(2, {{kdf1::kLayerSettings, {3, 5, 6, 0}},
                                              {kdf1::kDown, OldSequenceData({{3, 1}})},
                                              {kdf1::kDown, OldSequenceData({{3, 33}, {4, 7}})},
                                              {kdf1::kUp, {2, 33, 0, 0, 0, 2, 34, 0}}})}));
    // Key 31 is the last index of the 32 keys, so index 32 has no cell; it changes nothing and
    // does not fail the load.
    keys.push_back(KeyNode(32, {{kdf1::kCaption, {'!'}}}));  // past the matrix
    TAbstractRootDataList loaded;
    ASSERT_EQ(Load(Node1{kdf1::kVantPS2, {}, {MatrixNode(16, keys)}}, loaded), rc::kOk);
    // A reference cast throws std::bad_cast when the first part is not a matrix, which fails the
    // test instead of reading a wrong type.
    const auto& matrix = dynamic_cast<const TKeyMatrixData&>(loaded.GetItem(0));
    for (std::size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(matrix.GetKey(i)->KeyType, types[i].second) << "old type " << types[i].first;
        EXPECT_TRUE(matrix.GetKey(i)->Used);
    }
    EXPECT_EQ(matrix.GetKey(17)->Shape, goRight);
    const TContainerAbstractKey& upLeft = *matrix.GetKey(22);
    // Up and left from column 2, row 6: inside the matrix, over cells without keys.
    EXPECT_EQ(upLeft.Shape, goTopLeft);
    EXPECT_EQ(upLeft.Caption, "NoEnd");
    EXPECT_EQ(upLeft.Label, "");
    const TContainerAbstractKey& full = *matrix.GetKey(19);
    EXPECT_EQ(full.Caption, "A");
    EXPECT_EQ(full.Label, std::string("\x00\x01x", 3));
    const TKeyLayer& layer = full.Layers[2];
    EXPECT_EQ(layer.Click, KeyClick::Long);
    EXPECT_EQ(layer.CapsAction, LockAction::ForceOn);  // low two bits of 5
    EXPECT_EQ(layer.NumAction, LockAction::ForceOff);  // low two bits of 6
    EXPECT_FALSE(layer.AutoRepeat);
    // A second down sequence replaces the first; an incomplete record is left out.
    EXPECT_EQ(testing::ElementsOf(layer.Down),
              (testing::ElementList{testing::Click(testing::kKeyA), testing::Pause(7)}));
    EXPECT_EQ(testing::ElementsOf(layer.Up), (testing::ElementList{testing::Up(testing::kKeyA)}));
    // Key 31 gets no node, so it stays at its default of unused.
    EXPECT_FALSE(matrix.GetKey(31)->Used);
}

// A reader key's layer n feeds track n: down sequences append to the track's header and up
// sequences to its terminator, in the order of the keys in the file. Key 0 layer 0 gives Pause(1)
// and key 7 layer 0 adds Pause(2), so track 0's header holds both. Key 0 layer 2's up sequence
// becomes track 2's terminator.
TEST(KDFOldReaderTest, AReaderAppendsTheSequencesOfItsKeysInOrder) {
    // Nineteen bytes, the length the reader needs; eighteen are refused as corrupt. Bytes 0 and 2
    // stay zero, so only track 2 of the three is enabled.
    Bytes settings(19);
    settings[1] = 1;   // track 2 enabled
    settings[12] = 1;  // track 1 sentinels
    settings[18] = 1;  // track 3 LRC
    const Node1 reader{kdf1::kReader,
                       {},
                       {KeyNode(0, {LayerNode(0, {{kdf1::kDown, OldSequenceData({{4, 1}})}}),
                                    LayerNode(2, {{kdf1::kUp, OldSequenceData({{3, 3}})}}),
                                    LayerNode(3, {{kdf1::kDown, OldSequenceData({{4, 9}})}})}),
                        {kdf1::kTrackSettings, settings},
                        KeyNode(7, {LayerNode(0, {{kdf1::kDown, OldSequenceData({{4, 2}})}})})}};
    TAbstractRootDataList loaded;
    ASSERT_EQ(Load(Node1{kdf1::kVantPS2, {}, {reader}}, loaded), rc::kOk);
    const auto& read = dynamic_cast<const TMSRData&>(loaded.GetItem(0));
    EXPECT_EQ(testing::ElementsOf(read.Tracks[0].Header),
              (testing::ElementList{testing::Pause(1), testing::Pause(2)}));
    EXPECT_EQ(testing::ElementsOf(read.Tracks[2].Terminator),
              (testing::ElementList{testing::Click(testing::kKeyEnter)}));
    EXPECT_TRUE(read.Tracks[3].Header.IsEmpty());  // layer 3 belongs to no track
    EXPECT_EQ(
        (std::vector<bool>{read.Tracks[0].Enabled, read.Tracks[1].Enabled, read.Tracks[2].Enabled}),
        (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(read.Tracks[0].Sentinels);
    EXPECT_FALSE(read.Tracks[1].Sentinels);
    EXPECT_FALSE(read.Tracks[0].LRC);
    EXPECT_TRUE(read.Tracks[2].LRC);
}

// First-generation RS232 settings hold the layer count then a rate code: codes 0 to 4 give 2400 to
// 38400 baud and any other code gives 9600. Modular settings are sixteen bytes with the layer
// count at byte 0, the rate code at byte 13 and the parity code at byte 15.
TEST(KDFOldReaderTest, SerialSettingsConvertTheirCodes) {
    const auto firstGeneration = [](std::uint8_t code) {
        TAbstractRootDataList loaded;
        const Node1 rs232{kdf1::kRS232Interface, {}, {{kdf1::kPS2Settings, {3, code}}}};
        EXPECT_EQ(Load(Node1{kdf1::kVantRS232, {}, {rs232}}, loaded), rc::kOk);
        const auto& part = dynamic_cast<const TRS232_Interface_Data&>(loaded.GetItem(0));
        EXPECT_EQ(part.LayerCount, 3);
        return part.BaudRate;
    };
    const std::vector<std::pair<std::uint8_t, std::int32_t>> firstRates = {
        {0, 2400}, {1, 4800}, {2, 9600}, {3, 19200}, {4, 38400}, {5, 9600}, {200, 9600}};
    for (const auto& [code, rate] : firstRates) {
        EXPECT_EQ(firstGeneration(code), rate) << int{code};
    }
    const auto modular = [](std::uint8_t baud, std::uint8_t parity) {
        Bytes settings(16);
        settings[0] = 2;
        settings[13] = baud;
        settings[15] = parity;
        const Node1 rs232{kdf1::kRS232Interface, {}, {{kdf1::kModularRS232Settings, settings}}};
        TAbstractRootDataList loaded;
        EXPECT_EQ(Load(Node1{kdf1::kZeptRS232, {}, {rs232}}, loaded), rc::kOk);
        const auto& part = dynamic_cast<const TRS232_Interface_Data&>(loaded.GetItem(0));
        EXPECT_EQ(part.LayerCount, 2);
        return std::pair{part.BaudRate, part.Parity};
    };
    // Codes 0 to 9 give 300 to 115200 baud; code 10, past the table of rates, gives 9600.
    const std::vector<std::int32_t> rates = {300,   600,   1200,  2400,   4800, 9600,
                                             19200, 38400, 57600, 115200, 9600};
    for (std::size_t code = 0; code < rates.size(); ++code) {
        EXPECT_EQ(modular(static_cast<std::uint8_t>(code), 0).first, rates[code]) << code;
    }
    // Parity codes 0 to 4 give none, mark, space, even and odd; code 5 falls back to none.
    const std::vector<std::int32_t> parities = {kParityNone, kParityMark, kParitySpace,
                                                kParityEven, kParityOdd,  kParityNone};
    for (std::size_t code = 0; code < parities.size(); ++code) {
        EXPECT_EQ(modular(6, static_cast<std::uint8_t>(code)).second, parities[code]) << code;
    }
}

// A user record is three length-prefixed fields: a two-byte length and the name, then the password
// characters, then the template. Ivan's are the name "Ivan", the password "12" and a template of
// three bytes that holds a zero byte. Macro characters stop at their zero byte. A password key's
// type byte picks a user by zero-based position: type 1 gives its down sequence to Petr as his
// password, and type 4 matches no user and is dropped.
TEST(KDFOldReaderTest, FingerprintModulesReadUsersMacroSettingsAndPasswordKeys) {
    const Bytes ivan = {4, 0, 'I', 'v', 'a', 'n', 2, 0, '1', '2', 3, 0, 'T', 0, 1};
    const Bytes petr = {4, 0, 'P', 'e', 't', 'r', 0, 0, 0, 0};
    const Node1 module{
        kdf1::kFingerprint,
        {},
        {{kdf1::kUser, ivan},
         {kdf1::kMacroCharacters, {'a', 'b', 0}},
         {kdf1::kModuleSettings, {4, 9, 9, 0}},
         {kdf1::kUser, petr},
         {kdf1::kPasswordKeys,
          {},
          {KeyNode(0, {{kdf1::kKeyTypeAndShape, {1, 0, 0, 0}},  // user 1
                       LayerNode(0, {{kdf1::kDown, OldSequenceData({{3, 34}})}})}),
           KeyNode(0, {{kdf1::kKeyTypeAndShape, {4, 0, 0, 0}},  // no user 4
                       LayerNode(0, {{kdf1::kDown, OldSequenceData({{3, 35}})}})})}}}};
    Node1 ps2 = PS2Node();
    ps2.children.push_back(module);
    TAbstractRootDataList loaded;
    ASSERT_EQ(Load(Node1{kdf1::kFingerprintKeyboard, {}, {ps2}}, loaded), rc::kOk);
    // The PS/2 interface comes first, then the fingerprint module, so the module is the part at
    // index 1.
    ASSERT_EQ(loaded.Count(), 2u);
    const auto& fingerprint = dynamic_cast<const TKYNData&>(loaded.GetItem(1));
    EXPECT_EQ(fingerprint.SecurityLevel, 4);
    EXPECT_EQ(fingerprint.Mode, TKYNData::kModeSecure);
    EXPECT_EQ(testing::ElementsOf(fingerprint.UnrecognisedUserMacro),
              (testing::ElementList{testing::Char('a'), testing::Char('b')}));
    ASSERT_EQ(fingerprint.Users.Count(), 2u);
    const TKYNUser& first = fingerprint.Users.GetUser(0);
    EXPECT_EQ(first.UserName, "Ivan");
    EXPECT_EQ(first.Template, std::string("T\x00\x01", 3));
    EXPECT_EQ(testing::ElementsOf(first.Password),
              (testing::ElementList{testing::Char('1'), testing::Char('2')}));
    // The password key of the second user; the key of a user that does not exist adds nothing.
    const TKYNUser& second = fingerprint.Users.GetUser(1);
    EXPECT_EQ(second.UserName, "Petr");
    EXPECT_EQ(testing::ElementsOf(second.Password),
              (testing::ElementList{testing::Click(testing::kKeyB)}));
}

// Each case has exactly one fault, and every one must give kFileCorrupt with no parts and the
// list's Model left at the -3 it held before the load. For example, tooShort claims 3 bytes, under
// the 4 a node header takes, while its holder claims 8, so the holder's own length is right and
// only the child is wrong.
TEST(KDFOldReaderTest, ADamagedTreeIsRefusedAsCorruptAndNothingIsLoaded) {
    Node1 childPastContainer = MatrixNode(16, {KeyNode(0, {})});
    childPastContainer.children[0].length = 20;
    Node1 tooShort{kdf1::kReader};
    tooShort.length = 3;
    Node1 holdsTooShort{kdf1::kVantPS2, {}, {tooShort}};
    holdsTooShort.length = 8;  // the child's four bytes are inside
    Node1 nested{0xB300};
    // One starting node plus 17 wrappers gives 18 levels of containers under the root.
    for (int depth = 0; depth < 17; ++depth) {
        nested = Node1{0xB300, {}, {nested}};
    }
    // One matrix more than kMaxFileParts, so the part count alone makes the file corrupt.
    std::vector<Node1> manyMatrices(kMaxFileParts + 1, MatrixNode(16));
    struct Case {
        const char* what;
        Node1 root;
    };
    const std::vector<Case> cases = {
        {"a child reaching past its container", {kdf1::kVantPS2, {}, {childPastContainer}}},
        {"a node length below its header", holdsTooShort},
        {"containers nested deeper than any file", {kdf1::kVantPS2, {}, {nested}}},
        {"PS/2 settings of three bytes", {kdf1::kVantPS2, {}, {PS2Node({1, 2, 3})}}},
        {"reader settings of 18 bytes",
         {kdf1::kVantPS2, {}, {{kdf1::kReader, {}, {{kdf1::kTrackSettings, Bytes(18)}}}}}},
        {"a key type without its shape bytes",
         {kdf1::kVantPS2,
          {},
          {MatrixNode(16, {KeyNode(0, {{kdf1::kKeyTypeAndShape, {1, 0, 0}}})})}}},
        {"layer settings of two bytes",
         {kdf1::kVantPS2,
          {},
          {MatrixNode(16, {KeyNode(0, {LayerNode(0, {{kdf1::kLayerSettings, {1, 1}}})})})}}},
        {"modular RS232 settings of 15 bytes",
         {kdf1::kZeptRS232,
          {},
          {{kdf1::kRS232Interface, {}, {{kdf1::kModularRS232Settings, Bytes(15)}}}}}},
        {"a user whose template runs past the node",
         {kdf1::kZeptPS2Fingerprint,
          {},
          {{kdf1::kPS2Interface,
            {},
            {{kdf1::kFingerprint, {}, {{kdf1::kUser, {1, 0, 'A', 0, 0, 9, 0, 'x'}}}}}}}}},
        {"fingerprint settings of three bytes",
         {kdf1::kFingerprintKeyboard,
          {},
          {{kdf1::kPS2Interface,
            {},
            {{kdf1::kFingerprint, {}, {{kdf1::kModuleSettings, {1, 2, 3}}}}}}}}},
        {"more matrices than any keyboard has", {kdf1::kZeptPS2, {}, manyMatrices}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAbstractRootDataList loaded;
        loaded.Model = -3;
        EXPECT_EQ(Load(c.root, loaded), rc::kFileCorrupt);
        EXPECT_EQ(loaded.Count(), 0u);
        EXPECT_EQ(loaded.Model, -3);
    }
    // The root reaching past the checksum.
    TAbstractRootDataList loaded;
    // An empty root whose length of 200 reaches past the file's end, into and beyond its checksum.
    Node1 pastChecksum{kdf1::kVantPS2};
    pastChecksum.length = 200;
    EXPECT_EQ(Load(pastChecksum, loaded), rc::kFileCorrupt);
}

}  // namespace
}  // namespace zt
