// Times a program's start-up on an X display as a player sees it: from the exec until its
// first top-level window is first painted (the program draws into it after it is mapped, seen
// through the DAMAGE extension). Prints the seconds until the window was mapped, the seconds
// until it was painted and the program's peak resident memory (kB) then, and ends the program.
// Usage: nb_paint_timer PROGRAM [ARGS...]   (DISPLAY names the display; run no window manager)
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

long PeakRssKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

void Stop(pid_t child)
{
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

int Fail(const char* reason)
{
    std::fprintf(stderr, "nb_paint_timer: %s\n", reason);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0)
        return Fail("cannot open the display");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0)
        return Fail("the display has no DAMAGE extension");
    std::free(xcb_damage_query_version_reply(
        connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const std::uint8_t damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::free(error);
        return Fail("cannot watch the display");
    }
    ::fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(argv[1], argv + 1);
        std::perror("nb_paint_timer: exec");
        ::_exit(127);
    }
    if (child < 0) {
        std::perror("nb_paint_timer: fork");
        return 2;
    }

    // Damage is watched from each top-level window's creation, before it can be drawn into.
    std::set<xcb_window_t> mapped;
    double mappedAt = -1;
    const auto deadline = start + std::chrono::seconds(60);
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::uint8_t type = event->response_type & 0x7f;
            const double elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            bool painted = false;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (created->parent == root && !created->override_redirect)
                    xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect) {
                    mapped.insert(map->window);
                    if (mappedAt < 0)
                        mappedAt = elapsed;
                }
            } else if (type == damageNotify) {
                const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                painted = mapped.contains(drawn->drawable);
            }
            std::free(event);
            if (painted) {
                // Held still, so the figure is the memory at the moment of the paint.
                ::kill(child, SIGSTOP);
                const long peak = PeakRssKb(child);
                Stop(child);
                std::printf("%.4f %.4f %ld\n", mappedAt, elapsed, peak);
                return 0;
            }
        }
        if (xcb_connection_has_error(connection) != 0)
            break;
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "nb_paint_timer: the program ended before painting a window\n");
            return 1;
        }
        ::poll(&watch, 1, 100);
    }
    Stop(child);
    return Fail("no window painted within 60 seconds");
}
