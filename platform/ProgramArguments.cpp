#include "platform/ProgramArguments.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>
#endif

namespace nb {

std::vector<std::filesystem::path> ProgramArguments(int argc, char** argv)
{
    std::vector<std::filesystem::path> arguments;
#ifdef _WIN32
    // argv holds the arguments in the ANSI code page, which cannot spell every file name.
    (void)argc;
    (void)argv;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.emplace_back(wide[i]);
    ::LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
#endif
    return arguments;
}

} // namespace nb
