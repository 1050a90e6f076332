/*
 * Starts zeptool-sim as a child process with its standard output on a pipe, waits for the
 * pseudo-terminal path it prints on its first line, and stops it again on destruction. Start puts
 * --stop-with-parent ahead of the caller's arguments. It takes ownership of the child before
 * reading, so the destructor's SIGTERM and waitpid also run when no path arrives.
 */
#include "sim/zeptool_sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

// The parent's environment, which posix_spawn hands to the child unchanged.
extern char** environ;

namespace zt::sim {
namespace {

// Applies to each poll, so every byte may take up to five seconds; no single timeout bounds the
// whole line.
constexpr int kStartTimeoutMs = 5000;
constexpr std::size_t kMaxLine = 256;

// Reads the first line of the child's output.
bool ReadFirstLine(int fd, std::string& line) {
    line.clear();
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, kStartTimeoutMs) <= 0) {
            return false;
        }
        char byte = 0;
        const ssize_t got = ::read(fd, &byte, 1);
        if (got <= 0) {
            return false;
        }
        if (byte == '\n') {
            // An empty first line counts as no port.
            return !line.empty();
        }
        if (line.size() == kMaxLine) {
            return false;
        }
        line.push_back(byte);
    }
}

}  // namespace

std::unique_ptr<SimToolProcess> SimToolProcess::Start(const std::string& toolPath,
                                                      const std::vector<std::string>& arguments,
                                                      std::string& error) {
    std::array<int, 2> output{};
    // O_CLOEXEC keeps both ends out of other children; dup2 in the child gives its standard output
    // a copy without that flag.
    if (::pipe2(output.data(), O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // The tool stops by itself should this process end without stopping it.
    std::vector<std::string> words{toolPath, "--stop-with-parent"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into words, which must stay alive until posix_spawn returns.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, toolPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    // The write end was closed just above, so a child that exits before printing gives end of file
    // at once rather than running out the timeout.
    if (spawned != 0) {
        ::close(output[0]);
        error = toolPath + ": " + std::strerror(spawned);
        return nullptr;
    }
    // From here on the process is owned, so every way out stops it.
    std::unique_ptr<SimToolProcess> process(new SimToolProcess(pid, {}));
    // Reads straight into portPath_; on failure the returned nullptr destroys process, whose
    // destructor stops and reaps the child.
    const bool started = ReadFirstLine(output[0], process->portPath_);
    ::close(output[0]);
    if (!started) {
        error = toolPath + " printed no port";
        return nullptr;
    }
    return process;
}

SimToolProcess::SimToolProcess(pid_t pid, std::string portPath)
    : pid_(pid), portPath_(std::move(portPath)) {}

SimToolProcess::~SimToolProcess() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    // Retries only when a signal interrupts the wait, so the child is reaped before the object is
    // gone.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace zt::sim
