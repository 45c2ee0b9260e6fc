// A stand-in for a program the editor starts, for tests without a shell: it follows the steps
// in the file beside it, named as itself plus ".steps" (see WriteStandIn).

#include "platform/Process.h"

#include <algorithm>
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
#else
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>
// POSIX has the program declare this itself; Spawn hands it on so that the child gets the same
// environment.
extern char** environ;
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
    // Room for the longest path Windows allows. The call returns the length without the
    // terminator, and the resize trims the buffer to it.
    std::wstring path(32768, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
#else
    // The link names the running file itself, whatever argv[0] says, so each copy of this program
    // finds its own steps.
    return std::filesystem::read_symlink("/proc/self/exe");
#endif
}

std::string ReadAll(const std::filesystem::path& file)
{
    // A file that cannot be opened reads as empty text.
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
    // With arguments {"-d", "in", "out"} and rest "-d 2 a b", the result is 2 and tail is "a b".
    // Positions count from 1 and the first argument is itself number 1, so callers subtract 1 to
    // index the vector. A missing or unreadable number leaves 0, which means no action.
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

long OwnProcessId()
{
#ifdef _WIN32
    return static_cast<long>(::GetCurrentProcessId());
#else
    return static_cast<long>(::getpid());
#endif
}

// Which start of this program this is, counting in a file beside it: 1 for the first.
int CountedStart()
{
    std::filesystem::path starts = OwnPath();
    starts += ".starts";
    // The line is added before counting, so this start counts itself: after two earlier starts the
    // file holds three lines and the result is 3. The stream closes at the end of the statement,
    // before the file is read.
    std::ofstream(starts, std::ios::binary | std::ios::app) << "started\n";
    const std::string text = ReadAll(starts);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Starts the program without waiting for it (in a session of its own off Windows) and writes
// its process id into program + ".pid". False when it could not be started.
bool Spawn(const std::filesystem::path& program)
{
#ifdef _WIN32
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line, so it needs a buffer of its own. The quotes
    // keep a path with blanks as one word.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &started))
        return false;
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    // Closing the handles does not end the process, and its id is still held here.
    const unsigned long id = started.dwProcessId;
#else
    // With a session of its own, the child is outside this program's process group and is not
    // reached by a signal sent to that group.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv, environ);
    ::posix_spawnattr_destroy(&attributes);
    // posix_spawn returns the error number itself and does not report through errno.
    if (error != 0)
        return false;
    const long id = pid;
#endif
    std::filesystem::path record = program;
    record += ".pid";
    // Written under another name and then renamed, so whoever waits for the record never finds it
    // half written. The record and pid steps do the same.
    std::filesystem::path aside = record;
    aside += ".tmp";
    std::ofstream(aside, std::ios::binary) << id << '\n';
    std::filesystem::rename(aside, record);
    return true;
}

// The steps of the file beside the program. A step that edits a copy of an argument's file
// passes the copy on in its place to the later steps; copies lists them for removal.
int Run(std::vector<std::string> arguments, std::vector<std::filesystem::path>& copies)
{
    // Without a steps file the loop never runs and the program ends with 0.
    std::filesystem::path stepsFile = OwnPath();
    stepsFile += ".steps";
    std::ifstream steps(stepsFile, std::ios::binary);
    std::string line;
    int start = 0; // counted at the first if-start
    bool skipNext = false;
    while (std::getline(steps, line)) {
        // The file is read in binary, so a CR before the line break is still there.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only the first blank separates: "stdout a b" gives the step "stdout" and the rest "a b".
        // A line without a blank is all step, with an empty rest.
        const std::size_t blank = line.find(' ');
        const std::string step = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        // New for each line, because ActsOn leaves it untouched when the step has no text after
        // the number.
        std::string tail;
        // An if-start governs just the next line that is not empty. That line is dropped whatever
        // it is, even another if-start.
        if (skipNext && !step.empty()) {
            skipNext = false;
            continue;
        }
        if (step == "if-start") {
            // Counted once per run, since each call of CountedStart adds a line and a second
            // if-start would otherwise take this for a later start. On the first start, "if-start
            // 2" skips the next step and "if-start 1" lets it run.
            if (start == 0)
                start = CountedStart();
            skipNext = start != std::stoi(rest);
        } else if (step == "stdout" || step == "stderr" || step == "stderr-crlf") {
            std::FILE* stream = step == "stdout" ? stdout : stderr;
            std::fputs((rest + (step == "stderr-crlf" ? "\r\n" : "\n")).c_str(), stream);
            // Sent out at once, so a reader sees the line while later steps still wait or sleep.
            std::fflush(stream);
        } else if (step == "close-stderr") {
            // The program runs on without the stream, so no later step may write to stderr.
            std::fclose(stderr);
        } else if (step == "record") {
            const std::filesystem::path record = Path(rest);
            std::filesystem::path aside = record;
            aside += ".tmp";
            {
                // The block closes the stream before the rename. The arguments are written as they
                // stand at this step, so a copy made by an earlier step appears under its own
                // path.
                std::ofstream out(aside, std::ios::binary);
                out << Utf8(std::filesystem::current_path()) << '\n';
                for (const std::string& argument : arguments)
                    out << argument << '\n';
            }
            std::filesystem::rename(aside, record);
        } else if (step == "pid") {
            const std::filesystem::path record = Path(rest);
            std::filesystem::path aside = record;
            aside += ".tmp";
            std::ofstream(aside, std::ios::binary) << OwnProcessId() << '\n';
            std::filesystem::rename(aside, record);
        } else if (step == "append-line") {
            std::ofstream(Path(rest), std::ios::binary | std::ios::app) << "started\n";
        } else if (step == "wait-for") {
            // There is no time limit here: the test must create the file or end this program.
            while (!std::filesystem::exists(Path(rest)))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else if (step == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(rest)));
        } else if (step == "forward-if" || step == "run") {
            std::string program = rest;
            if (step == "forward-if") {
                // "forward-if -d PROGRAM" runs PROGRAM only when the first argument is -d.
                // Everything after the first blank is the path, which may itself hold blanks.
                const std::size_t split = rest.find(' ');
                if (arguments.empty() || arguments.front() != rest.substr(0, split))
                    continue;
                program = rest.substr(split + 1);
            }
            nb::ProgramLaunch launch;
            launch.Program = Path(program);
            // Edited copies have already taken their originals' places here, so the program works
            // on the changed files.
            launch.Arguments = arguments;
            const nb::ProgramOutcome outcome = nb::RunAndWait(launch, std::chrono::minutes(1), {});
            if (!outcome.Reason.empty())
                std::fprintf(stderr, "%s\n", outcome.Reason.c_str());
            // forward-if hands over for good and ends with the other program's exit code. run ends
            // this program only on failure and otherwise goes on to the next step.
            if (step == "forward-if" || outcome.ExitCode != 0)
                return outcome.ExitCode;
        } else if (step == "strip-cr-if") {
            if (const std::size_t index = ActsOn(arguments, rest, tail)) {
                // Changes the named file itself, unlike replace-if and drop-lines-if below, which
                // edit a copy.
                std::string text = ReadAll(Path(arguments[index - 1]));
                std::erase(text, '\r');
                WriteAll(Path(arguments[index - 1]), text);
            }
        } else if (step == "write-if") {
            if (const std::size_t index = ActsOn(arguments, rest, tail))
                WriteAll(Path(arguments[index - 1]), tail + "\n");
        } else if (step == "pad-if") {
            // "pad-if -d 2 100" adds 100 line breaks to the end of the second argument's file.
            if (const std::size_t index = ActsOn(arguments, rest, tail))
                std::ofstream(Path(arguments[index - 1]), std::ios::binary | std::ios::app)
                    << std::string(std::stoul(tail), '\n');
        } else if (step == "replace-in-place-if") {
            if (const std::size_t index = ActsOn(arguments, rest, tail)) {
                const std::size_t split = tail.find(' ');
                const std::string from = tail.substr(0, split);
                const std::string to = tail.substr(split + 1);
                std::string text = ReadAll(Path(arguments[index - 1]));
                // The search resumes behind the inserted text, so replacing "a" with "aa" comes to
                // an end. The text sought stops at the first blank and cannot contain one; the new
                // text may.
                for (std::size_t at = text.find(from); at != std::string::npos;
                     at = text.find(from, at + to.size()))
                    text.replace(at, from.size(), to);
                WriteAll(Path(arguments[index - 1]), text);
            }
        } else if (step == "copy") {
            // Not copy_file: MinGW's refuses to overwrite ("File exists") whatever it is told.
            const std::size_t split = rest.find('|');
            // The two paths are split at a bar, so both may hold blanks.
            WriteAll(Path(rest.substr(split + 1)), ReadAll(Path(rest.substr(0, split))));
        } else if (step == "spawn") {
            // 98 tells a failed start apart from 99, which stands for an unknown step.
            if (!Spawn(Path(rest)))
                return 98;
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
                    // Each kept line is written with a line break, so a text whose last line had
                    // none gains one.
                    std::istringstream lines(text);
                    for (std::string kept; std::getline(lines, kept);) {
                        if (kept.find(tail) == std::string::npos)
                            edited += kept + "\n";
                    }
                }
                // A second edit of the same argument starts from the first copy: "in" becomes
                // "in.x" and then "in.x.x". Both are listed, so both are removed at the end, and
                // "in" keeps its text.
                copies.push_back(Path(arguments[index - 1] + ".x"));
                WriteAll(copies.back(), edited);
                arguments[index - 1] = Utf8(copies.back());
            }
        } else if (step == "exit") {
            // The steps after this one are not read.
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
    // Kept outside Run because Run returns from many places, and the copies must be removed after
    // each of them.
    std::vector<std::filesystem::path> copies;
    const int status = Run(arguments, copies);
    for (const std::filesystem::path& copy : copies) {
        std::error_code ignored;
        // With an error code remove does not throw, so a copy that cannot be removed leaves the
        // exit status as it was.
        std::filesystem::remove(copy, ignored);
    }
    return status;
}

} // namespace

#ifdef _WIN32
// The wide entry point receives the arguments as UTF-16, which keeps characters outside the code
// page; from here on they are UTF-8, as off Windows.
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
    // argv[0] is left out, so the first argument in the steps is the first real one.
    return RunAndTidy(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
