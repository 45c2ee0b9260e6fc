#include "core/RunWhileBusy.h"

#include <chrono>
#include <future>
#include <thread>

namespace nb {
namespace {

// A busy cursor that flickers for a quick lookup is worse than none.
constexpr std::chrono::milliseconds BusySignDelay(100);
// As often as a codec run calls the view while it waits.
constexpr std::chrono::milliseconds PaintInterval(30);

// Waits for the thread when the scope ends, however it ends: a thread left running with the
// work's references would outlive them.
class JoinedThread
{
public:
    explicit JoinedThread(std::packaged_task<void()> task) : m_thread(std::move(task)) {}
    JoinedThread(const JoinedThread&) = delete;
    JoinedThread& operator=(const JoinedThread&) = delete;
    ~JoinedThread() { m_thread.join(); }

private:
    std::thread m_thread;
};

} // namespace

void RunWhileBusy(EditorView& view, const std::function<void()>& work)
{
    std::packaged_task<void()> task([&work] { work(); });
    std::future<void> ended = task.get_future();
    {
        const JoinedThread worker(std::move(task));
        if (ended.wait_for(BusySignDelay) != std::future_status::ready) {
            view.SetBusy(true);
            try {
                while (ended.wait_for(PaintInterval) != std::future_status::ready)
                    view.WhileBusy();
            } catch (...) {
                view.SetBusy(false);
                throw;
            }
            view.SetBusy(false);
        }
    }
    ended.get();
}

} // namespace nb
