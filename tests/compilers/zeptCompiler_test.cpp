/*
 * Checks what the PS/2, USB and RS-232 ZEPT compilers write for keys, key-matrix layers, card
 * readers, fingerprint readers and touch readers, and how whole images are assembled from them.
 * The fixture resets all three compilers before each test, points their layer checks at one shared
 * error manager and sizes a 4 x 8 matrix, so every test reads its reported messages from errors.
 * The free helpers read a compiled block back: a little-endian 16-bit count, that many 16-bit
 * offsets, and records of the form two zero bytes, a length, the bytes and a closing zero. Key
 * records are checked through AppendedRecord, which also proves that the compiler only appends.
 */
#include "compilers/zeptCompiler.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "compilers/imageLimits.h"
#include "compilers/zeptImageAssembly.h"
#include "compilers/zeptImageReader.h"
#include "model/ContentManagement.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataTouch.h"
#include "model/keyshapes.h"
#include "model/projectDataSets.h"
#include "model/zeptProjectData.h"
#include "sequenceHelpers.h"

namespace zt {
namespace {

using namespace zt::testing;

// Each test gets fresh compilers and an empty error manager; SetUp registers shared strings and
// compiler texts before anything compiles, since the tests compare message texts.
class ZeptCompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSharedStrings();
        RegisterCompilerTexts();
        // All three compilers report into the same errors, so a test that compiles with ps2 and
        // then usb sees the messages of both.
        for (TZEPT_Abstract_Compiler* compiler :
             std::vector<TZEPT_Abstract_Compiler*>{&ps2, &usb, &rs232}) {
            compiler->Reset();
            compiler->InitLayerCheck(errors, 2);
        }
        // 32 keys; the merged-key and slot-count tests rely on this size.
        matrix.SetSize(4, 8);
    }

    // Texts of all messages in report order, so a test can compare the whole list in one
    // expectation.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < errors.Count(); ++i) {
            texts.push_back(errors.GetItem(i).Text);
        }
        return texts;
    }

    TErrorManager errors;
    TZEPT_PS2_Compiler ps2;
    TZEPT_USB_Compiler usb;
    TZEPT_RS232_Compiler rs232;
    TKeyMatrixData matrix{&ZEPTKeysContentManager()};
};

// The slot offsets of a layer block.
std::vector<std::uint16_t> Slots(const TBytes& block) {
    // The count is the first two bytes, low byte first, and offset i sits at bytes 2 + 2i and 3 +
    // 2i; at() throws std::out_of_range on a short block, which fails the test instead of reading
    // past the end.
    std::vector<std::uint16_t> slots;
    const std::size_t count = block.at(0) | (block.at(1) << 8);
    for (std::size_t i = 0; i < count; ++i) {
        slots.push_back(
            static_cast<std::uint16_t>(block.at(2 + 2 * i) | (block.at(3 + 2 * i) << 8)));
    }
    return slots;
}

// One table entry without reading the count; index is zero-based, so entry 0 sits at bytes 2 and
// 3.
std::uint16_t Entry(const TBytes& block, std::size_t index) {
    return static_cast<std::uint16_t>(block.at(2 + 2 * index) | (block.at(3 + 2 * index) << 8));
}

// The record form of tables: 00 00, length, bytes, 00.
TBytes RecordAt(const TBytes& block, std::size_t offset) {
    // Byte offset + 2 is the length, so a record takes 4 + length bytes: length 3 at offset 198
    // spans bytes 198 to 204.
    const std::size_t length = block.at(offset + 2);
    return TBytes(block.begin() + static_cast<std::ptrdiff_t>(offset),
                  block.begin() + static_cast<std::ptrdiff_t>(offset + 4 + length));
}

// A key record as the compiler appends it after what a block already holds, which it leaves
// as it was.
TBytes AppendedRecord(TZEPT_Abstract_Compiler& compiler, const TContainerAbstractKey& key,
                      std::uint8_t cellNumber, int layer) {
    // A sentinel byte ahead of the record: if the compiler rewrote or cleared the block, block[0]
    // would differ and the expectation fails.
    constexpr std::uint8_t kBefore = 0xA5;
    TBytes block{kBefore};
    compiler.AppendKeyRecord(block, key, cellNumber, layer);
    EXPECT_EQ(block.at(0), kBefore);
    // Drops the sentinel so the result starts at the record's first byte.
    return TBytes(block.begin() + 1, block.end());
}

