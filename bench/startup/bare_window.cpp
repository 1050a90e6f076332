// The yardstick of the start-up benchmark: a bare Qt Widgets program that shows a main window
// with a menu bar, of the program's main window's size, and nothing else.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare Qt Widgets"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Open..."));
    file->addAction(QStringLiteral("Quit"), &window, &QWidget::close);
    window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
    window.resize(900, 650);
    window.show();
    return QApplication::exec();
}
