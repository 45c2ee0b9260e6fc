// The floor the editor's start-up is measured against: a Qt Widgets program whose one window,
// of the editor's main window's size, does nothing but show itself.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(646, 521);
    window.show();
    return QApplication::exec();
}
