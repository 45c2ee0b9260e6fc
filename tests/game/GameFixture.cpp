/*
 * Lays out a program folder and a Wine prefix inside one temporary folder, then composes the
 * registry text, paths and message texts that tests work with. The constructor writes all files
 * but no registry, so a test chooses what the game lookup finds by writing system.reg afterwards.
 * On Windows each change to that file is also copied into a key under HKEY_CURRENT_USER, which the
 * destructor deletes. Elsewhere the prefix itself is what the lookup is pointed at.
 */
#include "GameFixture.h"

#include "game/GameFolder.h"
#include "platform/HostPath.h"
#include "platform/SystemError.h"
#include "platform/Utf8.h"
#include "platform/WineRegistry.h"
#include "support/TestFiles.h"
#include "support/WineTree.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace nb::test {

// Sinclair's head and Tobias's body name pictures that AddPictures doesn't create, which gives one
// section without a head picture and one without a body picture.
const std::string EditorCostumesText = "; costumes of the story characters\r\n"
                                       "[Costume]\r\nnickname = npc\r\nhead = npc_head\r\n"
                                       "[CostumeTrent]\r\nhead = br_captain_head\r\n"
                                       "body = pl_trent_body\r\n"
                                       "[CostumeJuni]\r\nhead = pl_female1_head\r\n"
                                       "body = ku_kym_body\r\n"
                                       "[CostumeSinclair]\r\nhead = missing_head\r\n"
                                       "body = ku_kym_body\r\n"
                                       "[CostumeOrillion]\r\nhead = ge_male1_head\r\n"
                                       "body = br_tobias_body\r\n"
                                       "[CostumeQuintaine]\r\nhead = ge_male1_head\r\n"
                                       "body = br_tobias_body\r\n"
                                       "[CostumeKing]\r\nhead = ge_male1_head\r\n"
                                       "body = br_tobias_body\r\n"
                                       "[CostumeTobias]\r\nhead = ge_male1_head\r\n"
                                       "body = missing_body\r\n";

// Keep the sections in the order of EditorCostumesText. With the character names gone, position
// alone tells Orillion, Quintaine and King apart, since their head and body are identical.
const std::string GameCostumesText = "; costumes of the story characters\r\n"
                                     "[Costume]\r\nnickname = npc\r\nhead = npc_head\r\n"
                                     "[Costume]\r\nhead = br_captain_head\r\n"
                                     "body = pl_trent_body\r\n"
                                     "[Costume]\r\nhead = pl_female1_head\r\n"
                                     "body = ku_kym_body\r\n"
                                     "[Costume]\r\nhead = missing_head\r\n"
                                     "body = ku_kym_body\r\n"
                                     "[Costume]\r\nhead = ge_male1_head\r\n"
                                     "body = br_tobias_body\r\n"
                                     "[Costume]\r\nhead = ge_male1_head\r\n"
                                     "body = br_tobias_body\r\n"
                                     "[Costume]\r\nhead = ge_male1_head\r\n"
                                     "body = br_tobias_body\r\n"
                                     "[Costume]\r\nhead = ge_male1_head\r\n"
                                     "body = missing_body\r\n";

std::string IsADirectoryText()
{
#ifdef _WIN32
    // Windows words its error texts in the system's language, so the text is fetched from the
    // error code and not spelled out.
    return SystemErrorText(std::error_code(ERROR_ACCESS_DENIED, std::system_category()));
#else
    return "Is a directory";
#endif
}

