/*
 * Checks the VANT compilers at three levels. CompileSequence encodes single sequences, CompileKey
 * builds the record of one key, and CompileVantImage builds whole images. The image tests cover
 * the layout of the offset tables, merged keys, QEL slot mapping, too-long parts and the messages
 * about what the encoding leaves out. Two helpers read results back: RecordAt follows an image's
 * offset table to one key record, and KeyAndTrackMessages filters the error manager's messages.
 * The last test checks that VantImageFits and CheckVantImageFit agree on which image sizes fit a
 * given memory.
 */
#include "compilers/vantCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "compilers/compile_test_support.h"
#include "compilers/vantImage.h"
#include "compilers/vant_test_projects.h"
#include "model/KeyConsts.h"
#include "model/keyshapes.h"
#include "model/projectDataSets.h"
#include "support/hex_fixture.h"

namespace zt {
namespace {

using testing::Bytes;
using testing::kKeyA;
using testing::kKeyB;
using testing::ParseHexText;
using testing::ReadHexFixture;

using VantCompilerTest = testing::CompilerTextsTest;

// Used where a key must either be dropped by the PS/2 encoding or be reported as sent as the code
// 00.
constexpr int kKeyCtrl = 5;  // has no set-2 code

// isDown picks the down or the up half of a key type's output. bytes is hex text for ParseHexText,
// and an empty string means no output at all.
struct EncodingCase {
    const char* what;
    const TAbstractVantCompiler& compiler;
    bool isDown;
    std::int32_t keyType;
    std::vector<TKeySeqElement> elements;
    const char* bytes;
};

TEST_F(VantCompilerTest, EncodesSequencesForEachInterface) {
    const TAbstractVantCompiler& ps2 = VANT_PS_Compiler();
    const TAbstractVantCompiler& rs232 = VANT_RS232_Compiler();
    using enum ElementKind;
    // Pause values count tenths of a second, so "0.3 s" is Pause 3. Both 20 and 30 come out as two
    // pause commands. For key types other than a macro the elements play no part: the "shift to
    // layer 1, down" row carries a click of A yet yields only the command. On RS232 the same
    // commands are sent as bare bytes without the FF prefix. Lock-up and free access yield nothing
    // on either interface.
    const EncodingCase cases[] = {
        {"click A", ps2, true, 0, {{Click, kKeyA}}, "1C F0 1C"},
        {"down, click and up",
         ps2,
         true,
         0,
         {{KeyDown, kKeyLeftShift}, {Click, kKeyB}, {KeyUp, kKeyLeftShift}},
         "12 32 F0 32 F0 12"},
        {"a pause of 0.3 s", ps2, false, 0, {{Pause, 3}}, "FF 53"},
        {"a pause of 2 s is split", ps2, true, 0, {{Pause, 20}}, "FF 5F FF 55"},
        {"a pause of 3 s is split", ps2, true, 0, {{Pause, 30}}, "FF 5F FF 5F"},
        {"set-1 record 14", ps2, true, 0, {{Set1Code, 14}}, "66"},
        {"a key without a set-2 code is left out",
         ps2,
         true,
         0,
         {{Click, kKeyCtrl}, {Click, kKeyA}},
         "1C F0 1C"},
        {"characters, bytes and device commands are left out",
         ps2,
         true,
         0,
         {{Character, 'a'}, {RawByte, 1}, {DeviceCommand, 0x60}},
         ""},
        {"shift to layer 1, down", ps2, true, 2, {{Click, kKeyA}}, "FF 11"},
        {"shift to layer 1, up", ps2, false, 2, {}, "FF 21"},
        {"lock to layer 2, down", ps2, true, 7, {}, "FF 02"},
        {"lock to layer 2, up", ps2, false, 7, {}, ""},
        {"step up", ps2, true, 9, {}, "FF 30"},
        {"step down", ps2, true, 10, {}, "FF 40"},
        {"free access", ps2, true, 11, {}, ""},
        {"characters, a pause and bytes",
         rs232,
         true,
         0,
         {{Character, 'A'}, {Pause, 2}, {RawByte, 0x0D}},
         "41 FF 52 0D"},
        {"the character 0xFF is left out",
         rs232,
         true,
         0,
         {{Character, 'A'}, {Character, 0xFF}},
         "41"},
        {"keys are left out", rs232, true, 0, {{Click, kKeyA}}, ""},
        {"shift to layer 1 sends a bare byte", rs232, true, 2, {}, "11"},
        {"shift to layer 1, up", rs232, false, 2, {}, "21"},
        {"lock to layer 0", rs232, true, 5, {}, "00"},
        {"step up without prefix", rs232, true, 9, {}, "30"},
        {"step down without prefix", rs232, true, 10, {}, "40"},
        {"free access on RS232", rs232, true, 11, {}, ""},
    };
    // Each row builds a new sequence from its elements. SCOPED_TRACE tags any failure with the
    // row's text.
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.what);
        TKeySequence sequence;
        for (const TKeySeqElement& element : c.elements) {
            sequence.Add(element);
        }
        EXPECT_EQ(c.compiler.CompileSequence(c.isDown, c.keyType, sequence), ParseHexText(c.bytes));
    }
}

// A shift-to-layer-1 key is compiled for two layers. InitLayerCheck runs before each CompileKey,
// and both use the same error manager, which must stay empty.
TEST_F(VantCompilerTest, KeyRecordsOfAShiftKeyOnEachInterface) {
    TContainerAbstractKey key;
    key.KeyType = kKeyTypeShiftLayer0 + 1;
    TErrorManager errors;
    VANT_PS_Compiler().InitLayerCheck(errors, 2);
    // Read with RecordAt's layout, this record has a down length of 2, one further byte, the two
    // down bytes, then an up length of 2 and the up bytes. The RS232 record below has the same
    // layout with one-byte commands and a different second byte.
    EXPECT_EQ(VANT_PS_Compiler().CompileKey(key, 0, "p"), ParseHexText("02 00 FF 11 02 FF 21"));
    VANT_RS232_Compiler().InitLayerCheck(errors, 2);
    EXPECT_EQ(VANT_RS232_Compiler().CompileKey(key, 0, "p"), ParseHexText("01 20 11 01 21"));
    EXPECT_EQ(errors.Count(), 0u);
}

// All key tracks are disabled and no key is set, so every slot's offset points to a single shared
// empty record.
TEST_F(VantCompilerTest, EmptyKeyboardGivesOneSharedEmptyRecordAndThreeTrackRecords) {
    TVANTKBD32ProjectData data;
    for (auto& track : data.MSR()->Tracks) {
        track.Enabled = false;
    }
    TErrorManager errors;
    const Bytes image = CompileVantImage(VANT_PS_Compiler(), data, errors);
    // The header is 4 bytes, followed by 32 key entries of 2 bytes and 3 track entries of 2 bytes,
    // which makes 74 = 0x4A. So every key entry names offset 0x4A, where the 3-byte empty record
    // sits. The track records follow at 0x4D, 0x50 and 0x53, and the image ends at 0x53 + 3 = 86.
    Bytes expected = ParseHexText("00 00 20 40");
    for (int slot = 0; slot < 32; ++slot) {
        expected.insert(expected.end(), {0x4A, 0x00});
    }
    for (const std::uint8_t byte :
         ParseHexText("4D 00 50 00 53 00  00 0F 00 00 0F 00 00 0F 00 00 0F 00")) {
        expected.push_back(byte);
    }
    EXPECT_EQ(image, expected);
    EXPECT_EQ(image.size(), 86u);
}

// The messages of a compile as "<kind letter> <text>", without the layer report.
std::vector<std::string> KeyAndTrackMessages(const TErrorManager& errors) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < errors.Count(); ++i) {
        const TErrorManagerItem& item = errors.GetItem(i);
        // Lines from the layer check, such as "Layer1 is empty", are dropped, so only key and
        // track messages are compared.
        if (!item.Text.starts_with("Layer")) {
            lines.push_back((item.Kind == MessageKind::Error ? "E " : "W ") + item.Text);
        }
    }
    return lines;
}

// Each fixture project must compile byte for byte to its hex fixture. PS/2 must produce no key or
// track message, and RS232 exactly one warning, for a key whose type that interface does not
// support.
TEST_F(VantCompilerTest, FixtureProjectsCompileToTheirHandWrittenImages) {
    TErrorManager ps2Errors;
    EXPECT_EQ(CompileVantImage(VANT_PS_Compiler(), *testing::MakePs2FixtureProject(), ps2Errors),
              ReadHexFixture("vant_ps2_kbd32.hex"));
    EXPECT_EQ(KeyAndTrackMessages(ps2Errors), std::vector<std::string>{});
    TErrorManager rs232Errors;
    EXPECT_EQ(
        CompileVantImage(VANT_RS232_Compiler(), *testing::MakeRs232FixtureProject(), rs232Errors),
        ReadHexFixture("vant_rs232_kbd32.hex"));
    EXPECT_EQ(KeyAndTrackMessages(rs232Errors),
              std::vector<std::string>{"W KEY[0,3].LAYER 0: This key type is not supported by the "
                                       "interface and is left out"});
}

