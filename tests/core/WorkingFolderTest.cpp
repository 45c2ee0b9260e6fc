#include "core/WorkingFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nb {
namespace {

#ifndef _WIN32 // POSIX permissions
TEST(ChooseWorkingFolder, TheProgramFolderWhenTheUserMayWriteThere)
{
    test::TempFolder root;
    const auto program = root / "program";
    const auto data = root / "data";
    std::filesystem::create_directories(program);
    EXPECT_EQ(ChooseWorkingFolder(program, data), program);
    EXPECT_EQ(ChooseWorkingFolder(root / "gone", data), data / "nebulark-character-editor");
    EXPECT_EQ(ChooseWorkingFolder(root / "gone", ""), root / "gone");

    // An installed program folder: only the superuser may write there.
    ::chmod(program.c_str(), 0555);
    EXPECT_EQ(ChooseWorkingFolder(program, data),
              ::geteuid() == 0 ? program : data / "nebulark-character-editor");
    ::chmod(program.c_str(), 0755);
}
#endif

} // namespace
} // namespace nb
