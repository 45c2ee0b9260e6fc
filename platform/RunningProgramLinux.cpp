#include "platform/FileIo.h"
#include "platform/RunningProgram.h"
#include "platform/Text.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace nb {
namespace {

constexpr std::size_t ProcPieceBytes = std::size_t{64} * 1024;
// A program's name in a command line is a path; one longer than Windows allows names none.
constexpr std::size_t MaxProgramNameBytes = std::size_t{64} * 1024;

// Reads /proc/<pid>/<name> in pieces to its end, however large (an environment may hold
// megabytes), until consume returns false. False when it cannot be read: gone meanwhile, or
// another user's.
bool ReadProcFile(const std::string& pid, const char* name,
                  const std::function<bool(std::string_view piece)>& consume)
{
    try {
        ReadFileInPieces("/proc/" + pid + "/" + name, std::numeric_limits<std::size_t>::max(),
                         ProcPieceBytes, consume);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The first word of a process's command line: the program as it was started, or as Wine names
// the Windows program it runs.
std::optional<std::string> FirstWord(const std::string& pid)
{
    std::string word;
    const bool read = ReadProcFile(pid, "cmdline", [&word](std::string_view piece) {
        const std::size_t end = piece.find('\0');
        word.append(piece.substr(0, end));
        return end == std::string_view::npos && word.size() <= MaxProgramNameBytes;
    });
    if (!read || word.size() > MaxProgramNameBytes)
        return std::nullopt;
    return word;
}

// The program's file name as a command line's first word names it, in a Windows or a Unix path.
std::string_view ProgramName(std::string_view first)
{
    const std::size_t separator = first.find_last_of("\\/");
    return separator == std::string_view::npos ? first : first.substr(separator + 1);
}

// The variables of a process's environment that choose its Wine prefix, each its first value.
struct PrefixVariables
{
    std::optional<std::string> WinePrefix;
    std::optional<std::string> Home;
};

// Takes the variables from a NUL-separated environment piece by piece, holding no more of it
// than an entry that may still be one of them.
class PrefixVariablesReader
{
public:
    bool operator()(std::string_view piece)
    {
        while (!piece.empty()) {
            const std::size_t end = piece.find('\0');
            if (!m_skipping) {
                m_entry.append(piece.substr(0, end));
                m_skipping = !MayBeWanted(m_entry);
            }
            if (end == std::string_view::npos)
                break;
            EndEntry();
            piece.remove_prefix(end + 1);
        }
        return true;
    }

    PrefixVariables Finish()
    {
        EndEntry();
        return m_variables;
    }

private:
    static constexpr std::string_view WinePrefixName = "WINEPREFIX=";
    static constexpr std::string_view HomeName = "HOME=";

    static bool MayBeWanted(std::string_view entry)
    {
        for (const std::string_view name : {WinePrefixName, HomeName})
            if (entry.starts_with(name) || name.starts_with(entry))
                return true;
        return false;
    }

    void EndEntry()
    {
        if (!m_skipping) {
            const std::string_view entry = m_entry;
            if (entry.starts_with(WinePrefixName) && !m_variables.WinePrefix)
                m_variables.WinePrefix = entry.substr(WinePrefixName.size());
            else if (entry.starts_with(HomeName) && !m_variables.Home)
                m_variables.Home = entry.substr(HomeName.size());
        }
        m_entry.clear();
        m_skipping = false;
    }

    std::string m_entry;
    bool m_skipping = false;
    PrefixVariables m_variables;
};

// The Wine prefix a process runs in, as Wine chooses it.
std::optional<std::filesystem::path> PrefixOf(const std::string& pid)
{
    PrefixVariablesReader reader;
    if (!ReadProcFile(pid, "environ", std::ref(reader)))
        return std::nullopt;
    const PrefixVariables variables = reader.Finish();
    if (variables.WinePrefix && !variables.WinePrefix->empty())
        return std::filesystem::path(*variables.WinePrefix);
    if (variables.Home)
        return std::filesystem::path(*variables.Home) / ".wine";
    return std::nullopt;
}

// Whether the path lies in the folder (canonical) or below it.
bool LiesIn(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    return std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end()).first ==
           folder.end();
}

// Whether a process of this user, by its id and the first word of its command line, passes
// the test.
bool AnyProcess(const std::function<bool(const std::string& pid, const std::string& first)>& test)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end;
         it.increment(error)) {
        const std::string pid = it->path().filename().string();
        if (!AllDigits(pid))
            continue;
        const std::optional<std::string> first = FirstWord(pid);
        if (first && test(pid, *first))
            return true;
    }
    return false;
}

} // namespace

bool IsProgramRunning(const std::filesystem::path& program, const std::filesystem::path& winePrefix)
{
    const std::string wanted = program.filename().string();
    return AnyProcess([&](const std::string& pid, const std::string& first) {
        if (!EqualIgnoringCase(ProgramName(first), wanted))
            return false;
        const std::optional<std::filesystem::path> prefix = PrefixOf(pid);
        std::error_code ignored;
        return prefix && std::filesystem::equivalent(*prefix, winePrefix, ignored);
    });
}

bool IsProgramRunningIn(std::string_view name, const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path canonicalFolder = std::filesystem::canonical(folder, error);
    if (error)
        return false;
    return AnyProcess([&](const std::string& pid, const std::string& first) {
        if (ProgramName(first) != name)
            return false;
        if (std::filesystem::path(first).is_absolute() && LiesIn(first, canonicalFolder))
            return true;
        std::error_code unreadable;
        const std::filesystem::path executable =
            std::filesystem::read_symlink("/proc/" + pid + "/exe", unreadable);
        return !unreadable && LiesIn(executable, canonicalFolder);
    });
}

} // namespace nb
