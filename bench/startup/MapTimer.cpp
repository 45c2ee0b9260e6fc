// Times a program's start-up on an X display as a player sees it: from the exec until its
// first top-level window is mapped. Prints the seconds and the program's peak resident memory
// (kB) at that moment, then ends the program.
// Usage: nb_map_timer PROGRAM [ARGS...]   (DISPLAY names the display; run no window manager)
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "nb_map_timer: cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::free(error);
        std::fprintf(stderr, "nb_map_timer: cannot watch the display\n");
        return 2;
    }
    ::fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(argv[1], argv + 1);
        std::perror("nb_map_timer: exec");
        ::_exit(127);
    }
    if (child < 0) {
        std::perror("nb_map_timer: fork");
        return 2;
    }

    const auto deadline = start + std::chrono::seconds(60);
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped =
                (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            std::free(event);
            if (mapped) {
                const std::chrono::duration<double> elapsed =
                    std::chrono::steady_clock::now() - start;
                // Held still, so the figure is the memory at the moment of the mapping.
                ::kill(child, SIGSTOP);
                const long peak = PeakRssKb(child);
                Stop(child);
                std::printf("%.4f %ld\n", elapsed.count(), peak);
                return 0;
            }
        }
        if (xcb_connection_has_error(connection) != 0)
            break;
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "nb_map_timer: the program ended before showing a window\n");
            return 1;
        }
        ::poll(&watch, 1, 100);
    }
    Stop(child);
    std::fprintf(stderr, "nb_map_timer: no window within 60 seconds\n");
    return 1;
}
