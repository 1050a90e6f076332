// The fingerprint module's users written as a keyboard upload writes them: the program's PS/2
// link over the simulated keyboard port, the frame protocol's tunnel commands, the KYN packet
// and message layers, to the simulated module inside a simulated VANT-II keyboard, on a
// virtual clock. Each user carries a template of 1011 bytes, the largest a template file holds.
//
// Counters: tunnel_commands, the frames the keyboard received for the module; device_s, the
// virtual time the upload took (the module's answer delays, the program's pauses between polls
// and the simulated port's timing); device_s_per_user. Google Benchmark's CPU time is the
// program's own work for one upload.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/errorcodes.h"
#include "comm/frames/pl_zept.h"
#include "comm/module_rig.h"
#include "comm/placement.h"
#include "model/dataKYN.h"

namespace zt {
namespace {

constexpr std::size_t kTemplateBytes = 1011;

void UploadFingerprintUsersOverPs2(benchmark::State& state) {
    const auto users = static_cast<int>(state.range(0));
    testing::RegisterModuleTestTexts();
    TKYNData part;
    for (int i = 0; i < users; ++i) {
        part.Users.AddNew().Template = std::string(kTemplateBytes, static_cast<char>(i));
    }
    double deviceMs = 0;
    double commands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<testing::ModuleRig>();
        TAbstractProtocolLayer* protocol =
            rig->manager.ProtocolLayers.FindByName(TZEPT_PS2_ProtocolLayer::kName);
        // The keyboard's upload holds the protocol open while the users go in.
        if (protocol == nullptr || protocol->Open(TPS2DevicePlacement()) != rc::kOk) {
            state.SkipWithError("the simulated keyboard cannot be opened");
            return;
        }
        const std::int64_t start = rig->clock().NowMs();
        state.ResumeTiming();

        const int result = rig->fingerprint->UploadUsers(part);

        state.PauseTiming();
        if (result != rc::kOk || rig->kyn.Users().size() != static_cast<std::size_t>(users)) {
            state.SkipWithError("the upload failed");
            return;
        }
        deviceMs = static_cast<double>(rig->clock().NowMs() - start);
        commands = static_cast<double>(rig->device.TunnelRequests().size());
        protocol->Close();
        rig.reset();
        state.ResumeTiming();
    }
    state.counters["tunnel_commands"] = commands;
    state.counters["device_s"] = deviceMs / 1000.0;
    state.counters["device_s_per_user"] = deviceMs / 1000.0 / users;
}

BENCHMARK(UploadFingerprintUsersOverPs2)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt
