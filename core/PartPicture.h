#pragma once

#include "core/Picture.h"

#include <string>
#include <string_view>

namespace nb {

enum class PartKind { Head, Body };

// The picture folder of a kind of part, as the editor names it: "heads\" or "bodies\".
std::string_view PartFolder(PartKind kind);

// ProgramFolder + subfolder + nickname + ".jpg", in the editor's own spelling.
std::string PicturePath(std::string_view programFolder, std::string_view subfolder,
                        std::string_view nickname);

// Loads the picture of a head or body nickname from the editor's folder. A head is decoded at
// the smallest of the decoder's scales that still has headSize pixels on each side (the pixels
// its place on the screen has), never larger than its file; 0 decodes it whole. Bodies are
// shown at natural size and always decoded whole.
// Throws EditorError as LoadJpeg does.
Picture LoadPartPicture(std::string_view programFolder, PartKind kind, std::string_view nickname,
                        int headSize);

// Checks that the picture LoadPartPicture would load is there and is a JPEG picture, without
// decoding it. Throws EditorError as CheckJpeg does.
void CheckPartPicture(std::string_view programFolder, PartKind kind, std::string_view nickname);

} // namespace nb
