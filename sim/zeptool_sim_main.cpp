// zeptool-sim: a simulated device on a pseudo-terminal, for driving the
// program (or its tests and benchmarks) over a real serial port without the device.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "sim/zeptool_sim_devices.h"
#include "sim/zeptool_sim_options.h"
#include "sim/zeptool_sim_pty.h"
#include "sim/zeptool_sim_server.h"

namespace {

// The signals that stop the tool arrive on a descriptor that the server watches.
int StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) {
        return -1;
    }
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

void ListDevices() {
    for (const zt::sim::SimulatedDeviceKind& kind : zt::sim::SimulatedDeviceKinds()) {
        std::cout << kind.name << "\t" << kind.description << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zt::sim;
    SimToolOptions options;
    std::string error;
    if (!ParseSimToolOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "zeptool-sim: " << error << "\n\n" << SimToolUsage();
        return 2;
    }
    if (options.help) {
        std::cout << SimToolUsage();
        return 0;
    }
    if (options.listDevices) {
        ListDevices();
        return 0;
    }
    const SimulatedDeviceKind* kind = FindSimulatedDeviceKind(options.device);
    if (kind == nullptr) {
        std::cerr << "zeptool-sim: no device named " << options.device << " (--list-devices)\n";
        return 2;
    }

    DeviceReport report;
    if (options.verbose) {
        report = [](const std::string& line) { std::cerr << line << "\n"; };
    }
    std::unique_ptr<ServedDevice> device = kind->create(options, report);

    const pid_t parent = getppid();
    const int stopFd = StopSignals();
    // The parent may already be gone by the time the request is made.
    if (options.stopWithParent && (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)) {
        return 1;
    }
    if (stopFd < 0) {
        std::cerr << "zeptool-sim: signalfd: " << std::strerror(errno) << "\n";
        return 1;
    }
    std::unique_ptr<PseudoTerminal> terminal = PseudoTerminal::Create(error);
    if (!terminal) {
        std::cerr << "zeptool-sim: " << error << "\n";
        return 1;
    }
    // The first line of the output is the port to open; whoever started the tool reads it.
    std::cout << terminal->Path() << std::endl;

    PtyDeviceServer server(*terminal, device->Endpoint(),
                           LineExpectation{options.baudRate, options.parity}, options.throttle,
                           std::chrono::microseconds(options.burstUs));
    device->onBaudRate = [&server](std::int32_t baudRate) { server.FollowDeviceSpeed(baudRate); };
    const int failure = server.Run(stopFd);
    ::close(stopFd);
    if (failure != 0) {
        std::cerr << "zeptool-sim: " << std::strerror(failure) << "\n";
        return 1;
    }
    return 0;
}
