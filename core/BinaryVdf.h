#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

// The value types of Valve's binary key-value files, as their type byte.
enum class VdfType : std::uint8_t {
    Map = 0x00,      // nested entries, ended by 0x08
    Text = 0x01,     // bytes ending in NUL
    Int32 = 0x02,    // 4 bytes, little-endian
    Float32 = 0x03,  // 4 bytes
    Pointer = 0x04,  // 4 bytes
    WideText = 0x05, // UTF-16LE units ending in a NUL unit
    Colour = 0x06,   // 4 bytes
    UInt64 = 0x07,   // 8 bytes
    Int64 = 0x0A,    // 8 bytes
};

// One entry of a binary key-value file: its type, key and value exactly as stored, so that an
// entry the editor does not know is written back byte for byte. Value holds a text's bytes
// without the final NUL (unit), a number's bytes as stored; a map's entries are in Children,
// in the file's order, duplicates included.
struct VdfNode
{
    VdfType Type = VdfType::Map;
    std::string Key;
    std::string Value;
    std::vector<VdfNode> Children;

    bool operator==(const VdfNode&) const = default;
};

// Maps nested deeper than this are refused: Steam's files nest four deep.
inline constexpr std::size_t MaxVdfDepth = 64;

// Reads a whole file: the entries of its outer map, which ends with the file's last byte
// (0x08). Never crashes on damaged bytes: throws std::runtime_error "is damaged at byte N: ..."
// (N counted from 0) for a file that ends early, an unknown type byte, a map or file without
// its end mark, bytes after the end, or maps nested deeper than MaxVdfDepth. Anything it reads
// is written back unchanged: WriteBinaryVdf(ReadBinaryVdf(bytes)) == bytes.
std::vector<VdfNode> ReadBinaryVdf(std::string_view bytes);

// The file's bytes for the outer map's entries. A key, or a text's value, holding a NUL byte
// cannot be written: throws std::invalid_argument, as for a number whose Value has the wrong
// size, or maps nested deeper than MaxVdfDepth.
std::string WriteBinaryVdf(const std::vector<VdfNode>& entries);

// Entries made for writing.
VdfNode VdfTextEntry(std::string key, std::string_view text);
VdfNode VdfInt32Entry(std::string key, std::int32_t value);
VdfNode VdfMapEntry(std::string key, std::vector<VdfNode> children = {});

// The first entry of the map with this key, ignoring the case of ASCII letters as Steam does
// (older clients wrote "appname" and "exe"); nullptr when there is none.
const VdfNode* FindVdfEntry(const std::vector<VdfNode>& entries, std::string_view key);
VdfNode* FindVdfEntry(std::vector<VdfNode>& entries, std::string_view key);

// An Int32 entry's number; nothing for another type.
std::optional<std::int32_t> VdfInt32Of(const VdfNode& entry);

// Puts the value into the map's first entry with this key (found as FindVdfEntry finds it),
// which keeps its place and its key's spelling, or adds the entry at the end.
void SetVdfEntry(std::vector<VdfNode>& entries, VdfNode entry);

} // namespace nb
