#pragma once

#include <optional>
#include <string>

namespace nb::test {

// Sets or unsets an environment variable of this process for its lifetime and then puts the
// earlier value, or its absence, back, so that tests run in one process do not see each
// other's changes. Names and values are UTF-8. On Windows an empty value unsets the variable,
// as the system has no empty variables. The environment is the whole process's: not for tests
// that run threads reading it.
class ScopedEnvironmentVariable
{
public:
    // value: the text to set; nullopt unsets the variable.
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value);
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;
    ~ScopedEnvironmentVariable();

private:
    std::string m_name;
    std::optional<std::string> m_earlier;
};

} // namespace nb::test
