#pragma once

#include "core/PartPicture.h"
#include "core/Picture.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nb {

// The pictures of one kind of part, kept once decoded and decoded ahead of their showing on a
// thread of its own, so that a picker's page turn mostly draws. Its owner calls it from one
// thread; the decoding thread starts with the first picture asked for ahead, and ends with the
// cache (after the picture it is decoding, leaving the rest of the queue).
class PartPictureCache
{
public:
    PartPictureCache(std::string programFolder, PartKind kind);
    PartPictureCache(const PartPictureCache&) = delete;
    PartPictureCache& operator=(const PartPictureCache&) = delete;
    ~PartPictureCache();

    // The picture LoadPartPicture gives, and throws as it does. A picture kept or decoded ahead
    // is taken when its file is unchanged since it was read (same size and time of writing), one
    // being decoded ahead is waited for; any other, a failed one included, is decoded here, now,
    // and kept.
    SharedPicture Load(const std::string& nickname, int headSize);

    // Keeps these pictures (at headSize) and forgets the rest; those not kept yet are queued for
    // the thread in this order, in place of any queued before.
    void KeepAhead(const std::vector<std::string>& nicknames, int headSize);

private:
    using Key = std::pair<std::string, int>; // nickname, headSize
    struct FileStamp
    {
        std::uintmax_t Size = 0;
        std::filesystem::file_time_type Written;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    enum class Progress { Queued, Decoding, Done, Failed };
    struct Entry
    {
        Progress State = Progress::Queued;
        SharedPicture Decoded;
        std::optional<FileStamp> Stamp; // of the file read, taken before reading it
    };

    std::filesystem::path FileOf(const std::string& nickname) const;
    static std::optional<FileStamp> StampOf(const std::filesystem::path& file);
    void DecodeQueued();

    const std::string m_programFolder;
    const PartKind m_kind;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<Key, Entry> m_entries;
    std::deque<Key> m_queue;
    bool m_ending = false;
    std::thread m_thread;
};

} // namespace nb
