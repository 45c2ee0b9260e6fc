#include "core/PartPictureCache.h"

#include "platform/HostPath.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace nb {

PartPictureCache::PartPictureCache(std::string programFolder, PartKind kind)
    : m_programFolder(std::move(programFolder)), m_kind(kind)
{
}

// Not std::jthread's stop token: MinGW's libstdc++ (no futex) has a semaphore that reads its
// count before it takes the lock it sleeps under, and is woken without that lock, so a release
// in between is missed. A stop request made while the thread wakes leaves it waiting on one in
// ~stop_callback for good, and the editor hung on closing. A flag under the cache's mutex has
// no such gap.
PartPictureCache::~PartPictureCache()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

std::filesystem::path PartPictureCache::FileOf(const std::string& nickname) const
{
    return HostPath(PicturePath(m_programFolder, PartFolder(m_kind), nickname));
}

std::optional<PartPictureCache::FileStamp>
PartPictureCache::StampOf(const std::filesystem::path& file)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, error);
    if (error)
        return std::nullopt;
    return FileStamp{size, written};
}

SharedPicture PartPictureCache::Load(const std::string& nickname, int headSize)
{
    const Key key{nickname, headSize};
    const std::filesystem::path file = FileOf(nickname);
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] {
            const auto entry = m_entries.find(key);
            return entry == m_entries.end() || entry->second.State != Progress::Decoding;
        });
        if (const auto entry = m_entries.find(key); entry != m_entries.end()) {
            Entry kept = entry->second;
            // Queued or not usable: decoded below, and no longer the thread's to decode.
            m_entries.erase(entry);
            std::erase(m_queue, key);
            if (kept.State == Progress::Done) {
                lock.unlock();
                // A picture replaced or removed since it was read is read again, and a missing
                // one reported, as it would have been without the cache.
                if (kept.Stamp && kept.Stamp == StampOf(file)) {
                    lock.lock();
                    m_entries.insert_or_assign(key, kept);
                    return kept.Decoded;
                }
            }
        }
    }
    Entry loaded{.State = Progress::Done, .Decoded = nullptr, .Stamp = StampOf(file)};
    loaded.Decoded = std::make_shared<const Picture>(
        LoadPartPicture(m_programFolder, m_kind, nickname, headSize));
    const std::lock_guard lock(m_mutex);
    m_entries.insert_or_assign(key, loaded);
    return loaded.Decoded;
}

void PartPictureCache::KeepAhead(const std::vector<std::string>& nicknames, int headSize)
{
    std::set<Key> wanted;
    for (const std::string& nickname : nicknames)
        wanted.emplace(nickname, headSize);
    bool queued = false;
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_entries, [&](const auto& entry) { return !wanted.contains(entry.first); });
        m_queue.clear();
        for (const std::string& nickname : nicknames) {
            Key key{nickname, headSize};
            const auto [entry, added] = m_entries.try_emplace(key);
            if (entry->second.State == Progress::Queued &&
                std::ranges::find(m_queue, key) == m_queue.end())
                m_queue.push_back(std::move(key));
        }
        queued = !m_queue.empty();
    }
    if (!queued)
        return;
    if (!m_thread.joinable())
        m_thread = std::thread([this] { DecodeQueued(); });
    m_changed.notify_all();
}

void PartPictureCache::DecodeQueued()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_ending || !m_queue.empty(); });
        if (m_ending)
            return;
        const Key key = m_queue.front();
        m_queue.pop_front();
        m_entries[key].State = Progress::Decoding;
        lock.unlock();
        const std::filesystem::path file = FileOf(key.first);
        Entry decoded{.State = Progress::Failed, .Decoded = nullptr, .Stamp = StampOf(file)};
        try {
            decoded.Decoded = std::make_shared<const Picture>(
                LoadPartPicture(m_programFolder, m_kind, key.first, key.second));
            decoded.State = Progress::Done;
        } catch (...) {
            // Not lost: Load decodes a failed picture again when it is shown, and reports it
            // then (the file may have been mended by then).
        }
        lock.lock();
        // Forgotten while it was decoded, or asked for again: the result is not the one wanted.
        if (const auto entry = m_entries.find(key);
            entry != m_entries.end() && entry->second.State == Progress::Decoding)
            entry->second = std::move(decoded);
        m_changed.notify_all();
    }
}

} // namespace nb
