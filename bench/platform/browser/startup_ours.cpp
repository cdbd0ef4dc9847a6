// Our side of the start-up benchmark: what a program of ours does to show a page. A bare form
// with one WebBrowser control filling it (800 x 600 pixels, like the reference's view) loads the
// page given as argument; "done" at the control's DocumentComplete of the top-level page. The
// browser's data lives in a temporary folder, as the reference keeps nothing either.
#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/form.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

class BrowserForm : public forms::Form {
public:
    forms::Ctl<browser::WebBrowser> WebBrowser1{this, "WebBrowser1"};

protected:
    void design() override
    {
        setCaption("Start-up");
        Move(0, 0, 800 * 15, 600 * 15);
        WebBrowser1->Move(0, 0, ScaleWidth(), ScaleHeight());
    }
};

} // namespace

int main(int argc, char** argv)
{
    browser::prepareWebEngineProcess();
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QTemporaryDir data;
    browser::ScopedEngineFactory engines(
        [&] { return std::make_unique<browser::WebEngine>(browser::profileFor(data.path())); });
    BrowserForm form;
    form.WebBrowser1->DocumentComplete.connect([&](browser::Dispatch d, QString) {
        if (!(d == form.WebBrowser1->Object()))
            return;
        std::printf("done 1\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    form.WebBrowser1->Navigate2(QString::fromLocal8Bit(argv[1]));
    form.Show();
    const int rc = app.exec();
    forms::Unload(form);
    return rc;
}
