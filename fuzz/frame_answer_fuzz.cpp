// Device answers as the frame transports see them: any bytes at all, in any chunks. The first
// input byte picks the transport (bits 0-1) and whether one exchange or a whole identification
// runs (bit 2); the rest is what the device sends, as records of a length byte and that many
// bytes, one record per virtual millisecond. Whatever arrives, an exchange ends with a known
// result code within its deadline, and an accepted answer fits the transport buffer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "base/errorcodes.h"
#include "base/virtual_clock.h"
#include "comm/deviceinfo.h"
#include "comm/ll_template.h"
#include "comm/frames/pl_zept.h"
#include "comm/placement.h"
#include "comm/frames/tl_zept.h"
#include "scripted_link.h"

namespace {

using zt::fuzzing::ScriptedLink;

bool IsExchangeResult(int result) {
    return result == zt::rc::kOk || result == zt::rc::kForeignByte || result == zt::rc::kNoAnswer ||
           result == zt::rc::kAnswerIncomplete || result == zt::rc::kAnswerTooShort ||
           result == zt::rc::kAnswerChecksum;
}

std::unique_ptr<zt::TAbstractTransportLayer> MakeTransport(int kind, ScriptedLink& link,
                                                           zt::VirtualClock& clock,
                                                           zt::NullPump& pump) {
    switch (kind) {
        case 0:
            return std::make_unique<zt::TZEPT_PS2_TransportLayer>(&link, clock, pump,
                                                                  [] { return false; });
        case 1:
            return std::make_unique<zt::TZEPT_USBRS232_TransportLayer>(&link, clock, pump);
        case 2:
            return std::make_unique<zt::TZEPT_USBRS232VFD_TransportLayer>(&link, clock, pump);
        default:
            return std::make_unique<zt::TZEPT_RS485_TransportLayer>(&link, clock, pump,
                                                                    [] { return 5; });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int kind = data[0] & 0x03;
    const bool identify = (data[0] & 0x04) != 0;
    zt::VirtualClock clock;
    zt::NullPump pump;
    ScriptedLink link(clock, std::span(data + 1, size - 1));
    const auto transport = MakeTransport(kind, link, clock, pump);

    bool sound = true;
    if (identify) {
        zt::TZEPT_ProtocolLayer protocol("[PR]ZEPT USB", transport.get());
        zt::TDeviceInfoList devices;
        const int result = protocol.Detect(devices, zt::TUSBDevicePlacement());
        // One identify probe and up to three module-list attempts.
        sound = (IsExchangeResult(result) || result == zt::rc::kDeviceError) &&
                devices.Count() == (result == zt::rc::kOk ? 1u : 0u) && clock.NowMs() <= 4 * 3000;
    } else {
        std::uint8_t command = 0x20;
        zt::TransportBuffer buffer{0x00, 0x01, 0x00, 0x00, 0x10};
        std::size_t length = 5;
        const int result = transport->Transact(command, buffer, length);
        sound = IsExchangeResult(result) && clock.NowMs() <= 3000 &&
                (result != zt::rc::kOk || length <= buffer.size() - 2);
    }
    if (!sound) {
        __builtin_trap();
    }
    return 0;
}
