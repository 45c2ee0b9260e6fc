#include "game/CostumeSections.h"
#include "savegame/SaveReadBack.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

struct ReadCase
{
    const char* name;
    const char* text;
    const char* head; // what the game reads for Juni's head
};

// Costume text is read as the game's profile reader reads it, wherever the editor reads it:
// the Backups window's parts, the sections a save keeps, the parts a Restore would replace.
TEST(CostumeText, IsReadAsTheGamesProfileReaderReadsIt)
{
    const std::vector<ReadCase> cases = {
        {"quoted", "[Costume]\r\nnickname = juni\r\nhead = \"pl_female1_head\"\r\n",
         "pl_female1_head"},
        {"single quotes", "[Costume]\r\nnickname = 'juni'\r\nhead = 'pl_female1_head'\r\n",
         "pl_female1_head"},
        {"CR alone ends a line", "[Costume]\rnickname = juni\rhead = pl_female1_head\r",
         "pl_female1_head"},
        {"LF CR", "[Costume]\n\rnickname = juni\n\rhead = pl_female1_head\n\r", "pl_female1_head"},
        {"vertical tab and form feed are blanks",
         "\v[ Costume\f]\r\n\fnickname\v=\vjuni\r\nhead =\tpl_female1_head\v\x1a\r\n",
         "pl_female1_head"},
        {"byte-order mark",
         "\xEF\xBB\xBF[Costume]\r\nnickname = juni\r\nhead = pl_female1_head\r\n",
         "pl_female1_head"},
        {"the first head counts", "[Costume]\r\nnickname = juni\r\nhead = a\r\nhead = b\r\n", "a"},
    };
    for (const ReadCase& c : cases) {
        const std::vector<CharacterParts> parts = CharactersParts(c.text);
        ASSERT_EQ(parts.size(), 1u) << c.name;
        EXPECT_EQ(parts[0].Character, "Juni") << c.name;
        EXPECT_EQ(parts[0].Head, c.head) << c.name;
    }
}

// A save reads back as written when the platform's reader sees the same values, however the
// codec spells them.
TEST(ReadBackDifference, ComparesValuesAsTheProfileReaderReadsThem)
{
    const char* written = "[Player]\r\nhead = pl_male1_head\r\nbody = pl_trent_body\r\n";
    EXPECT_EQ(
        ReadBackDifference(written, "[Player]\rhead=\"pl_male1_head\"\rbody = pl_trent_body\r"),
        "");
    EXPECT_EQ(ReadBackDifference(written, "[Player]\r\nhead = pl_male1_head\r\nbody\r\n"),
              "the entry \"body\" of [Player] reads \"\" instead of \"pl_trent_body\"");
}

} // namespace
} // namespace nb
