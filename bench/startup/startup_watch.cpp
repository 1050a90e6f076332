// Starts a program and reports, from the moment before it was started, when the X server mapped
// its window of a given title and when the program first drew into that window:
//   startup_watch TITLE PROGRAM [ARGUMENTS...]
// prints "<ms to mapped> <ms to first drawn>" and ends the program. The times are taken on
// this process's monotonic clock when the server's notices arrive: it waits in the server's
// event queue, so no polling interval blurs them.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTimeoutMs = 30000;

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string TextProperty(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property) {
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    if (!reply || reply->format != 8) {
        return {};
    }
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

// Qt writes the title in both properties before it maps a window.
bool HasTitle(xcb_connection_t* x, xcb_window_t window, xcb_atom_t netWmName,
              const std::string& title) {
    return TextProperty(x, window, netWmName) == title ||
           TextProperty(x, window, XCB_ATOM_WM_NAME) == title;
}

pid_t Start(char** argv) {
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execvp(argv[0], argv);
        _exit(127);
    }
    return child;
}

void Stop(pid_t child) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// Watches the top-level windows of the display: each one gets a damage record when it is
// created, so that no drawing can slip by between its mapping and our look at its title.
class Watch {
public:
    Watch(xcb_connection_t* x, xcb_window_t root, uint8_t damageEvent, std::string title)
        : x_(x),
          root_(root),
          damageEvent_(damageEvent),
          title_(std::move(title)),
          netWmName_(Atom(x, "_NET_WM_NAME")) {}

    // False when the program ended or the time ran out before its window was drawn.
    bool Run(double started, pid_t child) {
        const pollfd descriptor{xcb_get_file_descriptor(x_), POLLIN, 0};
        while (drawnMs_ < 0) {
            std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(xcb_poll_for_event(x_));
            if (event) {
                Handle(*event, started);
                continue;
            }
            if (xcb_connection_has_error(x_) != 0 || waitpid(child, nullptr, WNOHANG) != 0 ||
                NowMs() - started > kTimeoutMs) {
                return false;
            }
            pollfd wait = descriptor;
            poll(&wait, 1, 100);
        }
        return true;
    }

    double MappedMs() const { return mappedMs_; }
    double DrawnMs() const { return drawnMs_; }

private:
    void Handle(const xcb_generic_event_t& event, double started) {
        const double at = NowMs() - started;
        const uint8_t type = event.response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
            if (created.parent == root_) {
                xcb_damage_create(x_, xcb_generate_id(x_), created.window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(x_);
            }
        } else if (type == XCB_MAP_NOTIFY && watched_ == XCB_NONE) {
            const auto& mapped = reinterpret_cast<const xcb_map_notify_event_t&>(event);
            if (HasTitle(x_, mapped.window, netWmName_, title_)) {
                watched_ = mapped.window;
                mappedMs_ = at;
            }
        } else if (type == damageEvent_ + XCB_DAMAGE_NOTIFY && watched_ != XCB_NONE) {
            const auto& damaged = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
            if (damaged.drawable == watched_) {
                drawnMs_ = at;
            }
        }
    }

    xcb_connection_t* x_;
    xcb_window_t root_;
    uint8_t damageEvent_;
    std::string title_;
    xcb_atom_t netWmName_;
    xcb_window_t watched_ = XCB_NONE;
    double mappedMs_ = -1;
    double drawnMs_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_watch TITLE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const Connection connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* x = connection.get();
    if (xcb_connection_has_error(x) != 0) {
        std::fprintf(stderr, "startup_watch: cannot reach the X display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        std::fprintf(stderr, "startup_watch: the X server has no DAMAGE extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(
        x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_request_check(x, selected));

    Watch watch(x, root, damage->first_event, argv[1]);
    const double started = NowMs();
    const pid_t child = Start(argv + 2);
    if (child < 0) {
        std::perror("startup_watch: fork");
        return 2;
    }
    const bool seen = watch.Run(started, child);
    Stop(child);
    if (!seen) {
        std::fprintf(stderr, "startup_watch: no window titled \"%s\" was drawn\n", argv[1]);
        return 1;
    }
    std::printf("%.2f %.2f\n", watch.MappedMs(), watch.DrawnMs());
    return 0;
}
