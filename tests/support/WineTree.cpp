/*
 * Lays out on disk what a search for the game under Wine would read: a prefix with its drive link
 * and registry file, a game folder inside it, and the text of a Steam library list.
 * MakePrefixWithGame builds on MakePrefix, and the path it puts in the registry has to name the
 * same folder it then creates under drive_c.
 */
#include "support/WineTree.h"

#include "support/TestFiles.h"

namespace nb::test {

UserPlaces ChosenPrefix(const std::filesystem::path& prefix)
{
    UserPlaces places;
    places.WinePrefix = prefix;
    return places;
}

void WriteTree(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::create_directories(file.parent_path());
    WriteBytes(file, bytes);
}

void MakePrefix(const std::filesystem::path& prefix, std::string_view gameValueLines,
                std::string_view arch)
{
    std::filesystem::create_directories(prefix / "dosdevices");
    std::filesystem::create_directories(prefix / "drive_c");
    // A relative link target is resolved from the link's own folder, dosdevices, so it reaches
    // this prefix's drive_c wherever the prefix lies.
    std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
    // A 64-bit prefix keeps a 32-bit program's key under Wow6432Node.
    const std::string key = arch == "win64" ? "Software\\\\Wow6432Node\\\\" : "Software\\\\";
    // The registry file writes one backslash of a key as two, and the C++ literal doubles them
    // again, hence four in the source.
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=" +
                       std::string(arch) +
                       "\n\n[Software\\\\Microsoft\\\\Windows] 1700000000\n\"Owner\"=\"player\"\n";
    if (!gameValueLines.empty())
        text += "\n[" + key + "Microsoft\\\\Rezirudur Edodi\\\\Nebulark\\\\1.0] 1700000000\n" +
                std::string(gameValueLines) + "\n";
    WriteBytes(prefix / "system.reg", text);
}

std::filesystem::path MakePrefixWithGame(const std::filesystem::path& prefix, std::string_view arch)
{
    MakePrefix(prefix, "\"AppPath\"=\"C:\\\\Games\\\\Nebulark\"", arch);
    const std::filesystem::path game = prefix / "drive_c" / "Games" / "Nebulark";
    std::filesystem::create_directories(game / "DATA" / "CHARACTERS");
    std::filesystem::create_directories(game / "exe");
    // The line breaks are CR LF, so tests can tell whether an edit keeps them.
    WriteBytes(game / "DATA" / "CHARACTERS" / "costumes.ini", "[Costume]\r\nhead = x\r\n");
    return game;
}

std::string LibraryFoldersVdf(std::initializer_list<std::filesystem::path> libraries)
{
    // Entries are numbered from 0 in the order given, so two folders become "0" and "1"; an empty
    // list leaves an empty block.
    std::string text = "\"libraryfolders\"\n{\n";
    int index = 0;
    for (const std::filesystem::path& library : libraries) {
        text += "\t\"" + std::to_string(index++) + "\"\n\t{\n\t\t\"path\"\t\t\"" +
                library.string() +
                "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"0\"\n\t\t}"
                "\n\t}\n";
    }
    return text + "}\n";
}

} // namespace nb::test
