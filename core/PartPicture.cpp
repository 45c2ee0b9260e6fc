/*
 * Builds the path of a part's .jpg file from its kind and nickname, then hands it to the JPEG
 * loader or the header check. Both take the same path, so a check is about the very file a load
 * would open.
 */
#include "core/PartPicture.h"

#include "platform/HostPath.h"

namespace nb {

std::string_view PartFolder(PartKind kind)
{
    return kind == PartKind::Head ? "heads\\" : "bodies\\";
}

std::string PicturePath(std::string_view programFolder, std::string_view subfolder,
                        std::string_view nickname)
{
    // The pieces are joined as they are, so programFolder must end with its own separator; 4 is
    // the length of ".jpg".
    std::string path;
    path.reserve(programFolder.size() + subfolder.size() + nickname.size() + 4);
    path.append(programFolder).append(subfolder).append(nickname).append(".jpg");
    return path;
}

Picture LoadPartPicture(std::string_view programFolder, PartKind kind, std::string_view nickname,
                        int headSize)
{
    const std::filesystem::path file =
        HostPath(PicturePath(programFolder, PartFolder(kind), nickname));
    if (kind == PartKind::Head)
        return LoadJpeg(file, headSize, headSize);
    return LoadJpeg(file);
}

void CheckPartPicture(std::string_view programFolder, PartKind kind, std::string_view nickname)
{
    CheckJpeg(HostPath(PicturePath(programFolder, PartFolder(kind), nickname)));
}

} // namespace nb
