// Writes the seed corpus of the HID report-descriptor fuzz target: descriptors of real kinds
// of devices and a few broken ones, so that the fuzzer starts from every kind of item.
//   zeptool-hid-descriptor-seeds <folder>   (the corpus lives in fuzz/corpus/hid_descriptor/)

#include <cstdint>
#include <vector>

#include "hid_descriptors.h"
#include "support/seed_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void WriteSeeds(const zt::testing::SeedFolder& seeds) {
    using namespace zt::testing;
    seeds.Write("good_vendor", kVendorDevice);
    seeds.Write("good_keyboard", kKeyboard);
    seeds.Write("good_composite", kComposite);
    // Report ids, Push and Pop, a long item and nested collections.
    seeds.Write("good_items", Bytes{0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0xA4, 0x85, 0x03, 0x75,
                                    0x10, 0x95, 0x02, 0x81, 0x00, 0xB4, 0xFE, 0x02, 0x10, 0xAA,
                                    0xBB, 0xA1, 0x02, 0x95, 0x04, 0xB1, 0x02, 0xC0, 0xC0});
    seeds.Write("bad_truncated", Bytes(kKeyboard.begin(), kKeyboard.end() - 3));
    seeds.Write("bad_push_left_open", Bytes{0xA4, 0xA1, 0x01, 0xC0});
    seeds.Write("bad_report_id_zero", Bytes{0xA1, 0x01, 0x85, 0x00, 0xC0});
}

}  // namespace

int main(int argc, char** argv) {
    return zt::testing::RunSeedWriter(argc, argv, WriteSeeds);
}
