// The helper as a process, on a fake sysfs tree: started on a socket like pkexec starts it,
// its answers and the device it hands over, and the keyboard given back when the program
// ends in any way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "drivers/kbd_interface.h"
#include "drivers/kbd_io_buffers.h"
#include "drivers/linux/kbdport_channel.h"
#include "drivers/linux/kbdport_limits.h"
#include "drivers/linux/kbdport_protocol.h"
#include "drivers/linux/pkexec_port_helper.h"
#include "drivers/linux/serio_port_driver.h"
#include "fake_serio_tree.h"

extern char** environ;

namespace zt {
namespace {

using testing::FakeSerioTree;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// A wait that only guards against a hang; the helper answers at once.
constexpr int kHangGuardMs = 20000;

// Blocks until the helper next writes the port's drvctl (the fake tree's view of a rebind).
class DriverControlWatch {
  public:
    explicit DriverControlWatch(const std::string& drvctl) : fd_(::inotify_init1(IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, drvctl.c_str(), IN_CLOSE_WRITE);
    }
    ~DriverControlWatch() { ::close(fd_); }
    bool WaitForWrite() {
        pollfd watched{fd_, POLLIN, 0};
        if (::poll(&watched, 1, kHangGuardMs) != 1) {
            return false;
        }
        char events[4096];
        return ::read(fd_, events, sizeof events) > 0;
    }

  private:
    int fd_;
};

class KbdPortHelperProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("ZEPTOOL_KBDPORT_TEST_ROOT", tree_.Root().c_str(), 1);
        ::unsetenv("ZEPTOOL_KBDPORT_TEST_LEASE_MS");
    }
    // Starts the helper with one end of a socket pair as its standard input, as pkexec
    // would; returns the program's end.
    int StartHelper(const char* argument = nullptr) {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        const char* argv[] = {ZEPTOOL_KBDPORT_TESTROOT, argument, nullptr};
        EXPECT_EQ(
            ::posix_spawn(&helper_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ),
            0);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        return ends[0];
    }
    int WaitForHelper() {
        int status = 0;
        EXPECT_EQ(::waitpid(helper_, &status, 0), helper_);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // One request and its answer; fd receives a descriptor that came with it.
    static std::string Ask(int channel, const std::string& request, int* fd = nullptr) {
        EXPECT_TRUE(kbdport::SendPacket(channel, request));
        pollfd watched{channel, POLLIN, 0};
        if (::poll(&watched, 1, kHangGuardMs) != 1) {
            return "(no answer)";
        }
        return kbdport::ReceivePacket(channel, fd).value_or("(closed)");
    }

    FakeSerioTree tree_;
    pid_t helper_ = -1;
};

TEST_F(KbdPortHelperProcessTest, AWholeSessionHandsOverTheRawDeviceAndGivesTheKeyboardBack) {
    const int channel = StartHelper();
    EXPECT_EQ(Ask(channel, "KEEPALIVE"), "ERR notheld");
    EXPECT_EQ(Ask(channel, "BIND atkbd"), "ERR request");
    EXPECT_EQ(Ask(channel, std::string(100, 'A')), "ERR request");

    int device = -1;
    ASSERT_EQ(Ask(channel, "ACQUIRE", &device), "OK");
    ASSERT_GE(device, 0);
    EXPECT_EQ(tree_.DriverControl(), "serio_raw");
    // The descriptor is the node itself (the fake one hands written bytes back).
    const std::uint8_t sent = 0xE2;
    ASSERT_EQ(::write(device, &sent, 1), 1);
    std::uint8_t got = 0;
    ASSERT_EQ(::read(device, &got, 1), 1);
    EXPECT_EQ(got, sent);
    ::close(device);

    EXPECT_EQ(Ask(channel, "KEEPALIVE"), "OK");
    EXPECT_EQ(Ask(channel, "RELEASE"), "OK");
    EXPECT_EQ(tree_.DriverControl(), "atkbd");
    ::close(channel);
    EXPECT_EQ(WaitForHelper(), 0);
}

TEST_F(KbdPortHelperProcessTest, AProgramKilledWhileHoldingThePortGetsTheKeyboardGivenBack) {
    // The helper is started by the program's own client (through env instead of pkexec) in
    // a child process, which is then killed outright.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);  // the orphaned helper comes back here
    DriverControlWatch watch(tree_.Port() + "/drvctl");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        kbdport::PkexecPortHelper::Setup setup;
        setup.pkexec = "/usr/bin/env";
        setup.helper = ZEPTOOL_KBDPORT_TESTROOT;
        setup.roots = tree_.Roots();
        setup.checkInstallation = false;
        kbdport::PkexecPortHelper helper(setup, nullptr);
        const bool held = helper.Available() && helper.Acquire() != nullptr;
        const char answer = held ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &answer, 1);
        ::pause();
        std::_Exit(0);
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    ASSERT_TRUE(watch.WaitForWrite());  // the bind
    EXPECT_EQ(tree_.DriverControl(), "serio_raw");

