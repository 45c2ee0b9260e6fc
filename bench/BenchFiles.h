#pragma once

// Whole files in and out, for setting up the benchmarks' folders.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace nb::bench {

inline std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

// Writes the bytes as the file's whole content, making its folder first.
inline void WriteAll(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace nb::bench
