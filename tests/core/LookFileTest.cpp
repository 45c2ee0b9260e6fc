#include "core/LookFile.h"

#include "core/EditorError.h"
#include "platform/HostPath.h"
#include "support/ErrorOf.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::ErrorOf;
using test::ReadBytes;
using test::WriteBytes;

const std::string SixCostumes = "[CostumeTrent]\r\nhead = pl_male1_head\r\nbody = pl_trent_body\r\n"
                                "[CostumeJuni]\r\nhead = pl_female2_head\r\nbody = ku_kym_body\r\n"
                                "[CostumeSinclair]\r\nhead = pl_female6_head\r\nbody = b1\r\n"
                                "[CostumeOrillion]\r\nhead = pi_pirate5_head\r\nbody = b2\r\n"
                                "[CostumeQuintaine]\r\nhead = sc_scientist1_head\r\nbody = b3\r\n"
                                "[CostumeKing]\r\nhead = king_head\r\nbody = king_body\r\n"
                                "[CostumeTobias]\r\nhead = br_tobias_head\r\nbody = b4\r\n";

// The editor's costume file read as the six characters' looks, written as a look file and read
// back: the same looks, in Character-menu order.
TEST(LookFile, TheEditorsCostumesMakeALookFileThatReadsBackTheSame)
{
    test::TempFolder folder;
    WriteBytes(folder / "EditorCostumes.ini", SixCostumes);

    const Looks looks = EditorCostumeLooks(folder / "EditorCostumes.ini");
    WriteLookFile(folder / "all.nblook", looks);

    ASSERT_EQ(looks.size(), 6u);
    EXPECT_EQ(looks[0], (CharacterLook{"Trent", "pl_male1_head", "pl_trent_body"}));
    EXPECT_EQ(looks[3], (CharacterLook{"Quintaine", "sc_scientist1_head", "b3"}));
    EXPECT_EQ(ReadLookFile(folder / "all.nblook"), looks);
    EXPECT_EQ(test::FolderListing(folder.Path()), "EditorCostumes.ini all.nblook");
}

// A costume file that cannot make a look says which character and part stop it.
TEST(LookFile, ACostumeALookCannotCarryIsNamed)
{
    test::TempFolder folder;
    const struct
    {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"body = b4\r\n", "", "gives no body for Tobias."},
        {"head = pl_female2_head", "head = ", "gives no head for Juni."},
        {"head = pl_female2_head", "head = a b",
         "gives Juni a head that a look cannot carry: \"a b\"."},
    };
    for (const auto& c : cases) {
        std::string text = SixCostumes;
        text.replace(text.find(c.from), std::string_view(c.from).size(), c.to);
        WriteBytes(folder / "EditorCostumes.ini", text);
        const std::string error =
            ErrorOf([&] { EditorCostumeLooks(folder / "EditorCostumes.ini"); });
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("EditorCostumes.ini"), std::string::npos) << error;
    }
}

// A look file that cannot be read names itself and the reason; one larger than a look can be
// is not read at all.
TEST(LookFile, AFileThatCannotBeALookIsRefusedByName)
{
    test::TempFolder folder;
    WriteBytes(folder / "huge.nblook", "Nebulark look 1\n" + std::string(MaxLookBytes, ';'));
    std::filesystem::create_directory(folder / "folder.nblook");
    const struct
    {
        const char* file;
        std::string message;
    } cases[] = {
        {"missing.nblook", "Cannot open file \"" + PathText(folder / "missing.nblook") + "\". " +
                               test::OpenFailureText(folder / "missing.nblook")},
        {"huge.nblook", "Cannot open file \"" + PathText(folder / "huge.nblook") +
                            "\". It is larger than 64 KiB; a look file is a few hundred bytes."},
        {"folder.nblook", "Cannot open file \"" + PathText(folder / "folder.nblook") + "\". "},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { ReadLookFile(folder / c.file); });
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << error;
    }
}

// Export over a look file made read-only leaves it as it is, with the message Save gives.
TEST(LookFile, AReadOnlyLookFileIsLeftAsItIs)
{
    test::TempFolder folder;
    const auto file = folder / "mine.nblook";
    WriteBytes(file, "Nebulark look 1\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);

    EXPECT_EQ(ErrorOf([&] {
                  WriteLookFile(file, {{"Trent", "pl_male1_head", "pl_trent_body"}});
              }),
              "Cannot create file \"" + PathText(file) +
                  "\". The file is read-only, so it was left as it is; make it writable to let "
                  "the editor change it.");
    EXPECT_EQ(ReadBytes(file), "Nebulark look 1\n");
    EXPECT_EQ(test::FolderListing(folder.Path()), "mine.nblook");
    // Windows removes no read-only file, so the temporary folder could not go.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

// Export into a folder that is not there fails by name and leaves nothing behind.
TEST(LookFile, AFailedWriteNamesTheFile)
{
    test::TempFolder folder;
    const auto file = folder / "gone" / "looks.nblook";
    const std::string error = ErrorOf([&] {
        WriteLookFile(file, {{"Trent", "pl_male1_head", "pl_trent_body"}});
    });
    EXPECT_EQ(error.rfind("Unable to write to " + PathText(file) + ". ", 0), 0u) << error;
    EXPECT_EQ(test::FolderListing(folder.Path()), "");
}

} // namespace
} // namespace nb