// The record reads flags, cell number, a down length of 6 with six bytes, then an up length of 2
// with two bytes; the caps command must come first in the down part.
TEST_F(ZeptCompilerTest, AShiftKeyWithCapsOnLeadsItsDownPartWithTheCapsCommand) {
    TContainerAbstractKey& key = *matrix.GetKey(0);
    key.KeyType = kKeyTypeShiftLayer0 + 2;
    key.Layers[0].CapsAction = LockAction::ForceOn;
    key.Layers[0].NumAction = LockAction::ForceOn;
    EXPECT_EQ(Hex(AppendedRecord(ps2, key, 0, 0)), "00 00 06 FF 63 FF 61 FF 22 02 FF 2A");
}

TEST_F(ZeptCompilerTest, KeyFlagsStayInTheirBits) {
    TContainerAbstractKey& key = *matrix.GetKey(0);
    key.Layers[0].AutoRepeat = true;
    // Click and access level are given large values; byte 0 must still be exactly 0x0F and byte 1
    // still the cell number 3, so neither value may leak out of the flags byte.
    key.Layers[0].Click = static_cast<KeyClick>(7);
    key.Layers[0].AccessLevel = 5;
    EXPECT_EQ(AppendedRecord(ps2, key, 3, 0).at(0), 0x0F);
    EXPECT_EQ(AppendedRecord(ps2, key, 3, 0).at(1), 3);
}

TEST_F(ZeptCompilerTest, APartTooLongForItsLengthByteIsReportedAndLeftEmpty) {
    TContainerAbstractKey& key = *matrix.GetKey(9);
    // Each click takes three bytes: 86 × 3 = 258 passes the 255 a length byte holds, while 85 × 3
    // = 255 is the largest that fits.
    Fill(key.Layers[1].Down, ElementList(86, Click(kKeyA)));  // 258 bytes
    Fill(key.Layers[1].Up, ElementList(85, Click(kKeyA)));    // 255 bytes: fits
    // Key 9 is column 1, row 1 of the 4 x 8 matrix, which the message names KEY[1,1]; layer 1
    // gives LAYER 1.
    const TBytes record = AppendedRecord(ps2, key, 0, 1);
    // Flags, cell number, a zero down length with no bytes, then the up length 255 and its 255
    // bytes: 3 + 1 + 255.
    EXPECT_EQ(record.size(), 3u + 1u + 255u);
    EXPECT_EQ(record.at(2), 0);
    EXPECT_EQ(record.at(3), 255);
    ASSERT_EQ(errors.ErrorCount(), 1);
    EXPECT_EQ(errors.GetItem(0).Text, "KEY[1,1].LAYER 1: KeyDown sequence is too long!");
    EXPECT_EQ(errors.GetItem(0).Data, key.Id());
}

// One direction of a merged key: anchor is the key that holds the shape and content, and slots
// lists the covered slots in rising order, so its last value fixes the expected slot count.
struct MergedKeyCase {
    const char* name;
    std::size_t anchor;
    std::uint8_t shape;
    std::vector<std::size_t> slots;  // every slot that leads to the key's record
};

TEST_F(ZeptCompilerTest, AMergedKeyLeadsEveryCellItCoversInAnyDirection) {
    // A 4 x 8 matrix: the key of column c and row r is slot 8c + r.
    const std::vector<MergedKeyCase> cases = {
        {"right", 0, goRight, {0, 8}},
        {"left", 8, goLeft, {0, 8}},
        {"below", 0, goBottom, {0, 1}},
        {"above", 1, goTop, {0, 1}},
        {"below right", 0, goBottomRight, {0, 1, 8, 9}},
        {"above left", 9, goTopLeft, {0, 1, 8, 9}},
        {"above right", 1, goTopRight, {0, 1, 8, 9}},
        {"below left", 8, goBottomLeft, {0, 1, 8, 9}},
    };
    for (const MergedKeyCase& c : cases) {
        // Clearing the keys and resetting ps2 keeps each case's cell numbering and slots
        // independent of the case before.
        matrix.ClearKeys();
        ps2.Reset();
        TContainerAbstractKey& key = *matrix.GetKey(c.anchor);
        key.Shape = c.shape;
        Fill(key.Layers[0].Down, {Click(kKeyA)});
        const TBytes block = ps2.CompileKeyMatrixLayer(matrix, 0);
        const std::vector<std::uint16_t> slots = Slots(block);
        // Slots after the last covered one hold no content, so the count stops at the highest
        // covered slot + 1: 9 for the left and right cases, 2 for above and below, 10 for the
        // diagonals.
        ASSERT_EQ(slots.size(), c.slots.back() + 1) << c.name;
        // The anchor's record offset; every covered slot must carry this same offset and every
        // other slot 0.
        const std::uint16_t record = slots[c.anchor];
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            const bool covered = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
            EXPECT_EQ(slots[slot], covered ? record : 0) << c.name << " slot " << slot;
        }
        // The byte after the flags is the cell number; the only merged key of the layer gets
        // number 1.
        EXPECT_EQ(block.at(record + 1), 1) << c.name << ": cell number";
    }
}

