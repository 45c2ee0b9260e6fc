#pragma once

#include <filesystem>
#include <string>

namespace nb::test {

// A new, empty folder under the system's temporary folder, removed with everything in it when
// the object goes away.
class TempFolder
{
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // The folder as the editor's ProgramFolder: its text with a trailing separator.
    std::string AsProgramFolder() const;

private:
    std::filesystem::path m_path;
};

} // namespace nb::test
