// The reference for the start-up and idle benchmarks: the smallest plain Qt WebEngine viewer. It
// shows a window with one view, loads the page given as argument and prints "done" when it has
// loaded; then it ends, or with "--stay" as second argument stays open doing nothing until it is
// ended.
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
    const bool stay = argc > 2 && QByteArray(argv[2]) == "--stay";
    QWebEngineView view;
    view.resize(800, 600);
    bool reported = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&reported, stay](bool ok) {
        if (reported)
            return;
        reported = true;
        std::printf("done %d\n", ok ? 1 : 0);
        std::fflush(stdout);
        if (!stay)
            QCoreApplication::exit(0);
    });
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    view.show();
    return app.exec();
}
