#pragma once

#include <stdexcept>
#include <string>

namespace nb {

// A failed operation. Its text is what the user reads in the error box, so it says what
// failed and names the file concerned.
class EditorError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace nb