// The record that an image's offset table names for a slot on layer 0.
Bytes RecordAt(const Bytes& image, std::size_t slot, std::size_t slots) {
    // Offset entries are 16-bit little-endian. A record holds its down length, one further byte,
    // the down bytes, an up-length byte and the up bytes. For "03 00 1C F0 1C 00" the down length
    // is 3 and the up length 0, so end = offset + 2 + 3 + 1 + 0 = offset + 6.
    const std::size_t entry = vant::KeyOffsetEntry(0, slot, slots);
    const std::size_t offset = image.at(entry) | (image.at(entry + 1) << 8);
    const std::size_t down = image.at(offset);
    const std::size_t end = offset + 2 + down + 1 + image.at(offset + 2 + down);
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(offset),
                 image.begin() + static_cast<std::ptrdiff_t>(end));
}

// Key 91 of the 105-key matrix is written to slot 104, and slot 91 keeps the empty record, so
// slots follow device positions rather than matrix indices.
TEST_F(VantCompilerTest, QelKeysGoToTheSlotsOfTheirDevicePositions) {
    TVANTKBD105ProjectData data;
    data.KeyMatrix()->GetKey(91)->Layers[0].Down.Add(ElementKind::Click, kKeyA);
    TErrorManager errors;
    const Bytes image = CompileVantImage(VANT_PS_Compiler(), data, errors);
    EXPECT_EQ(RecordAt(image, 104, 105), ParseHexText("03 00 1C F0 1C 00"));
    EXPECT_EQ(RecordAt(image, 91, 105),
              Bytes(vant::kEmptyRecord.begin(), vant::kEmptyRecord.end()));
}

struct MergedCase {
    TKeyShape shape;
    // The slot numbers show that a column step moves 8 slots and a row step moves 1. The slots are
    // therefore laid out column by column, 8 per column.
    std::vector<std::size_t> slots;  // of the key at column 1, row 1 of a 4 x 8 matrix: 9
};

// For each of the eight shapes a fresh 4 x 8 project is compiled. All 32 slots are checked both
// ways: covered slots must hold the click-A record and every other slot must not.
TEST_F(VantCompilerTest, MergedKeysAnswerInEveryCellTheyCoverInAnyDirection) {
    const MergedCase cases[] = {
        {goLeft, {9, 1}},
        {goRight, {9, 17}},
        {goTop, {9, 8}},
        {goBottom, {9, 10}},
        {goTopLeft, {9, 8, 1, 0}},
        {goTopRight, {9, 8, 17, 16}},
        {goBottomLeft, {9, 10, 1, 2}},
        {goBottomRight, {9, 10, 17, 18}},
    };
    const Bytes clickA = ParseHexText("03 00 1C F0 1C 00");
    for (const MergedCase& c : cases) {
        SCOPED_TRACE("shape " + std::to_string(c.shape));
        TVANTKBD32ProjectData data;
        TContainerAbstractKey& key = *data.KeyMatrix()->KeyAt(1, 1);
        key.Shape = c.shape;
        key.Layers[0].Down.Add(ElementKind::Click, kKeyA);
        TErrorManager errors;
        const Bytes image = CompileVantImage(VANT_PS_Compiler(), data, errors);
        for (std::size_t slot = 0; slot < 32; ++slot) {
            const bool covered = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
            EXPECT_EQ(RecordAt(image, slot, 32) == clickA, covered) << "slot " << slot;
        }
    }

    // The merged key is what the user sees in its cells, whatever a covered key still holds.
    TVANTKBD32ProjectData data;
    // KeyAt(1, 0) lies in the cell covered by the goRight key at (0, 0), which is slot 1 * 8 + 0 =
    // 8. There the merged key's click A must win over the B that the covered key still holds.
    data.KeyMatrix()->KeyAt(0, 0)->Shape = goRight;
    data.KeyMatrix()->KeyAt(0, 0)->Layers[0].Down.Add(ElementKind::Click, kKeyA);
    data.KeyMatrix()->KeyAt(1, 0)->Layers[0].Down.Add(ElementKind::Click, kKeyB);
    TErrorManager errors;
    const Bytes image = CompileVantImage(VANT_PS_Compiler(), data, errors);
    EXPECT_EQ(RecordAt(image, 8, 32), clickA);
}

