// What the built editor sets up at its entry, seen from outside in the running program.
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace nb {
namespace {

// The process's ignored signals, from /proc; nothing when it cannot be read.
std::optional<unsigned long long> IgnoredSignals(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("SigIgn:"))
            return std::stoull(line.substr(7), nullptr, 16);
    return std::nullopt;
}

// A write beyond a file-size limit must fail with a message rather than kill the editor, so the
// editor ignores SIGXFSZ from its start.
TEST(ProgramEntry, TheEditorIgnoresTheFileSizeSignal)
{
    test::TempFolder emptyPrefix;
    const std::string program = std::string(NB_PROGRAM_DIR) + "/NebularkCharacterEditor";
    const pid_t editor = ::fork();
    if (editor == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("WINEPREFIX", emptyPrefix.Path().c_str(), 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ASSERT_GT(editor, 0);
    const unsigned long long fileSizeSignal = 1ull << (SIGXFSZ - 1);
    bool ignored = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ignored && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(editor, &status, WNOHANG) == editor)
            FAIL() << "the editor ended at start, status " << status;
        const std::optional<unsigned long long> mask = IgnoredSignals(editor);
        // Until exec is done, the child still shows this test's own signals.
        std::error_code ec;
        ignored = mask && (*mask & fileSizeSignal) != 0 &&
                  std::filesystem::read_symlink("/proc/" + std::to_string(editor) + "/exe", ec) ==
                      std::filesystem::weakly_canonical(program);
        if (!ignored)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(editor, SIGKILL);
    ::waitpid(editor, nullptr, 0);
    EXPECT_TRUE(ignored) << "SIGXFSZ is not ignored by " << program;
}

} // namespace
} // namespace nb
