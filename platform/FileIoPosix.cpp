#include "platform/FileIo.h"
#include "platform/FileReader.h"
#include "platform/TemporaryName.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace nb {
namespace {

[[noreturn]] void ThrowErrno(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// Closes the descriptor when the scope ends, whatever happens.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Get() const { return m_fd; }
    // The descriptor, no longer closed by this object.
    int Release() { return std::exchange(m_fd, -1); }
    // Closes now, so that a failing close (a late write error on some file systems) is seen.
    int Close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

void WriteAll(int fd, std::string_view bytes, WriteFault* fault)
{
    while (!bytes.empty()) {
        CheckWriteStep(fault, WriteStep::Write, "write");
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno("write");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::uint32_t ThisProcess()
{
    return static_cast<std::uint32_t>(::getpid());
}

bool ProcessIsGone(std::uint32_t processId)
{
    return processId <= static_cast<std::uint32_t>(INT32_MAX) &&
           ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

// Removes the temporaries that killed writers left in the target's folder, whichever file they
// were for. One whose process still runs may be another writer at work, and ours may be
// another thread's.
void RemoveLeftoverTemporaries(const std::filesystem::path& target)
{
    const std::string targetName = target.filename().string();
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        const std::optional<std::uint32_t> owner =
            TemporaryOwner(entry->path().filename().string(), targetName);
        std::error_code kindError;
        if (owner && *owner != ThisProcess() && ProcessIsGone(*owner) &&
            entry->is_regular_file(kindError))
            ::unlink(entry->path().c_str());
    }
}

// Makes the rename of a file in the folder durable; the new content is in place either way.
void SyncFolder(const std::filesystem::path& file)
{
    std::filesystem::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

// Creates a new, hidden file beside the target and returns its descriptor. The name holds the
// process id, and O_EXCL makes sure that no existing file is ever reused.
int CreateTemporaryBeside(const std::filesystem::path& target, mode_t mode,
                          std::filesystem::path& temporary)
{
    const std::string targetName = target.filename().string();
    for (int attempt = 0;; ++attempt) {
        temporary = target.parent_path() / TemporaryName(targetName, ThisProcess(), attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if ((errno != EEXIST && errno != EINTR) || attempt == 100)
            ThrowErrno("create");
    }
}

// Opens a regular file for reading, never waiting (a FIFO is refused at once); size is its
// size now. Throws as ReadFileBytes does.
int OpenForReading(const std::filesystem::path& file, std::size_t maxBytes, std::uintmax_t& size)
{
    int fd;
    do {
        // Without O_NONBLOCK a FIFO would block here until a writer comes, for ever.
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        ThrowErrno("open");
    FileDescriptor guard(fd);

    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        ThrowErrno("stat");
    if (S_ISDIR(info.st_mode))
        throw std::system_error(std::make_error_code(std::errc::is_a_directory), "open");
    if (!S_ISREG(info.st_mode))
        throw std::system_error(NotRegularFile(), "open");
    size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes)
        throw FileTooLargeError(size);
    return guard.Release();
}

// Reads up to count bytes; 0 at the end of the file.
std::size_t ReadUpTo(int fd, char* bytes, std::size_t count)
{
    for (;;) {
        const ssize_t got = ::read(fd, bytes, count);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            ThrowErrno("read");
    }
}

} // namespace

FileReader::FileReader(const std::filesystem::path& file, std::size_t maxBytes)
    : m_handle(OpenForReading(file, maxBytes, m_size))
{
}

FileReader::~FileReader()
{
    ::close(static_cast<int>(m_handle));
}

std::size_t FileReader::Read(char* bytes, std::size_t count)
{
    std::size_t filled = 0;
    while (filled < count) {
        const std::size_t got =
            ReadUpTo(static_cast<int>(m_handle), bytes + filled, count - filled);
        if (got == 0)
            break;
        filled += got;
    }
    return filled;
}

StagedReplacement::StagedReplacement(const std::filesystem::path& file, std::string_view bytes,
                                     const std::filesystem::path& original, WriteFault* fault)
    : m_target(file), m_original(original), m_fault(fault)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(m_target, ec) && std::filesystem::exists(m_target, ec))
        m_target = std::filesystem::canonical(m_target);

    struct stat existing
    {
    };
    const bool targetExists = ::stat(m_target.c_str(), &existing) == 0;
    if (targetExists && S_ISDIR(existing.st_mode))
        throw std::system_error(std::make_error_code(std::errc::is_a_directory), "open");
    if (targetExists && !S_ISREG(existing.st_mode))
        throw std::system_error(NotRegularFile(), "open");
    // An existing file keeps its permissions, a copy takes its original's, and a new file gets
    // the usual 0666 less the umask. Created with them, so that the temporary is never more
    // open than the file it becomes, not even before the chmod.
    std::optional<mode_t> kept;
    if (!m_original.empty()) {
        struct stat source
        {
        };
        if (::stat(m_original.c_str(), &source) != 0)
            ThrowErrno("stat");
        kept = source.st_mode & 07777;
    } else if (targetExists) {
        kept = existing.st_mode & 07777;
    }
    const mode_t mode = kept ? *kept & 0777 : 0666;

    RemoveLeftoverTemporaries(m_target);
    std::filesystem::path temporary;
    CheckWriteStep(m_fault, WriteStep::Create, "create");
    FileDescriptor guard(CreateTemporaryBeside(m_target, mode, temporary));
    const int fd = guard.Get();
    try {
        if (kept && ::fchmod(fd, *kept) != 0)
            ThrowErrno("chmod");
        WriteAll(fd, bytes, m_fault);
        CheckWriteStep(m_fault, WriteStep::Flush, "fsync");
        if (::fsync(fd) != 0)
            ThrowErrno("fsync");
        const bool closed = guard.Close() == 0;
        CheckWriteStep(m_fault, WriteStep::Close, "close");
        if (!closed)
            ThrowErrno("close");
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    m_temporary = std::move(temporary);
}

void StagedReplacement::Commit()
{
    if (m_temporary.empty())
        throw std::system_error(std::make_error_code(std::errc::invalid_argument), "commit");
    try {
        CheckWriteStep(m_fault, WriteStep::Rename, "rename");
    } catch (...) {
        RemoveTemporary();
        throw;
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        RemoveTemporary();
        throw std::system_error(error, std::generic_category(), "rename");
    }
    m_temporary.clear();
    SyncFolder(m_target);
}

void StagedReplacement::RemoveTemporary() noexcept
{
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

bool IsWritableFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder, error) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

void IgnoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace nb
