#pragma once

#include "platform/FileIo.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace nb {

// New content for one file, on disk beside it and put in place by Commit (see
// StagedReplacement), with failures as the user reads them. A command that changes several
// files stages a FileChange for each before it commits any, so that a full disk or a failed
// write leaves every one of them as it was.
class FileChange
{
public:
    // Throws EditorError "Cannot create file" naming the file and the reason, or that it is
    // read-only (see RefuseReadOnly); nothing is then left on disk.
    FileChange(std::filesystem::path file, std::string_view bytes);
    FileChange(FileChange&& other) noexcept = default;
    FileChange& operator=(FileChange&&) = delete;
    // Dropped uncommitted, the change removes the files written for it (see RemoveUnlessCommitted).
    ~FileChange();

    // Puts the new content in place; at most once. Throws EditorError "Cannot create file"
    // naming the file and the reason; the file is then as it was.
    void Commit();

    // A file written for this change alone (a backup kept on its way): removed when the change
    // is dropped without Commit, so that a command that changes nothing leaves nothing behind.
    void RemoveUnlessCommitted(std::filesystem::path written);

    const std::filesystem::path& File() const { return m_file; }

private:
    std::filesystem::path m_file;
    StagedReplacement m_staged;
    std::vector<std::filesystem::path> m_writtenFor; // empty once committed or moved from
};

} // namespace nb
