// Writes the seed corpus of the image decompilers' fuzz target: the images of the fixture
// projects, good, and a few broken ones of each kind, so that the fuzzer starts from every
// branch of the image reader. Each seed starts with the byte that chooses how the target reads
// it: a good image with every decoder into the data set of its own kind and with its own
// decoder into the other, a broken one with the PS/2 decoder into both.
//   zeptool-vant2-image-seeds <folder>      (the corpus lives in fuzz/corpus/vant2_image/)

#include <filesystem>
#include <string>

#include "compilers/abstractcompiler.h"
#include "fuzz/vant2_image_choice.h"
#include "imageHelpers.h"
#include "model/checksums.h"
#include "support/seed_writer.h"

namespace {

using zt::TBytes;
using zt::fuzz::Vant2Decoder;
using zt::fuzz::Vant2ImageChoice;
using zt::testing::Encoding;
using zt::testing::SeedFolder;

constexpr Vant2Decoder kDecoders[] = {Vant2Decoder::PS2, Vant2Decoder::USB, Vant2Decoder::RS232};

Vant2Decoder DecoderOf(Encoding encoding) {
    switch (encoding) {
        case Encoding::USB:
            return Vant2Decoder::USB;
        case Encoding::RS232:
            return Vant2Decoder::RS232;
        case Encoding::PS2:
            break;
    }
    return Vant2Decoder::PS2;
}

std::string ChoiceName(Vant2ImageChoice choice) {
    static const char* const kDecoderNames[] = {"ps2", "usb", "rs232"};
    return std::string(kDecoderNames[static_cast<int>(choice.decoder)]) +
           (choice.zept ? "_zept" : "_vant2") + (choice.sealHeader ? "_sealed" : "");
}

// One seed: the image as the target reads it with the given choice.
void WriteRead(const SeedFolder& seeds, const std::string& name, Vant2ImageChoice choice,
               const TBytes& image) {
    seeds.Write(name + "-" + ChoiceName(choice), choice.Byte(), image);
}

void WriteGood(const SeedFolder& seeds, const std::string& name, Encoding encoding, bool zept,
               const TBytes& image) {
    for (const Vant2Decoder decoder : kDecoders) {
        WriteRead(seeds, name, {decoder, zept, false}, image);
    }
    WriteRead(seeds, name, {DecoderOf(encoding), !zept, false}, image);
}

void WriteBroken(const SeedFolder& seeds, const std::string& name, const TBytes& image) {
    WriteRead(seeds, name, {Vant2Decoder::PS2, false, false}, image);
    WriteRead(seeds, name, {Vant2Decoder::PS2, true, false}, image);
}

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
        WriteGood(seeds, "good_" + name, project.encoding, project.zept, image);
        if (sample.empty()) {
            sample = image;  // the small PS/2 keyboard: two modules, one block each
        }
    }

    TBytes truncated = sample;
    truncated.resize(sample.size() - 5);
    WriteBroken(seeds, "bad_truncated", truncated);
    TBytes checksum = sample;
    checksum[15] ^= 0x40;
    WriteBroken(seeds, "bad_header_checksum", checksum);
    WriteRead(seeds, "bad_header_checksum", {Vant2Decoder::PS2, false, true}, checksum);
    TBytes modules = sample;
    modules[16] = modules[17] = 40;
    WriteBroken(seeds, "bad_module_count", modules);
    TBytes table = sample;
    table[22] = 0xF0;  // the first module's block table
    WriteBroken(seeds, "bad_block_table_offset", table);
    TBytes length = sample;
    length[40] = 0x70;  // the layer block's length
    WriteBroken(seeds, "bad_block_length", length);
    TBytes slots = sample;
    slots[56] = 0x30;  // the layer block's slot count
    WriteBroken(seeds, "bad_slot_count", slots);
    TBytes size = sample;
    size[6] = 0xFF;
    Reseal(size);
    WriteBroken(seeds, "bad_size", size);
}

}  // namespace

int main(int argc, char** argv) {
    return zt::testing::RunSeedWriter(argc, argv, WriteSeeds);
}
