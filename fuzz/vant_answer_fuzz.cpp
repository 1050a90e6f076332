// Device answers as the first-generation transports and protocols see them: any bytes at all,
// in any chunks. The first input byte picks the interface (bit 0: PS/2 or RS232) and what runs
// (bits 1-2: one read exchange, an identification, a memory read of 20 bytes from 0x123, the
// same in the PS/2 notebook mode); the rest is what the device sends (scripted_link.h).
// Whatever arrives, the operation ends with a known result code within its deadlines, a
// device is listed only on success, and an accepted answer fits the transport buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/errorcodes.h"
#include "base/virtual_clock.h"
#include "comm/deviceinfo.h"
#include "comm/gen1/pl_vant.h"
#include "comm/gen1/pl_vant_rs232.h"
#include "comm/gen1/tl_vant.h"
#include "comm/gen1/tl_vant_rs232.h"
#include "comm/placement.h"
#include "scripted_link.h"

namespace {

enum Operation { kExchange = 0, kIdentify = 1, kRead = 2, kNotebookRead = 3 };

// The most one exchange may take, three attempts of each of the most exchanges an operation
// makes (three 8-byte reads on PS/2), and a millisecond of slack for each.
constexpr std::int64_t kExchangeMs = 1500 + 1;
constexpr std::int64_t kOperationMs = 3 * 3 * kExchangeMs + 3;

bool Known(int result) {
    return result == zt::rc::kOk || result == zt::rc::kBadAnswer || result == zt::rc::kDeviceError;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool ps2 = (data[0] & 0x01) == 0;
    const auto operation = static_cast<Operation>((data[0] >> 1) & 0x03);
    zt::VirtualClock clock;
    zt::NullPump pump;
    zt::fuzzing::ScriptedLink link(clock, std::span(data + 1, size - 1));
    std::unique_ptr<zt::TAbstractTransportLayer> transport;
    std::unique_ptr<zt::TAbstractProtocolLayer> protocol;
    if (ps2) {
        auto typed = std::make_unique<zt::TVANT_PS2_TransportLayer>(&link, clock, pump);
        protocol = std::make_unique<zt::TVANT_PS2_ProtocolLayer>(
            *typed, [operation] { return operation == kNotebookRead; });
        transport = std::move(typed);
    } else {
        auto typed = std::make_unique<zt::TVANT_RS232_TransportLayer>(&link, clock, pump);
        protocol = std::make_unique<zt::TVANT_RS232_ProtocolLayer>(*typed);
        transport = std::move(typed);
    }

    bool sound = true;
    switch (operation) {
        case kExchange: {
            std::uint8_t command = ps2 ? 0xE2 : 0x08;
            zt::TransportBuffer buffer{0x20, 0x01};
            std::size_t length = 2;
            const int result = transport->Transact(command, buffer, length);
            sound = (result == zt::rc::kOk || result == zt::rc::kBadAnswer) &&
                    clock.NowMs() <= kExchangeMs &&
                    (result != zt::rc::kOk || length == (ps2 ? 10u : 16u));
            break;
        }
        case kIdentify: {
            zt::TDeviceInfoList devices;
            const int result = protocol->Detect(devices, zt::TPS2DevicePlacement());
            sound = Known(result) && devices.Count() == (result == zt::rc::kOk ? 1u : 0u) &&
                    clock.NowMs() <= kOperationMs &&
                    (result != zt::rc::kOk || devices.GetItem(0).MemorySize >= 0x2000);
            break;
        }
        case kRead:
        case kNotebookRead: {
            std::vector<std::uint8_t> memory(20);
            const int result = protocol->ReadMemory(0x123, memory);
            sound = Known(result) && clock.NowMs() <= kOperationMs;
            break;
        }
    }
    if (!sound) {
        __builtin_trap();
    }
    return 0;
}
