// Writes the seed corpus of the first-generation answer fuzz target: the answers a simulated
// keyboard gives to each operation on both interfaces, and a few broken ones.
//   zeptool-vant-answer-seeds <folder>      (the corpus lives in fuzz/corpus/vant_answer/)

#include <cstdint>
#include <vector>

#include "answer_script.h"
#include "model/checksums.h"
#include "sim/vant_device.h"
#include "sim/vant_endpoints.h"
#include "support/seed_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using zt::testing::Script;

// The fuzz input's first byte: the interface in bit 0, the operation in bits 1-2.
enum Kind : std::uint8_t {
    // Interface and operation combine by OR. For example, kPs2 | kRead is 4 and kRs232 | kRead is
    // 5.
    kPs2 = 0,
    kRs232 = 1,
    kIdentify = 1 << 1,
    kRead = 2 << 1,
    kNotebookRead = 3 << 1,
};

// What the device answers to one request, a while after it.
Bytes AnswerTo(zt::sim::ByteEndpoint& device, const Bytes& request) {
    // The clock is shared by every call and both endpoints, so it only moves forward. The first
    // request is written at 0 and read at 1000. The next is written at 1000 and read at 2000.
    static std::int64_t now = 0;
    device.HostWrote(request, now);
    now += 1000;
    // At most 256 answer bytes are collected per request. The buffer is then shrunk to the count
    // DeviceSent reports.
    Bytes answer(256);
    answer.resize(device.DeviceSent(answer, now));
    return answer;
}

// Appends a sum byte and then a CRC-8. Both are computed from seed 0 over the request as given, so
// the CRC does not cover the sum byte.
Bytes Sealed(Bytes request) {
    const std::uint8_t sum = zt::SumByte(0, request);
    const std::uint8_t crc = zt::Crc8(0, request);
    request.push_back(sum);
    request.push_back(crc);
    return request;
}

// The CRC covers only the three bytes after 0xA4. For example, address 0x120 gives A4 08 20 01
// followed by the CRC of 08 20 01.
Bytes Rs232Read(std::uint16_t address) {
    const Bytes covered{0x08, static_cast<std::uint8_t>(address),
                        static_cast<std::uint8_t>(address >> 8)};
    Bytes request{0xA4};
    request.insert(request.end(), covered.begin(), covered.end());
    request.push_back(zt::Crc8(0, covered));
    return request;
}

void WriteSeeds(const zt::testing::SeedFolder& seeds) {
    // The first 0x200 bytes are filled with i * 7, truncated to a byte, so different addresses
    // give different answers. Both endpoints share this one keyboard.
    zt::sim::VantDevice keyboard;
    for (std::size_t i = 0; i < 0x200; ++i) {
        keyboard.Memory()[i] = static_cast<std::uint8_t>(i * 7);
    }
    zt::sim::VantPs2Endpoint ps2(keyboard);
    zt::sim::VantRs232Endpoint rs232(keyboard);
    // This answer is reused by three seeds, and a copy of it is broken on purpose below.
    const Bytes ps2Read = AnswerTo(ps2, Sealed({0xE2, 0x20, 0x01}));

    Script(kPs2).Chunk(ps2Read).WriteTo(seeds, "good_ps2_exchange");
    Script(kRs232).Chunk(AnswerTo(rs232, Rs232Read(0x120))).WriteTo(seeds, "good_rs232_exchange");
    // The identify scripts replay in order every answer the operation expects. PS/2 needs two
    // exchanges, RS-232 one.
    Script(kPs2 | kIdentify)
        .Chunk(AnswerTo(ps2, {0xE6, 0x00, 0x00, 0x00, 0x00}))
        .Chunk(AnswerTo(ps2, {0xE3, 0xA4, 0xAA}))
        .WriteTo(seeds, "good_ps2_identify");
    Script(kRs232 | kIdentify)
        .Chunk(AnswerTo(rs232, {0xA4, 0x06}))
        .WriteTo(seeds, "good_rs232_identify");
    // A read on PS/2 takes three consecutive exchanges, which start at 0x20, 0x28 and 0x30.
    Script(kPs2 | kRead)
        .Chunk(ps2Read)
        .Chunk(AnswerTo(ps2, Sealed({0xE2, 0x28, 0x01})))
        .Chunk(AnswerTo(ps2, Sealed({0xE2, 0x30, 0x01})))
        .WriteTo(seeds, "good_ps2_read");
    // The notebook read uses 0xE6 requests instead of sealed 0xE2 requests.
    Script(kPs2 | kNotebookRead)
        .Chunk(AnswerTo(ps2, {0xE6, 0x00, 0x02, 0x01, 0x00}))
        .Chunk(AnswerTo(ps2, {0xE6, 0x08, 0x02, 0x01, 0x00}))
        .Chunk(AnswerTo(ps2, {0xE6, 0x00, 0x03, 0x01, 0x00}))
        .WriteTo(seeds, "good_ps2_notebook_read");
    Script(kRs232 | kRead)
        .Chunk(AnswerTo(rs232, Rs232Read(0x120)))
        .Chunk(AnswerTo(rs232, Rs232Read(0x130)))
        .WriteTo(seeds, "good_rs232_read");

    // Byte 4 of a good PS/2 answer is replaced with 0x11.
    Bytes marked = ps2Read;
    marked[4] = 0x11;
    Script(kPs2).Chunk(marked).WriteTo(seeds, "bad_ps2_mark");
    // Flips the lowest bit of the answer's final byte.
    Bytes badCrc = AnswerTo(rs232, Rs232Read(0x120));
    badCrc.back() ^= 0x01;
    // Two bytes, 0x00 and 0x55, arrive ahead of the broken answer.
    Script(kRs232).Chunk({0x00, 0x55}).Chunk(badCrc).WriteTo(seeds, "bad_rs232_crc");
    // Only the first 9 bytes of the answer arrive, so the read stops partway through.
    Script(kPs2 | kRead)
        .Chunk(Bytes(ps2Read.begin(), ps2Read.begin() + 9))
        .WriteTo(seeds, "bad_ps2_stopped");
}

}  // namespace

int main(int argc, char** argv) {
    return zt::testing::RunSeedWriter(argc, argv, WriteSeeds);
}
