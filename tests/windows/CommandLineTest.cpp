// How the editor parts its command line from Qt's, over real files in the working folder.
#include "ui/CommandLine.h"

#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace nb::ui {
namespace {

// Runs the test in a folder of its own, as a player runs the editor in the folder of a look
// file, and goes back afterwards.
class InFolder
{
public:
    explicit InFolder(const std::filesystem::path& folder)
        : m_earlier(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    ~InFolder() { std::filesystem::current_path(m_earlier); }

private:
    std::filesystem::path m_earlier;
};

TEST(ReadCommandLine, LookFilesAreTheEditorsAndOnlyQtsOwnOptionsGoToQt)
{
    test::TempFolder folder;
    // Names as a player may give them, one not UTF-8 and one like a Qt option.
    for (const char* name :
         {"windows.nblook", "-style=windows.nblook", "look \xff\xfe.nblook", "-reverse"})
        test::WriteBytes(folder / name, "Nebulark look 1\n");
    const InFolder inFolder(folder.Path());

    const struct
    {
        std::vector<std::filesystem::path> arguments;
        std::vector<std::filesystem::path> lookFiles;
        std::vector<std::size_t> qtArguments;
    } cases[] = {
        {{"windows.nblook"}, {"windows.nblook"}, {}},
        // A file that exists is the editor's, whatever it looks like.
        {{"-style=windows.nblook"}, {"-style=windows.nblook"}, {}},
        {{"-reverse"}, {"-reverse"}, {}},
        {{"look \xff\xfe.nblook"}, {"look \xff\xfe.nblook"}, {}},
        {{"-style=fusion"}, {}, {0}},
        {{"-style", "fusion", "windows.nblook"}, {"windows.nblook"}, {0, 1}},
        // The value an option would take is a file that exists: the file is the editor's.
        {{"-style", "windows.nblook"}, {"windows.nblook"}, {0}},
        {{"--platform", "offscreen", "-nograb", folder / "look \xff\xfe.nblook"},
         {folder / "look \xff\xfe.nblook"},
         {0, 1, 2}},
        // After "--" everything is a look file, even when it is missing.
        {{"--", "-nograb", "-style=x.nblook"}, {"-nograb", "-style=x.nblook"}, {}},
        {{"-qwindowtitle", "--", "-nograb"}, {"-nograb"}, {0}},
        // What is not Qt's is a look file, so that a missing one is reported.
        {{"missing.nblook"}, {"missing.nblook"}, {}},
        {{"-stylesheet=a.qss", "-platform=offscreen", "-x"}, {"-platform=offscreen", "-x"}, {0}},
    };
    for (const auto& c : cases) {
        const CommandLine read = ReadCommandLine(c.arguments);
        std::string shown;
        for (const auto& argument : c.arguments)
            shown += " " + argument.string();
        EXPECT_EQ(read.LookFiles, c.lookFiles) << shown;
        EXPECT_EQ(read.QtArguments, c.qtArguments) << shown;
    }
}

// "--game-mode" is the editor's switch wherever it stands before "--"; after it, it names a look
// file like any argument there.
TEST(ReadCommandLine, GameModeSwitchBeforeTheFilesOnlyMark)
{
    test::TempFolder folder;
    test::WriteBytes(folder / "--game-mode", "Nebulark look 1\n");
    const InFolder inFolder(folder.Path());

    const struct
    {
        std::vector<std::filesystem::path> arguments;
        bool gameMode;
        std::vector<std::filesystem::path> lookFiles;
        std::vector<std::size_t> qtArguments;
    } cases[] = {
        {{}, false, {}, {}},
        {{"--game-mode"}, true, {}, {}},
        {{"-platform", "offscreen", "--game-mode", "a.nblook"}, true, {"a.nblook"}, {0, 1}},
        {{"--", "--game-mode"}, false, {"--game-mode"}, {}},
        {{"--game-mode", "--", "--game-mode"}, true, {"--game-mode"}, {}},
        {{"-game-mode"}, false, {"-game-mode"}, {}},
    };
    for (const auto& c : cases) {
        const CommandLine read = ReadCommandLine(c.arguments);
        std::string shown;
        for (const auto& argument : c.arguments)
            shown += " " + argument.string();
        EXPECT_EQ(read.GameMode, c.gameMode) << shown;
        EXPECT_EQ(read.LookFiles, c.lookFiles) << shown;
        EXPECT_EQ(read.QtArguments, c.qtArguments) << shown;
    }
}

} // namespace
} // namespace nb::ui
