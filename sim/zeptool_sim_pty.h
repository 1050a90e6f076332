#pragma once

#include <memory>
#include <string>

#include "sim/zeptool_sim_line.h"

namespace zt::sim {

// A pseudo-terminal whose slave end a program opens as a serial port (by Path()); the
// simulated device sits on the master end. The slave is held open here as well, in raw
// mode, so that the master never sees a hang-up between the program's opens and closes.
class PseudoTerminal {
  public:
    // nullptr, with the reason in error, when the system gives no pseudo-terminal.
    static std::unique_ptr<PseudoTerminal> Create(std::string& error);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Non-blocking.
    int MasterFd() const { return master_; }
    const std::string& Path() const { return path_; }
    // What the program has set on its end (the two ends share one set of settings).
    LineSettings Settings() const;

  private:
    PseudoTerminal(int master, int slave, std::string path);

    int master_;
    int slave_;
    std::string path_;
};

}  // namespace zt::sim
