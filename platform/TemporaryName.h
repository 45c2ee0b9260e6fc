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

// The process that wrote the file named name as a temporary of the target targetName, or
// nothing when it is none of that target's temporaries. Also knows the longer names that
// earlier versions wrote: ".TARGET.tmp-PID-N" and "TARGET.tmp-PID-N".
// A name of another target with the same hash is taken as this target's: removing a
// temporary whose process is gone is safe whichever file it was for.
std::optional<std::uint32_t> TemporaryOwner(std::string_view name, std::string_view targetName);

} // namespace nb
