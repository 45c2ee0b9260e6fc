#include "core/FileChange.h"

#include "core/FileErrors.h"

namespace nb {
namespace {

StagedReplacement Stage(const std::filesystem::path& file, std::string_view bytes)
{
    RefuseReadOnly(file);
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

FileChange::~FileChange()
{
    std::error_code ignored;
    for (const std::filesystem::path& written : m_writtenFor)
        std::filesystem::remove(written, ignored);
}

void FileChange::Commit()
{
    try {
        m_staged.Commit();
    } catch (const std::system_error& error) {
        ThrowCannotCreate(m_file, error);
    }
    m_writtenFor.clear();
}

void FileChange::RemoveUnlessCommitted(std::filesystem::path written)
{
    m_writtenFor.push_back(std::move(written));
}

} // namespace nb