TEST_F(ZeptCompilerTest, TheSlotCountReachesTheLastKeyWithContent) {
    // An empty matrix gives an empty block, not a block with a zero count.
    EXPECT_TRUE(ps2.CompileKeyMatrixLayer(matrix, 0).empty());
    // Content on key 31 alone still yields 32 slots, since slots run from key 0 to the last key
    // with content.
    Fill(matrix.GetKey(31)->Layers[0].Down, {Click(kKeyA)});
    EXPECT_EQ(Slots(ps2.CompileKeyMatrixLayer(matrix, 0)).size(), 32u);
    // A layer where only the autorepeat is set holds nothing.
    matrix.GetKey(31)->Layers[1].AutoRepeat = true;
    EXPECT_TRUE(ps2.CompileKeyMatrixLayer(matrix, 1).empty());
    // Keys of other types are compiled on every layer.
    matrix.GetKey(2)->KeyType = kKeyTypeStepUp;
    // Layer 1 now ends at key 2, giving 3 slots, while key 31 adds none.
    EXPECT_EQ(Slots(ps2.CompileKeyMatrixLayer(matrix, 1)).size(), 3u);
}

TEST_F(ZeptCompilerTest, CellNumbersStopAt255AndFurtherMergedKeysAreSingleKeys) {
    TKeyMatrixData wide(&ZEPTKeysContentManager());
    // 512 keys; each even index reaches down onto the next one, making 256 merged keys of two
    // cells each.
    wide.SetSize(64, 8);
    for (std::size_t index = 0; index < wide.KeyCount(); index += 2) {
        wide.GetKey(index)->Shape = goBottom;
        Fill(wide.GetKey(index)->Layers[0].Down, {Click(kKeyA)});
    }
    const TBytes block = ps2.CompileKeyMatrixLayer(wide, 0);
    const std::vector<std::uint16_t> slots = Slots(block);
    // Index 508 is merged key 508 / 2 + 1 = 255, the last that gets a number.
    EXPECT_EQ(block.at(slots[508] + 1), 255);  // the 255th merged key
    // Key 510 keeps cell number 0 and is compiled as a single key, so slot 511 does not point at
    // its record.
    EXPECT_EQ(block.at(slots[510] + 1), 0);    // the 256th
    EXPECT_EQ(slots[511], 0);
    // The count of numbered merged keys stops at 255 rather than reaching 256.
    EXPECT_EQ(ps2.MultiCellCount, 255);
    // One warning, whose Data is the first key that got no number; 510 is the only such key here.
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.GetItem(0).Kind, MessageKind::Warning);
    EXPECT_EQ(errors.GetItem(0).Data, wide.GetKey(510)->Id());
}

TEST_F(ZeptCompilerTest, AVant2ReaderBlockHoldsTheTracksThatAreSent) {
    TMSRData plain(&ZEPTKeysContentManager());
    EXPECT_TRUE(ps2.CompileVant2MSR(plain).empty()) << "nothing to send";
    Fill(plain.Tracks[2].Terminator, {Click(kKeyA)});
    EXPECT_EQ(Hex(ps2.CompileVant2MSR(plain)), "03 00 00 00 00 00 08 00 00 00 00 03 1C F0 1C");
    // Tracks[2] is the third track; disabling it leaves nothing to send although its terminator
    // still holds content.
    plain.Tracks[2].Enabled = false;
    EXPECT_TRUE(ps2.CompileVant2MSR(plain).empty()) << "a disabled track";
    // The fourth record of a plain reader is never compiled.
    Fill(plain.Tracks[3].Header, {Click(kKeyA)});
    EXPECT_TRUE(ps2.CompileVant2MSR(plain).empty());
}

