/*
 * Tests ByteReader and ByteWriter, which read and write little-endian integers and length-prefixed
 * strings. A read past the end fails, puts the reader at position 0 with nothing remaining, and
 * makes every later read fail. Sub hands out a reader bounded to the next bytes. The writer's
 * output must read back unchanged, and patches out of range and strings too long for their length
 * field are refused without changing the data.
 */
#include "model/bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace zt {
namespace {

TEST(ByteReaderTest, ReadsLittleEndianValuesAndPrefixedStrings) {
    // Laid out as 01; then 02 03 for the U16 0x0302; 04 to 07 for the U32 0x07060504; a one-byte
    // length 2 with "hi"; and a two-byte length 03 00 with "abc".
    const std::array<std::uint8_t, 15> data = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x02,
                                               'h',  'i',  0x03, 0x00, 'a',  'b',  'c'};
    ByteReader reader(data);
    EXPECT_EQ(reader.U8(), 0x01);
    EXPECT_EQ(reader.U16(), 0x0302);
    EXPECT_EQ(reader.U32(), 0x07060504u);
    EXPECT_EQ(reader.String8(), "hi");
    EXPECT_EQ(reader.String16(), "abc");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.Failed());
}

struct ShortRead {
    const char* what;
    std::string bytes;
    std::function<bool(ByteReader&)> read;  // true when the read returned a value
};

TEST(ByteReaderTest, ReadsPastTheEndFailWithoutMovingAndStayFailed) {
    constexpr std::size_t huge = std::numeric_limits<std::size_t>::max();
    // Each case falls short of what its read needs; for example, String8 reads the length 5 but
    // only three bytes follow it. Bytes(huge) checks that position plus count may not wrap around
    // to a small value.
    const ShortRead cases[] = {
        {"U8 of nothing", "", [](ByteReader& r) { return r.U8().has_value(); }},
        {"U16 of one byte", "\x01", [](ByteReader& r) { return r.U16().has_value(); }},
        {"U32 of three bytes", "\x01\x02\x03", [](ByteReader& r) { return r.U32().has_value(); }},
        {"String8 longer than the rest",
         "\x05"
         "abc",
         [](ByteReader& r) { return r.String8().has_value(); }},
        {"String16 longer than the rest",
         std::string("\x04\x00"
                     "ab",
                     4),
         [](ByteReader& r) { return r.String16().has_value(); }},
        {"String16 with half a length", "\x04",
         [](ByteReader& r) { return r.String16().has_value(); }},
        {"Bytes of a count that would wrap", "ab",
         [](ByteReader& r) { return r.Bytes(huge).has_value(); }},
        {"Skip past the end", "ab", [](ByteReader& r) { return r.Skip(3); }},
        {"Seek past the end", "ab", [](ByteReader& r) { return r.Seek(3); }},
        {"Sub longer than the rest", "ab", [](ByteReader& r) { return r.Sub(3).has_value(); }},
    };
    for (const ShortRead& c : cases) {
        ByteReader reader(c.bytes);
        EXPECT_FALSE(c.read(reader)) << c.what;
        EXPECT_TRUE(reader.Failed()) << c.what;
        EXPECT_EQ(reader.Position(), 0u) << c.what;
        EXPECT_EQ(reader.Remaining(), 0u) << c.what;
        // Sticky: bytes that are there are not read after a failure either.
        EXPECT_FALSE(reader.U8().has_value()) << c.what;
    }
}

TEST(ByteReaderTest, SubReaderCannotReadIntoTheBytesThatFollowIt) {
    ByteReader reader(std::string_view("\x01\x02\x03\x04", 4));
    // Sub(2) moves the parent past the two bytes it covers, so the parent's next U16 reads 03 04
    // as 0x0403.
    auto sub = reader.Sub(2);
    ASSERT_TRUE(sub.has_value());
    EXPECT_EQ(sub->U16(), 0x0201);
    EXPECT_FALSE(sub->U8().has_value());
    EXPECT_EQ(reader.U16(), 0x0403);
    EXPECT_FALSE(reader.Failed());
}

TEST(ByteReaderTest, SeekReachesEveryOffsetUpToTheEnd) {
    ByteReader reader(std::string_view("abc"));
    EXPECT_TRUE(reader.Seek(2));
    EXPECT_EQ(reader.U8(), 'c');
    // Seeking to the length itself is allowed and leaves the reader at its end.
    EXPECT_TRUE(reader.Seek(3));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(reader.Seek(0));
    EXPECT_EQ(reader.String(3), "abc");
}

TEST(ByteWriterTest, WritesWhatTheReaderReadsBack) {
    ByteWriter writer;
    writer.U8(0xAB);
    writer.U16(0x1234);
    writer.U32(0xDEADBEEF);
    ASSERT_TRUE(writer.String8("key"));
    // 300 characters need the two-byte length 2C 01, more than a String8 length could hold.
    ASSERT_TRUE(writer.String16(std::string(300, 'x')));
    const std::vector<std::uint8_t> head(writer.Data().begin(), writer.Data().begin() + 7);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE}));

    ByteReader reader(writer.Data());
    EXPECT_EQ(reader.U8(), 0xAB);
    EXPECT_EQ(reader.U16(), 0x1234);
    EXPECT_EQ(reader.U32(), 0xDEADBEEFu);
    EXPECT_EQ(reader.String8(), "key");
    EXPECT_EQ(reader.String16(), std::string(300, 'x'));
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ByteWriterTest, RefusesStringsTooLongForTheirLengthField) {
    ByteWriter writer;
    // 256 and 65536 are one more than an 8-bit and a 16-bit length can hold, and a refused string
    // writes nothing; 255 characters fit and take 256 bytes with their length.
    EXPECT_FALSE(writer.String8(std::string(256, 'x')));
    EXPECT_FALSE(writer.String16(std::string(65536, 'x')));
    EXPECT_EQ(writer.Size(), 0u);
    EXPECT_TRUE(writer.String8(std::string(255, 'x')));
    EXPECT_EQ(writer.Size(), 256u);
}

TEST(ByteWriterTest, PatchesOnlyWhatHasBeenWritten) {
    ByteWriter writer;
    writer.U32(0);
    // Patching offset 2 with a U16 writes AA BB into bytes 2 and 3; offsets whose value would
    // reach past byte 3, or whose end would overflow size_t, are refused and leave the data
    // unchanged.
    EXPECT_TRUE(writer.PatchU16(2, 0xBBAA));
    EXPECT_TRUE(writer.PatchU8(0, 0x11));
    EXPECT_FALSE(writer.PatchU16(3, 1));
    EXPECT_FALSE(writer.PatchU32(1, 1));
    EXPECT_FALSE(writer.PatchU8(4, 1));
    EXPECT_FALSE(writer.PatchU32(std::numeric_limits<std::size_t>::max(), 1));
    EXPECT_EQ(writer.Data(), (std::vector<std::uint8_t>{0x11, 0x00, 0xAA, 0xBB}));
}

}  // namespace
}  // namespace zt
