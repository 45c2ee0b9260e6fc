#include "ui/CommandLine.h"

#include "platform/HostPath.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <system_error>

namespace nb::ui {
namespace {

// Qt's options (QGuiApplication, QApplication, the X11 platform) without their dash: those
// that take the next argument as their value, those that take none, and those that also take
// a value after "=".
constexpr std::array<std::string_view, 16> WithValue{
    "display",         "geometry",           "icon",          "name",
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "style",           "stylesheet",         "title",         "visual"};
constexpr std::array<std::string_view, 5> Alone{"dograb", "nograb", "reverse", "testability",
                                                "widgetcount"};
constexpr std::array<std::string_view, 3> WithEquals{"qmljsdebugger", "style", "stylesheet"};

enum class QtOption { None, Single, WithNext };

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

QtOption QtOptionOf(std::string_view argument)
{
    // Qt reads "--style" as "-style".
    if (argument.starts_with("--"))
        argument.remove_prefix(2);
    else if (argument.starts_with('-'))
        argument.remove_prefix(1);
    else
        return QtOption::None;
    const std::size_t equals = argument.find('=');
    if (equals != std::string_view::npos)
        return Holds(WithEquals, argument.substr(0, equals)) ? QtOption::Single : QtOption::None;
    if (Holds(WithValue, argument))
        return QtOption::WithNext;
    return Holds(Alone, argument) ? QtOption::Single : QtOption::None;
}

bool Exists(const std::filesystem::path& argument)
{
    std::error_code ignored;
    return std::filesystem::exists(argument, ignored);
}

} // namespace

CommandLine ReadCommandLine(const std::vector<std::filesystem::path>& arguments)
{
    CommandLine commandLine;
    bool filesOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::filesystem::path& argument = arguments[i];
        const std::string text = ExactPathText(argument);
        if (!filesOnly && text == "--") {
            filesOnly = true;
            continue;
        }
        // A file of that name is opened after "--".
        if (!filesOnly && text == "--game-mode") {
            commandLine.GameMode = true;
            continue;
        }
        if (!filesOnly && (text == "--add-to-steam" || text == "--remove-from-steam")) {
            commandLine.Steam = text == "--add-to-steam" ? SteamCommand::Add : SteamCommand::Remove;
            continue;
        }
        const QtOption option = filesOnly || Exists(argument) ? QtOption::None : QtOptionOf(text);
        if (option == QtOption::None) {
            commandLine.LookFiles.push_back(argument);
            continue;
        }
        commandLine.QtArguments.push_back(i);
        if (option == QtOption::WithNext && i + 1 < arguments.size() &&
            ExactPathText(arguments[i + 1]) != "--" && !Exists(arguments[i + 1]))
            commandLine.QtArguments.push_back(++i);
    }
    return commandLine;
}

} // namespace nb::ui
