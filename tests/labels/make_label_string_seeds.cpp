// Writes the seed corpus of the label_string fuzz target: key-label strings with every
// command, and a few cut off or odd ones.
//   zeptool-label-string-seeds fuzz/corpus/label_string

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "label_bytes.h"
#include "support/seed_writer.h"

// Builds each seed from LabelBytes notation, where quoted text and hex bytes become raw label
// bytes, and writes the result under the seed's name.
int main(int argc, char** argv) {
    using zt::testing::LabelBytes;
    // The last two seeds stop partway, as their names say, so the fuzz target also starts from
    // inputs that end early.
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"plain", LabelBytes("'F1' 0D 'Enter'")},
        {"cyrillic", LabelBytes("C2 E2 EE E4 20 31")},
        {"every_command",
         LabelBytes("00 05 11 22 33 00 00 02 01 00 03 FF 00 00 00 00 0A 0C 00 04 05 'Arial' "
                    "00 06 01 00 07 01 00 08 01 41 0D 00 01 2B 00 09 00 42 00 06 00 00 07 00 "
                    "00 08 00 43")},
        {"paragraphs", LabelBytes("00 02 00 41 0D 0D 00 02 01 42 0D 00 02 02 43")},
        {"odd_commands", LabelBytes("00 00 41 00 0B 0A 0C 1F 0D 00 02 03 00 0A 00 00 0A FF 42")},
        {"cut_font_name", LabelBytes("41 00 04 10 'Aria'")},
        {"cut_colour", LabelBytes("41 00 03 11 22")},
    };
    // RunSeedWriter takes the command-line arguments and returns the exit code. The callback
    // writes one file per seed, viewing the string's chars as unsigned bytes through a span.
    return zt::testing::RunSeedWriter(argc, argv, [&seeds](const zt::testing::SeedFolder& folder) {
        for (const auto& [name, bytes] : seeds) {
            folder.Write(
                name, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        }
    });
}
