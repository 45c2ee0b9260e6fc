#include "core/EditorLock.h"

#include "core/EditorError.h"
#include "platform/HostPath.h"
#include "platform/SystemError.h"

#include <system_error>

namespace nb {
namespace {

constexpr std::string_view BusyMessage =
    "Another Nebulark Character Editor is busy with the costume files or a saved game. Nothing "
    "was changed; try again when it has finished.";

FileLock Acquire(const std::filesystem::path& folder, std::chrono::milliseconds patience,
                 EditorView& view)
{
    const std::filesystem::path file = folder / EditorLockName;
    try {
        // Most of the time nobody else holds it: no busy sign for that.
        if (std::optional<FileLock> lock = FileLock::TryAcquire(file, {}, {}))
            return std::move(*lock);
        view.SetBusy(true);
        std::optional<FileLock> lock;
        try {
            lock = FileLock::TryAcquire(file, patience, [&view] { view.WhileBusy(); });
        } catch (...) {
            view.SetBusy(false);
            throw;
        }
        view.SetBusy(false);
        if (!lock)
            throw EditorError(std::string(BusyMessage));
        return std::move(*lock);
    } catch (const std::system_error& error) {
        throw EditorError("Cannot create file \"" + PathText(file) + "\", which keeps two " +
                          "editors from changing the same files at once. " + FileErrorText(error));
    }
}

} // namespace

EditorLock::EditorLock(const std::filesystem::path& folder, std::chrono::milliseconds patience,
                       EditorView& view)
    : m_lock(Acquire(folder, patience, view))
{
}

} // namespace nb
