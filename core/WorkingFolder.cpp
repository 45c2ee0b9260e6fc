#include "core/WorkingFolder.h"

#include "platform/FileIo.h"
#include "platform/UserPlaces.h"

namespace nb {

std::filesystem::path ChooseWorkingFolder(const std::filesystem::path& programFolder,
                                          const std::filesystem::path& dataHome)
{
    if (dataHome.empty() || IsWritableFolder(programFolder))
        return programFolder;
    return dataHome / ProgramDataFolderName("Nebulark Character Editor");
}

} // namespace nb
