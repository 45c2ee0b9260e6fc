// The look reader: any bytes as a look file or code. What it reads must write back as a file and
// as a code that each read as exactly the same looks; anything else must be an EditorError.
#include "core/EditorError.h"
#include "core/LookText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nb::Looks looks;
    try {
        looks = nb::ReadLooks(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const nb::EditorError&) {
        // A refused look is an answer too; nothing else may escape.
        return 0;
    }
    Check(!looks.empty());
    Check(nb::ReadLooks(nb::LookFileText(looks)) == looks);
    Check(nb::ReadLooks(nb::LookCode(looks)) == looks);
    return 0;
}
