#include "platform/FileIo.h"

#include <utility>

namespace nb {

// Writing the temporary and renaming it are the system's (FileIoPosix.cpp, FileIoWindows.cpp).

void ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes,
                         WriteFault* fault)
{
    StagedReplacement(file, bytes, fault).Commit();
}

void ReplaceFileContentsAs(const std::filesystem::path& file, std::string_view bytes,
                           const std::filesystem::path& original, WriteFault* fault)
{
    StagedReplacement(file, bytes, original, fault).Commit();
}

StagedReplacement::StagedReplacement(const std::filesystem::path& file, std::string_view bytes,
                                     WriteFault* fault)
    : StagedReplacement(file, bytes, std::filesystem::path(), fault)
{
}

StagedReplacement::StagedReplacement(StagedReplacement&& other) noexcept
    : m_target(std::move(other.m_target)), m_original(std::move(other.m_original)),
      m_temporary(std::exchange(other.m_temporary, {})), m_fault(other.m_fault)
{
}

StagedReplacement& StagedReplacement::operator=(StagedReplacement&& other) noexcept
{
    if (this != &other) {
        RemoveTemporary();
        m_target = std::move(other.m_target);
        m_original = std::move(other.m_original);
        m_temporary = std::exchange(other.m_temporary, {});
        m_fault = other.m_fault;
    }
    return *this;
}

StagedReplacement::~StagedReplacement()
{
    RemoveTemporary();
}

} // namespace nb
