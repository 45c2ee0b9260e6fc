#pragma once

#include "core/Editor.h"
#include "core/LookText.h"
#include "game/CostumeSections.h"
#include "game/GameLocator.h"
#include "platform/UserPlaces.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nb {

// The game installation as the editor acts on it: the costumes-mode Save, Apply looks and the
// File menu's Restore Original costumes and Install for Multiplayer (the game the editor starts
// is GamePlay's). Each command looks the game up afresh, once, and takes its files from that one
// GameLocation. Messages go
// to the editor's view; failures throw EditorError naming the file and the reason, and the rest of
// the command is skipped. Files in the game folder are replaced safely, each kept once as
// <name>.bak first, and as a dated backup whenever it holds what the editor did not write (see
// StageGameFile); the editor's costume file is kept as a dated backup before Save, Apply and
// Restore change it, and each command's backups are recorded with their cause (see
// RecordBackups). Commands that write files hold the editor lock (see EditorLock) until their
// message.
class GameInstallation
{
public:
    // places: where to look for the game (the program passes UserPlacesFromEnvironment(); tests
    // places of their own, on Windows with a registry key of their own, see MachineKeyStandIn).
    GameInstallation(Editor& editor, UserPlaces places);

    // Looks the game up afresh off the window's thread (see LocateGameWhileBusy), keeps where
    // it is for the command and puts its AppPath, exactly as stored, into the editor state's
    // GameFolder ("" when not found). True when found (an empty AppPath would put the game's
    // files at the root of a drive). Throws EditorError when the one registry looked in holds an
    // AppPath that is no text.
    bool FindGameFolder();
    // The answer of the last lookup, and where this object looks.
    const GameLocation& LastLookup() const { return m_location; }
    const UserPlaces& Places() const { return m_places; }

    // Save in costumes mode: writes the current character's head and body into the editor's
    // costume file and the game's, then says it is done, naming the file and the backups kept.
    // Without the game it says so, and off Windows where it looked (see DescribeSearch); with
    // parts that a failed load did not set, or a missing or incomplete editor costume file, it
    // says why it refuses. Either way nothing is written. Both files change or neither.
    void SaveToGameCostumes();

    // Writes several characters' looks (see ReadLooks) in one command, as SaveToGameCostumes
    // writes one character: the same lookup, lock, refusals (the parts come with the looks, so
    // only the editor's costume file is checked), backups and "Written to" line. Says it is
    // done and, one line per character, what changed; when every character already wears its
    // look it says so and writes nothing. In costumes mode, when
    // the files were written and the current character is among the looks, its costume is
    // loaded again, so that the window shows it.
    void ApplyLooks(const Looks& looks);

    // Puts the shipped costume files back (the game's first, then the editor's), keeping the
    // sections only the game's file holds, and says it is done; without the game it says so
    // and copies nothing, and reloads the current character's costume either way. When the
    // game's file wears parts the shipped copy does not know, it asks first (see
    // MayRestoreOver); Cancel changes nothing. Both shipped files are read before either is
    // written. The editor's costume file, when it differs from what Restore writes, is kept as
    // a dated backup first.
    void RestoreOriginalCostumes();

    // Copies the multiplayer template into the game's exe folder (line breaks made CR LF) and
    // says it is done; without the game it says so (and where it looked) and copies nothing.
    void InstallMultiplayerTemplate();

    // A not-found message's first line with, off Windows, where the last lookup looked.
    std::string NotFound(std::string_view firstLine) const;

private:
    struct CostumesWritten
    {
        std::string Message;
        bool Written; // false: Message is why nothing was written
    };
    // Writes editorAfter as the editor's costume file and its rendering as the game's, the lock
    // held and the editor's file checked, unless the game's file would lose sections (see
    // LostSectionsRefusal); sections only the game's file holds are taken into both. The backups
    // of both files are recorded with the cause ("before Save Juni"). The message is the
    // refusal, or doneLine, the "Written to" line, the sections kept and the parts replaced.
    CostumesWritten WriteCostumeFiles(const std::string& editorAfter, const std::string& doneLine,
                                      const std::string& cause);
    // The game's costume file as the editor would write it from its costume file as it stands,
    // or nothing when that file is missing or unreadable.
    std::optional<std::string> EditorsRendering();
    // Puts gameText into the game's costume file and taken.EditorText into the editor's, both
    // or neither: the game's file staged as every game file is (editorsOwn: see StageGameFile),
    // the editor's kept as a dated backup when it changes, and both backups recorded with the
    // cause. Returns the "Written to" line, the sections kept and the parts replaced that none
    // of ownTexts wore.
    std::string
    CommitCostumeFiles(const std::optional<std::string>& gameFileBefore, std::string_view gameText,
                       std::optional<std::string_view> editorsOwn, const SectionsTaken& taken,
                       std::span<const std::string_view> ownTexts, const std::string& cause);
    // Whether Restore may write the shipped costumes over the game's file: asks when that file
    // wears parts the shipped copy and the catalogues do not know (a game update, a mod).
    bool MayRestoreOver(const std::filesystem::path& gameCostumes);

    Editor& m_editor;
    UserPlaces m_places;
    GameLocation m_location; // the last lookup's answer
};

} // namespace nb
