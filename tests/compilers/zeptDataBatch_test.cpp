/*
 * Checks how TZEPTDataBatch links the blocks added to it into one image. LinkInto runs Link under
 * a bare TAbstractCompiler whose Errors points at the test's manager, so link failures show up
 * there. The image starts with an 18-byte header whose CRC-8 seeded with 0xFF over its first 16
 * bytes comes to zero, then one 12-byte entry per module, then each module's block table followed
 * by its data. An image or block past its size limit gives an error and an empty result.
 */
#include "compilers/zeptDataBatch.h"

#include <gtest/gtest.h>

#include "compilers/abstractcompiler.h"

#include "model/ErrorManager.h"
#include "model/checksums.h"
#include "sequenceHelpers.h"

namespace zt {
namespace {

using namespace zt::testing;

// Links a batch in a compile run that reports into errors.
TBytes LinkInto(const TZEPTDataBatch& batch, TErrorManager& errors) {
    TAbstractCompiler compiler;
    // The batch reports through compiler.Errors, so the test sets it before linking.
    compiler.Errors = &errors;
    return batch.Link(compiler);
}

TEST(ZeptDataBatchTest, AnEmptyBatchLinksToABareHeader) {
    TErrorManager errors;
    const TBytes image = LinkInto(TZEPTDataBatch(), errors);
    EXPECT_EQ(Hex(image), "55 01 12 00 00 00 12 00 00 00 00 00 00 00 00 F8 00 00");
    // CRC-8 over bytes 0 to 15 is zero: byte 15 is the check value that makes it so.
    EXPECT_EQ(Crc8(0xFF, std::span(image).first(16)), 0);
    EXPECT_EQ(errors.Count(), 0u);
}

TEST(ZeptDataBatchTest, BlocksOfOneModuleShareItsTableInBatchOrder) {
    TZEPTDataBatch batch;
    // Add takes module type, module number, block index and data; blocks of one module keep the
    // order they were added in, so index 1 comes before index 0.
    batch.Add(6, 1, 1, {0xAA});
    batch.Add(6, 2, 0, {0xBB, 0xBB});
    batch.Add(6, 1, 0, {0xCC});
    TErrorManager errors;
    const TBytes image = LinkInto(batch, errors);
    // Offsets: two module entries end at 18 + 24 = 42; module 6/1's table of 2 + 2 × 12 = 26 bytes
    // puts its data at 68 and module 6/2's table at 70; that table's 14 bytes put its data at 84,
    // and the image ends at 86.
    const std::string expected =
        // header: 86 bytes, CRC, two modules
        "55 01 56 00 00 00 56 00 00 00 00 00 00 00 00 34 02 02"
        // module 6/1 with its block table at 42, module 6/2 with its table at 70
        " 01 00 06 01 2A 00 00 00 00 00 00 00"
        " 01 00 06 02 46 00 00 00 00 00 00 00"
        // module 6/1: index 1 at 68, then index 0 at 69, one byte each
        " 02 02"
        " 02 00 00 01 44 00 00 00 01 00 00 00"
        " 02 00 00 00 45 00 00 00 01 00 00 00"
        " AA CC"
        // module 6/2: index 0 at 84, two bytes
        " 01 01"
        " 02 00 00 00 54 00 00 00 02 00 00 00"
        " BB BB";
    EXPECT_EQ(Hex(image), expected);
}

TEST(ZeptDataBatchTest, AnImagePastTheLimitGivesOneErrorAndNoImage) {
    TZEPTDataBatch batch;
    for (std::uint8_t number = 1; number <= 17; ++number) {
        // 17 blocks of 65535 bytes, 1,114,095 bytes in all, pass the image limit.
        batch.Add(20, number, 0, TBytes(65535, 0x11));
    }
    TErrorManager errors;
    EXPECT_TRUE(LinkInto(batch, errors).empty());
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.GetItem(0).Kind, MessageKind::Error);
    EXPECT_EQ(errors.GetItem(0).Text, "Error while linking(Result is too big)");
    // The error belongs to the whole link and is tied to no data item.
    EXPECT_TRUE(errors.GetItem(0).Data.IsNone());
}

TEST(ZeptDataBatchTest, ABlockTooLongForItsLengthFieldIsNotLinked) {
    TZEPTDataBatch batch;
    // 65536 is one more than a 16-bit length field holds.
    batch.Add(6, 4, 0, TBytes(65536, 0));
    TErrorManager errors;
    EXPECT_TRUE(LinkInto(batch, errors).empty());
    EXPECT_EQ(errors.ErrorCount(), 1);
}

}  // namespace
}  // namespace zt
