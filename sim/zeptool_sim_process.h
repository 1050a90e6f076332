#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace zt::sim {

// zeptool-sim running as a child process, for tests and benchmarks that drive a real serial
// port against it. Stopped (SIGTERM) and reaped when destroyed.
class SimToolProcess {
  public:
    // Starts the tool at toolPath with the arguments and waits (at most a few seconds) for
    // the port it prints. nullptr, with the reason in error, when that fails.
    static std::unique_ptr<SimToolProcess> Start(const std::string& toolPath,
                                                 const std::vector<std::string>& arguments,
                                                 std::string& error);
    ~SimToolProcess();
    SimToolProcess(const SimToolProcess&) = delete;
    SimToolProcess& operator=(const SimToolProcess&) = delete;

    // The pseudo-terminal to open as a serial port.
    const std::string& PortPath() const { return portPath_; }

  private:
    SimToolProcess(pid_t pid, std::string portPath);

    pid_t pid_;
    std::string portPath_;
};

}  // namespace zt::sim
