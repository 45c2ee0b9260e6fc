#pragma once

#include <string>
#include <system_error>

namespace nb {

// The system's own text for an error, as UTF-8, without a trailing full stop or line break, so
// that it reads well inside a sentence. On Windows a code of the system category is asked of
// FormatMessageW in the user's language (languageId 0) or the one given (tests); any other
// code, and every code elsewhere, reads as error.message().
std::string SystemErrorText(const std::error_code& error, unsigned long languageId = 0);

// Thrown when a file cannot be replaced because another program has it open, after a short
// wait for that program to let go. Its what() says so, and asks to close Nebulark.
class FileInUseError : public std::system_error
{
public:
    explicit FileInUseError(std::error_code error);
};

// The reason to show for a failed file operation: FileInUseError's own text, or the system's.
std::string FileErrorText(const std::system_error& error);

} // namespace nb
