#include "platform/Registry.h"
#include "platform/Utf8.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <system_error>
#include <vector>
#include <windows.h>

namespace nb {
namespace {

// Windows' wide strings hold UTF-16 units.
std::wstring Widen(std::string_view utf8)
{
    const std::u16string units = Utf8ToUtf16(utf8);
    return {units.begin(), units.end()};
}

class KeyHandle
{
public:
    explicit KeyHandle(HKEY key) : m_key(key) {}
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    ~KeyHandle() { ::RegCloseKey(m_key); }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key;
};

} // namespace

RegistrySearch RegistriesToSearch(const UserPlaces& places)
{
    return {RegistryChoice::System, {{.StandInKey = places.MachineKeyStandIn}}, {}};
}

RegistryText ReadMachineText(const MachineRegistry& registry, std::string_view keyPath,
                             std::string_view valueName)
{
    HKEY root = HKEY_LOCAL_MACHINE;
    std::wstring subKey = Widen(keyPath);
    if (!registry.StandInKey.empty()) {
        root = HKEY_CURRENT_USER;
        subKey = registry.StandInKey.wstring() + L"\\" + subKey;
    }
    HKEY opened = nullptr;
    // The game is a 32-bit program, so its key lives in the 32-bit view of the registry.
    if (::RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &opened) !=
        ERROR_SUCCESS)
        return {};
    const KeyHandle key(opened);
    const std::wstring name = Widen(valueName);

    // The value may change between the size query and the read; ask again until it fits.
    std::vector<BYTE> data;
    DWORD type = 0;
    LONG status = ERROR_MORE_DATA;
    for (int attempt = 0; status == ERROR_MORE_DATA && attempt < 8; ++attempt) {
        DWORD size = 0;
        status = ::RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type, nullptr, &size);
        if (status != ERROR_SUCCESS)
            break;
        data.assign(size + sizeof(wchar_t), 0);
        DWORD capacity = size;
        status =
            ::RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type, data.data(), &capacity);
        if (status == ERROR_SUCCESS)
            data.resize(capacity);
    }
    if (status == ERROR_FILE_NOT_FOUND)
        return {RegistryStatus::ValueMissing, {}};
    if (status != ERROR_SUCCESS)
        throw std::system_error(static_cast<int>(status), std::system_category(),
                                "RegQueryValueExW");
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return {RegistryStatus::NotText, {}};

    // Stored text need not end with a NUL, and ends at the first one when it holds several.
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    text.resize(std::wcslen(text.c_str()));
    return {RegistryStatus::Text, Utf16ToUtf8(std::u16string(text.begin(), text.end()))};
}

} // namespace nb
