#include "compilers/vantDeCompiler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "compilers/sequenceHelpers.h"
#include "compilers/vant_test_projects.h"
#include "model/KeyConsts.h"
#include "model/projectDataSets.h"
#include "support/hex_fixture.h"

namespace zt {
namespace {

using testing::Bytes;
using testing::ElementsOf;
using testing::kKeyA;
using testing::kKeyB;
using testing::ParseHexText;
using testing::ReadHexFixture;
using Elements = testing::ElementList;

// bytes is hex text. keyType is what DecodeSequence must return, and elements is what the sequence
// must hold afterwards.
struct SequenceCase {
    const char* what;
    const TAbstractVantDeCompiler& decompiler;
    const char* bytes;
    std::int32_t keyType;
    Elements elements;
};

TEST(VantDeCompilerTest, DecodesSequencesIntoElementsAndKeyTypes) {
    const auto& ps2 = VANT_PS_DeCompiler();
    const auto& rs232 = VANT_RS232_DeCompiler();
    using enum ElementKind;
    // A pause between make and break stops them merging into a click. A key-type command ends the
    // decoding: the 32 after FF 12 is never read, and the earlier make of A stays a lone KeyDown.
    // On RS232, bytes in the upper half decode as characters, except 0x98, which decodes as raw.
    const SequenceCase cases[] = {
        {"make and break of one key are a click", ps2, "1C F0 1C", 0, {{Click, kKeyA}}},
        {"a click inside a held key",
         ps2,
         "1C 32 F0 32 F0 1C",
         0,
         {{KeyDown, kKeyA}, {Click, kKeyB}, {KeyUp, kKeyA}}},
        {"a pause between make and break keeps them apart",
         ps2,
         "1C FF 53 F0 1C",
         0,
         {{KeyDown, kKeyA}, {Pause, 3}, {KeyUp, kKeyA}}},
        {"a set-2 string of no key is a set-1 code", ps2, "56", 0, {{Set1Code, 98}}},
        {"bytes of no code and unknown commands are skipped", ps2, "FF 77 E0 FF", 0, {}},
        {"shift to layer 1", ps2, "FF 11", 2, {}},
        {"lock to layer 3", ps2, "FF 03", 8, {}},
        {"step up", ps2, "FF 30", 9, {}},
        {"step down", ps2, "FF 40", 10, {}},
        {"a key-type command ends the decoding", ps2, "1C FF 12 32", 3, {{KeyDown, kKeyA}}},
        {"printable bytes are characters, control bytes raw",
         rs232,
         "41 7A 7E 0D 7F",
         0,
         {{Character, 'A'}, {Character, 'z'}, {Character, '~'}, {RawByte, 0x0D}, {RawByte, 0x7F}}},
        {"the upper half is printable but for 0x98",
         rs232,
         "C0 FF 55 98 A0",
         0,
         {{Character, 0xC0}, {Pause, 5}, {RawByte, 0x98}, {Character, 0xA0}}},
        {"the RS232 encoding has the same commands", rs232, "41 FF 02", 7, {{Character, 'A'}}},
    };
    // Each row starts from a sequence that already holds a pause, and that pause must not survive
    // the decoding.
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        TKeySequence sequence;
        sequence.Add(ElementKind::Pause, 9);  // replaced, not appended to
        const Bytes bytes = ParseHexText(c.bytes);
        EXPECT_EQ(c.decompiler.DecodeSequence(sequence, bytes), c.keyType);
        EXPECT_EQ(ElementsOf(sequence), c.elements);
    }
}

TEST(VantDeCompilerTest, KeyRecordsGiveClickAutoRepeatTypeAndCaption) {
    TContainerAbstractKey key;
    const Bytes shift = ParseHexText("FF 11");
    const Bytes up = ParseHexText("FF 21");
    // The record is flags 0x00 with a shift command as the down part. The key becomes a shift to
    // layer 1 with both sequences empty.
    VANT_PS_DeCompiler().DecodeKey(key, 0, {0x00, shift, up});
    EXPECT_EQ(key.KeyType, kKeyTypeShiftLayer0 + 1);
    EXPECT_TRUE(key.Layers[0].Down.IsEmpty());
    EXPECT_TRUE(key.Layers[0].Up.IsEmpty());
    EXPECT_EQ(key.Caption, "") << "on PS/2 only macros are given a caption";

    // Click codes 1..6 pair up into short, middle and long; bit 0 is autorepeat.
    const Bytes clickA = ParseHexText("1C F0 1C");
    // Flags are listed with bit 0 clear and the loop ORs in 0x01. For example, 0x07 must give
    // Middle with autorepeat on. The key is decoded into layer 1, so no caption is set.
    const std::pair<std::uint8_t, KeyClick> clicks[] = {
        {0x00, KeyClick::Disabled}, {0x02, KeyClick::Short},  {0x04, KeyClick::Short},
        {0x06, KeyClick::Middle},   {0x08, KeyClick::Middle}, {0x0A, KeyClick::Long},
        {0x0C, KeyClick::Long}};
    for (const auto& [flags, click] : clicks) {
        TContainerAbstractKey macro;
        VANT_PS_DeCompiler().DecodeKey(macro, 1,
                                       {static_cast<std::uint8_t>(flags | 0x01), clickA, {}});
        EXPECT_EQ(macro.Layers[1].Click, click) << int{flags};
        EXPECT_TRUE(macro.Layers[1].AutoRepeat);
        EXPECT_EQ(macro.Caption, "") << "only layer 0 names the key";
    }

    // The empty record leaves the layer as it was.
    TContainerAbstractKey kept;
    kept.Layers[0].AutoRepeat = true;
    kept.Layers[0].Down.Add(ElementKind::Click, kKeyA);
    // Flags 0x0F with two empty parts is the record that images store as 00 0F 00.
    VANT_PS_DeCompiler().DecodeKey(kept, 0, {0x0F, {}, {}});
    EXPECT_TRUE(kept.Layers[0].AutoRepeat);
    EXPECT_EQ(kept.Layers[0].Down.Count(), 1u);
}

TEST(VantDeCompilerTest, Rs232KeysOfOtherTypesCarryOneBareCommandByte) {
    const auto& rs232 = VANT_RS232_DeCompiler();
    const Bytes shift = ParseHexText("11");
    const Bytes shiftUp = ParseHexText("21");
    TContainerAbstractKey key;
    // Flags 0x21 with the bare byte 11 gives a shift to layer 1. Only macros read bit 0, so
    // autorepeat stays off.
    rs232.DecodeKey(key, 0, {0x21, shift, shiftUp});
    EXPECT_EQ(key.KeyType, kKeyTypeShiftLayer0 + 1);
    EXPECT_FALSE(key.Layers[0].AutoRepeat) << "only macros read the autorepeat bit";
    EXPECT_EQ(key.Caption, "Sh. Lv 1");

    // Free access sends nothing at all; its record must not be read as lock to layer 0.
    TContainerAbstractKey freeAccess;
    rs232.DecodeKey(freeAccess, 0, {0x22, {}, {}});
    EXPECT_EQ(freeAccess.KeyType, kKeyTypeFreeAccess);
    EXPECT_EQ(freeAccess.Layers[0].Click, KeyClick::Short);
    EXPECT_EQ(freeAccess.Caption, "FREE ACCESS Mode");

    // Flags 0x20 with the byte 00 gives a lock to layer 0. It differs from the free-access record
    // only in flags 0x22 and an empty down part.
    const Bytes lock = ParseHexText("00");
    TContainerAbstractKey lockKey;
    rs232.DecodeKey(lockKey, 0, {0x20, lock, {}});
    EXPECT_EQ(lockKey.KeyType, kKeyTypeLockLayer0);

    const Bytes text = ParseHexText("48 69");
    TContainerAbstractKey macro;
    // With flags 0x01 the key is a macro, so the up byte 21 is read as the character '!' and not
    // as a command. The caption joins the down characters with spaces.
    rs232.DecodeKey(macro, 0, {0x01, text, shiftUp});
    EXPECT_EQ(macro.KeyType, kKeyTypeMacro);
    EXPECT_TRUE(macro.Layers[0].AutoRepeat);
    EXPECT_EQ(ElementsOf(macro.Layers[0].Up), (Elements{{ElementKind::Character, '!'}}));
    EXPECT_EQ(macro.Caption, "H i");
}

TEST(VantDeCompilerTest, Ps2FixtureDecodesIntoItsProject) {
    const Bytes image = ReadHexFixture("vant_ps2_kbd32.hex");
    TVANTKBD32ProjectData data;
    // No key index table is passed, so slot n is read into key n of the matrix.
    ASSERT_EQ(DecompileVantImage(VANT_PS_DeCompiler(), image, {}, data), rc::kOk);

    EXPECT_EQ(data.PS2()->LayerCount, 2);
    const TKeyMatrixData& matrix = *data.KeyMatrix();
    const TKeyLayer& key0 = matrix.GetKey(0)->Layers[0];
    EXPECT_EQ(ElementsOf(key0.Down), (Elements{{ElementKind::Click, kKeyA}}));
    EXPECT_TRUE(key0.AutoRepeat);
    EXPECT_EQ(key0.Click, KeyClick::Short);
    EXPECT_EQ(matrix.GetKey(0)->Caption, "A");
    EXPECT_EQ(ElementsOf(matrix.GetKey(0)->Layers[1].Down),
              (Elements{{ElementKind::Click, kKeyB}}));
    EXPECT_EQ(matrix.GetKey(1)->KeyType, kKeyTypeShiftLayer0 + 1);
    EXPECT_EQ(matrix.GetKey(2)->Layers[0].Click, KeyClick::Long);
    EXPECT_EQ(ElementsOf(matrix.GetKey(2)->Layers[0].Up),
              (Elements{{ElementKind::KeyUp, kKeyLeftShift}}));
    // Keys 0 and 8 must end up with the same layer-0 content.
    EXPECT_TRUE(matrix.GetKey(8)->Layers[0].HasSameContent(key0));
    EXPECT_EQ(matrix.GetKey(9)->KeyType, kKeyTypeLockLayer0);
    EXPECT_EQ(matrix.GetKey(31)->KeyType, kKeyTypeStepUp);
    EXPECT_TRUE(matrix.GetKey(3)->IsEmpty());

    const auto& tracks = data.MSR()->Tracks;
    EXPECT_TRUE(tracks[0].Enabled && tracks[0].Sentinels && tracks[0].LRC);
    EXPECT_TRUE(tracks[1].Enabled && tracks[1].Sentinels && !tracks[1].LRC);
    EXPECT_FALSE(tracks[2].Enabled);
    // Track index 1 has a terminator that decodes to a click of code 3.
    EXPECT_EQ(ElementsOf(tracks[1].Terminator), (Elements{{ElementKind::Click, 3}}));
}

TEST(VantDeCompilerTest, DisabledTracksKeepTheirFlagsAsTheDataSetHadThem) {
    // Track 1 disabled although its record has both flags; track 2 enabled with none.
    Bytes image = ParseHexText("00 00 00 42  0A 00 0D 00 10 00  00 03 00  00 00 00  00 0F 00");
    TVANTPYXProjectData data;
    auto& tracks = data.MSR()->Tracks;
    // Track 0 starts with both flags false. Since the image marks that track disabled, the flags
    // in its record are not copied and the data set keeps its false values.
    tracks[0].Sentinels = false;
    tracks[0].LRC = false;
    ASSERT_EQ(DecompileVantImage(VANT_PS_DeCompiler(), image, {}, data), rc::kOk);
    EXPECT_FALSE(tracks[0].Enabled);
    EXPECT_FALSE(tracks[0].Sentinels);
    EXPECT_FALSE(tracks[0].LRC);
    EXPECT_TRUE(tracks[1].Enabled);
    EXPECT_FALSE(tracks[1].Sentinels);
    EXPECT_FALSE(tracks[1].LRC);
    EXPECT_FALSE(tracks[2].Enabled);
    // Track 2 is disabled in the image, and its Sentinels default must survive.
    EXPECT_TRUE(tracks[2].Sentinels) << "a new track's default stays";
}

TEST(VantDeCompilerTest, QelSlotsAreReadThroughTheKeyIndexTable) {
    // 105 slots on one layer: slot 104 holds click A, every other slot the empty record.
    constexpr std::size_t kSlots = 105;
    // The image is built by hand: zeros up to the header size, byte 2 set to the slot count, and
    // byte 3 set as shown.
    const std::size_t header = vant::HeaderSize(1, kSlots);
    Bytes image(header, 0);
    image[2] = kSlots;
    image[3] = 0x40;
    const auto put = [&image](std::size_t entry, std::size_t offset) {
        image[entry] = static_cast<std::uint8_t>(offset);
        image[entry + 1] = static_cast<std::uint8_t>(offset >> 8);
    };
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        // Every slot points to the empty record placed right after the header, except slot 104,
        // which points 3 bytes further to a click-A record.
        put(vant::KeyOffsetEntry(0, slot, kSlots), slot == 104 ? header + 3 : header);
    }
    for (std::size_t track = 1; track <= 3; ++track) {
        // All three track entries point to the same empty record.
        put(vant::TrackOffsetEntry(track, 1, kSlots), header);
    }
    for (const std::uint8_t byte : ParseHexText("00 0F 00  03 00 1C F0 1C 00")) {
        image.push_back(byte);
    }
    TVANTKBD105ProjectData data;
    // The KBD105 key index table maps slot 104 to key 91. So key 91 gets the click and caption
    // "A", while key 104 stays empty.
    ASSERT_EQ(DecompileVantImage(VANT_PS_DeCompiler(), image, data.KeyIndexTable(), data), rc::kOk);
    EXPECT_EQ(data.KeyMatrix()->GetKey(91)->Caption, "A");
    EXPECT_TRUE(data.KeyMatrix()->GetKey(104)->IsEmpty());
}

