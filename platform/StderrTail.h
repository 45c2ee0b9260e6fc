#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nb {

// What a waited-for program wrote to its standard error, kept to its last few kilobytes: only
// its last line is ever shown.
class StderrTail
{
public:
    void Append(std::string_view bytes);

    // The last non-empty line, without its line break and surrounding blanks.
    std::string LastLine() const;

private:
    static constexpr std::size_t KeptBytes = 4096;
    std::string m_tail;
};

} // namespace nb
