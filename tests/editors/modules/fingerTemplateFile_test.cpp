// The fingerprint template file: its layout, the sizes the reader takes, what a damaged file
// comes to, and reading and writing files on disk.

#include "editors/modules/fingerTemplateFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "model/checksums.h"

namespace zt {
namespace {

// A template of that many bytes, every byte different from its neighbours.
std::string TemplateOf(std::size_t size) {
    // i * 7 + 3 wraps modulo 256, so neighbours always differ by 7. For example, byte 36 is 255
    // and byte 37 is 6.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 7 + 3);
    }
    return bytes;
}

// A file laid out by hand: signature, body, and the CRC over both, low byte first.
std::vector<std::uint8_t> HandMadeFile(std::string_view signature, std::string_view body) {
    std::vector<std::uint8_t> file;
    file.reserve(signature.size() + body.size() + 4);
    file.insert(file.end(), signature.begin(), signature.end());
    file.insert(file.end(), body.begin(), body.end());
    // The CRC covers signature and body together, seeded with 0xFFFFFFFF.
    const std::uint32_t crc = Crc32Block(0xFFFFFFFF, file);
    // Shifts 0, 8, 16 and 24 append the low byte first: 0x11223344 becomes 44 33 22 11.
    for (int shift = 0; shift < 32; shift += 8) {
        file.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
    return file;
}

TEST(TemplateFileTest, WritesSignatureTemplateAndItsChecksumLowByteFirst) {
    const std::string finger = TemplateOf(40);
    // 9 signature bytes, 40 body bytes and 4 CRC bytes make a 53-byte file.
    EXPECT_EQ(EncodeTemplateFile(finger), HandMadeFile("KOVRA_FNG", finger));
}

TEST(TemplateFileTest, ReadsFilesOf32To1024BytesOnly) {
    const struct {
        std::size_t fileSize;
        bool read;
    } cases[] = {{31, false}, {32, true}, {500, true}, {1024, true}, {1025, false}};
    for (const auto& c : cases) {
        // 13 is the 9-byte signature plus the 4-byte CRC, so a 32-byte file carries 19 template
        // bytes and a 1024-byte file carries 1011.
        const std::string body = TemplateOf(c.fileSize - 13);
        const std::optional<std::string> read = DecodeTemplateFile(HandMadeFile("KOVRA_FNG", body));
        EXPECT_EQ(read.has_value(), c.read) << c.fileSize;
        if (read) {
            EXPECT_EQ(*read, body) << c.fileSize;
        }
    }
    EXPECT_FALSE(DecodeTemplateFile({}).has_value());
}

TEST(TemplateFileTest, ATemplateTheReaderCouldNotTakeBackIsNeverWritten) {
    // Sizes outside 19 to 1011 are refused, and encoding them gives an empty vector.
    for (const std::size_t size : {0u, 8u, 18u, 1012u, 4000u}) {
        EXPECT_FALSE(TemplateFitsFile(size)) << size;
        EXPECT_TRUE(EncodeTemplateFile(TemplateOf(size)).empty()) << size;
    }
    for (const std::size_t size : {19u, 1011u}) {
        const std::string finger = TemplateOf(size);
        EXPECT_EQ(DecodeTemplateFile(EncodeTemplateFile(finger)), finger) << size;
    }
}

TEST(TemplateFileTest, AnyChangedByteOrAnotherSignatureMakesTheFileCorrupted) {
    const std::vector<std::uint8_t> good = EncodeTemplateFile(TemplateOf(64));
    // Flipping bit 4 of each byte in turn, whether in signature, body or CRC, must make the file
    // fail.
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::vector<std::uint8_t> damaged = good;
        damaged[at] ^= 0x10;
        EXPECT_FALSE(DecodeTemplateFile(damaged).has_value()) << "byte " << at;
    }
    // A checksum that fits does not make up for the signature.
    EXPECT_FALSE(DecodeTemplateFile(HandMadeFile("KOVRA_FNX", TemplateOf(64))).has_value());
    // The signature comparison is case-sensitive.
    EXPECT_FALSE(DecodeTemplateFile(HandMadeFile("kovra_fng", TemplateOf(64))).has_value());
}

// Each test gets its own temporary folder, removed with the fixture.
class TemplateFileOnDiskTest : public ::testing::Test {
  protected:
    std::string PathOf(const char* name) const { return dir.filePath(name).toStdString(); }
    void WriteBytes(const char* name, const std::vector<std::uint8_t>& bytes) const {
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before anything reads the file.
        std::ofstream(PathOf(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> BytesOf(const char* name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        // Reads the whole file. A file that cannot be opened gives an empty vector.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    QTemporaryDir dir;
};

TEST_F(TemplateFileOnDiskTest, ReadingTellsAFileThatCannotBeOpenedFromADamagedOne) {
    WriteBytes("good.ft", EncodeTemplateFile(TemplateOf(100)));
    // 31 bytes is under the 32-byte minimum, so it opens but reads as corrupted.
    WriteBytes("short.ft", std::vector<std::uint8_t>(31, 0x4B));
    std::vector<std::uint8_t> damaged = EncodeTemplateFile(TemplateOf(100));
    damaged[50] ^= 1;
    WriteBytes("damaged.ft", damaged);
    const struct {
        const char* name;
        TemplateFileResult result;
    } cases[] = {
        {"good.ft", TemplateFileResult::Ok},
        {"short.ft", TemplateFileResult::Corrupted},
        {"damaged.ft", TemplateFileResult::Corrupted},
        {"missing.ft", TemplateFileResult::CannotOpen},
        {".", TemplateFileResult::CannotOpen},
    };
    for (const auto& c : cases) {
        // Preset so the check shows the output is replaced only on Ok.
        std::string finger = "kept";
        EXPECT_EQ(ReadTemplateFile(PathOf(c.name), finger), c.result) << c.name;
        EXPECT_EQ(finger, c.result == TemplateFileResult::Ok ? TemplateOf(100) : "kept") << c.name;
    }
}

TEST_F(TemplateFileOnDiskTest, AFailedOrRefusedSaveLeavesTheOldFileAsItWas) {
    const std::vector<std::uint8_t> old = EncodeTemplateFile(TemplateOf(30));
    WriteBytes("user.ft", old);
    // 1012 is one byte past the limit, so the write is refused and the old bytes stay on disk.
    EXPECT_EQ(WriteTemplateFile(PathOf("user.ft"), TemplateOf(1012)),
              TemplateFileResult::TemplateUnfit);
    EXPECT_EQ(BytesOf("user.ft"), old);
    // A folder that cannot exist: its parent is a file.
    EXPECT_EQ(WriteTemplateFile(PathOf("user.ft") + "/inside.ft", TemplateOf(30)),
              TemplateFileResult::SaveFailed);

    // 1011 is the largest accepted size. It overwrites the old file and reads back unchanged.
    EXPECT_EQ(WriteTemplateFile(PathOf("user.ft"), TemplateOf(1011)), TemplateFileResult::Ok);
    std::string finger;
    EXPECT_EQ(ReadTemplateFile(PathOf("user.ft"), finger), TemplateFileResult::Ok);
    EXPECT_EQ(finger, TemplateOf(1011));
}

}  // namespace
}  // namespace zt
