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

void WriteStandIn(const std::filesystem::path& file, const std::vector<std::string>& steps)
{
    // Overwriting lets a test give the same program new steps.
    std::filesystem::copy_file(NB_STAND_IN_PATH, file,
                               std::filesystem::copy_options::overwrite_existing);
    std::string text;
    for (const std::string& step : steps)
        text += step + "\n";
    std::filesystem::path stepsFile = file;
    stepsFile += ".steps";
    WriteBytes(stepsFile, text);
}

} // namespace nb::test
