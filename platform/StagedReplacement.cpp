#include "platform/FileIo.h"

#include <utility>

namespace nb {

// Writing the temporary and renaming it are the system's (FileIoPosix.cpp, FileIoWindows.cpp).

StagedReplacement::StagedReplacement(StagedReplacement&& other) noexcept
    : m_target(std::move(other.m_target)), m_temporary(std::exchange(other.m_temporary, {})),
      m_fault(other.m_fault)
{
}

StagedReplacement& StagedReplacement::operator=(StagedReplacement&& other) noexcept
{
    if (this != &other) {
        RemoveTemporary();
        m_target = std::move(other.m_target);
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
