/*
 * Makes a new folder under the system's temporary folder on construction and deletes it with its
 * contents on destruction. Each platform's branch creates the folder in the same step that proves
 * its name unused, so two test processes cannot share one. If that fails the constructor throws,
 * and no destructor runs.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <random>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace nb::test {

TempFolder::TempFolder()
{
#ifdef _WIN32
    // No mkdtemp: a random name, created only if it is new.
    std::mt19937_64 random(std::random_device{}() ^ ::GetCurrentProcessId());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0;; ++attempt) {
        const auto candidate = base / ("nb-test-" + std::to_string(random() % 1000000000));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            m_path = candidate;
            return;
        }
        // An existing name gives false with no error set, so that case alone goes round again with
        // another number.
        if (error || attempt == 100)
            throw std::system_error(error, "create_directory");
    }
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "nb-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp writes the chosen letters over the X's, so it needs a writable, null-terminated
    // buffer, which holds the real name afterwards.
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    m_path = buffer.data();
#endif
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::AsProgramFolder() const
{
    const std::u8string text = m_path.u8string();
    return std::string(text.begin(), text.end()) + static_cast<char>(m_path.preferred_separator);
}

} // namespace nb::test
