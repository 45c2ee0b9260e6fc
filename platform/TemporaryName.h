#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nb {

// Names of the temporary files that safe replacement writes beside its target. They are short
// whatever the target's name, so a target whose name is near the system's length limit can
// still be replaced: ".nb-HHHHHHHH-PID-N.tmp", where HHHHHHHH is a hash of the target's name
// (ASCII letters folded, as one file may be named in several cases on Windows), PID is the
// writing process and N counts attempts. Names are UTF-8.
std::string TemporaryName(std::string_view targetName, std::uint32_t processId, int attempt);

// The process that wrote the file named name as a temporary, or nothing when it is none of
// the editor's temporaries: any target's in the short form (a temporary of one file of a
// folder left by a killed writer is as dead as one of the file at hand), and targetName's in
// the longer forms that earlier versions wrote: ".TARGET.tmp-PID-N" and "TARGET.tmp-PID-N".
std::optional<std::uint32_t> TemporaryOwner(std::string_view name, std::string_view targetName);

} // namespace nb
