#pragma once

#include "core/EditorView.h"
#include "platform/FileLock.h"

#include <chrono>
#include <filesystem>
#include <string_view>

namespace nb {

// The lock file that keeps two editors apart, beside the editor's working files.
inline constexpr std::string_view EditorLockName = "NebularkCharacterEditor.lock";

// How long a command waits for another editor's command to finish. Costume commands take
// milliseconds; a saved-game step can take seconds while the codec runs.
inline constexpr std::chrono::milliseconds DefaultLockPatience{5'000};

// Held for the whole of each command that reads and writes the editor's working files or the
// game's files, so that two editors never interleave and neither loses the other's change.
// Released when the object goes away (and by the system when the editor ends).
class EditorLock
{
public:
    // Locks folder/EditorLockName. While another editor holds it, the view shows that it is
    // busy, for at most `patience`. Throws EditorError saying that another editor is busy when
    // it stays held, and EditorError naming the lock file when that cannot be created; the
    // command has then changed nothing.
    EditorLock(const std::filesystem::path& folder, std::chrono::milliseconds patience,
               EditorView& view);

private:
    FileLock m_lock;
};

} // namespace nb
