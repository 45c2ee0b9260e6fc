#include "platform/SystemError.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace nb {
namespace {

TEST(SystemErrorText, IsTheSystemsTextWithoutTrailingFullStopOrLineBreak)
{
    const std::string text = SystemErrorText(std::make_error_code(std::errc::permission_denied));
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.back(), '.');
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(text, SystemErrorText(std::make_error_code(std::errc::permission_denied)));
}

TEST(FileErrorText, SaysInUseOnlyForAFileInUse)
{
    const std::error_code code = std::make_error_code(std::errc::permission_denied);
    EXPECT_EQ(FileErrorText(std::system_error(code, "rename")), SystemErrorText(code));
    EXPECT_EQ(FileErrorText(FileInUseError(code)),
              "The file is in use by another program; Nebulark may still be running. Close it "
              "and try again.");
}

#ifdef _WIN32
std::error_code WindowsError(DWORD code)
{
    return {static_cast<int>(code), std::system_category()};
}

// The programs run with the UTF-8 code page their manifest asks for.
TEST(SystemErrorText, ProgramsRunWithTheUtf8CodePage)
{
    EXPECT_EQ(::GetACP(), static_cast<UINT>(CP_UTF8));
}

// A French system's text arrives as UTF-8, whatever the ANSI code page.
TEST(SystemErrorText, ATranslatedTextArrivesAsUtf8)
{
    const std::string french =
        SystemErrorText(WindowsError(ERROR_ACCESS_DENIED), MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH));
    EXPECT_EQ(french, "Acc\xC3\xA8s refus\xC3\xA9");
}

TEST(SystemErrorText, NamesTheFileWhereTheTextHasAPlaceForIt)
{
    const std::string text = SystemErrorText(WindowsError(ERROR_BAD_EXE_FORMAT));
    EXPECT_EQ(text.find('%'), std::string::npos) << text;
    EXPECT_EQ(text.find("Unknown error"), std::string::npos) << text;
    EXPECT_NE(text.find("he file"), std::string::npos) << text;
}
#endif

} // namespace
} // namespace nb
