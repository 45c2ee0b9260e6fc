#include "platform/HostPath.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

#ifdef _WIN32
// On Windows the editor's names are host paths already; UTF-8 survives both ways.
TEST(HostPath, EditorNamesAreHostPathsOnWindows)
{
    for (const char* name :
         {"C:\\Program Files\\nb\\heads\\br_captain_head.jpg", "C:\\\xC3\x9Cn\xC3\xAF"
                                                               "code Folder\\heads\\x.jpg"}) {
        EXPECT_EQ(PathText(HostPath(name)), name);
        EXPECT_EQ(HostPath(name).wstring().find(L'/'), std::wstring::npos);
    }
    // The bytes C3 9C are one character in UTF-8, U+00DC; read in a single-byte code page they
    // would become two.
    EXPECT_EQ(HostPath("C:\\\xC3\x9C").wstring(), L"C:\\\u00DC");
}
#else
TEST(HostPath, EditorNamesBecomeHostPaths)
{
    const struct
    {
        const char* editorName;
        const char* hostPath;
    } cases[] = {
        {"/opt/nb/heads\\br_captain_head.jpg", "/opt/nb/heads/br_captain_head.jpg"},
        {"/opt/nb/OriginalInis\\EditorCostumes.ini", "/opt/nb/OriginalInis/EditorCostumes.ini"},
        {"/opt/nb//heads\\\\x.jpg", "/opt/nb/heads/x.jpg"},
        {"/opt/nb/Ünïcode Folder/heads\\x.jpg", "/opt/nb/Ünïcode Folder/heads/x.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostPath(c.editorName).string(), c.hostPath) << c.editorName;
}

TEST(HostPath, PathTextIsUtf8)
{
    EXPECT_EQ(PathText(HostPath("/tmp/Ünïcode\\a b")), "/tmp/Ünïcode/a b");
}

// A name whose bytes are not UTF-8 (a stray Latin-1 byte, a cut sequence) stays as it is
// wherever the editor joins or hands on paths, and shows U+FFFD for each such byte only in
// messages.
TEST(HostPath, BytesThatAreNotUtf8AreKeptAndShownAsReplacementCharacters)
{
    const std::string name = "/tmp/Gr\xFCn \xE2\x82/\xC3\xA9t\xC3";
    const std::filesystem::path path(name);
    EXPECT_EQ(ExactPathText(path), name);
    EXPECT_EQ(Utf8Path(ExactPathText(path)), path);
    EXPECT_EQ(HostPath(ExactPathText(path) + "\\heads\\x.jpg"), path / "heads" / "x.jpg");
    EXPECT_EQ(PathText(path), "/tmp/Gr\uFFFDn \uFFFD\uFFFD/\u00E9t\uFFFD");
}

#endif

#ifdef _WIN32
TEST(ShownPath, UsesTheSystemsSeparators)
{
    EXPECT_EQ(ShownPath("C:/Games/Nebulark/DATA/CHARACTERS/costumes.ini", "C:/Users/player"),
              "C:\\Games\\Nebulark\\DATA\\CHARACTERS\\costumes.ini");
}
#else
// Below home: "~/" instead of home; anywhere else, or without a home, the whole path.
TEST(ShownPath, ShortensHomeToATilde)
{
    const struct
    {
        const char* path;
        const char* home;
        const char* shown;
    } cases[] = {
        {"/home/p/.wine/drive_c/x.ini", "/home/p", "~/.wine/drive_c/x.ini"},
        {"/home/p/.wine/drive_c/x.ini", "/home/p/", "~/.wine/drive_c/x.ini"},
        {"/home/pat/x.ini", "/home/p", "/home/pat/x.ini"},
        {"/home/p/../q/x.ini", "/home/p", "/home/q/x.ini"},
        {"/home/p", "/home/p", "/home/p"},
        {"/srv/x.ini", "", "/srv/x.ini"},
        {"/home/p/x.ini", "home/p", "/home/p/x.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownPath(c.path, c.home), c.shown) << c.path << " in " << c.home;
}
#endif

} // namespace
} // namespace nb
