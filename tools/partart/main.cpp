// Draws the head and body pictures of every catalogue nickname into a program folder:
//   nb_part_pictures <program folder>
// writes <program folder>/heads/<nickname>.jpg and bodies/<nickname>.jpg, and removes any
// other picture there, so the folders hold exactly what the catalogues offer.

#include "BodyArt.h"
#include "HeadArt.h"
#include "JpegFile.h"
#include "PartTraits.h"
#include "catalogue/Catalogues.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

void DrawFolder(const fs::path& folder, nb::PartKind kind)
{
    fs::create_directories(folder);
    std::set<std::string> drawn;
    for (const nb::Catalogue* catalogue : nb::AllCatalogues) {
        if (catalogue->Kind != kind)
            continue;
        const bool female = catalogue == &nb::FemaleHeads || catalogue == &nb::FemaleBodies;
        for (const std::string& nickname : nb::AllSlotNames(*catalogue)) {
            if (!drawn.insert(nickname).second)
                continue;
            const nb::art::PartTraits traits = nb::art::DescribePart(nickname, female);
            nb::art::WriteJpeg(folder / (nickname + ".jpg"), kind == nb::PartKind::Head
                                                                 ? nb::art::DrawHead(traits)
                                                                 : nb::art::DrawBody(traits));
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (!drawn.contains(entry.path().stem().string()) || entry.path().extension() != ".jpg")
            fs::remove_all(entry.path());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: nb_part_pictures <program folder>\n";
        return 2;
    }
    try {
        const fs::path programFolder = argv[1];
        DrawFolder(programFolder / "heads", nb::PartKind::Head);
        DrawFolder(programFolder / "bodies", nb::PartKind::Body);
    } catch (const std::exception& error) {
        std::cerr << "nb_part_pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
