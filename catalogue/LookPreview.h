#pragma once

#include "core/CharacterTable.h"
#include "core/LookText.h"
#include "core/PartPicture.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

// Whether a catalogue of that kind of part, of either gender, offers the nickname (the filler
// "none" included): the editor then has its picture, and the game ships the part.
bool CatalogueOffers(PartKind kind, std::string_view nickname);

struct PreviewPart
{
    std::string Nickname; // empty when the costume file gives none
    bool Offered = false; // see CatalogueOffers
};

// One character of a look as the preview shows it: what it wears now, what it would wear.
struct LookPreviewRow
{
    const Character* Who = nullptr; // in CharacterTable
    PreviewPart HeadNow;
    PreviewPart BodyNow;
    PreviewPart Head;
    PreviewPart Body;

    bool Changes() const
    {
        return Head.Nickname != HeadNow.Nickname || Body.Nickname != BodyNow.Nickname;
    }
    CharacterLook Look() const;
};

// The preview of each look, in the looks' order, what is worn now read from the editor's
// costume file. Throws EditorError when that file exists but cannot be read; a missing file
// reads as wearing nothing.
std::vector<LookPreviewRow> PreviewLooks(const Looks& looks,
                                         const std::filesystem::path& editorCostumes);

} // namespace nb
