// Writes the seed corpus of the template file fuzz target: good files of the shortest, a middle
// and the longest template, and broken ones (too short, a wrong checksum, another signature).
//   zeptool-template-file-seeds <folder>   (the corpus lives in fuzz/corpus/template_file/)

#include <string>
#include <vector>

#include "editors/modules/fingerTemplateFile.h"
#include "support/seed_writer.h"

namespace {

std::string TemplateOf(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 7 + 3);
    }
    return bytes;
}

void WriteSeeds(const zt::testing::SeedFolder& seeds) {
    using zt::EncodeTemplateFile;
    seeds.Write("good_shortest", EncodeTemplateFile(TemplateOf(zt::ft::kMinTemplateSize)));
    seeds.Write("good_middle", EncodeTemplateFile(TemplateOf(400)));
    seeds.Write("good_longest", EncodeTemplateFile(TemplateOf(zt::ft::kMaxTemplateSize)));
    std::vector<std::uint8_t> file = EncodeTemplateFile(TemplateOf(64));
    seeds.Write("bad_short", std::vector<std::uint8_t>(file.begin(), file.begin() + 31));
    file.back() ^= 0x01;
    seeds.Write("bad_checksum", file);
    file = EncodeTemplateFile(TemplateOf(64));
    file[0] = 'k';
    seeds.Write("bad_signature", file);
}

}  // namespace

int main(int argc, char** argv) {
    return zt::testing::RunSeedWriter(argc, argv, WriteSeeds);
}
