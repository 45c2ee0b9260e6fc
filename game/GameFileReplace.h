#pragma once

#include "core/FileChange.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nb {

// A game file's new content, staged, and the backups kept on the way.
struct StagedGameFile
{
    FileChange Change;
    std::optional<std::filesystem::path> FirstBackup; // <name>.bak, when this command kept it
    std::optional<std::filesystem::path> DatedBackup;
};

// Prepares to put text into a file of the game folder, keeping what the player had:
// - A file that is a link leading out of gameFolder is refused (see RefuseLinkLeadingOut),
//   before anything of it is read or kept.
// - The file it replaces is first kept as <name>.bak beside it, once: a .bak already there is
//   never touched, so it keeps the file as it was before the editor's first change.
// - When the file holds anything other than editorsOwn (what the editor itself would have
//   written there; nothing: unknown) and other than the new text, it is also kept as a dated
//   backup (see KeepDatedBackup), so a hand edit, a mod or a game patch survives every save.
// - Then the new text is staged beside it; Commit puts it in place. Every backup is thus on
//   disk before anything is replaced. Backups keep the file's permissions, and the ones written
//   here go again when the change is dropped uncommitted (see FileChange).
// Throws EditorError, and changes nothing, when the file is such a link or read-only, when its
// .bak is a folder or anything else that is not a file, or when a backup or the new text cannot
// be written.
StagedGameFile StageGameFile(const std::filesystem::path& file, std::string_view text,
                             std::optional<std::string_view> editorsOwn,
                             const std::filesystem::path& gameFolder);

// Puts two staged files in place, first the game's costume file, then the editor's: a full
// disk or a failed write while they were staged has changed neither. When the second cannot
// follow, the first is put back as it was (firstBefore, or removed when there was none), so the
// two never disagree. Throws the second's EditorError, naming the first too when it could not
// be put back.
void CommitInStep(FileChange& first, FileChange& second,
                  const std::optional<std::string>& firstBefore);

} // namespace nb
