#pragma once

#include <string>
#include <string_view>

namespace nb {

inline constexpr std::string_view MaleGender = "Male";
inline constexpr std::string_view FemaleGender = "Female";
inline constexpr std::string_view CostumesMode = "Costumes";
inline constexpr std::string_view SaveFileMode = "SaveFile";

// The one piece of state the subsystems share. Owned by Editor; the start values are those
// of a fresh start.
struct EditorState
{
    std::string CharacterName{"Trent"}; // key of the current character
    std::string Gender{MaleGender};     // "Male" or "Female": which pickers open
    std::string SaveMode{CostumesMode}; // "Costumes" or "SaveFile": where Save writes
    std::string HeadValue;              // " " + head nickname, as written into the files
    std::string BodyValue;              // " " + body nickname
    std::string ProgramFolder;          // the executable's folder, ending with a separator
    std::string GameFolder;             // looked up afresh by each operation that needs it
};

} // namespace nb