TEST_F(ZeptCompilerTest, ATrackTooLongIsReportedAndLeftOut) {
    TAdvancedMSRData reader(&ZEPTKeysContentManager());
    // 258 bytes, too long for the header of the first track.
    Fill(reader.Tracks[0].Header, ElementList(86, Click(kKeyA)));
    Fill(reader.Tracks[1].Header, {Click(kKeyB)});
    // The too-long header is left out, while the second track's one-click header still goes into
    // the block.
    const TBytes block = ps2.CompileVant2MSR(reader);
    EXPECT_EQ(Hex(block), "04 00 00 00 0A 00 00 00 00 00 00 00 03 32 F0 32 00");
    // Messages number tracks from 1: Tracks[0] is named "Track  1".
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Track  1:HEADER sequence is too long!"}));
    // A track message names the whole reader through its Id.
    EXPECT_EQ(errors.GetItem(0).Data, reader.Id());
}

TEST_F(ZeptCompilerTest, TheZeptReaderTableSendsCardCharactersAsThisInterfaceDoes) {
    TMSRData reader(&ZEPTKeysContentManager());
    Fill(reader.Tracks[1].Terminator, ElementList(86, Click(kKeyA)));
    const TBytes block = ps2.CompileZeptMSR(reader);
    // 154 bytes is the table alone: the count's two bytes plus 76 entries of two bytes each.
    ASSERT_GE(block.size(), 154u);
    EXPECT_EQ(block.at(0), 76);
    EXPECT_EQ(Entry(block, 0), 154) << "the records follow the 76 entries";
    // "A" becomes the key of "a": a click without Shift; "!" is Shift and the key of "1".
    EXPECT_EQ(Hex(RecordAt(block, Entry(block, 'A' - 0x20))), "00 00 03 1C F0 1C 00");
    EXPECT_EQ(Hex(RecordAt(block, Entry(block, '!' - 0x20))), "00 00 06 12 16 F0 16 F0 12 00");
    // Entries 64 to 71 stay zero: those characters get no record.
    for (std::size_t entry = 64; entry < 72; ++entry) {
        EXPECT_EQ(Entry(block, entry), 0) << "entry " << entry;
    }
    // Entries past the character range hold two-byte records of their own.
    EXPECT_EQ(Hex(RecordAt(block, Entry(block, 72))), "00 00 02 FF A4 00");
    EXPECT_EQ(Hex(RecordAt(block, Entry(block, 75))), "00 00 02 FF 9C 00");
    // Only the second track's 258-byte terminator is reported, as only ps2 has compiled so far.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Track  2:TERMINATOR sequence is too long!"}));

    // The same reader through usb gives a two-byte record for 'A'.
    const TBytes usbBlock = usb.CompileZeptMSR(reader);
    EXPECT_EQ(Hex(RecordAt(usbBlock, Entry(usbBlock, 'A' - 0x20))), "00 00 02 FB 04 00");
    // A serial line carries the letters in lower case too.
    const TBytes serialBlock = rs232.CompileZeptMSR(reader);
    // On the serial line each character is one byte: 'A' goes out as 0x61 and '!' as 0x21.
    EXPECT_EQ(Hex(RecordAt(serialBlock, Entry(serialBlock, 'A' - 0x20))), "00 00 01 61 00");
    EXPECT_EQ(Hex(RecordAt(serialBlock, Entry(serialBlock, '!' - 0x20))), "00 00 01 21 00");

    // With every track disabled the whole table is dropped instead of being sent with empty
    // records.
    for (TMSR_TrackData& track : reader.Tracks) {
        track.Enabled = false;
    }
    EXPECT_TRUE(ps2.CompileZeptMSR(reader).empty()) << "a reader that sends nothing";
}

