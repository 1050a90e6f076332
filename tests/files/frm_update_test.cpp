/*
 * Tests the firmware update loader by building files with UpdateFileBuilder, which is valid by
 * default, and changing one thing per case. Each file goes to TFRMFileLoader through LoadFromBytes
 * or LoadFromFile, and the test checks the returned code and, on success, the header fields,
 * description and image. A parameterised table covers size limits, the checksum, the signature,
 * the header size, the version, and the offset and length checks for both ranges. Further tests
 * flip single bits, truncate files and read from a temporary directory. After a failed load, Image
 * is expected to be empty.
 */
#include "files/frm_update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/errorcodes.h"
#include "support/hex_fixture.h"
#include "update_file_builder.h"

namespace zt {
namespace {

using testing::UpdateFileBuilder;

TEST(FirmwareFileTest, AGoodFileGivesItsFieldsDescriptionAndImage) {
    UpdateFileBuilder builder;
    builder.major = 3;
    builder.minor = 12;
    builder.model = 0x12345678;
    builder.family = 0xFFFFFFFF;
    builder.hardwareId = 7;
    TFRMFileLoader firmware;
    ASSERT_EQ(firmware.LoadFromBytes(builder.Build()), rc::kOk);
    EXPECT_EQ(firmware.Major, 3);
    EXPECT_EQ(firmware.Minor, 12);
    EXPECT_EQ(firmware.Model, 0x12345678);
    // The builder writes an all-ones family, and the loader must report it as equal to -1.
    EXPECT_EQ(firmware.Family, -1);
    EXPECT_EQ(firmware.HardwareId, 7);
    EXPECT_EQ(firmware.Description, "VANT-II firmware");
    EXPECT_EQ(firmware.Image, builder.image);
}

// A file laid out by hand, byte by byte (tests/data/firmware/smallest.update.hex), read as it
// stands: every header field, the description and the image at the offsets the header gives.
TEST(FirmwareFileTest, AHandWrittenFileGivesEveryHeaderFieldAndBothRanges) {
    const std::vector<std::uint8_t> file = testing::ReadHexFixture("firmware/smallest.update.hex");
    // Checking the fixture's size first makes a damaged fixture fail here rather than inside the
    // loader.
    ASSERT_EQ(file.size(), 1024u);
    TFRMFileLoader firmware;
    ASSERT_EQ(firmware.LoadFromBytes(file), rc::kOk);
    EXPECT_EQ(firmware.Major, 2);
    EXPECT_EQ(firmware.Minor, 7);
    EXPECT_EQ(firmware.Model, 0x670);
    EXPECT_EQ(firmware.Family, 6);
    EXPECT_EQ(firmware.HardwareId, 3);
    EXPECT_EQ(firmware.Description, "Fix 1");
    EXPECT_EQ(firmware.Image,
              (std::vector<std::uint8_t>{0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02, 0x03, 0x04}));
}

// One table row: a name that also becomes the test name, a change applied to a default builder,
// and the code LoadFromBytes must return.
struct FirmwareCase {
    const char* what;
    std::function<void(UpdateFileBuilder&)> change;
    int expected;
};

class FirmwareFileTable : public ::testing::TestWithParam<FirmwareCase> {};

TEST_P(FirmwareFileTable, AnswersItsCode) {
    UpdateFileBuilder builder;
    GetParam().change(builder);
    TFRMFileLoader firmware;
    // Image is given content before the load, so a failing load is seen to clear it rather than
    // just leave an empty vector untouched.
    firmware.Image = {1, 2, 3};
    const int result = firmware.LoadFromBytes(builder.Build());
    EXPECT_EQ(result, GetParam().expected);
    if (result != rc::kOk) {
        EXPECT_TRUE(firmware.Image.empty());
    }
}

// The offset where the trailing checksum starts in a smallest file. A range ending exactly here is
// data; a range reaching one byte further overlaps the checksum.
constexpr std::uint32_t kDataEnd = frm::kMinFileSize - frm::kChecksumSize;

INSTANTIATE_TEST_SUITE_P(
    Files, FirmwareFileTable,
    ::testing::Values(
        FirmwareCase{"smallest", [](UpdateFileBuilder&) {}, rc::kOk},
        FirmwareCase{"largest", [](UpdateFileBuilder& b) { b.size = frm::kMaxFileSize; }, rc::kOk},
        FirmwareCase{"one byte short", [](UpdateFileBuilder& b) { b.size = frm::kMinFileSize - 1; },
             rc::kFileCorrupt},
        FirmwareCase{"tiny", [](UpdateFileBuilder& b) { b.size = 10; }, rc::kFileCorrupt},
        FirmwareCase{"one byte too long", [](UpdateFileBuilder& b) { b.size = frm::kMaxFileSize + 1; },
             rc::kFileTooBig},
        FirmwareCase{"bad checksum", [](UpdateFileBuilder& b) { b.correctChecksum = false; },
             rc::kFileCorrupt},
        FirmwareCase{"signature", [](UpdateFileBuilder& b) { b.signature = "KovraFirmwareFil"; },
             rc::kFileFormat},
        FirmwareCase{"header size", [](UpdateFileBuilder& b) { b.headerSize = 53; }, rc::kFileFormat},
        FirmwareCase{"version", [](UpdateFileBuilder& b) { b.version = 2; }, rc::kFileFormat},
        FirmwareCase{"version 0", [](UpdateFileBuilder& b) { b.version = 0; }, rc::kFileFormat},
        FirmwareCase{"any hardware, any model",
             [](UpdateFileBuilder& b) {
                 // An all-ones hardware id and a zero model still load, so the loader does not
                 // reject these values.
                 b.hardwareId = 0xFFFFFFFF;
                 b.model = 0;
             },
             rc::kOk},
        FirmwareCase{"empty description and image",
             [](UpdateFileBuilder& b) {
                 b.description.clear();
                 b.image.clear();
             },
             rc::kOk},
        FirmwareCase{"empty ranges ignore their offsets",
             [](UpdateFileBuilder& b) {
                 // Zero-length ranges are accepted whatever their offsets, even offsets far past
                 // the file, so offsets are checked only when there is something to read.
                 b.descriptionLength = 0;
                 b.descriptionOffset = 0xFFFFFFFF;
                 b.imageLength = 0;
                 b.imageOffset = 0x7FFFFFFF;
             },
             rc::kOk},
        FirmwareCase{"image ends where the checksum begins",
             [](UpdateFileBuilder& b) {
                 // kDataEnd - 10 + 10 = kDataEnd, so the image ends on the checksum's first byte
                 // and the case expects kOk.
                 b.imageOffset = kDataEnd - 10;
                 b.imageLength = 10;
             },
             rc::kOk},
        FirmwareCase{"image overlaps the checksum",
             [](UpdateFileBuilder& b) {
                 // kDataEnd - 10 + 11 = kDataEnd + 1, one byte into the checksum, which must give
                 // kFileCorrupt.
                 b.imageOffset = kDataEnd - 10;
                 b.imageLength = 11;
             },
             rc::kFileCorrupt},
        FirmwareCase{"image length past the end", [](UpdateFileBuilder& b) { b.imageLength = 5000; },
             rc::kFileCorrupt},
        FirmwareCase{"image offset past the end", [](UpdateFileBuilder& b) { b.imageOffset = 5000; },
             rc::kFileCorrupt},
        FirmwareCase{"image range wraps around 32 bits",
             [](UpdateFileBuilder& b) {
                 // 0xFFFFFF00 + 0x200 = 0x100000100, which in 32 bits wraps to 0x100, inside the
                 // file. The loader must still report corruption, so its end check cannot rely on
                 // a 32-bit sum.
                 b.imageOffset = 0xFFFFFF00;
                 b.imageLength = 0x200;
             },
             rc::kFileCorrupt},
        FirmwareCase{"largest lengths",
             [](UpdateFileBuilder& b) {
                 // Both fields at their maximum, whose 32-bit sum wraps to 0xFFFFFFFE.
                 b.imageOffset = 0xFFFFFFFF;
                 b.imageLength = 0xFFFFFFFF;
             },
             rc::kFileCorrupt},
        FirmwareCase{"description length past the end",
             [](UpdateFileBuilder& b) { b.descriptionLength = kDataEnd; }, rc::kFileCorrupt},
        FirmwareCase{"description offset past the end",
             [](UpdateFileBuilder& b) { b.descriptionOffset = frm::kMinFileSize; },
             rc::kFileCorrupt},
        FirmwareCase{"description and image may overlap",
             [](UpdateFileBuilder& b) {
                 // Lengths of 200 and 900 at the builder's default offsets make the ranges share
                 // bytes, and the loader accepts this.
                 b.descriptionLength = 200;
                 b.imageLength = 900;
             },
             rc::kOk},
        FirmwareCase{"description inside the header is harmless",
             [](UpdateFileBuilder& b) {
                 // The description may point into the header; 16 bytes from offset 0 are read as
                 // text and the load still succeeds.
                 b.descriptionOffset = 0;
                 b.descriptionLength = 16;
             },
             rc::kOk}),
    [](const ::testing::TestParamInfo<FirmwareCase>& row) {
        // GoogleTest parameter names may hold only letters, digits and underscores, so "one byte
        // short" becomes "one_byte_short".
        std::string name = row.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// A header-size change with a correct checksum gives kFileFormat, yet flipping a bit at
// kHeaderSizeOffset must give kFileCorrupt. The checksum mismatch is therefore reported before any
// header field is judged.
TEST(FirmwareFileTest, AFlippedBitAnywhereBeforeTheChecksumIsCorruption) {
    const std::vector<std::uint8_t> good = UpdateFileBuilder().Build();
    for (const std::size_t offset :
         {std::size_t{0}, frm::kHeaderSizeOffset, frm::kModelOffset, frm::kImageOffsetOffset,
          std::size_t{500}, std::size_t{kDataEnd - 1}}) {
        std::vector<std::uint8_t> file = good;
        // XOR with 0x10 flips exactly one bit of a fresh copy of the good file.
        file[offset] ^= 0x10;
        TFRMFileLoader firmware;
        EXPECT_EQ(firmware.LoadFromBytes(file), rc::kFileCorrupt) << offset;
    }
}

TEST(FirmwareFileTest, ATruncatedFileIsCorruptAndAnEmptyOneToo) {
    std::vector<std::uint8_t> file = UpdateFileBuilder().Build();
    // Cutting the file to 1000 bytes also drops the checksum from the end, and the length is below
    // what the loader accepts.
    file.resize(1000);
    TFRMFileLoader firmware;
    EXPECT_EQ(firmware.LoadFromBytes(file), rc::kFileCorrupt);
    EXPECT_EQ(firmware.LoadFromBytes({}), rc::kFileCorrupt);
}

// Each test gets its own directory, named from GoogleTest's random seed and the current test's
// name, and TearDown removes it with everything in it.
class FirmwareDiskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("zeptool-frm-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Writes the bytes in binary mode and returns the path. The stream closes when the function
    // returns, so the file is complete before the caller loads it.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path path = dir_ / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    std::filesystem::path dir_;
};

TEST_F(FirmwareDiskTest, ReadsAFileAndRefusesWhatCannotBeOneBeforeReading) {
    UpdateFileBuilder builder;
    TFRMFileLoader firmware;
    EXPECT_EQ(firmware.LoadFromFile(Write("good.update", builder.Build())), rc::kOk);
    EXPECT_EQ(firmware.Image, builder.image);
    // A missing file gives kFileOpen and also clears the image left by the previous successful
    // load.
    EXPECT_EQ(firmware.LoadFromFile((dir_ / "missing.update").string()), rc::kFileOpen);
    EXPECT_TRUE(firmware.Image.empty());
    // A directory cannot be opened as a file, so it gives kFileOpen too.
    EXPECT_EQ(firmware.LoadFromFile(dir_.string()), rc::kFileOpen);
    // A 300000-byte file is too big and gives kFileTooBig, while the 1000-byte file below is short
    // and gives kFileCorrupt, so size is judged against both limits.
    builder.size = 300000;
    EXPECT_EQ(firmware.LoadFromFile(Write("big.update", builder.Build())), rc::kFileTooBig);
    builder.size = 1000;
    EXPECT_EQ(firmware.LoadFromFile(Write("short.update", builder.Build())), rc::kFileCorrupt);
}

}  // namespace
}  // namespace zt
