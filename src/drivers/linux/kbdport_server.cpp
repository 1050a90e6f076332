/*
 * Runs the helper's request loop. Poll waits on the program's channel and on a SIGTERM signal
 * descriptor, with a timeout that ends at the session's lease deadline. After each wake the
 * session is ticked, so a lapsed lease gives the port back; then a stop signal ends the loop, and
 * a readable channel yields one request packet that the session handles and answers with one
 * packet. Whatever ends the loop, the port is given back before the exit code is returned.
 */
#include "drivers/linux/kbdport_server.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "drivers/linux/kbdport_channel.h"
#include "drivers/linux/kbdport_protocol.h"

namespace zt::kbdport {
namespace {

// SIGTERM arrives as a readable descriptor; interrupts and hang-ups from a terminal the
// helper may have been started from are ignored.
int StopSignals() {
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGHUP, SIG_IGN);
    ::signal(SIGPIPE, SIG_IGN);
    // SIGTERM is blocked so that it is queued for the signal descriptor instead of delivered; when
    // signalfd fails (-1), only the channel is polled.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &stop, nullptr);
    return ::signalfd(-1, &stop, SFD_CLOEXEC);
}

// How long poll may wait: -1 (for ever) while no port is held, otherwise the time left to the
// lease end, at least 0; a deadline of 40000 at 35500 gives 4500.
int PollTimeout(const KbdPortSession& session) {
    const auto deadline = session.LeaseDeadline();
    if (!deadline) {
        return -1;
    }
    const std::int64_t left = *deadline - MonotonicMs();
    return left <= 0 ? 0 : static_cast<int>(left);
}

}  // namespace

std::int64_t MonotonicMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool IsPacketChannel(int fd) {
    int type = 0;
    socklen_t size = sizeof type;
    return ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_SEQPACKET;
}

int ServeProgram(int channel, KbdPortSession& session) {
    const int stop = StopSignals();
    int exitCode = 0;
    for (;;) {
        pollfd watched[2] = {{channel, POLLIN, 0}, {stop, POLLIN, 0}};
        const int ready = ::poll(watched, stop >= 0 ? 2 : 1, PollTimeout(session));
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            exitCode = 1;
            break;
        }
        // Ticked on every wake, timeouts included, so a lapsed lease gives the port back even when
        // the program sends nothing.
        session.Tick(MonotonicMs());
        if (stop >= 0 && (watched[1].revents & POLLIN) != 0) {
            break;
        }
        if (watched[0].revents == 0) {
            continue;
        }
        char packet[kMaxPacket];
        // MSG_TRUNC makes recv return the packet's full length, so a packet longer than kMaxPacket
        // shows as n above 64 and becomes an empty request, which the session refuses as a bad
        // request.
        const ssize_t n = ::recv(channel, packet, sizeof packet, MSG_TRUNC);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of file: the program is gone, however it ended.
        if (n <= 0) {
            exitCode = n == 0 ? 0 : 1;
            break;
        }
        const std::string_view request = n <= static_cast<ssize_t>(sizeof packet)
                                             ? std::string_view(packet, static_cast<std::size_t>(n))
                                             : std::string_view();  // too long: refused
        KbdPortSession::Reply reply = session.Handle(request, MonotonicMs());
        const bool sent = SendPacket(channel, reply.text, reply.fd);
        if (reply.fd >= 0) {
            ::close(reply.fd);  // the program's copy is the only one left
        }
        if (!sent) {
            exitCode = 1;
            break;
        }
    }
    // Reached on end of file, a receive, send or poll error, or SIGTERM; the port goes back in
    // each case.
    session.GiveBack();
    if (stop >= 0) {
        ::close(stop);
    }
    return exitCode;
}

}  // namespace zt::kbdport
