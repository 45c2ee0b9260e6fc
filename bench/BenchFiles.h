#pragma once

// Whole files in and out, for setting up the benchmarks' folders.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace nb::bench {

// In one read of the file's size: the floor of anything that reads a whole file.
inline std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    if (!stream)
        return {};
    std::string bytes(static_cast<std::size_t>(stream.tellg()), '\0');
    stream.seekg(0);
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    return bytes;
}

// Writes the bytes as the file's whole content, making its folder first.
inline void WriteAll(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace nb::bench
