#pragma once

#include "core/WornParts.h"

#include <optional>
#include <vector>

namespace nb {

// The steps of the parts taken for the shown character since its costume was last loaded,
// for undo and redo. It only remembers parts; nothing it holds is ever written anywhere.
class PartHistory
{
public:
    void Clear();
    // A step was taken from `before`; the steps undone before it can no longer be redone.
    void Record(WornParts before);
    // The parts to wear to undo (redo) one step, `now` kept to come back to; nothing when there
    // is no step to undo (redo).
    std::optional<WornParts> Undo(WornParts now);
    std::optional<WornParts> Redo(WornParts now);

private:
    std::vector<WornParts> m_undo;
    std::vector<WornParts> m_redo;
};

} // namespace nb
