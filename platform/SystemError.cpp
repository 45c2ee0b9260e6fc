#include "platform/SystemError.h"

#include "platform/Utf8.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace nb {
namespace {

constexpr const char* InUseText =
    "The file is in use by another program; Nebulark may still be running. Close it and try "
    "again.";

std::string Trimmed(std::string text)
{
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

} // namespace

std::string SystemErrorText(const std::error_code& error, unsigned long languageId)
{
#ifdef _WIN32
    if (error.category() == std::system_category()) {
        // Some texts hold an insert ("%1 is not a valid Win32 application"): it is the file.
        const wchar_t* inserts[] = {L"the file", L"", L"", L"", L"", L"", L"", L"", L""};
        wchar_t* buffer = nullptr;
        const DWORD length =
            ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_ARGUMENT_ARRAY,
                             nullptr, static_cast<DWORD>(error.value()), languageId,
                             reinterpret_cast<wchar_t*>(&buffer), 0,
                             reinterpret_cast<va_list*>(const_cast<wchar_t**>(inserts)));
        if (length == 0 && languageId != 0)
            return SystemErrorText(error, 0);
        if (length == 0)
            return "Windows error " + std::to_string(error.value());
        std::string text = Utf16ToUtf8(std::u16string(buffer, buffer + length));
        ::LocalFree(buffer);
        if (text.starts_with("the file"))
            text[0] = 'T';
        return Trimmed(std::move(text));
    }
#else
    (void)languageId;
#endif
    return Trimmed(error.message());
}

FileInUseError::FileInUseError(std::error_code error) : std::system_error(error, InUseText) {}

std::string FileErrorText(const std::system_error& error)
{
    if (dynamic_cast<const FileInUseError*>(&error) != nullptr)
        return InUseText;
    return SystemErrorText(error.code());
}

} // namespace nb
