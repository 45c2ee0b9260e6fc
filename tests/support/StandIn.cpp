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

int Run(const std::vector<std::string>& arguments)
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
        } else if (step == "forward-if") {
            const std::size_t split = rest.find(' ');
            if (!arguments.empty() && arguments.front() == rest.substr(0, split)) {
                nb::ProgramLaunch launch;
                launch.Program = Path(rest.substr(split + 1));
                launch.Arguments = arguments;
                const nb::ProgramOutcome outcome =
                    nb::RunAndWait(launch, std::chrono::minutes(1), {});
                if (!outcome.Reason.empty())
                    std::fprintf(stderr, "%s\n", outcome.Reason.c_str());
                return outcome.ExitCode;
            }
        } else if (step == "run") {
            nb::ProgramLaunch launch;
            launch.Program = Path(rest);
            launch.Arguments = arguments;
            const nb::ProgramOutcome outcome = nb::RunAndWait(launch, std::chrono::minutes(1), {});
            if (!outcome.Reason.empty())
                std::fprintf(stderr, "%s\n", outcome.Reason.c_str());
            if (outcome.ExitCode != 0)
                return outcome.ExitCode;
        } else if (step == "strip-cr-if") {
            const std::size_t split = rest.find(' ');
            const std::size_t index = std::stoul(rest.substr(split + 1));
            if (!arguments.empty() && arguments.front() == rest.substr(0, split) && index >= 1 &&
                index <= arguments.size()) {
                const std::filesystem::path file = Path(arguments[index - 1]);
                std::string text;
                {
                    std::ifstream in(file, std::ios::binary);
                    text.assign(std::istreambuf_iterator<char>(in), {});
                }
                std::erase(text, '\r');
                std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
            }
        } else if (step == "exit") {
            return std::stoi(rest);
        } else if (!step.empty()) {
            std::fprintf(stderr, "stand-in: unknown step %s\n", step.c_str());
            return 99;
        }
    }
    return 0;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t* argv[])
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8(std::filesystem::path(argv[i])));
    return Run(arguments);
}
#else
int main(int argc, char* argv[])
{
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
