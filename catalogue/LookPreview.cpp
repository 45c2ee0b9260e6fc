#include "catalogue/LookPreview.h"

#include "catalogue/Catalogues.h"
#include "core/CostumeFile.h"
#include "core/ProfileFile.h"

#include <algorithm>

namespace nb {

bool CatalogueOffers(PartKind kind, std::string_view nickname)
{
    return nickname == FillerNickname ||
           std::ranges::any_of(AllCatalogues, [&](const Catalogue* catalogue) {
               return catalogue->Kind == kind &&
                      std::ranges::binary_search(catalogue->Nicknames, nickname);
           });
}

CharacterLook LookPreviewRow::Look() const
{
    return {std::string(Who->Key), Head.Nickname, Body.Nickname};
}

std::vector<LookPreviewRow> PreviewLooks(const Looks& looks,
                                         const std::filesystem::path& editorCostumes)
{
    const ProfileFile costumes(editorCostumes);
    auto part = [](PartKind kind, std::string nickname) {
        const bool offered = CatalogueOffers(kind, nickname);
        return PreviewPart{std::move(nickname), offered};
    };
    std::vector<LookPreviewRow> rows;
    for (const CharacterLook& look : looks) {
        const auto who = std::ranges::find(CharacterTable, look.Key, &Character::Key);
        if (who == CharacterTable.end())
            continue; // ReadLooks lets no other key through
        const std::string section = CostumeSection(look.Key);
        rows.push_back({&*who, part(PartKind::Head, costumes.ReadString(section, HeadKey, "")),
                        part(PartKind::Body, costumes.ReadString(section, BodyKey, "")),
                        part(PartKind::Head, look.Head), part(PartKind::Body, look.Body)});
    }
    return rows;
}

} // namespace nb
