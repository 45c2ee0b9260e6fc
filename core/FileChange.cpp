#include "core/FileChange.h"

#include "core/FileErrors.h"

namespace nb {
namespace {

StagedReplacement Stage(const std::filesystem::path& file, std::string_view bytes)
{
    try {
        return StagedReplacement(file, bytes);
    } catch (const std::system_error& error) {
        ThrowCannotCreate(file, error);
    }
}

} // namespace

FileChange::FileChange(std::filesystem::path file, std::string_view bytes)
    : m_file(std::move(file)), m_staged(Stage(m_file, bytes))
{
}

void FileChange::Commit()
{
    try {
        m_staged.Commit();
    } catch (const std::system_error& error) {
        ThrowCannotCreate(m_file, error);
    }
}

} // namespace nb