namespace {

// Pictures whose widths tell them apart in the recorded events.
void AddPictures(const std::filesystem::path& program)
{
    // create_directory makes a single level, so the program folder must already exist.
    std::filesystem::create_directory(program / "heads");
    std::filesystem::create_directory(program / "bodies");
    const struct
    {
        const char* file;
        int width;
    } pictures[] = {
        {"heads/br_captain_head.jpg", 11}, {"heads/pl_female1_head.jpg", 12},
        {"heads/ge_male1_head.jpg", 13},   {"bodies/pl_trent_body.jpg", 21},
        {"bodies/ku_kym_body.jpg", 22},    {"bodies/br_tobias_body.jpg", 23},
    };
    // The height is 40 throughout, so width is the only dimension that differs: 11 to 13 for
    // heads, 21 to 23 for bodies.
    for (const auto& picture : pictures)
        WriteBytes(program / picture.file, MakeJpeg(picture.width, 40));
}

std::string EscapedForRegistry(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        // A backslash or quote gets a backslash in front and other characters pass unchanged:
        // C:\Games becomes C:\\Games.
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

// Members are initialised in the order the class declares them. GamePlaces() reads root or prefix,
// so both must stay declared before game, and view and editor before the objects that take them.
GameFixture::GameFixture()
    : program(root / "Program Folder"), prefix(root / "prefix"),
      editor(root.AsProgramFolder() + "Program Folder" +
                 static_cast<char>(std::filesystem::path::preferred_separator),
             view),
      game(editor, GamePlaces())
{
    // Creates the program folder along with OriginalInis, so it has to run before AddPictures.
    std::filesystem::create_directories(program / "OriginalInis");
    AddPictures(program);
    WriteBytes(EditorCostumes(), EditorCostumesText);
    WriteBytes(program / "OriginalInis" / "EditorCostumes.ini", EditorCostumesText);
    WriteBytes(program / "OriginalInis" / "Costumes.ini", GameCostumesText);
    // The three lines end in LF, CR and CRLF, so a copy that converted line ends would differ from
    // the template.
    WriteBytes(program / "mpnewcharacter.nb", "[Player]\nnewcharacter = 1\rend\r\n");

    std::filesystem::create_directories(GameFolder() / "DATA" / "CHARACTERS");
    std::filesystem::create_directories(GameFolder() / "exe");
    WriteBytes(GameCostumes(), GameCostumesText);
#ifndef _WIN32
    std::filesystem::create_directories(prefix / "dosdevices");
    // The link target is relative to dosdevices, so it resolves to the prefix's own drive_c
    // wherever the temporary folder lies.
    std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
#endif
}

// The key lies outside the temporary folder and would outlive it. The members still exist while
// this body runs, so root can still name the key.
GameFixture::~GameFixture()
{
#ifdef _WIN32
    ::RegDeleteTreeW(HKEY_CURRENT_USER, RegistryPlace().c_str());
#endif
}

std::filesystem::path GameFixture::RegistryPlace() const
{
#ifdef _WIN32
    // The temporary folder's name is part of the key, so fixtures with differently named folders
    // don't share registry entries.
    return L"Software\\NebularkEditorTests\\" + root.Path().filename().wstring();
#else
    return prefix;
#endif
}

UserPlaces GameFixture::GamePlaces() const
{
#ifdef _WIN32
    return {.WinePrefix = {},
            .Home = {},
            .DataHome = {},
            .ConfigHome = {},
            .MachineKeyStandIn = RegistryPlace()};
#else
    return test::ChosenPrefix(RegistryPlace());
#endif
}

void GameFixture::WriteSystemReg(std::string_view text)
{
    WriteBytes(prefix / "system.reg", text);
    // Must follow the write, because the mirror reads the file back from disk.
    MirrorRegistry();
}

void GameFixture::RemoveSystemReg()
{
    // Removing a file that doesn't exist is no error, so this may be called before any system.reg
    // was written.
    std::filesystem::remove(prefix / "system.reg");
    MirrorRegistry();
}

std::string GameFixture::StoredAppPath(std::string_view appPath) const
{
#ifdef _WIN32
    // "C:" stands for the prefix's drive C:, unless the path is already one of the test's.
    const std::string own = PathText(root.Path());
    // Only a rooted path counts: C:\Games\Nebulark keeps \Games\Nebulark after drive_c, while a
    // bare C: or C:Games is returned unchanged.
    const bool drive = appPath.size() >= 3 && (appPath[0] == 'C' || appPath[0] == 'c') &&
                       appPath[1] == ':' && (appPath[2] == '\\' || appPath[2] == '/');
    // The temporary folder may itself be on C:, and a path inside it must not be moved below
    // drive_c a second time. substr stops at the end of a shorter appPath.
    if (drive && !EqualIgnoringCase(appPath.substr(0, own.size()), own))
        return PathText(prefix / "drive_c") + std::string(appPath.substr(2));
#endif
    return std::string(appPath);
}

void GameFixture::MirrorRegistry() const
{
#ifdef _WIN32
    // The key is rebuilt from nothing each time, so no value of an earlier system.reg survives.
    const std::wstring key = RegistryPlace().wstring();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
    if (!std::filesystem::exists(prefix / "system.reg"))
        return;
    const RegistryText found =
        LookUpWineRegistry(ReadBytes(prefix / "system.reg"), GameRegistryKey, GameFolderValue);
    if (found.Status == RegistryStatus::KeyMissing)
        return;
    // Going through u8string makes the path conversion read the bytes as UTF-8 and not in the
    // system's code page.
    const std::u8string gameKey(GameRegistryKey.begin(), GameRegistryKey.end());
    const std::wstring subKey = key + L"\\" + std::filesystem::path(gameKey).wstring();
    HKEY created = nullptr;
    // Missing parent keys are created too. On failure ASSERT_EQ returns from this function only;
    // the caller carries on with the test marked as failed.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, 0, KEY_WRITE,
                                nullptr, &created, nullptr),
              ERROR_SUCCESS);
    // A status that matches neither branch leaves the key in place without an AppPath value.
    if (found.Status == RegistryStatus::NotText) {
        const DWORD number = 1;
        ::RegSetValueExW(created, L"AppPath", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                         sizeof number);
    } else if (found.Status == RegistryStatus::Text) {
        const std::string stored = StoredAppPath(found.Text);
        // The size passed below is in bytes and includes the terminating null: 3 characters give
        // (3 + 1) * 2 = 8.
        const std::wstring text =
            std::filesystem::path(std::u8string(stored.begin(), stored.end())).wstring();
        ::RegSetValueExW(created, L"AppPath", 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    ::RegCloseKey(created);
#endif
}

void GameFixture::SetRegistry(std::string_view valueLines, std::string_view arch)
{
    // The key path has doubled backslashes in the file itself, hence four in the literal.
    // valueLines goes in as given, so callers must escape it and separate several values with
    // newlines; an empty one yields a key without values.
    WriteSystemReg("WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=" +
                   std::string(arch) +
                   "\n\n[Software\\\\Microsoft\\\\Rezirudur Edodi\\\\Nebulark\\\\1.0] "
                   "1700000000\n#time=1da0c0ffee00000\n" +
                   std::string(valueLines) + "\n");
}

void GameFixture::SetAppPath(std::string_view appPath)
{
    // For C:\Games the line written is "AppPath"="C:\\Games".
    SetRegistry("\"AppPath\"=\"" + EscapedForRegistry(appPath) + "\"");
}

std::string GameFixture::NotFoundEvent(std::string_view firstLine, std::string_view problem) const
{
#ifdef _WIN32
    // Windows has one registry: there is no search to describe.
    (void)problem;
    return "message " + std::string(firstLine);
#else
    std::string text =
        "message " + std::string(firstLine) +
        "\n\nThe editor looked in the Wine prefix that WINEPREFIX chooses: " + prefix.string();
    if (!problem.empty())
        text += "\n\nThese files could not be used:\n" + (prefix / "system.reg").string() + " " +
                std::string(problem);
    return text + "\n\nTo use the game of another Wine prefix, start the editor with "
                  "WINEPREFIX=/path/to/prefix.";
#endif
}

std::string GameFixture::SavedEvent(std::string_view character, std::string_view backups) const
{
    std::string event = "message Done: " + std::string(character) +
                        " Saved successfully!\nWritten to " + PathText(GameCostumes());
    // A comma decides the wording: costumes.ini.bak alone gives "(backup: ...)", two names joined
    // by a comma give "(backups: ...)".
    if (!backups.empty())
        event += (backups.find(',') == std::string_view::npos ? " (backup: " : " (backups: ") +
                 std::string(backups) + ")";
    return event;
}

std::filesystem::path GameFixture::GameFolder() const
{
    return prefix / "drive_c" / "Games" / "Nebulark";
}

std::filesystem::path GameFixture::GameCostumes() const
{
    // The folder names must match the case the constructor creates them in, or the file isn't
    // found on a case-sensitive file system.
    return GameFolder() / "DATA" / "CHARACTERS" / "costumes.ini";
}

std::filesystem::path GameFixture::EditorCostumes() const
{
    // This is the working copy; the one in OriginalInis starts with the same text but is a
    // separate file.
    return program / "EditorCostumes.ini";
}

} // namespace nb::test
