#include "core/FileErrors.h"

#include "core/EditorError.h"
#include "platform/HostPath.h"

namespace nb {

void ThrowCannotOpen(const std::filesystem::path& file, const std::system_error& error)
{
    throw EditorError("Cannot open file \"" + PathText(file) + "\". " + error.code().message());
}

void ThrowCannotCreate(const std::filesystem::path& file, const std::system_error& error)
{
    throw EditorError("Cannot create file \"" + PathText(file) + "\". " + error.code().message());
}

void ThrowUnableToWrite(const std::filesystem::path& file, const std::system_error& error)
{
    throw EditorError("Unable to write to " + PathText(file) + ". " + error.code().message());
}

} // namespace nb