// Each click of A takes 3 bytes and each pause 2, so 86 clicks make 258 and 128 pauses make 256.
// Both exceed the 255 that a one-byte length can hold. Only messages of kind Error are collected,
// each paired with the DataId it names.
TEST_F(VantCompilerTest, TooLongPartsAreReportedWithTheItemTheyConcern) {
    TVANTKBD32ProjectData data;
    data.PS2()->LayerCount = 2;
    TContainerAbstractKey& longKey = *data.KeyMatrix()->KeyAt(0, 0);
    for (int i = 0; i < 86; ++i) {  // 258 bytes
        longKey.Layers[0].Down.Add(ElementKind::Click, kKeyA);
    }
    TMSRData& reader = *data.MSR();
    for (int i = 0; i < 128; ++i) {  // 256 bytes
        reader.Tracks[0].Header.Add(ElementKind::Pause, 1);
    }

    TErrorManager errors;
    const Bytes image = CompileVantImage(VANT_PS_Compiler(), data, errors);
    const std::vector<std::pair<std::string, DataId>> expected = {
        {"KEY[0,0].LAYER 0: KeyDown sequence is too long!", longKey.Id()},
        {"Track  1:HEADER sequence is too long!", reader.Id()},
    };
    std::vector<std::pair<std::string, DataId>> found;
    for (std::size_t i = 0; i < errors.Count(); ++i) {
        if (errors.GetItem(i).Kind == MessageKind::Error) {
            found.emplace_back(errors.GetItem(i).Text, errors.GetItem(i).Data);
        }
    }
    EXPECT_EQ(found, expected);

    // The too-long key keeps its record with the low byte of its length; the too-long track
    // gets the empty record and stays marked enabled.
    EXPECT_EQ(RecordAt(image, 0, 32).at(0), 258 & 0xFF);
    // With 2 layers and 32 slots, TrackOffsetEntry gives the entry of track 1. Its first three
    // bytes must be the empty record.
    const std::size_t entry = vant::TrackOffsetEntry(1, 2, 32);
    const std::size_t track1 = image.at(entry) | (image.at(entry + 1) << 8);
    EXPECT_EQ(Bytes(image.begin() + static_cast<std::ptrdiff_t>(track1),
                    image.begin() + static_cast<std::ptrdiff_t>(track1 + 3)),
              Bytes(vant::kEmptyRecord.begin(), vant::kEmptyRecord.end()));
    // Bit 0 of the flags byte stays set although the track's content was replaced.
    EXPECT_EQ(image[vant::kFlagsOffset] & 0x01, 0x01);
}

// Here the whole message list, layer lines included, is compared in order. First comes the
// character warning for key [0,1], then the shift to layer 3 on key [0,0] while only 2 layers
// exist, then the layer report, and last the Ctrl in track 2's header.
TEST_F(VantCompilerTest, KeysAndTracksAreCheckedForWhatTheEncodingLeavesOut) {
    TVANTKBD32ProjectData data;
    data.PS2()->LayerCount = 2;
    data.KeyMatrix()->KeyAt(0, 0)->KeyType = kKeyTypeShiftLayer0 + 3;
    data.KeyMatrix()->KeyAt(0, 1)->Layers[0].Down.Add(ElementKind::Character, 'x');
    data.MSR()->Tracks[1].Header.Add(ElementKind::Click, kKeyCtrl);
    TErrorManager errors;
    CompileVantImage(VANT_PS_Compiler(), data, errors);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < errors.Count(); ++i) {
        texts.push_back(errors.GetItem(i).Text);
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "KEY[0,1].LAYER 0: Characters are not sent over this interface and are left out",
                  "KEY[0,0].LAYER 0: Refering to not existing layer",
                  "Layer1 is empty",
                  "Track 2: Key presses and releases without a code on this interface are sent "
                  "as the code 00, which types nothing(Ctrl)",
              }));
}

// memorySize is signed so that -1 can stand for a device that reported no size.
struct FitCase {
    std::size_t imageSize;
    std::int64_t memorySize;
    bool fits;
};

// 463 fits in 496 but 464 does not: 463 plus the check byte ends at 464 = 496 - 32, so the top 32
// bytes are kept free. 0 fails in 31 and fits in 33. A large memory does not save 65535, because
// the length must fit the descriptor's 16 bits.
TEST(VantImageTest, AnImageFitsOnlyBelowTheDescriptorArea) {
    const FitCase cases[] = {
        {86, 496, true},
        {463, 496, true},   // with its check byte it ends right below the descriptor
        {464, 496, false},  // its check byte would land on the descriptor
        {495, 496, false},  // smaller than the memory, yet over the descriptor
        {100, -1, false},   // the device reported no memory size
        {0, 31, false},     // no room for a descriptor at all
        {0, 33, true},
        {65534, 1 << 20, true},
        {65535, 1 << 20, false},  // the descriptor holds the stored length in 16 bits
    };
    // Both functions run on every row. CheckVantImageFit must return kOk exactly where
    // VantImageFits is true, and kImageTooLarge otherwise.
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.imageSize) + " in " + std::to_string(c.memorySize));
        EXPECT_EQ(vant::VantImageFits(c.imageSize, c.memorySize), c.fits);
        EXPECT_EQ(vant::CheckVantImageFit(c.imageSize, c.memorySize),
                  c.fits ? rc::kOk : rc::kImageTooLarge);
    }
}

}  // namespace
}  // namespace zt
