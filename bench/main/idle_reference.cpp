// The reference for the idle benchmark: the smallest plain Qt WebEngine viewer showing the page
// given as argument. It prints "done" when the page has loaded and then stays open, doing
// nothing, until it is ended.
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
    bool reported = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&reported](bool ok) {
        if (reported)
            return;
        reported = true;
        std::printf("done %d\n", ok ? 1 : 0);
        std::fflush(stdout);
    });
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    view.show();
    return app.exec();
}
