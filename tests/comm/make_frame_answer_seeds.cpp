// Writes the seed corpus of the frame-answer fuzz target: good answers of every framing, an
// identification, and a few broken answers, so that the fuzzer starts from every branch of
// the answer collectors.
//   zeptool-frame-answer-seeds <folder>      (the corpus lives in fuzz/corpus/frame_answer/)

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/frame_wire.h"
#include "sim/vant2_device.h"
#include "answer_script.h"
#include "support/seed_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace wire = zt::sim::wire;
using zt::testing::Script;

// The fuzz input's first byte.
enum Kind : std::uint8_t { kPs2 = 0, kUsb = 1, kDisplay = 2, kRs485 = 3, kIdentify = 4 };

// Builds an answer payload: a zero first byte, then dataSize bytes counting up from 0xA0. For
// example, Payload(16) gives 17 bytes: 0, then 0xA0 to 0xAF.
Bytes Payload(std::size_t dataSize) {
    Bytes payload{0};
    for (std::size_t i = 0; i < dataSize; ++i) {
        payload.push_back(static_cast<std::uint8_t>(0xA0 + i));
    }
    return payload;
}

// Length-framed answer with the given prefix and no bus address (std::nullopt); badCrc asks the
// encoder for a wrong checksum.
Bytes Frame(std::uint8_t prefix, const Bytes& payload, bool badCrc = false) {
    return wire::EncodeLengthAnswer(prefix, std::nullopt, payload, badCrc);
}

void WriteSeeds(const zt::testing::SeedFolder& seeds) {
    const Bytes read16 = Payload(16);

    // The PS/2 seed sends the 0xFA byte as a chunk of its own, ahead of the nibble-coded answer,
    // so the collector sees the two arrive apart.
    Script(kPs2)
        .Chunk({0xFA})
        .Chunk(wire::EncodeNibbleAnswer(read16, false))
        .WriteTo(seeds, "good_ps2");
    // USB answers go in as reports, not as plain chunks.
    Script(kUsb).Reports(Frame(wire::kFramePrefix, read16)).WriteTo(seeds, "good_usb");
    Script(kDisplay).Chunk(Frame(wire::kDisplayPrefix, read16)).WriteTo(seeds, "good_display");
    // Only the RS-485 framing carries a bus address, here 5.
    Script(kRs485)
        .Chunk(wire::EncodeLengthAnswer(wire::kBusAnswerPrefix, 5, read16, false))
        .WriteTo(seeds, "good_rs485");

    // An identify answer is a zero first byte followed by the identify record of a default
    // identity.
    const Bytes record = zt::sim::IdentifyRecord(zt::sim::FrameIdentity{});
    Bytes identified{0};
    identified.insert(identified.end(), record.begin(), record.end());
    // The flags combine by OR: kIdentify | kUsb is 4 | 1 = 5. The second report is the module
    // list: a zero first byte, then the codes 12 and 20.
    Script(kIdentify | kUsb)
        .Reports(Frame(wire::kFramePrefix, identified))
        .Reports(Frame(wire::kFramePrefix, {0, 12, 20}))
        .WriteTo(seeds, "good_identify_usb");
    // kIdentify | kPs2 is 4. Here the module list answer holds only its zero first byte, so it
    // lists no modules.
    Script(kIdentify | kPs2)
        .Chunk(wire::EncodeNibbleAnswer(identified, false))
        .Chunk(wire::EncodeNibbleAnswer(Bytes{0}, false))
        .WriteTo(seeds, "good_identify_ps2");

    // Overwrites byte 5 of a good nibble-coded answer with 0xF0, so a foreign byte appears partway
    // through the answer.
    Bytes foreign = wire::EncodeNibbleAnswer(read16, false);
    foreign[5] = 0xF0;
    Script(kPs2).Chunk(foreign).WriteTo(seeds, "bad_ps2_foreign_byte");
    Script(kUsb).Reports(Frame(wire::kFramePrefix, read16, true)).WriteTo(seeds, "bad_usb_crc");
    // Four bytes fed to the USB collector as a plain chunk, too few for a whole answer.
    Script(kUsb).Chunk({0xE2, 0x02, 0x00, 0x00}).WriteTo(seeds, "bad_usb_too_short");
    // Three bytes of a display answer that then stops arriving.
    Script(kDisplay).Chunk({0x05, 0x14, 0x00}).WriteTo(seeds, "bad_display_stalled");
}

}  // namespace

int main(int argc, char** argv) {
    return zt::testing::RunSeedWriter(argc, argv, WriteSeeds);
}
