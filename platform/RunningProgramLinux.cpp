#include "platform/RunningProgram.h"

#include "platform/FileIo.h"
#include "platform/Text.h"
#include "platform/Utf8.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace nb {
namespace {

// Far more than a command line or an environment holds; a larger one is not read.
constexpr std::size_t MaxProcFileBytes = 1 << 20;

std::optional<std::string> ProcFile(const std::string& pid, const char* name)
{
    try {
        return ReadFileBytes("/proc/" + pid + "/" + name, MaxProcFileBytes);
    } catch (const std::exception&) {
        return std::nullopt; // gone meanwhile, or another user's
    }
}

// The program's file name as the first word of a command line names it, in a Windows or a
// Unix path.
std::string_view ProgramName(std::string_view commandLine)
{
    const std::string_view first = commandLine.substr(0, commandLine.find('\0'));
    const std::size_t separator = first.find_last_of("\\/");
    return separator == std::string_view::npos ? first : first.substr(separator + 1);
}

// The value of a variable in a NUL-separated environment, if it is there.
std::optional<std::string_view> Variable(std::string_view environment, std::string_view name)
{
    while (!environment.empty()) {
        const std::size_t end = environment.find('\0');
        const std::string_view entry = environment.substr(0, end);
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
            return entry.substr(name.size() + 1);
        environment.remove_prefix(end == std::string_view::npos ? environment.size() : end + 1);
    }
    return std::nullopt;
}

// The Wine prefix a process runs in, as Wine chooses it.
std::optional<std::filesystem::path> PrefixOf(std::string_view environment)
{
    if (const std::optional<std::string_view> prefix = Variable(environment, "WINEPREFIX");
        prefix && !prefix->empty())
        return std::filesystem::path(*prefix);
    if (const std::optional<std::string_view> home = Variable(environment, "HOME"))
        return std::filesystem::path(*home) / ".wine";
    return std::nullopt;
}

} // namespace

bool IsProgramRunning(const std::filesystem::path& program,
                      const std::filesystem::path& winePrefix)
{
    const std::string wanted = program.filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end;
         it.increment(error)) {
        const std::string pid = it->path().filename().string();
        if (!AllDigits(pid))
            continue;
        const std::optional<std::string> commandLine = ProcFile(pid, "cmdline");
        if (!commandLine || !EqualIgnoringCase(ProgramName(*commandLine), wanted))
            continue;
        const std::optional<std::string> environment = ProcFile(pid, "environ");
        if (!environment)
            continue;
        const std::optional<std::filesystem::path> prefix = PrefixOf(*environment);
        std::error_code ignored;
        if (prefix && std::filesystem::equivalent(*prefix, winePrefix, ignored))
            return true;
    }
    return false;
}

} // namespace nb
