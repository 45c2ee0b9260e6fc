#include "GameFixture.h"
#include "savegame/SaveDialogFolder.h"

#include <string>
#include <vector>

namespace nb {
namespace {

// Only a Wine prefix's registry can be made slow to read; the Windows registry answers at once.
#ifndef _WIN32
// A prefix whose registry gives the game's key a million values, far more than a real key
// has: the lookup reads each of them, the last one counting, so it takes a good while.
class SlowLookup : public test::GameFixture
{
protected:
    SlowLookup()
    {
        std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
                           "#arch=win32\n\n[Software\\\\Microsoft\\\\Rezirudur "
                           "Edodi\\\\Nebulark\\\\1.0] 1700000000\n";
        const std::string value = "\"AppPath\"=\"C:\\\\Games\\\\Nebulark\"\n";
        while (text.size() < (32u << 20))
            text += value;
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
