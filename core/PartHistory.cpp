#include "core/PartHistory.h"

namespace nb {
namespace {

std::optional<WornParts> Step(std::vector<WornParts>& from, std::vector<WornParts>& to,
                              WornParts now)
{
    if (from.empty())
        return std::nullopt;
    WornParts back = std::move(from.back());
    from.pop_back();
    to.push_back(std::move(now));
    return back;
}

} // namespace

void PartHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
}

void PartHistory::Record(WornParts before)
{
    m_undo.push_back(std::move(before));
    m_redo.clear();
}

std::optional<WornParts> PartHistory::Undo(WornParts now)
{
    return Step(m_undo, m_redo, std::move(now));
}

std::optional<WornParts> PartHistory::Redo(WornParts now)
{
    return Step(m_redo, m_undo, std::move(now));
}

} // namespace nb
