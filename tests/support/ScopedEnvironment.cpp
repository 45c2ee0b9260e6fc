/*
 * Reads a variable's present value, changes it, and puts the earlier state back on destruction,
 * with one pair of Get and Put for Windows and one for other systems.
 */
#include "support/ScopedEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace nb::test {
namespace {

#ifdef _WIN32
// The wide calls, so that any UTF-8 text survives whatever the code page.
std::wstring Wide(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

std::optional<std::string> Get(const std::string& name)
{
    const wchar_t* value = ::_wgetenv(Wide(name).c_str());
    if (value == nullptr)
        return std::nullopt;
    const std::u8string utf8 = std::filesystem::path(value).u8string();
    return std::string(utf8.begin(), utf8.end());
}

void Put(const std::string& name, const std::optional<std::string>& value)
{
    ::_wputenv_s(Wide(name).c_str(), value ? Wide(*value).c_str() : L"");
}
#else
std::optional<std::string> Get(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    if (value == nullptr)
        return std::nullopt;
    // Copied at once, because a later change to the environment may invalidate the pointer.
    return std::string(value);
}

void Put(const std::string& name, const std::optional<std::string>& value)
{
    // The 1 makes setenv replace an existing value.
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}
#endif

} // namespace

// m_earlier is read through m_name, so m_name must stay declared first, and both are set before
// Put changes anything.
ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name,
                                                     const std::optional<std::string>& value)
    : m_name(std::move(name)), m_earlier(Get(m_name))
{
    Put(m_name, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    // Nested objects for one name unwind correctly because the last one made is destroyed first.
    Put(m_name, m_earlier);
}

} // namespace nb::test
