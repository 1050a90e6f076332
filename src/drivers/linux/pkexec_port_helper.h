#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "drivers/linux/kbdport_protocol.h"
#include "drivers/linux/raw_port.h"
#include "drivers/linux/serio_sysfs.h"

namespace zt::kbdport {

// The raw serio device the helper handed over, as an open descriptor.
class DescriptorRawPort final : public RawPort {
  public:
    explicit DescriptorRawPort(int fd) : fd_(fd) {}
    ~DescriptorRawPort() override;
    DescriptorRawPort(const DescriptorRawPort&) = delete;
    DescriptorRawPort& operator=(const DescriptorRawPort&) = delete;

    Io Read(std::span<std::uint8_t> out, std::size_t& count) override;
    // One byte a call, so that every byte has its own answer from the controller.
    Io Write(std::uint8_t byte) override;
    bool WaitReadable(int timeoutMs) override;

  private:
    int fd_;
};

// The installed helper, started through pkexec on first use with one end of a socket pair as
// its standard input, and kept for the rest of the run so that the password is asked once.
// Closing the socket (at the end of the run, or when the program dies) makes the helper give
// the keyboard back and end.
class PkexecPortHelper final : public PortHelper {
  public:
    struct Setup {
        std::string pkexec = std::string(kPkexecPath);
        std::string helper = std::string(kHelperPath);
        // Where a PS/2 keyboard port is looked for.
        Roots roots;
        // Checks that the installed helper and its action are in place; the tests' helper is
        // taken as it is.
        bool checkInstallation = true;
    };

    // pump: lets the user interface breathe while the password dialog is up.
    PkexecPortHelper(Setup setup, std::function<void()> pump);
    ~PkexecPortHelper() override;
    PkexecPortHelper(const PkexecPortHelper&) = delete;
    PkexecPortHelper& operator=(const PkexecPortHelper&) = delete;

    bool Available() override;
    bool NeedsAuthorization() const override { return channel_ < 0; }
    std::unique_ptr<RawPort> Acquire() override;
    bool KeepAlive() override;
    void Release() override;

  private:
    bool Start();
    void Stop();
    // Sends a request and waits for its answer (and a descriptor, where one comes with it);
    // nothing when the helper is gone or did not answer in time. Only the wait that may
    // show the password dialog pumps events: the others answer at once, and run under the
    // driver's lock, which an event handled meanwhile must not meet again.
    std::optional<std::string> Ask(std::string_view request, int timeoutMs, int* fd, bool pump);

    Setup setup_;
    std::function<void()> pump_;
    int channel_ = -1;
    pid_t child_ = -1;
    bool answered_ = false;  // the helper has answered once: it runs authorised
};

// True when path is a regular file owned by root that nobody else may write.
bool IsRootOwnedFile(const std::string& path);

}  // namespace zt::kbdport
