/*
 * Picks one of the four catalogues by kind and gender; the reference stays valid for the whole
 * run.
 */
#include "catalogue/Catalogues.h"

#include "core/EditorState.h"

namespace nb {

const Catalogue& CatalogueFor(PartKind kind, std::string_view gender)
{
    const bool male = gender == MaleGender;
    if (kind == PartKind::Head)
        return male ? MaleHeads : FemaleHeads;
    return male ? MaleBodies : FemaleBodies;
}

} // namespace nb
