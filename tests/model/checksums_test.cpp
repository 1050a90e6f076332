/*
 * Pins the checksum functions to known check values and relates them to one another. Crc32Block
 * must equal Crc32Byte applied to each byte in turn, every function must return its start value on
 * empty data, and appending a block's Crc8 must make the Crc8 of the longer block zero.
 */
#include "model/checksums.h"

#include <gtest/gtest.h>

#include <array>

namespace zt {
namespace {

TEST(ChecksumsTest, CheckValues) {
    const auto digits = AsBytes("123456789");
    const auto abc = AsBytes("abc");
    EXPECT_EQ(Crc8(0x00, digits), 0xA1);  // CRC-8/MAXIM
    EXPECT_EQ(Crc8(0x00, abc), 0x42);
    EXPECT_EQ(Crc8(0xFF, abc), 0x90);
    EXPECT_EQ(Crc16(0xFFFF, digits), 0x4B37);  // CRC-16/MODBUS
    EXPECT_EQ(Crc16(0xFFFF, abc), 0x5749);
    // 0x61 + 0x62 + 0x63 = 0x126, whose low byte is 0x26.
    EXPECT_EQ(SumByte(0, abc), 0x26);
    EXPECT_EQ(Crc32Block(0xFFFFFFFF, abc), 0xB7051F63u);
    // Not the common reflected CRC-32 (which gives 0xCBF43926 here).
    EXPECT_EQ(Crc32Block(0xFFFFFFFF, digits), 0x466A5B7Au);
}

TEST(ChecksumsTest, Crc32BlockIsCrc32ByteOverEveryByte) {
    std::array<std::uint8_t, 4099> data{};  // whole words and a few bytes more
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : data) {
        // A linear congruential generator fills the data with fixed bytes that are the same on
        // every run.
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    for (const std::uint32_t start : {0xFFFFFFFFu, 0u, 0x80000001u}) {
        std::uint32_t bitByBit = start;
        for (const std::uint8_t byte : data) {
            // Crc32Byte takes the byte first and the running value second, the reverse of
            // Crc32Block's argument order.
            bitByBit = Crc32Byte(byte, bitByBit);
        }
        EXPECT_EQ(Crc32Block(start, data), bitByBit) << start;
    }
}

TEST(ChecksumsTest, EmptyDataReturnsTheStartValue) {
    EXPECT_EQ(Crc8(0x5A, {}), 0x5A);
    EXPECT_EQ(SumByte(0x33, {}), 0x33);
    EXPECT_EQ(Crc16(0xFFFF, {}), 0xFFFF);
    EXPECT_EQ(Crc32Block(0xFFFFFFFF, {}), 0xFFFFFFFFu);
}

TEST(ChecksumsTest, BlockFollowedByItsCrc8ChecksToZero) {
    for (const std::uint8_t start : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
        std::array<std::uint8_t, 4> block = {'a', 'b', 'c', 0};
        block[3] = Crc8(start, std::span(block).first(3));
        EXPECT_EQ(Crc8(start, block), 0) << int(start);
    }
}

}  // namespace
}  // namespace zt
