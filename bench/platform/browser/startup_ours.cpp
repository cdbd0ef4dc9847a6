// Our side of the start-up benchmark: a bare window with the browser engine the WebBrowser
// control uses, the same page, "done" at DocumentComplete of the top-level page.
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

namespace {
class Done : public browser::EngineEvents {
public:
    explicit Done(browser::Engine* e) : engine_(e) {}
    void documentComplete(const browser::Dispatch& d, const QString&) override
    {
        if (!d.isTopLevel())
            return;
        std::printf("done 1\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

private:
    browser::Engine* engine_;
};
} // namespace

int main(int argc, char** argv)
{
    browser::prepareWebEngineProcess();
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QTemporaryDir data;
    QWidget form;
    form.resize(800, 600);
    browser::WebEngine engine(browser::profileFor(data.path()));
    Done done(&engine);
    engine.setEvents(&done);
    engine.widget()->setParent(&form);
    engine.widget()->resize(800, 600);
    engine.navigate(QString::fromLocal8Bit(argv[1]));
    form.show();
    return app.exec();
}
