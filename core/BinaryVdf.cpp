#include "core/BinaryVdf.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace nb {
namespace {

constexpr char EndMark = 0x08;

// The bytes a number of this type takes; 0 for the types of other sizes.
std::size_t NumberSize(VdfType type)
{
    switch (type) {
    case VdfType::Int32:
    case VdfType::Float32:
    case VdfType::Pointer:
    case VdfType::Colour:
        return 4;
    case VdfType::UInt64:
    case VdfType::Int64:
        return 8;
    default:
        return 0;
    }
}

bool IsKnownType(unsigned char type)
{
    return type <= 0x07 || type == 0x0A;
}

// A key as a message shows it: printable ASCII, shortened, so that a damaged key cannot fill
// the error box or put control characters in it.
std::string ShownKey(std::string_view key)
{
    constexpr std::size_t MaxShown = 40;
    std::string shown = "\"";
    for (std::size_t i = 0; i < key.size() && i < MaxShown; ++i)
        shown += key[i] >= 0x20 && key[i] < 0x7F ? key[i] : '?';
    return shown + (key.size() > MaxShown ? "...\"" : "\"");
}

class Reader
{
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    std::vector<VdfNode> ReadFile()
    {
        std::vector<VdfNode> entries = ReadMap(0, {});
        if (m_position != m_bytes.size())
            Fail(std::to_string(m_bytes.size() - m_position) +
                 " bytes follow the end of the file's entries");
        return entries;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const
    {
        throw std::runtime_error("is damaged at byte " + std::to_string(m_position) + ": " +
                                 reason);
    }

    // The entries up to the map's end mark, which is taken too. mapKey: nothing for the file's
    // outer map.
    std::vector<VdfNode> ReadMap(std::size_t depth, const std::optional<std::string>& mapKey)
    {
        std::vector<VdfNode> entries;
        for (;;) {
            if (m_position == m_bytes.size())
                Fail(mapKey ? "the file ends before the end of the map " + ShownKey(*mapKey)
                            : std::string("the file ends before its end mark"));
            const auto type = static_cast<unsigned char>(m_bytes[m_position]);
            if (type == static_cast<unsigned char>(EndMark)) {
                ++m_position;
                return entries;
            }
            if (!IsKnownType(type)) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", type);
                Fail(std::string(hex) + " is not the type of an entry");
            }
            ++m_position;
            VdfNode entry;
            entry.Type = static_cast<VdfType>(type);
            entry.Key = ReadUntilNul("the file ends inside a key");
            ReadValue(entry, depth);
            entries.push_back(std::move(entry));
        }
    }

    void ReadValue(VdfNode& entry, std::size_t depth)
    {
        if (entry.Type == VdfType::Map) {
            if (depth + 1 > MaxVdfDepth)
                Fail("maps are nested deeper than " + std::to_string(MaxVdfDepth));
            entry.Children = ReadMap(depth + 1, entry.Key);
        } else if (entry.Type == VdfType::Text) {
            entry.Value = ReadUntilNul("the file ends inside the text of " + ShownKey(entry.Key));
        } else if (entry.Type == VdfType::WideText) {
            entry.Value = ReadWideText(entry.Key);
        } else {
            const std::size_t size = NumberSize(entry.Type);
            if (m_bytes.size() - m_position < size)
                Fail("the file ends inside the number of " + ShownKey(entry.Key));
            entry.Value = std::string(m_bytes.substr(m_position, size));
            m_position += size;
        }
    }

    std::string ReadUntilNul(const std::string& endsEarly)
    {
        const std::size_t nul = m_bytes.find('\0', m_position);
        if (nul == std::string_view::npos)
            Fail(endsEarly);
        std::string read(m_bytes.substr(m_position, nul - m_position));
        m_position = nul + 1;
        return read;
    }

    std::string ReadWideText(const std::string& key)
    {
        for (std::size_t at = m_position; m_bytes.size() - at >= 2; at += 2) {
            if (m_bytes[at] == '\0' && m_bytes[at + 1] == '\0') {
                std::string read(m_bytes.substr(m_position, at - m_position));
                m_position = at + 2;
                return read;
            }
        }
        Fail("the file ends inside the text of " + ShownKey(key));
    }

    std::string_view m_bytes;
    std::size_t m_position = 0;
};

void WriteMap(std::string& out, const std::vector<VdfNode>& entries, std::size_t depth)
{
    for (const VdfNode& entry : entries) {
        if (entry.Key.find('\0') != std::string::npos)
            throw std::invalid_argument("a key holds a NUL byte");
        out += static_cast<char>(entry.Type);
        out += entry.Key;
        out += '\0';
        switch (entry.Type) {
        case VdfType::Map:
            if (depth + 1 > MaxVdfDepth)
                throw std::invalid_argument("maps nested too deep");
            WriteMap(out, entry.Children, depth + 1);
            break;
        case VdfType::Text:
            if (entry.Value.find('\0') != std::string::npos)
                throw std::invalid_argument("a text holds a NUL byte");
            out += entry.Value;
            out += '\0';
            break;
        case VdfType::WideText:
            if (entry.Value.size() % 2 != 0)
                throw std::invalid_argument("a wide text of an odd size");
            for (std::size_t at = 0; at < entry.Value.size(); at += 2)
                if (entry.Value[at] == '\0' && entry.Value[at + 1] == '\0')
                    throw std::invalid_argument("a wide text holds a NUL unit");
            out += entry.Value;
            out.append(2, '\0');
            break;
        default:
            if (entry.Value.size() != NumberSize(entry.Type))
                throw std::invalid_argument("a number of the wrong size");
            out += entry.Value;
        }
    }
    out += EndMark;
}

bool SameKey(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::vector<VdfNode> ReadBinaryVdf(std::string_view bytes)
{
    return Reader(bytes).ReadFile();
}

std::string WriteBinaryVdf(const std::vector<VdfNode>& entries)
{
    std::string out;
    WriteMap(out, entries, 0);
    return out;
}

VdfNode VdfTextEntry(std::string key, std::string_view text)
{
    return {VdfType::Text, std::move(key), std::string(text), {}};
}

VdfNode VdfInt32Entry(std::string key, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    return {VdfType::Int32, std::move(key), std::move(bytes), {}};
}

VdfNode VdfMapEntry(std::string key, std::vector<VdfNode> children)
{
    return {VdfType::Map, std::move(key), {}, std::move(children)};
}

const VdfNode* FindVdfEntry(const std::vector<VdfNode>& entries, std::string_view key)
{
    for (const VdfNode& entry : entries)
        if (SameKey(entry.Key, key))
            return &entry;
    return nullptr;
}

VdfNode* FindVdfEntry(std::vector<VdfNode>& entries, std::string_view key)
{
    return const_cast<VdfNode*>(FindVdfEntry(std::as_const(entries), key));
}

std::optional<std::int32_t> VdfInt32Of(const VdfNode& entry)
{
    if (entry.Type != VdfType::Int32 || entry.Value.size() != 4)
        return std::nullopt;
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(entry.Value[i])) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

void SetVdfEntry(std::vector<VdfNode>& entries, VdfNode entry)
{
    if (VdfNode* existing = FindVdfEntry(entries, entry.Key)) {
        entry.Key = std::move(existing->Key);
        *existing = std::move(entry);
        return;
    }
    entries.push_back(std::move(entry));
}

} // namespace nb
