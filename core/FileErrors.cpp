#include "core/FileErrors.h"

#include "core/EditorError.h"
#include "core/TextBuffer.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/SystemError.h"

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
