// Tivorex project files built of the format's own opcodes: random bytes mostly end at an
// unknown opcode, so the input chooses opcodes of the table and their operands (cells near a
// small layout, the reader's pseudo-key, layers, macros in the device encoding, merges, now and
// then a scramble key or a cut operand), and the stream built from them is imported.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <vector>

#include "zpj_fuzz_check.h"

namespace {

using zt::zpj::kNoCell;

constexpr std::array<std::uint8_t, 22> kOpcodes = {
    0x01, 0x01, 0x02, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28,
    0x40, 0x40, 0x41, 0x42, 0x43, 0x90, 0x91, 0x92, 0x95, 0x96, 0x96};

// A column or row: mostly near the first cells, sometimes the pseudo-key's, sometimes any.
std::uint8_t Cell(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
            return kNoCell;
        case 1:
            return input.ConsumeIntegral<std::uint8_t>();
        default:
            return input.ConsumeIntegralInRange<std::uint8_t>(0, 40);
    }
}

void Operands(FuzzedDataProvider& input, std::uint8_t opcode, std::vector<std::uint8_t>& out) {
    switch (opcode) {
        case 0x01:
        case 0x02:
            return;
        case 0x24:
            out.push_back(input.ConsumeIntegralInRange<std::uint8_t>(0, 4));
            return;
        case 0x40:
        case 0x41:
        case 0x42:
        case 0x43:
            out.push_back(Cell(input));
            out.push_back(Cell(input));
            return;
        case 0x90:
        case 0x91:
        case 0x92: {
            const std::vector<std::uint8_t> bytes =
                input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 12));
            out.push_back(static_cast<std::uint8_t>(bytes.size()));
            out.insert(out.end(), bytes.begin(), bytes.end());
            return;
        }
        case 0x95: {
            const std::size_t length =
                input.ConsumeIntegralInRange(0, 15) == 0 ? input.ConsumeIntegralInRange(1, 4) : 0;
            out.push_back(static_cast<std::uint8_t>(length));
            for (std::size_t i = 0; i < length; ++i) {
                out.push_back(input.ConsumeIntegral<std::uint8_t>());
            }
            return;
        }
        case 0x96: {
            out.push_back(input.ConsumeIntegral<std::uint8_t>());
            const std::uint8_t x = Cell(input);
            const std::uint8_t y = Cell(input);
            const auto near = [&input](std::uint8_t value) {
                return static_cast<std::uint8_t>(value + input.ConsumeIntegralInRange(-1, 1));
            };
            out.insert(out.end(), {x, y, near(x), near(y), near(x), near(y)});
            return;
        }
        default:
            out.push_back(input.ConsumeIntegral<std::uint8_t>());
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::uint8_t choice = input.ConsumeIntegral<std::uint8_t>();
    std::vector<std::uint8_t> file = {0x5A, 0x50};
    constexpr std::size_t kMostOpcodes = 20000;
    for (std::size_t count = 0; count < kMostOpcodes && input.remaining_bytes() > 0; ++count) {
        const std::uint8_t opcode =
            kOpcodes[input.ConsumeIntegralInRange<std::size_t>(0, kOpcodes.size() - 1)];
        file.push_back(opcode);
        Operands(input, opcode, file);
    }
    // Now and then the last operand is cut short.
    if ((choice & 4) != 0 && file.size() > 2) {
        file.pop_back();
    }
    while (file.size() < zt::zpj::kMinFileSize) {
        file.push_back(0x02);
    }
    zt::fuzz::ImportAndCheck(choice, file);
    return 0;
}
