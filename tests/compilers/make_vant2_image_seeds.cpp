// Writes the seed corpus of the image decompilers' fuzz target: the images of the fixture
// projects, good, and a few broken ones of each kind, so that the fuzzer starts from every
// branch of the image reader.
//   zeptool-vant2-image-seeds <folder>      (the corpus lives in fuzz/corpus/vant2_image/)

#include <filesystem>
#include <string>

#include "compilers/abstractcompiler.h"
#include "imageHelpers.h"
#include "model/checksums.h"
#include "support/seed_writer.h"

namespace {

using zt::TBytes;
using zt::testing::SeedFolder;

void Reseal(TBytes& image) {
    image[15] = zt::Crc8(0xFF, std::span<const std::uint8_t>(image).first(15));
}

void WriteSeeds(const SeedFolder& seeds) {
    zt::RegisterCompilerTexts();

    TBytes sample;
    for (const zt::testing::FixtureProject& project : zt::testing::FixtureProjects()) {
        const auto data = project.build();
        zt::TErrorManager errors;
        const TBytes image = zt::testing::CompileImage(project.encoding, *data, errors);
        const std::string name = std::filesystem::path(project.file).stem().string();
        seeds.Write("good_" + name, image);
        if (sample.empty()) {
            sample = image;  // the small PS/2 keyboard: two modules, one block each
        }
    }

    TBytes truncated = sample;
    truncated.resize(sample.size() - 5);
    seeds.Write("bad_truncated", truncated);
    TBytes checksum = sample;
    checksum[15] ^= 0x40;
    seeds.Write("bad_header_checksum", checksum);
    TBytes modules = sample;
    modules[16] = modules[17] = 40;
    seeds.Write("bad_module_count", modules);
    TBytes table = sample;
    table[22] = 0xF0;  // the first module's block table
    seeds.Write("bad_block_table_offset", table);
    TBytes length = sample;
    length[40] = 0x70;  // the layer block's length
    seeds.Write("bad_block_length", length);
    TBytes slots = sample;
    slots[56] = 0x30;  // the layer block's slot count
    seeds.Write("bad_slot_count", slots);
    TBytes size = sample;
    size[6] = 0xFF;
    Reseal(size);
    seeds.Write("bad_size", size);
}

}  // namespace

int main(int argc, char** argv) {
    return zt::testing::RunSeedWriter(argc, argv, WriteSeeds);
}
