#include "GameFixture.h"
#include "savegame/SaveDialogFolder.h"

#include <string>
#include <vector>

namespace nb {
namespace {

// Only a Wine prefix's registry can be made slow to read; the Windows registry answers at once.
#ifndef _WIN32
// A prefix whose registry is far larger than a real one, with the game's key at its end:
// looking the game up there takes a good while.
class SlowLookup : public test::GameFixture
{
protected:
    SlowLookup()
    {
        std::string text =
            "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n";
        const std::string otherKey = "\n[Software\\\\Classes\\\\CLSID\\\\{00000000-0000-0000-C000-"
                                     "000000000046}] 1700000000\n@=\"Component\"\n";
        while (text.size() < (32u << 20))
            text += otherKey;
        text += "\n[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark\\\\1.0] 1700000000\n"
                "\"AppPath\"=\"C:\\\\Games\\\\Nebulark\"\n";
        WriteSystemReg(text);
    }
};

TEST_F(SlowLookup, EveryLookupLetsTheWindowPaintAndShowsItIsBusy)
{
    EXPECT_TRUE(game.FindGameFolder());
    EXPECT_GT(view.whileBusyCalls, 0);
    EXPECT_EQ(view.events, (std::vector<std::string>{"busy 1", "busy 0"}));

    view.whileBusyCalls = 0;
    view.events.clear();
    EXPECT_EQ(SaveDialogFolder({}, GamePlaces(), view), GameFolder());
    EXPECT_GT(view.whileBusyCalls, 0);
    EXPECT_EQ(view.events, (std::vector<std::string>{"busy 1", "busy 0"}));
}
#endif

} // namespace
} // namespace nb
