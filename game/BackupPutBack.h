#pragma once

#include "game/BackupList.h"

namespace nb {

class Editor;
class GameInstallation;
class GamePlay;

// Puts a backup back over the file it keeps, with every other file the command that kept it
// changed (see RecordBackups: the editor's costume file and the game's of a Save, Apply or
// Restore, the game's rendered as Save renders the editor's backup when it has no backup of its
// own), holding the editor lock. Each backup is read and checked first (a costume file must
// dress a story character, a saved game must decode to a
// text with a [Player] section, no text file may be
// empty or hold a zero byte); the new contents are staged, then each file as it is now is kept
// as a new dated backup recorded "before Put back" (see KeepDatedBackup), and the files are
// replaced together: both or neither (see CommitInStep), a game file as every game file is (see
// StageGameFile). A backup without a record is put back alone. The message names each file and
// the new backups. Afterwards, when the editor's own costume file changed in costumes mode, the
// current character's costume is loaded again.
// Refuses with a message, changing nothing, while the game runs (play.RunsNow()) and when
// the files already hold the backups' bytes. Throws EditorError, changing nothing, when another
// editor holds the lock, when a file is read-only or a link leading out of its place (the game's
// folder, the save's own folder, the editor's working folder; see RefuseLinkLeadingOut), when
// a backup cannot be read, is too large or is damaged, and when a new backup, the record or a
// file cannot be written.
void PutBackBackup(Editor& editor, const GameInstallation& game, GamePlay& play,
                   const Backup& backup);

} // namespace nb
