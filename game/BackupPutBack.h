#pragma once

#include "game/BackupList.h"

namespace nb {

class Editor;
class GameInstallation;

// Puts a backup back over the file it keeps, holding the editor lock: the backup is read and
// checked first (a costume file must dress a story character, a saved game must decode to a
// text with a [Player] section, no text file may be empty or hold a zero byte); then the file as it
// is now is kept as a new dated backup (see KeepDatedBackup), and the backup's bytes replace it
// safely (a game file as every game file is, see StageGameFile). The message names both files and
// the new backup. Afterwards, when the editor's own costume file changed in costumes mode, the
// current character's costume is loaded again.
// Refuses with a message, changing nothing, while the game runs (game.GameRunsNow()) and when
// the file already holds the backup's bytes. Throws EditorError, changing nothing, when another
// editor holds the lock, when the file is read-only or a link leading out of its place (the
// game's folder, the save's own folder, the editor's working folder; see RefuseLinkLeadingOut),
// when the backup cannot be read, is too large or is damaged, and when the new backup or the
// file cannot be written.
void PutBackBackup(Editor& editor, GameInstallation& game, const Backup& backup);

} // namespace nb
