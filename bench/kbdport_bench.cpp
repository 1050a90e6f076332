// The PS/2 path on Linux: what the program itself spends per byte in the drivers' logic, and a
// second-generation write-and-verify through the link, the keyboard-port driver, the helper's
// client side and a simulated raw serio port, in virtual time.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "base/settings_store.h"
#include "base/virtual_clock.h"
#include "comm/frames/pl_zept.h"
#include "comm/frames/tl_zept.h"
#include "comm/link_services.h"
#include "comm/links/ll_ps2.h"
#include "comm/placement.h"
#include "drivers/kbd_interface.h"
#include "drivers/kernel/virtual_keyboard_device.h"
#include "drivers/kov9x/kov9x.h"
#include "drivers/linux/serio_port_driver.h"
#include "sim/frame_endpoints.h"
#include "sim/sim_kernel.h"
#include "sim/sim_serio_port.h"
#include "sim/vant2_device.h"
#include "support/fake_ui.h"

namespace zt {
namespace {

// A full ring's worth of keyboard bytes through the driver's filter, then read out.
void CaptureAndReadAFullRing(benchmark::State& state) {
    VirtualClock clock;
    sim::SimulatedController controller(clock);
    kernel::VirtualKeyboardDevice vkd;
    kov9x::Kov9xDriver driver(controller, vkd);
    driver.Control(kov9x::SystemMessage::DynamicInit);
    std::array<std::uint8_t, 4> mode{1, 0, 0, 0};
    kov9x::DeviceIoParams setMode{kbd::IOCTL_KBD_SET_MODE, mode, {}, 0};
    driver.Control(kov9x::SystemMessage::W32DeviceIoControl, &setMode);
    std::array<std::uint8_t, 256> out{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < kbd::kMaxPendingBytes; ++i) {
            vkd.Deliver(static_cast<std::uint8_t>(i));
        }
        kov9x::DeviceIoParams read{kbd::IOCTL_KBD_READ_BYTES, {}, out, 0};
        driver.Control(kov9x::SystemMessage::W32DeviceIoControl, &read);
        benchmark::DoNotOptimize(read.returned);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kbd::kMaxPendingBytes));
}
BENCHMARK(CaptureAndReadAFullRing);

// 4 KiB written and read back in 16-byte steps: program time per run; counters give the
// bytes on the wire (written by the host, answered by the device, acknowledgements
// included), the exchange's virtual time and the number of rebinds.
void WriteAndVerify4KiBOverTheRawPort(benchmark::State& state) {
    VirtualClock clock;
    testing::FakeUi ui;
    NullPump pump;
    NullSettingsStore store;
    TOptionsBatch options{store};
    sim::Vant2Device keyboard;
    sim::Ps2FrameEndpoint endpoint(keyboard);
    endpoint.ackEveryByte = true;
    sim::SimulatedSerioPort port(clock, &endpoint);
    TPS2_LinkLayer link(LinkServices{clock, pump, ui, options},
                        std::make_unique<SerioKeyboardPortDriver>(
                            clock, port.CreateHelper(), SerioKeyboardPortDriver::Settings{}));
    TZEPT_PS2_TransportLayer transport(&link, clock, pump, [] { return false; });
    TZEPT_PS2_ProtocolLayer protocol(transport);
    TPS2DevicePlacement placement;
    std::vector<std::uint8_t> data(4096);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i * 7);
    }
    std::vector<std::uint8_t> back(data.size());
    std::int64_t virtualMs = 0;
    std::size_t hostBytes = 0;
    for (auto _ : state) {
        const std::int64_t start = clock.NowMs();
        const std::size_t writtenBefore = port.written.size();
        if (protocol.Open(placement) != rc::kOk || protocol.EnterProgramming() != rc::kOk ||
            protocol.WriteMemory(0, data) != rc::kOk || protocol.ReadMemory(0, back) != rc::kOk ||
            protocol.LeaveProgramming() != rc::kOk || protocol.Close() != rc::kOk || back != data) {
            state.SkipWithError("the exchange failed");
            break;
        }
        virtualMs = clock.NowMs() - start;
        hostBytes = port.written.size() - writtenBefore;
    }
    state.counters["host_bytes"] = static_cast<double>(hostBytes);
    state.counters["virtual_s"] = static_cast<double>(virtualMs) / 1000.0;
    state.counters["rebinds"] = port.binds;
    state.counters["queue_drops"] = static_cast<double>(port.droppedByQueue);
}
BENCHMARK(WriteAndVerify4KiBOverTheRawPort)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
