// A stand-in for a program the editor starts, for tests without a shell: it follows the steps
// in the file beside it, named as itself plus ".steps" (see WriteStandIn).

#include "platform/Process.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path Path(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::filesystem::path OwnPath()
{
#ifdef _WIN32
    std::wstring path(32768, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
#else
    return std::filesystem::read_symlink("/proc/self/exe");
#endif
}

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// "ARGUMENT N REST" of a step that acts on the file its Nth argument names, when its first
// argument is ARGUMENT: N, or 0 when it does not act.
std::size_t ActsOn(const std::vector<std::string>& arguments, const std::string& rest,
                   std::string& tail)
{
    std::istringstream words(rest);
    std::string argument;
    std::size_t index = 0;
    words >> argument >> index;
    words >> std::ws;
    std::getline(words, tail);
    const bool acts = !arguments.empty() && arguments.front() == argument && index >= 1 &&
                      index <= arguments.size();
    return acts ? index : 0;
}

// The steps of the file beside the program. A step that edits a copy of an argument's file
// passes the copy on in its place to the later steps; copies lists them for removal.
int Run(std::vector<std::string> arguments, std::vector<std::filesystem::path>& copies)
{
    std::filesystem::path stepsFile = OwnPath();
    stepsFile += ".steps";
    std::ifstream steps(stepsFile, std::ios::binary);
    std::string line;
    while (std::getline(steps, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t blank = line.find(' ');
        const std::string step = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        std::string tail;
        if (step == "stdout" || step == "stderr") {
            std::FILE* stream = step == "stdout" ? stdout : stderr;
            std::fputs((rest + "\n").c_str(), stream);
            std::fflush(stream);
        } else if (step == "close-stderr") {
            std::fclose(stderr);
        } else if (step == "record") {
            const std::filesystem::path record = Path(rest);
            std::filesystem::path aside = record;
            aside += ".tmp";
            {
                std::ofstream out(aside, std::ios::binary);
                out << Utf8(std::filesystem::current_path()) << '\n';
                for (const std::string& argument : arguments)
                    out << argument << '\n';
            }
            std::filesystem::rename(aside, record);
        } else if (step == "append-line") {
            std::ofstream(Path(rest), std::ios::binary | std::ios::app) << "started\n";
        } else if (step == "wait-for") {
            while (!std::filesystem::exists(Path(rest)))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else if (step == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(rest)));
        } else if (step == "forward-if" || step == "run") {
            std::string program = rest;
            if (step == "forward-if") {
                const std::size_t split = rest.find(' ');
                if (arguments.empty() || arguments.front() != rest.substr(0, split))
                    continue;
                program = rest.substr(split + 1);
            }
            nb::ProgramLaunch launch;
            launch.Program = Path(program);
            launch.Arguments = arguments;
            const nb::ProgramOutcome outcome = nb::RunAndWait(launch, std::chrono::minutes(1), {});
            if (!outcome.Reason.empty())
                std::fprintf(stderr, "%s\n", outcome.Reason.c_str());
            if (step == "forward-if" || outcome.ExitCode != 0)
                return outcome.ExitCode;
        } else if (step == "strip-cr-if") {
            if (const std::size_t index = ActsOn(arguments, rest, tail)) {
                std::string text = ReadAll(Path(arguments[index - 1]));
                std::erase(text, '\r');
                WriteAll(Path(arguments[index - 1]), text);
            }
        } else if (step == "replace-if" || step == "drop-lines-if") {
            if (const std::size_t index = ActsOn(arguments, rest, tail)) {
                const std::string text = ReadAll(Path(arguments[index - 1]));
                std::string edited;
                if (step == "replace-if") {
                    const std::size_t split = tail.find(' ');
                    const std::string from = tail.substr(0, split);
                    const std::string to = tail.substr(split + 1);
                    edited = text;
                    for (std::size_t at = edited.find(from); at != std::string::npos;
                         at = edited.find(from, at + to.size()))
                        edited.replace(at, from.size(), to);
                } else {
                    std::istringstream lines(text);
                    for (std::string kept; std::getline(lines, kept);) {
                        if (kept.find(tail) == std::string::npos)
                            edited += kept + "\n";
                    }
                }
                copies.push_back(Path(arguments[index - 1] + ".x"));
                WriteAll(copies.back(), edited);
                arguments[index - 1] = Utf8(copies.back());
            }
#ifdef _WIN32
        } else if (step == "spawn") {
            const std::filesystem::path program = Path(rest);
            STARTUPINFOW startup{};
            startup.cb = sizeof startup;
            PROCESS_INFORMATION started{};
            std::wstring commandLine = L"\"" + program.wstring() + L"\"";
            if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                  nullptr, nullptr, &startup, &started))
                return 98;
            ::CloseHandle(started.hThread);
            ::CloseHandle(started.hProcess);
            std::filesystem::path record = program;
            record += ".pid";
            std::filesystem::path aside = record;
            aside += ".tmp";
            std::ofstream(aside, std::ios::binary) << started.dwProcessId << '\n';
            std::filesystem::rename(aside, record);
#endif
        } else if (step == "exit") {
            return std::stoi(rest);
        } else if (!step.empty()) {
            std::fprintf(stderr, "stand-in: unknown step %s\n", step.c_str());
            return 99;
        }
    }
    return 0;
}

int RunAndTidy(const std::vector<std::string>& arguments)
{
    std::vector<std::filesystem::path> copies;
    const int status = Run(arguments, copies);
    for (const std::filesystem::path& copy : copies) {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
    }
    return status;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t* argv[])
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8(std::filesystem::path(argv[i])));
    return RunAndTidy(arguments);
}
#else
int main(int argc, char* argv[])
{
    return RunAndTidy(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
