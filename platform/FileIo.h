#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace nb {

// Thrown by ReadFileBytes when a file is larger than the caller allows.
class FileTooLargeError : public std::runtime_error
{
public:
    explicit FileTooLargeError(std::uintmax_t size)
        : std::runtime_error("file too large"), m_size(size)
    {
    }
    std::uintmax_t Size() const { return m_size; }

private:
    std::uintmax_t m_size;
};

// The reason given for a path that names a pipe, device or socket instead of a file: such a
// thing may never answer, or never end.
inline const std::error_category& FileKindCategory()
{
    class Category : public std::error_category
    {
    public:
        const char* name() const noexcept override { return "file kind"; }
        std::string message(int) const override { return "Not a regular file"; }
    };
    static const Category category;
    return category;
}
inline std::error_code NotRegularFile()
{
    return {1, FileKindCategory()};
}

// Reads the whole file into memory. Opening never waits (a FIFO is refused at once).
// Throws std::system_error (carrying the system's reason) if it cannot be opened or read,
// or is not a regular file (NotRegularFile()); FileTooLargeError before reading anything if
// it holds more than maxBytes.
std::string ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes);

// Reads the file from its start in pieces of pieceBytes (the last one may be shorter), handing
// each to consume in turn, until the end or until consume returns false; a piece is valid only
// during its call. Holds no more than one piece, so a large file can be searched in little
// memory. Refuses and throws as ReadFileBytes does; FileTooLargeError also once the file
// grows past maxBytes while it is read.
void ReadFileInPieces(const std::filesystem::path& file, std::size_t maxBytes,
                      std::size_t pieceBytes,
                      const std::function<bool(std::string_view piece)>& consume);

// The system calls of a safe replacement that can fail, in the order they are made. Write is
// one call per piece of the content.
enum class WriteStep { Create, Write, Flush, Close, Rename };

// For tests: a safe replacement given one of these makes its first `stepsBeforeFailure` steps
// and fails the next with `error`, as if that call had failed, so that what each failure
// leaves behind can be seen. A failing close has closed the file all the same, as the systems'
// closes do. Counted over staging and commit; one replacement each.
class WriteFault
{
public:
    WriteFault(int stepsBeforeFailure, std::error_code error)
        : m_stepsLeft(stepsBeforeFailure), m_error(error)
    {
    }

    // Throws std::system_error with the error and `what` when this step is the one to fail.
    void Check(WriteStep step, const char* what)
    {
        if (m_stepsLeft-- == 0) {
            m_failedStep = step;
            throw std::system_error(m_error, what);
        }
    }

    // The step that failed, if one has.
    std::optional<WriteStep> FailedStep() const { return m_failedStep; }

private:
    int m_stepsLeft;
    std::error_code m_error;
    std::optional<WriteStep> m_failedStep;
};

// The implementations' check before each step: nothing without a fault.
inline void CheckWriteStep(WriteFault* fault, WriteStep step, const char* what)
{
    if (fault != nullptr)
        fault->Check(step, what);
}

// Replaces the file's content safely: the bytes go to a new file in the same folder, which is
// flushed to disk and then renamed over the target. A symbolic link is followed, so the file
// it points to is replaced, and an existing file keeps its permissions. Temporaries that
// killed writers left in that folder are removed first; a target that exists but is not a
// regular file is refused.
// Throws std::system_error on any failure; the old file is then whole and no temporary file
// remains.
void ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes,
                         WriteFault* fault = nullptr);

// ReplaceFileContents for a copy of another file (a backup): the new content takes the
// permission bits (POSIX) or attributes (Windows) that `original` has now instead of the
// target's, so that the backup of a private file is as private.
// Throws std::system_error as ReplaceFileContents does, and when original's cannot be read.
void ReplaceFileContentsAs(const std::filesystem::path& file, std::string_view bytes,
                           const std::filesystem::path& original, WriteFault* fault = nullptr);

// A file's new content on disk beside it, not yet in place: ReplaceFileContents in two steps.
// Staging writes and flushes the temporary file, so that committing is a rename, which needs
// no more space. Several files change together by staging each (a full disk or a failed write
// then changes none of them) before committing any. Dropped uncommitted, the temporary goes.
class StagedReplacement
{
public:
    // Writes the temporary file, as ReplaceFileContents does before its rename. Throws
    // std::system_error; no temporary remains then.
    StagedReplacement(const std::filesystem::path& file, std::string_view bytes,
                      WriteFault* fault = nullptr);
    // The same, the new content taking original's permissions (see ReplaceFileContentsAs);
    // an empty original stands for the target itself.
    StagedReplacement(const std::filesystem::path& file, std::string_view bytes,
                      const std::filesystem::path& original, WriteFault* fault = nullptr);
    StagedReplacement(StagedReplacement&& other) noexcept;
    StagedReplacement& operator=(StagedReplacement&& other) noexcept;
    StagedReplacement(const StagedReplacement&) = delete;
    StagedReplacement& operator=(const StagedReplacement&) = delete;
    ~StagedReplacement();

    // Renames the temporary over the target; at most once. Throws std::system_error; the
    // target is then as it was and the temporary gone.
    void Commit();

    // The file that Commit replaces: the target, a symbolic link followed.
    const std::filesystem::path& Target() const { return m_target; }

private:
    void RemoveTemporary() noexcept;

    std::filesystem::path m_target;
    std::filesystem::path m_original;  // whose permissions the content takes; empty: the target's
    std::filesystem::path m_temporary; // empty once committed, removed or moved from
    WriteFault* m_fault = nullptr;
};

// Whether this user may make and replace files in the folder. False when it does not exist.
bool IsWritableFolder(const std::filesystem::path& folder);

// For a program's entry only (it changes the whole process): a write beyond the process's
// file-size limit then fails with "File too large" instead of killing the process without a
// word. Does nothing where there is no such signal.
void IgnoreFileSizeLimitSignal();

} // namespace nb
