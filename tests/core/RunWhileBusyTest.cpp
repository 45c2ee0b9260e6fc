/*
 * Runs work through RunWhileBusy with a recording view and checks that it gets its own thread,
 * that the view is called meanwhile, that the busy state goes on and off once, and that an
 * exception from the work reaches the caller.
 */
#include "core/RunWhileBusy.h"

#include "core/EditorError.h"
#include "support/ErrorOf.h"
#include "support/RecordingView.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace nb {
namespace {

using test::ErrorOf;

// A window that lets the work know once it has been kept painting.
class PaintedView : public test::RecordingView
{
public:
    void WhileBusy() override
    {
        RecordingView::WhileBusy();
        painted = true;
    }

    // Work that ends only once the view has been kept painting meanwhile.
    void WaitUntilPainted() const
    {
        while (!painted)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Atomic because the work polls it from its own thread while WhileBusy sets it from another.
    std::atomic<bool> painted = false;
};

TEST(RunWhileBusy, TheWindowPaintsWhileTheWorkRunsOnAThreadOfItsOwn)
{
    PaintedView view;
    std::thread::id workThread;
    RunWhileBusy(view, [&] {
        workThread = std::this_thread::get_id();
        view.WaitUntilPainted();
    });
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_GE(view.whileBusyCalls, 1);
    EXPECT_EQ(view.events, (std::vector<std::string>{"busy 1", "busy 0"}));
}

TEST(RunWhileBusy, TheWorksFailureReachesTheCaller)
{
    PaintedView view;
    EXPECT_EQ(ErrorOf([&] {
                  RunWhileBusy(view, [&] {
                      view.WaitUntilPainted();
                      throw EditorError("Invalid data type for 'AppPath'");
                  });
              }),
              "Invalid data type for 'AppPath'");
    EXPECT_EQ(view.events, (std::vector<std::string>{"busy 1", "busy 0"}));

    // This work throws without waiting for a paint, so the error must also arrive when the work
    // ends immediately. It comes after the events check because a second run records events of its
    // own.
    EXPECT_EQ(ErrorOf([&] { RunWhileBusy(view, [] { throw EditorError("at once"); }); }),
              "at once");
}

} // namespace
} // namespace nb
