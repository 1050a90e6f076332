// Writes the seed corpus of the card reader's report fuzz target: a reader's descriptor with
// a swipe report in every form the reader test meets (numbered or not, statuses as a range,
// a bad track, a report cut short, a foreign report id), and a keyboard's report.
//   zeptool-hid-report-seeds <folder>   (the corpus lives in fuzz/corpus/hid_report/)

#include <cstdint>
#include <vector>

#include "hid_descriptors.h"
#include "sim/card_reader.h"
#include "support/seed_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using zt::sim::CardReaderLayout;

// The target's input: the descriptor's length (little-endian), the descriptor, the report.
Bytes Input(const Bytes& descriptor, const Bytes& report) {
    Bytes input{static_cast<std::uint8_t>(descriptor.size()),
                static_cast<std::uint8_t>(descriptor.size() >> 8)};
    input.insert(input.end(), descriptor.begin(), descriptor.end());
    input.insert(input.end(), report.begin(), report.end());
    return input;
}

Bytes Swipe(const CardReaderLayout& layout, std::uint8_t track2Status = 0) {
    return zt::sim::SwipeReport(
        {{{0, "%B4000001234567899^CARDHOLDER/TEST^2512101?"}, {track2Status, ";40000012345?"},
          {0, ""}}},
        layout);
}

void WriteSeeds(const zt::testing::SeedFolder& seeds) {
    const CardReaderLayout small{0, {8, 8, 8}, false};
    const CardReaderLayout numbered{2, {8, 8, 8}, false};
    const CardReaderLayout range{0, {8, 8, 8}, true};
    seeds.Write("good_plain", Input(zt::sim::CardReaderDescriptor(small), Swipe(small)));
    seeds.Write("good_numbered",
                Input(zt::sim::CardReaderDescriptor(numbered), Swipe(numbered, 1)));
    seeds.Write("good_range", Input(zt::sim::CardReaderDescriptor(range), Swipe(range)));
    const Bytes cut = Swipe(small);
    seeds.Write("bad_short_report", Input(zt::sim::CardReaderDescriptor(small),
                                          Bytes(cut.begin(), cut.begin() + 10)));
    Bytes foreign = Swipe(numbered);
    foreign[0] = 7;
    seeds.Write("bad_foreign_id", Input(zt::sim::CardReaderDescriptor(numbered), foreign));
    seeds.Write("keyboard", Input(zt::testing::kKeyboard, Bytes{0x02, 0, 0x04, 0, 0, 0, 0, 0}));
}

}  // namespace

int main(int argc, char** argv) {
    return zt::testing::RunSeedWriter(argc, argv, WriteSeeds);
}