    ASSERT_EQ(::kill(program, SIGKILL), 0);
    ASSERT_EQ(::waitpid(program, nullptr, 0), program);
    ASSERT_TRUE(watch.WaitForWrite());
    EXPECT_EQ(tree_.DriverControl(), "atkbd");
    int status = 0;
    EXPECT_GT(::waitpid(-1, &status, 0), 0);  // the helper ended by itself
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(KbdPortHelperProcessTest, ALapsedLeaseGivesTheKeyboardBackWhileTheProgramIsSilent) {
    ::setenv("ZEPTOOL_KBDPORT_TEST_LEASE_MS", "50", 1);
    DriverControlWatch watch(tree_.Port() + "/drvctl");
    const int channel = StartHelper();
    int device = -1;
    ASSERT_EQ(Ask(channel, "ACQUIRE", &device), "OK");
    ::close(device);
    ASSERT_TRUE(watch.WaitForWrite());  // the bind
    ASSERT_TRUE(watch.WaitForWrite());  // the lease ran out
    EXPECT_EQ(tree_.DriverControl(), "atkbd");
    EXPECT_EQ(Ask(channel, "KEEPALIVE"), "ERR notheld");
    ::close(channel);
    EXPECT_EQ(WaitForHelper(), 0);
}

TEST_F(KbdPortHelperProcessTest, AHelperKilledWhileHoldingThePortIsRepairedByTheNextOne) {
    const int channel = StartHelper();
    int device = -1;
    ASSERT_EQ(Ask(channel, "ACQUIRE", &device), "OK");
    ::close(device);
    ASSERT_EQ(::kill(helper_, SIGKILL), 0);
    WaitForHelper();
    ::close(channel);
    tree_.BindTo("serio_raw");  // as the kernel shows the port it left behind
    EXPECT_EQ(tree_.DriverControl(), "serio_raw");

    const int next = StartHelper();
    EXPECT_EQ(Ask(next, "KEEPALIVE"), "ERR notheld");  // it has started
    EXPECT_EQ(tree_.DriverControl(), "rescan");
    ::close(next);
    EXPECT_EQ(WaitForHelper(), 0);
}

TEST_F(KbdPortHelperProcessTest, APortBoundToTheRawDriverByHandIsLeftAlone) {
    tree_.BindTo("serio_raw");
    FakeSerioTree::Write(tree_.Port() + "/bind_mode", "manual\n");
    const int channel = StartHelper();
    EXPECT_EQ(Ask(channel, "KEEPALIVE"), "ERR notheld");  // it has started
    EXPECT_EQ(Ask(channel, "ACQUIRE"), "ERR inuse");
    ::close(channel);
    EXPECT_EQ(WaitForHelper(), 0);

    const int ignored = StartHelper("--restore");
    EXPECT_EQ(WaitForHelper(), 0);
    ::close(ignored);
    EXPECT_EQ(tree_.DriverControl(), "");
}

TEST_F(KbdPortHelperProcessTest, LimitsInheritedFromTheCallerAreLiftedAtStart) {
    // A caller's shell with low soft limits: four descriptors (enough for the loader, and for
    // the helper's signal descriptor, but not for its lock: it would refuse the port), a
    // second of CPU time, a small address space.
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
    helper_ = ::fork();
    ASSERT_GE(helper_, 0);
    if (helper_ == 0) {
        ::dup2(ends[1], STDIN_FILENO);
        ::close_range(3, ~0U, 0);  // the helper starts with its three standard descriptors
        std::vector<std::pair<int, rlim_t>> lowered{{RLIMIT_NOFILE, 4}, {RLIMIT_CPU, 1}};
        // (The address sanitizer reserves its shadow memory before any of the helper runs.)
        if (!kAddressSanitizer) {
            lowered.emplace_back(RLIMIT_AS, rlim_t{512} << 20);
        }
        for (const auto& [resource, soft] : lowered) {
            rlimit limit{};
            ::getrlimit(static_cast<__rlimit_resource_t>(resource), &limit);
            limit.rlim_cur = std::min(soft, limit.rlim_max);
            ::setrlimit(static_cast<__rlimit_resource_t>(resource), &limit);
        }
        const char* argv[] = {ZEPTOOL_KBDPORT_TESTROOT, nullptr};
        ::execve(argv[0], const_cast<char**>(argv), environ);
        std::_Exit(127);
    }
    ::close(ends[1]);
    const int channel = ends[0];
    int device = -1;
    ASSERT_EQ(Ask(channel, "ACQUIRE", &device), "OK");
    ::close(device);

    // Each soft limit now stands at its hard limit (the test build is not root; the
    // installed helper lifts the hard limits as well), the descriptors at the helper's own.
    std::ifstream limits("/proc/" + std::to_string(helper_) + "/limits");
    std::string line;
    int checked = 0;
    while (std::getline(limits, line)) {
        std::istringstream fields(line.substr(std::min<std::size_t>(line.size(), 26)));
        std::string soft;
        std::string hard;
        fields >> soft >> hard;
        if (line.rfind("Max cpu time", 0) == 0 || line.rfind("Max address space", 0) == 0) {
            EXPECT_EQ(soft, hard) << line;
            ++checked;
        }
        if (line.rfind("Max open files", 0) == 0) {
            EXPECT_EQ(soft, std::to_string(kbdport::kOpenFilesLimit)) << line;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 3);
    EXPECT_EQ(Ask(channel, "RELEASE"), "OK");
    EXPECT_EQ(tree_.DriverControl(), "atkbd");
    ::close(channel);
    EXPECT_EQ(WaitForHelper(), 0);
}

TEST_F(KbdPortHelperProcessTest, TheHelperServesOnlyAPacketSocketAndTakesNoOtherArguments) {
    struct Case {
        const char* argument;
        int exitCode;
    };
    for (const Case& c : {Case{"--root=/tmp", 2}, Case{"--install", 1}, Case{"--uninstall", 1}}) {
        SCOPED_TRACE(c.argument);
        const int channel = StartHelper(c.argument);
        EXPECT_EQ(WaitForHelper(), c.exitCode);
        ::close(channel);
    }
    // Standard input that is not the program's socket.
    const char* argv[] = {ZEPTOOL_KBDPORT_TESTROOT, nullptr};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ASSERT_EQ(
        ::posix_spawn(&helper_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ), 0);
    ::posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(WaitForHelper(), 2);
    EXPECT_EQ(tree_.DriverControl(), "");
}

TEST_F(KbdPortHelperProcessTest, TheProgramsDriverCapturesThroughTheHelperAndGivesThePortBack) {
    kbdport::PkexecPortHelper::Setup setup;
    setup.pkexec = "/usr/bin/env";
    setup.helper = ZEPTOOL_KBDPORT_TESTROOT;
    setup.roots = tree_.Roots();
    setup.checkInstallation = false;
    SystemClock clock;
    SerioKeyboardPortDriver::Settings settings;
    settings.readerThread = true;
    SerioKeyboardPortDriver driver(
        clock, std::make_unique<kbdport::PkexecPortHelper>(setup, nullptr), settings);
    ASSERT_TRUE(driver.Open(kbd::kNtDevicePath));
    EXPECT_TRUE(driver.NeedsAuthorization());

    const auto control = [&](std::uint32_t code, std::vector<std::uint8_t> input,
                             std::vector<std::uint8_t>& output) {
        std::size_t returned = 0;
        const DriverStatus status = driver.Control(code, input, output, returned);
        output.resize(returned);
        return status;
    };
    std::vector<std::uint8_t> none;
    ASSERT_EQ(control(kbd::IOCTL_KBD_SET_MODE, {1, 0, 0, 0}, none), DriverStatus::Ok);
    EXPECT_EQ(tree_.DriverControl(), "serio_raw");
    EXPECT_FALSE(driver.NeedsAuthorization());
    // One byte per write; the fake node hands each back, and the second stands where the
    // keyboard's acknowledgement of a byte would: it is dropped.
    ASSERT_EQ(control(kbd::IOCTL_KBD_WRITE_BYTE, {0x41}, none), DriverStatus::Ok);
    ASSERT_EQ(control(kbd::IOCTL_KBD_WRITE_BYTE, {0xFA}, none), DriverStatus::Ok);
    std::vector<std::uint8_t> captured(16);
    ASSERT_EQ(control(kbd::IOCTL_KBD_READ_BYTES, {}, captured), DriverStatus::Ok);
    EXPECT_EQ(captured, (std::vector<std::uint8_t>{0x41}));
    std::vector<std::uint8_t> nothing(16);
    ASSERT_EQ(control(kbd::IOCTL_KBD_READ_BYTES, {}, nothing), DriverStatus::Ok);
    EXPECT_TRUE(nothing.empty());

    ASSERT_EQ(control(kbd::IOCTL_KBD_SET_MODE, {0, 0, 0, 0}, none), DriverStatus::Ok);
    driver.Close();  // the end of the run does not linger
    EXPECT_EQ(tree_.DriverControl(), "atkbd");
}

}  // namespace
}  // namespace zt