TEST_F(ZeptCompilerTest, AVant2FingerprintBlockHoldsThePasswordsInSecureModeOnly) {
    TKYNData kyn(&ZEPTKeysContentManager());
    TKYNUser& user = kyn.Users.AddNew();
    user.UserName = "Ivan";
    Fill(user.Password, {Click(kKeyA)});
    EXPECT_TRUE(ps2.CompileKYNUsers(kyn).empty()) << "transparent mode";
    kyn.Mode = TKYNData::kModeSecure;
    // Secure mode yields a block holding the one user with a one-click password.
    EXPECT_EQ(Hex(ps2.CompileKYNUsers(kyn)), "02 00 06 00 0A 00 00 00 00 00 00 00 03 1C F0 1C 00");

    // 258 bytes overflow the password's length: the password bytes leave the block and an error
    // names the user.
    Fill(user.Password, ElementList(86, Click(kKeyA)));
    EXPECT_EQ(Hex(ps2.CompileKYNUsers(kyn)), "02 00 06 00 0A 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "KYN fingerprint reader: User's(Ivan) password's lenght exceed max value"}));

    // Without users, an empty record for the unrecognised user leaves nothing to send.
    kyn.Users.Clear();
    // The macro for unrecognised users gets the same length check and is named --DEFAULT-- in the
    // message.
    Fill(kyn.UnrecognisedUserMacro, ElementList(86, Click(kKeyA)));
    EXPECT_TRUE(ps2.CompileKYNUsers(kyn).empty());
    // This is the second message: errors is never cleared between compiles, so the first user's
    // error stays at index 0.
    EXPECT_EQ(errors.GetItem(1).Text,
              "KYN fingerprint reader: User's(--DEFAULT--) password's lenght exceed max value");
}

TEST_F(ZeptCompilerTest, TheZeptFingerprintTableHolds97UsersAndTheUnrecognisedUser) {
    TKYNData kyn(&ZEPTKeysContentManager());
    kyn.Mode = TKYNData::kModeSecure;
    Fill(kyn.UnrecognisedUserMacro, {Click(kKeyB)});
    // 98 users, one more than the table keeps.
    for (int i = 0; i < 98; ++i) {
        Fill(kyn.Users.AddNew().Password, {Click(kKeyA)});
    }
    const TBytes block = ps2.CompileZeptKYNUsers(kyn);
    // The count is 98: 97 users and the unrecognised user.
    EXPECT_EQ(block.at(0), 98);
    // The table ends at 2 + 98 × 2 = 198, and entry 97, the unrecognised user's, points there.
    EXPECT_EQ(Entry(block, 97), 198) << "the unrecognised user's record comes first";
    // A one-click record is 7 bytes: two zeros, length 3, three bytes and a closing zero.
    EXPECT_EQ(Hex(RecordAt(block, 198)), "00 00 03 32 F0 32 00");
    // User records follow it: user 0 at 205 and user i at 205 + 7i, so user 96 at 877.
    EXPECT_EQ(Entry(block, 0), 198 + 7);
    EXPECT_EQ(Entry(block, 96), 198 + 7 + 96 * 7);
    // 198 + 7 + 679 = 884 bytes in all.
    EXPECT_EQ(block.size(), 198u + 7u + 97u * 7u) << "the 98th user is left out";
}

TEST_F(ZeptCompilerTest, ATouchUserRecordTooLongIsReportedAndLeftOut) {
    TTouchData touch(&ZEPTKeysContentManager());
    touch.Mode = TTouchData::kModeSecure;
    TTouchUser& first = touch.Users.AddNew();
    // A 250-character name makes this user's record too long, so the user is left out.
    first.UserName = std::string(250, 'x');
    Fill(first.Password, {Click(kKeyA)});
    TTouchUser& second = touch.Users.AddNew();
    second.UserName = "B";
    second.AccessLevel = 1;
    // Only the second user, with name "B" and access level 1, remains in the block.
    EXPECT_EQ(Hex(ps2.CompileTouchUsers(touch)), "03 00 00 00 00 00 08 00 00 00 00 01 42 00 01 01");
    ASSERT_EQ(errors.ErrorCount(), 1);
    // rfind at position 0 checks that the text starts with this prefix; the rest of the long name
    // is not compared.
    EXPECT_EQ(errors.GetItem(0).Text.rfind("Touch reader: User's(xxx", 0), 0u);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

using namespace zt::testing;

TEST(ZeptImageAssemblyTest, UsersPastTheTableAreAnErrorOfTheRunAndLeftOut) {
    RegisterCompilerTexts();
    TVANT2_PS2_KYNKBD32ProjectData data;
    data.KYN()->Mode = TKYNData::kModeSecure;
    // 255 users, more than the fingerprint table keeps.
    for (int i = 0; i < 255; ++i) {
        Fill(data.KYN()->Users.AddNew().Password, {Click(kKeyA)});
    }
    TZEPT_PS2_Compiler compiler;
    TErrorManager errors;
    const TBytes image = CompileVant2Image(compiler, data, errors);
    // The user past the table gives exactly one error.
    EXPECT_EQ(errors.ErrorCount(), 1);
    std::vector<TImageModule> modules;
    // The image is read back into its modules to see what went in.
    ASSERT_EQ(ReadLinkedImage(image, modules), TImageResult::Decompiled);
    // Modules 6/2 (the reader) and 6/3 (the fingerprint block, 254 users + the unrecognised).
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[1].Number, 3);
    // The block is still written with 255 entries; only the users past the table are missing.
    EXPECT_EQ(modules[1].Blocks.at(0).Data[0], 255);
}

TEST(ZeptImageAssemblyTest, AZeptFingerprintBlockGoesUnderTheInterfaceModuleWithNumberZero) {
    RegisterCompilerTexts();
    TZEPT_PS2KYN_ProjectData data;
    data.KYN()->Mode = TKYNData::kModeSecure;
    Fill(data.KYN()->Users.AddNew().Password, {Click(kKeyA)});
    TZEPT_PS2_Compiler compiler;
    TErrorManager errors;
    std::vector<TImageModule> modules;
    // The 4 becomes the module type of the fingerprint block.
    ASSERT_EQ(ReadLinkedImage(CompileZeptImage(compiler, data, errors, 4), modules),
              TImageResult::Decompiled);
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules[0].Type, 4);
    EXPECT_EQ(modules[0].Number, 0);
    // A 198-byte table, the unrecognised user's empty 4-byte record, then the user's 7-byte
    // record; the table keeps all 98 entries even with one user.
    EXPECT_EQ(modules[0].Blocks.at(0).Data.size(), 198u + 4u + 7u);
}

