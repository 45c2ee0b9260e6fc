#include "support/StandInProgram.h"

#include "support/TestFiles.h"

#include <string>

namespace nb::test {

void WriteScript(const std::filesystem::path& file, std::string_view body)
{
    WriteBytes(file, "#!/bin/sh\n" + std::string(body) + "\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_all |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
}

} // namespace nb::test
