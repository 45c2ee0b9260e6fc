/*
 * Finds fixtures below the folder fixed at build time, reads them whole and turns their file names
 * into test names.
 */
#include "support/Fixtures.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace nb::test {

std::filesystem::path FixturePath(std::string_view relative)
{
    const std::string text(relative);
    // Going through u8string makes the name count as UTF-8 on every system.
    return std::filesystem::path(NB_FIXTURES_DIR) /
           std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string FixtureText(std::string_view relative)
{
    // Binary, so that line breaks reach the parsers unchanged.
    std::ifstream in(FixturePath(relative), std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read the fixture " + FixturePath(relative).string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string FixtureTestName(std::string_view relative)
{
    const std::string stem = std::filesystem::path(relative).stem().string();
    std::string name;
    bool wordStart = true;
    for (const char c : stem) {
        if (c == '-') {
            wordStart = true;
            continue;
        }
        // toupper is undefined for negative values, hence the cast. Only the letter after a
        // hyphen, or the first, is raised.
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return name;
}

} // namespace nb::test
