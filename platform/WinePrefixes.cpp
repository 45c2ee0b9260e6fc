#include "platform/WinePrefixes.h"

#include "platform/FileIo.h"
#include "platform/LutrisGameFile.h"
#include "platform/SteamFolders.h"
#include "platform/SteamLibraryFolders.h"
#include "platform/SystemError.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

namespace nb {
namespace {

// Far above any real configuration file; keeps a wrong file from taking the memory.
constexpr std::size_t MaxConfigFileBytes = 4u << 20;

// Collects existing prefix folders, each once.
class PrefixCollector
{
public:
    void Add(const std::filesystem::path& folder, PrefixOwner owner = {})
    {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            return;
        std::filesystem::path identity = std::filesystem::canonical(folder, error);
        if (error)
            identity = folder.lexically_normal();
        if (m_seen.insert(identity).second)
            m_list.Prefixes.push_back({folder, std::move(owner)});
    }

    // Adds each folder below parent (its subfolder `inner`, when given), in name order. A
    // launcher's prefixes are named by their folder below parent.
    void AddEachBelow(const std::filesystem::path& parent, const std::filesystem::path& inner = {},
                      PrefixLauncher launcher = PrefixLauncher::Wine)
    {
        for (const std::filesystem::path& child : SortedFolders(parent)) {
            PrefixOwner owner{launcher};
            if (launcher != PrefixLauncher::Wine)
                owner.Name = child.filename().string();
            Add(inner.empty() ? child : child / inner, std::move(owner));
        }
    }

    std::vector<std::filesystem::path> SortedFolders(const std::filesystem::path& parent)
    {
        std::vector<std::filesystem::path> children;
        std::error_code error;
        if (!std::filesystem::is_directory(parent, error))
            return children;
        std::filesystem::directory_iterator entries(parent, error);
        for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
            children.push_back(entries->path());
        if (error)
            Problem(parent, "cannot be read: " + SystemErrorText(error));
        std::ranges::sort(children);
        return children;
    }

    // The text of a configuration file; nothing when it is absent or cannot be used.
    std::optional<std::string> ReadConfig(const std::filesystem::path& file)
    {
        std::error_code error;
        if (!std::filesystem::exists(file, error))
            return std::nullopt;
        try {
            return ReadFileBytes(file, MaxConfigFileBytes);
        } catch (const FileTooLargeError&) {
            Problem(file, "is too large for a configuration file");
        } catch (const std::system_error& readError) {
            Problem(file, "cannot be read: " + FileErrorText(readError));
        }
        return std::nullopt;
    }

    void Problem(const std::filesystem::path& file, std::string reason)
    {
        m_list.Problems.push_back({file, std::move(reason)});
    }

    WinePrefixList Take() { return std::move(m_list); }

private:
    WinePrefixList m_list;
    std::set<std::filesystem::path> m_seen;
};

void AddSteamPrefixes(const UserPlaces& places, PrefixCollector& collector)
{
    std::set<std::filesystem::path> libraries;
    auto addLibrary = [&](const std::filesystem::path& library, PrefixLauncher steam) {
        std::error_code error;
        const std::filesystem::path identity = std::filesystem::canonical(library, error);
        if (error || !libraries.insert(identity).second)
            return;
        collector.AddEachBelow(library / "steamapps" / "compatdata", "pfx", steam);
    };
    for (const auto& [root, steam] : SteamFolders(places)) {
        addLibrary(root, steam);
        const std::filesystem::path vdf = root / "steamapps" / "libraryfolders.vdf";
        const std::optional<std::string> text = collector.ReadConfig(vdf);
        if (!text)
            continue;
        try {
            for (const std::string& library : LibraryFoldersOfVdf(*text))
                if (std::filesystem::path(library).is_absolute())
                    addLibrary(library, steam);
        } catch (const std::runtime_error& error) {
            collector.Problem(vdf, error.what());
        }
    }
}

void AddLutrisPrefixes(const UserPlaces& places, PrefixCollector& collector)
{
    std::vector<std::filesystem::path> gameFolders;
    if (!places.ConfigHome.empty())
        gameFolders.push_back(places.ConfigHome / "lutris" / "games");
    if (!places.DataHome.empty())
        gameFolders.push_back(places.DataHome / "lutris" / "games");
    for (const std::filesystem::path& folder : gameFolders) {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            continue;
        std::filesystem::directory_iterator entries(folder, error);
        for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
            if (entries->path().extension() == ".yml")
                files.push_back(entries->path());
        if (error)
            collector.Problem(folder, "cannot be read: " + SystemErrorText(error));
        std::ranges::sort(files);
        for (const std::filesystem::path& file : files) {
            const std::optional<std::string> text = collector.ReadConfig(file);
            if (!text)
                continue;
            std::string prefix;
            try {
                prefix = PrefixOfLutrisGame(*text);
            } catch (const std::runtime_error& damage) {
                collector.Problem(file, damage.what());
                continue;
            }
            std::filesystem::path prefixFolder = prefix;
            if (prefix == "~")
                prefixFolder = places.Home;
            else if (prefix.starts_with("~/"))
                prefixFolder = places.Home / prefix.substr(2);
            if (prefixFolder.is_absolute())
                collector.Add(prefixFolder, {PrefixLauncher::Lutris, LutrisSlugOfGameFile(file)});
        }
    }
    if (!places.Home.empty())
        collector.AddEachBelow(places.Home / "Games");
}

} // namespace

WinePrefixList ListWinePrefixes(const UserPlaces& places)
{
    PrefixCollector collector;
    if (!places.Home.empty())
        collector.Add(places.Home / ".wine");
    AddSteamPrefixes(places, collector);
    AddLutrisPrefixes(places, collector);
    if (!places.DataHome.empty())
        collector.AddEachBelow(places.DataHome / "bottles" / "bottles", {},
                               PrefixLauncher::Bottles);
    if (!places.Home.empty()) {
        collector.AddEachBelow(places.Home / ".var" / "app" / "com.usebottles.bottles" / "data" /
                                   "bottles" / "bottles",
                               {}, PrefixLauncher::FlatpakBottles);
        collector.AddEachBelow(places.Home / ".PlayOnLinux" / "wineprefix");
    }
    return collector.Take();
}

} // namespace nb
