/*
 * Lets the user switch page scripts, pictures and cookies on or off and empty the engine's cache.
 * The dialog fills its boxes from the settings store; OK writes them back and hands the same
 * values to the engine of the data folder, so store and engine change together. Another entry
 * point applies the stored choices without showing the window.
 */
#include "main/desktop/internet_options.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/web_runtime.h"
#include "platform/win/settings.h"

namespace tavrin {

namespace {

const QString kApp = QStringLiteral("Tavrin");
const QString kSection = QStringLiteral("Internet");
// The position ties a key to its option in savedOptions and saveOptions, so reordering this list
// alone would make values already stored apply to the wrong option.
const char* const kKeys[] = {"Scripts", "Pictures", "Cookies"};

browser::EngineOptions savedOptions()
{
    auto on = [](const char* key) {
        // Only a stored "0" switches an option off: a key never saved reads as "1", so a first run
        // has all three on.
        return win::GetSetting(kApp, kSection, QString::fromLatin1(key), QStringLiteral("1")) !=
               QLatin1String("0");
    };
    browser::EngineOptions o;
    o.scripts = on(kKeys[0]);
    o.images = on(kKeys[1]);
    o.cookies = on(kKeys[2]);
    return o;
}

void saveOptions(const browser::EngineOptions& o)
{
    const bool values[] = {o.scripts, o.images, o.cookies};
    for (int i = 0; i < 3; ++i)
        win::SaveSetting(kApp, kSection, QString::fromLatin1(kKeys[i]),
                         values[i] ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

frmInternetOptions::frmInternetOptions(QString dataFolder) : dataFolder_(std::move(dataFolder))
{
    Command1->Click.connect([this] {
        browser::EngineOptions o;
        o.scripts = Check1(0).Value() == forms::vbChecked;
        o.images = Check1(1).Value() == forms::vbChecked;
        o.cookies = Check1(2).Value() == forms::vbChecked;
        saveOptions(o);
        browser::setEngineOptions(dataFolder_, o);
        forms::Unload(*this);
    });
    Command2->Click.connect([this] { forms::Unload(*this); });
    Command3->Click.connect([this] {
        // Takes effect at once, so Cancel afterwards does not undo it.
        browser::clearEngineCache(dataFolder_);
        Command3->setEnabled(false);
    });
}

void frmInternetOptions::design()
{
    setCaption(QStringLiteral("Internet Options - Tavrin"));
    setBorderStyle(3);
    setStartUpPosition(1);
    Move(0, 0, 5400, 3300);
    Label1->Move(180, 120, 5000, 600);
    Label1->setCaption(QStringLiteral(
        "Settings of Tavrin's web engine (in place of the system's Internet Options)."));
    const char* captions[] = {"Run page scripts (JavaScript)", "Load pictures", "Keep cookies"};
    // The boxes show what is stored, not what the engine currently holds.
    const browser::EngineOptions o = savedOptions();
    const bool values[] = {o.scripts, o.images, o.cookies};
    for (int i = 0; i < 3; ++i) {
        Check1.Load(i);
        Check1(i).Move(240, 780 + i * 360, 4800, 300);
        Check1(i).setCaption(QString::fromLatin1(captions[i]));
        Check1(i).setValue(values[i] ? forms::vbChecked : forms::vbUnchecked);
    }
    Command3->Move(240, 1980, 1800, 375);
    Command3->setCaption(QStringLiteral("Empty the Cache"));
    Command1->Move(2640, 2400, 1200, 375);
    Command1->setCaption(QStringLiteral("OK"));
    Command1->setDefault(true);
    Command2->Move(3960, 2400, 1200, 375);
    Command2->setCaption(QStringLiteral("Cancel"));
    Command2->setCancel(true);
}

void ShowInternetOptions(frmBrowse& f)
{
    // The dialog lives in this stack frame, so it is shown modally: it must not outlive the call.
    frmInternetOptions dialog(f.session.core.DataFolder);
    dialog.Show(forms::vbModal, &f);
}

void ApplySavedInternetOptions(const QString& dataFolder)
{
    browser::setEngineOptions(dataFolder, savedOptions());
}

} // namespace tavrin
