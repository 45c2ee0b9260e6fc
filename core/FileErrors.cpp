#include "core/FileErrors.h"

#include "core/EditorError.h"
#include "core/TextBuffer.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/LinkTarget.h"
#include "platform/ReadOnly.h"
#include "platform/SystemError.h"

#include <algorithm>

namespace nb {

void ThrowCannotOpen(const std::filesystem::path& file, const std::system_error& error)
{
    throw EditorError("Cannot open file \"" + PathText(file) + "\". " + FileErrorText(error));
}

void ThrowCannotCreate(const std::filesystem::path& file, const std::system_error& error)
{
    throw EditorError("Cannot create file \"" + PathText(file) + "\". " + FileErrorText(error));
}

void ThrowUnableToWrite(const std::filesystem::path& file, const std::system_error& error)
{
    throw EditorError("Unable to write to " + PathText(file) + ". " + FileErrorText(error));
}

void RefuseLinkLeadingOut(const std::filesystem::path& file, const std::filesystem::path& home,
                          std::string_view homeName)
{
    const std::optional<std::filesystem::path> target = LinkTarget(file);
    if (!target)
        return;
    const std::filesystem::path folder = ResolvedPath(home);
    if (std::mismatch(folder.begin(), folder.end(), target->begin(), target->end()).first ==
        folder.end())
        return;
    throw EditorError("\"" + PathText(file) + "\" is a link to \"" + PathText(*target) +
                      "\", outside " + std::string(homeName) + " \"" + PathText(folder) +
                      "\". The editor writes no file through such a link, so it was left as it "
                      "is; put the file itself in the link's place to let the editor change it.");
}

void RefuseReadOnly(const std::filesystem::path& file)
{
    if (IsReadOnlyFile(file))
        throw EditorError("Cannot create file \"" + PathText(file) +
                          "\". The file is read-only, so it was left as it is; make it writable "
                          "to let the editor change it.");
}

std::string ReadTextFileBytes(const std::filesystem::path& file)
{
    try {
        return ReadFileBytes(file, TextBuffer::Capacity);
    } catch (const FileTooLargeError&) {
        throw EditorError("Cannot open file \"" + PathText(file) + "\". It is larger than " +
                          std::to_string(TextBuffer::Capacity >> 20) + " MiB.");
    } catch (const std::system_error& error) {
        ThrowCannotOpen(file, error);
    }
}

} // namespace nb
