#include "core/WorkingFolder.h"

#include "platform/FileIo.h"

namespace nb {

std::filesystem::path ChooseWorkingFolder(const std::filesystem::path& programFolder,
                                          const std::filesystem::path& dataHome)
{
    if (dataHome.empty() || IsWritableFolder(programFolder))
        return programFolder;
#ifdef _WIN32
    return dataHome / L"Nebulark Character Editor";
#else
    return dataHome / "nebulark-character-editor";
#endif
}

} // namespace nb
