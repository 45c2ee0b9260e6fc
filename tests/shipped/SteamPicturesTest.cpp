// The pictures the build draws for Steam's library, and Add to Steam from the command line of
// the built editor, which needs no display.
#include "core/BinaryVdf.h"
#include "game/SteamArtwork.h"
#include "support/Fixtures.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace nb {
namespace {

const std::filesystem::path ProgramDir{NB_PROGRAM_DIR};

std::uint32_t BigEndian(std::string_view bytes)
{
    std::uint32_t value = 0;
    for (const char byte : bytes)
        value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

// Each is a PNG of the size Steam shows it at.
TEST(SteamPictures, EachIsAPngOfSteamsSize)
{
    for (const SteamPicture& picture : SteamPictures) {
        const std::string png = test::ReadBytes(ProgramDir / SteamArtworkFolder / picture.Shipped);
        ASSERT_GT(png.size(), 24u) << picture.Shipped;
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n") << picture.Shipped;
        EXPECT_EQ(png.substr(12, 4), "IHDR") << picture.Shipped;
        EXPECT_EQ(BigEndian(png.substr(16, 4)), static_cast<std::uint32_t>(picture.Width))
            << picture.Shipped;
        EXPECT_EQ(BigEndian(png.substr(20, 4)), static_cast<std::uint32_t>(picture.Height))
            << picture.Shipped;
    }
}

struct EditorRun
{
    int status = -1;
    std::string out;
    std::string err;
};

// The built editor with these arguments, HOME the given folder and no display at all.
EditorRun RunEditor(const std::vector<std::string>& arguments, const std::filesystem::path& home)
{
    const std::filesystem::path program = ProgramDir / "NebularkCharacterEditor";
    const std::filesystem::path out = home / "out.txt";
    const std::filesystem::path err = home / "err.txt";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME"})
            ::unsetenv(name);
        ::setenv("HOME", home.c_str(), 1);
        const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFile < 0 || errFile < 0 || ::dup2(outFile, 1) < 0 || ::dup2(errFile, 2) < 0)
            std::_Exit(126);
        ::execv(program.c_str(), argv.data());
        std::_Exit(127);
    }
    EditorRun run;
    int status = 0;
    for (int i = 0; i < 600 && ::waitpid(child, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!WIFEXITED(status)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return run;
    }
    run.status = WEXITSTATUS(status);
    run.out = test::ReadBytes(out);
    run.err = test::ReadBytes(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

// --add-to-steam prints what it wrote and ends with 0; a damaged list ends it with 1 and the
// reason, nothing written; --remove-from-steam takes the entry away again.
TEST(SteamCommandLine, AddAndRemoveWithoutADisplay)
{
    test::TempFolder home;
    const std::filesystem::path config = home / ".local/share/Steam/userdata/1001/config";
    const std::filesystem::path damaged = home / ".local/share/Steam/userdata/1002/config";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(damaged);
    const std::string others = test::FixtureText("shortcuts/other-entries.vdf");
    test::WriteBytes(config / "shortcuts.vdf", others);
    test::WriteBytes(damaged / "shortcuts.vdf", test::FixtureText("shortcuts/cut-in-text.vdf"));

    const EditorRun refused = RunEditor({"--add-to-steam"}, home.Path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Cannot read \"" + (damaged / "shortcuts.vdf").string() +
                               "\" as Steam's list of games: it is damaged at byte 34: the file "
                               "ends inside the text of \"AppName\". Nothing was written.\n");
    EXPECT_EQ(test::FolderListing(config), "shortcuts.vdf");

    std::filesystem::remove(damaged / "shortcuts.vdf");
    const EditorRun added = RunEditor({"--add-to-steam"}, home.Path());
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_TRUE(added.out.starts_with(
        "Nebulark Character Editor is in Steam's list of games for 2 Steam users."))
        << added.out;
    const std::vector<VdfNode> list = ReadBinaryVdf(test::ReadBytes(config / "shortcuts.vdf"));
    const VdfNode& entry = FindVdfEntry(list, "shortcuts")->Children.back();
    EXPECT_EQ(FindVdfEntry(entry.Children, "Exe")->Value,
              "\"" + (ProgramDir / "NebularkCharacterEditor").string() + "\"");
    EXPECT_EQ(FindVdfEntry(entry.Children, "LaunchOptions")->Value, "--game-mode");

    const EditorRun removed = RunEditor({"--remove-from-steam"}, home.Path());
    EXPECT_EQ(removed.status, 0) << removed.err;
    EXPECT_EQ(test::ReadBytes(config / "shortcuts.vdf"), others);
}

} // namespace
} // namespace nb
