// Writes the seed corpus of the firmware-file fuzz target: a few good files and one of each
// kind of broken file, all small, so that the fuzzer starts from every branch of the reader.
//   zeptool-frm-update-seeds <folder>      (the corpus lives in fuzz/corpus/frm_update/)

#include "support/seed_writer.h"
#include "update_file_builder.h"

namespace {

using zt::testing::SeedFolder;
using zt::testing::UpdateFileBuilder;

void WriteSeeds(const SeedFolder& seeds) {
    seeds.Write("good_smallest", UpdateFileBuilder().Build());
    UpdateFileBuilder larger;
    larger.size = 1536;
    larger.image.assign(1200, 0xA5);
    larger.hardwareId = 3;
    seeds.Write("good_larger", larger.Build());
    UpdateFileBuilder empty;
    empty.description.clear();
    empty.image.clear();
    seeds.Write("good_empty_ranges", empty.Build());

    UpdateFileBuilder badChecksum;
    badChecksum.correctChecksum = false;
    seeds.Write("bad_checksum", badChecksum.Build());
    UpdateFileBuilder badSignature;
    badSignature.signature = "KovraFirmwareFil";
    seeds.Write("bad_signature", badSignature.Build());
    UpdateFileBuilder badVersion;
    badVersion.version = 2;
    seeds.Write("bad_version", badVersion.Build());
    UpdateFileBuilder imagePastEnd;
    imagePastEnd.imageLength = 2000;
    seeds.Write("bad_image_past_end", imagePastEnd.Build());
    UpdateFileBuilder wrapping;
    wrapping.descriptionOffset = 0xFFFFFFF0u;
    wrapping.descriptionLength = 0x20;
    seeds.Write("bad_description_wraps", wrapping.Build());
    UpdateFileBuilder truncated;
    truncated.size = 1000;
    seeds.Write("bad_too_short", truncated.Build());
}

}  // namespace

int main(int argc, char** argv) {
    return zt::testing::RunSeedWriter(argc, argv, WriteSeeds);
}
