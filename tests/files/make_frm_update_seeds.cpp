// Writes the seed corpus of the firmware-file fuzz target: a few good files and one of each
// kind of broken file, all small, so that the fuzzer starts from every branch of the reader.
//   zeptool-frm-update-seeds <folder>      (the corpus lives in fuzz/corpus/frm_update/)

#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "update_file_builder.h"

namespace {

using zt::testing::UpdateFileBuilder;

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    Write(folder / "good_smallest", UpdateFileBuilder().Build());
    UpdateFileBuilder larger;
    larger.size = 1536;
    larger.image.assign(1200, 0xA5);
    larger.hardwareId = 3;
    Write(folder / "good_larger", larger.Build());
    UpdateFileBuilder empty;
    empty.description.clear();
    empty.image.clear();
    Write(folder / "good_empty_ranges", empty.Build());

    UpdateFileBuilder badChecksum;
    badChecksum.correctChecksum = false;
    Write(folder / "bad_checksum", badChecksum.Build());
    UpdateFileBuilder badSignature;
    badSignature.signature = "KovraFirmwareFil";
    Write(folder / "bad_signature", badSignature.Build());
    UpdateFileBuilder badVersion;
    badVersion.version = 2;
    Write(folder / "bad_version", badVersion.Build());
    UpdateFileBuilder imagePastEnd;
    imagePastEnd.imageLength = 2000;
    Write(folder / "bad_image_past_end", imagePastEnd.Build());
    UpdateFileBuilder wrapping;
    wrapping.descriptionOffset = 0xFFFFFFF0u;
    wrapping.descriptionLength = 0x20;
    Write(folder / "bad_description_wraps", wrapping.Build());
    UpdateFileBuilder truncated;
    truncated.size = 1000;
    Write(folder / "bad_too_short", truncated.Build());
    return 0;
}
