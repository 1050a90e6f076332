/*
 * Creates a pseudo-terminal pair for the simulated device: the device serves the master end, which
 * is made non-blocking, and the slave end is opened here too and set raw. FdGuard closes whatever
 * was opened when a step fails, and it is released only once every step has succeeded, after which
 * PseudoTerminal closes both descriptors. Settings reads the slave's attributes, which show what
 * the program has set.
 */
#include "sim/zeptool_sim_pty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace zt::sim {
namespace {

// errno must still hold the failed call's code, so this is called right after that call.
std::string Failure(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Closes a descriptor unless it is released.
class FdGuard {
  public:
    explicit FdGuard(int fd) : fd_(fd) {}
    ~FdGuard() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    int Get() const { return fd_; }
    // Leaves -1 behind, so the destructor closes nothing.
    int Release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

}  // namespace

std::unique_ptr<PseudoTerminal> PseudoTerminal::Create(std::string& error) {
    // O_NOCTTY keeps the terminal from becoming this process's controlling terminal.
    FdGuard master(::posix_openpt(O_RDWR | O_NOCTTY));
    if (master.Get() < 0) {
        error = Failure("posix_openpt");
        return nullptr;
    }
    if (::grantpt(master.Get()) != 0 || ::unlockpt(master.Get()) != 0) {
        error = Failure("grantpt/unlockpt");
        return nullptr;
    }
    std::array<char, 128> name{};
    // The reentrant call writes the slave's path into the local 128-byte buffer; a longer path
    // fails here.
    if (::ptsname_r(master.Get(), name.data(), name.size()) != 0) {
        error = Failure("ptsname");
        return nullptr;
    }
    const int flags = ::fcntl(master.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(master.Get(), F_SETFL, flags | O_NONBLOCK) != 0) {
        error = Failure("fcntl");
        return nullptr;
    }
    FdGuard slave(::open(name.data(), O_RDWR | O_NOCTTY));
    if (slave.Get() < 0) {
        error = Failure("open slave");
        return nullptr;
    }
    // Raw until the program sets its own: no echo, no line editing, no character
    // translation, which would all corrupt binary frames.
    termios terminal{};
    if (::tcgetattr(slave.Get(), &terminal) != 0) {
        error = Failure("tcgetattr");
        return nullptr;
    }
    ::cfmakeraw(&terminal);
    if (::tcsetattr(slave.Get(), TCSANOW, &terminal) != 0) {
        error = Failure("tcsetattr");
        return nullptr;
    }
    // Released only after every step has succeeded; any earlier return closed both descriptors.
    const int masterFd = master.Release();
    const int slaveFd = slave.Release();
    return std::unique_ptr<PseudoTerminal>(new PseudoTerminal(masterFd, slaveFd, name.data()));
}

PseudoTerminal::PseudoTerminal(int master, int slave, std::string path)
    : master_(master), slave_(slave), path_(std::move(path)) {}

PseudoTerminal::~PseudoTerminal() {
    ::close(slave_);
    ::close(master_);
}

LineSettings PseudoTerminal::Settings() const {
    termios terminal{};
    if (::tcgetattr(slave_, &terminal) != 0) {
        // A failed read gives a default-constructed LineSettings.
        return {};
    }
    return ReadLineSettings(terminal);
}

}  // namespace zt::sim
