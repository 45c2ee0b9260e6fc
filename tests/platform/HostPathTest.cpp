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

#endif

} // namespace
} // namespace nb
