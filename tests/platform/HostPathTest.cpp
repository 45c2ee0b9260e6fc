#include "platform/HostPath.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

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

} // namespace
} // namespace nb
