#include "game/GameParts.h"

#include "catalogue/LookPreview.h"
#include "core/FileErrors.h"
#include "game/CostumeSections.h"
#include "game/GameFolder.h"

#include <algorithm>
#include <system_error>

namespace nb {
namespace {

void AddWorn(PartKind kind, const std::filesystem::path& costumes, std::vector<std::string>& parts)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(costumes, ignored))
        return;
    for (const CharacterParts& worn : CharactersParts(ReadTextFileBytes(costumes))) {
        const std::string& nickname = kind == PartKind::Head ? worn.Head : worn.Body;
        if (!nickname.empty() && !CatalogueOffers(kind, nickname) &&
            std::ranges::find(parts, nickname) == parts.end())
            parts.push_back(nickname);
    }
}

} // namespace

std::vector<std::string> PartsFromTheGame(PartKind kind,
                                          const std::filesystem::path& editorCostumes,
                                          const GameLocation& lastLookup)
{
    std::vector<std::string> parts;
    AddWorn(kind, editorCostumes, parts);
    if (lastLookup.Found())
        AddWorn(kind, lastLookup.File(GameCostumesName), parts);
    return parts;
}

} // namespace nb
