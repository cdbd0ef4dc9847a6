// The reference for the start-up benchmark: the smallest plain Qt WebEngine viewer. It shows a
// window with one view, loads the page given as argument and prints "done" when it has loaded.
#include <QApplication>
#include <QUrl>
#include <QWebEngineView>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QWebEngineView view;
    view.resize(800, 600);
    QObject::connect(&view, &QWebEngineView::loadFinished, [](bool ok) {
        std::printf("done %d\n", ok ? 1 : 0);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    view.show();
    return app.exec();
}