TEST(ZeptImageAssemblyTest, OnlyKeyboardsWithALayerCountHearOfLayersPastIt) {
    RegisterCompilerTexts();
    // Content on layer 0 and layer 3 of key 0.
    const auto contentOnLayer3 = [](TKeyMatrixData& matrix) {
        Fill(matrix.GetKey(0)->Layers[0].Down, {Click(kKeyA)});
        Fill(matrix.GetKey(0)->Layers[3].Down, {Click(kKeyB)});
    };
    TVANT2_PS2_KBD32ProjectData vant2;
    contentOnLayer3(*vant2.KeyMatrix());
    TZEPT_PS2_Compiler compiler;
    TErrorManager vant2Errors;
    // Layer 3 lies past this VANT2 keyboard's layer count, which gives a hint rather than an error
    // or warning.
    CompileVant2Image(compiler, vant2, vant2Errors);
    ASSERT_EQ(vant2Errors.Count(), 1u);
    EXPECT_EQ(vant2Errors.GetItem(0).Kind, MessageKind::Hint);

    // A modular keyboard gets no layer messages at all.
    TZEPT_PS2_ProjectData zept;
    auto matrix = std::make_unique<TKeyMatrixData>(&zept.ContentManager());
    matrix->SetSize(4, 8);
    matrix->ModuleType = 16;
    contentOnLayer3(*matrix);
    // AddModule must accept the matrix for the rest of the test to mean anything.
    ASSERT_NE(zept.AddModule(std::move(matrix)), nullptr);
    TErrorManager zeptErrors;
    CompileZeptImage(compiler, zept, zeptErrors, 4);
    // No message at all, although layer 3 holds content.
    EXPECT_EQ(zeptErrors.Count(), 0u);
}

TEST(ZeptImageAssemblyTest, AnImageLongerThanTheDeviceMemoryIsRefused) {
    // An image of exactly the memory size fits; one byte more is refused.
    EXPECT_EQ(CheckImageFitsMemory(4096, 4096), rc::kOk);
    EXPECT_EQ(CheckImageFitsMemory(4097, 4096), rc::kImageTooLarge);
}

}  // namespace
}  // namespace zt
