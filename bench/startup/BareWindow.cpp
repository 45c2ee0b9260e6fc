// The floor the editor's start-up is measured against: a plain Qt Widgets program with one
// 646 x 521 window, a menu bar and one picture, and nothing else.
// Usage: nb_bare_window PICTURE
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    for (const char* menu : {"File", "Options", "Character", "Help"})
        window.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("Item"));

    auto* picture = new QLabel(&window);
    picture->setFixedSize(646, 521);
    if (argc > 1)
        picture->setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    window.setCentralWidget(picture);
    window.show();
    return QApplication::exec();
}
