#include "ui/Theme.h"

#include "ui/DeferredIcon.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleFactory>

// The resources live in the ui library, which is static, so they are registered by hand.
static void RegisterResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace nb::ui {
namespace {

constexpr QLatin1StringView PreferredFamily("Agency FB");
constexpr QLatin1StringView BundledFamily("Saira ExtraCondensed");

// Fusion, with plain text buttons in the boxes, as the rest of the editor has no icons either.
// A style rather than a style sheet: an application style sheet puts a second style in front
// of every widget.
class EditorStyle : public QProxyStyle
{
public:
    EditorStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        // Every menu bar asks for it as it is made, for a button it hardly ever shows.
        if (icon == SP_ToolBarHorizontalExtensionButton && option == nullptr)
            return DeferredStandardIcon(*baseStyle(), icon);
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

// The family the windows' labels use; looked up once, as the list of families is long.
QString DisplayFamily()
{
    static const QString family = QFontDatabase::families().contains(PreferredFamily)
                                      ? QString(PreferredFamily)
                                      : QString(BundledFamily);
    return family;
}

} // namespace

void LoadThemeResources()
{
    RegisterResources();
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/SairaExtraCondensed-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/SairaExtraCondensed-Bold.ttf"));
}

void ApplyDarkTheme()
{
    QApplication::setStyle(new EditorStyle);
    QPalette palette;
    const QColor panel(18, 26, 46);
    const QColor text(220, 232, 248);
    const QColor accent(70, 170, 240);
    palette.setColor(QPalette::Window, panel);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(10, 16, 32));
    palette.setColor(QPalette::AlternateBase, panel);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(28, 40, 68));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, panel);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Link, accent);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 120, 140));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(110, 120, 140));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 120, 140));
    QApplication::setPalette(palette);
}

QFont DisplayFont(int pixelHeight, FontStyle style)
{
    QFont font(DisplayFamily());
    font.setPixelSize(pixelHeight);
    font.setBold(style != FontStyle::Regular);
    font.setItalic(style == FontStyle::BoldItalic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace nb::ui
