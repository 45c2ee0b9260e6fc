#include "platform/WindowsCommandLine.h"

namespace nb {
namespace {

bool IsSwitch(std::string_view argument)
{
    return !argument.empty() && argument.front() == '-' &&
           argument.find_first_of(" \t\"") == std::string_view::npos;
}

// Quotes by the rules CommandLineToArgvW and the C runtime use to split a command line.
void AppendQuoted(std::string& line, std::string_view argument)
{
    line += '"';
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
        } else if (c == '"') {
            line.append(backslashes + 1, '\\');
            backslashes = 0;
        } else {
            backslashes = 0;
        }
        line += c;
    }
    // Backslashes right before the closing quote would escape it.
    line.append(backslashes, '\\');
    line += '"';
}

} // namespace

std::string WindowsCommandLine(std::string_view program, const std::vector<std::string>& arguments)
{
    std::string line;
    AppendQuoted(line, program);
    for (const std::string& argument : arguments) {
        line += ' ';
        if (IsSwitch(argument))
            line += argument;
        else
            AppendQuoted(line, argument);
    }
    return line;
}

} // namespace nb