TEST(VantDeCompilerTest, SlotsBeyondTheMatrixAreNotRead) {
    // A 32-key image read into a PYX reader: the layer count and tracks only.
    const Bytes image = ReadHexFixture("vant_ps2_kbd32.hex");
    TVANTPYXProjectData data;
    // The 32-key fixture read into a PYX data set still returns kOk.
    ASSERT_EQ(DecompileVantImage(VANT_PS_DeCompiler(), image, {}, data), rc::kOk);
    EXPECT_EQ(data.PS2()->LayerCount, 2);
    EXPECT_FALSE(data.MSR()->Tracks[2].Enabled);
}

// One damage done to the PS/2 fixture image.
struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
};

// Writes a 16-bit value low byte first, the order in which offset entries are read.
void SetU16(Bytes& image, std::size_t at, std::uint16_t value) {
    image[at] = static_cast<std::uint8_t>(value);
    image[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

TEST(VantDeCompilerTest, DamagedImagesAreRefusedAndLeaveTheDataSetAsItWas) {
    // In the fixture: 2 layers of 32 slots, header 138 bytes, the record of slot 2 at 151 (down
    // length 6, up length at 159), track 3's offset entry at 136, 196 bytes in all.
    const Damage damages[] = {
        {"cut inside the offset tables", [](Bytes& b) { b.resize(137); }},
        {"cut inside the last record", [](Bytes& b) { b.resize(195); }},
        {"cut before the key records", [](Bytes& b) { b.resize(160); }},
        {"a key offset past the end", [](Bytes& b) { SetU16(b, 8, 0xFFFF); }},
        {"a key offset at the end", [](Bytes& b) { SetU16(b, 70, 196); }},
        {"a track offset past the end", [](Bytes& b) { SetU16(b, 136, 0x8000); }},
        {"a key offset into the offset tables", [](Bytes& b) { SetU16(b, 4, 4); }},
        {"a down length that runs past the end", [](Bytes& b) { b[151] = 0xF0; }},
        {"an up length that runs past the end", [](Bytes& b) { b[159] = 0x40; }},
        {"a track header length that runs past the end", [](Bytes& b) { b[193] = 0x02; }},
        {"more layers than the offset tables hold", [](Bytes& b) { b[3] = 0xF3; }},
        {"more slots than the image holds", [](Bytes& b) { b[2] = 0xFF; }},
    };
    const Bytes fixture = ReadHexFixture("vant_ps2_kbd32.hex");
    ASSERT_EQ(fixture.size(), 196u);
    // Each damage is applied to a fresh copy of the fixture. The data set is seeded beforehand
    // with a layer count of 3, a click of B on key 5 and its default enabled track 3. All three
    // must survive the refusal, and every other key must stay empty.
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        Bytes image = fixture;
        damage.apply(image);
        TVANTKBD32ProjectData data;
        data.PS2()->LayerCount = 3;
        data.KeyMatrix()->GetKey(5)->Layers[0].Down.Add(ElementKind::Click, kKeyB);
        EXPECT_EQ(DecompileVantImage(VANT_PS_DeCompiler(), image, {}, data), rc::kBadAnswer);
        EXPECT_EQ(data.PS2()->LayerCount, 3);
        for (std::size_t index = 0; index < data.KeyMatrix()->KeyCount(); ++index) {
            EXPECT_EQ(data.KeyMatrix()->GetKey(index)->IsEmpty(), index != 5) << index;
        }
        EXPECT_TRUE(data.MSR()->Tracks[2].Enabled);
    }
}

// The first 15 bytes of the fixture and an empty span both return kOk. The layer count 3 and the
// enabled track 3 are left untouched.
TEST(VantDeCompilerTest, ImagesOfAtMostFifteenBytesHoldNothing) {
    const Bytes fixture = ReadHexFixture("vant_ps2_kbd32.hex");
    TVANTKBD32ProjectData data;
    data.PS2()->LayerCount = 3;
    EXPECT_EQ(DecompileVantImage(VANT_PS_DeCompiler(), std::span(fixture).first(15), {}, data),
              rc::kOk);
    EXPECT_EQ(data.PS2()->LayerCount, 3);
    EXPECT_EQ(DecompileVantImage(VANT_PS_DeCompiler(), {}, {}, data), rc::kOk);
    EXPECT_TRUE(data.MSR()->Tracks[2].Enabled);
}

}  // namespace
}  // namespace zt
