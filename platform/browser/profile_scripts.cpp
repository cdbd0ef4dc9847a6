// Which scripts the pages of a profile get (profile_scripts.h): the page script and the hook,
// made for what the profile's browsers read, held by the profile or, while it has a lean browser,
// by each of its other browsers' pages. Shared by every browser of a profile, hence apart from
// any one of them.
#include "platform/browser/profile_scripts.h"

#include "platform/browser/engine.h"
#include "platform/browser/page_script.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_page.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace browser {

// The profile's page script reads the costly facts (CostlyFacts) that any live browser of the
// profile reads: it is made again, before the page's next document, when a browser of the
// profile comes or goes, or says what it reads. A browser therefore gets at least the facts it
// asked for, and the fewest of them only while every browser of its profile reads as little.
// Likewise the script leaves out of a page's load whatever any browser of the profile reads
// only after DocumentComplete (Engine::setCostlyFactsAtCompletion): each browser tells its page
// as the document is made, but for a quick page that word comes after the load has ended. A
// browser that reads them at completion gets them then all the same, with its ask at the load's
// end (loadReportSuffices). Per browser: the groups it reads, and those it reads only after
// completion shifted by kAfterLoadShift.
QHash<QWebEngineProfile*, QHash<const QObject*, int>>& costlyFactsByProfile()
{
    static QHash<QWebEngineProfile*, QHash<const QObject*, int>> byProfile;
    return byProfile;
}

// The lean browsers of each profile (Engine::setLean): their pages get none of the scripts.
QHash<QWebEngineProfile*, QSet<const QObject*>>& leanBrowsersByProfile()
{
    static QHash<QWebEngineProfile*, QSet<const QObject*>> byProfile;
    return byProfile;
}

void wantCostlyFacts(QWebEngineProfile* profile, const QObject* browser, int groups, int afterLoad)
{
    auto& byProfile = costlyFactsByProfile();
    if (!byProfile.contains(profile))
        QObject::connect(profile, &QObject::destroyed, [profile] {
            costlyFactsByProfile().remove(profile);
            leanBrowsersByProfile().remove(profile);
        });
    byProfile[profile][browser] = groups | (afterLoad << kAfterLoadShift);
}

// The profile's browsers hold the scripts in their pages (a lean browser is among them).
static const char kScriptsPerPage[] = "vbScriptsPerPage";
// A renderer of the profile ended before its time (holdScriptsPerPage).
static const char kRendererEnded[] = "vbRendererEnded";

// What the profile's page script leaves for after the load unless its browser says otherwise.
int profileAfterLoad(const QWebEngineProfile* profile)
{
    return (profile->property(kInstalledFacts).toInt() >> kAfterLoadShift) & kAllCostlyFacts;
}

// The scripts every full browser's pages get: the page script in the program's world and the
// hook in the page's own.
constexpr QLatin1StringView kBridgeScriptName("vb-page-bridge");
constexpr QLatin1StringView kHookScriptName("vb-page-hook");
constexpr QLatin1StringView kPageScriptNames[] = {kBridgeScriptName, kHookScriptName};

constexpr QLatin1StringView kLeanHookScriptName("vb-page-lean-hook");

void setLeanHook(QWebEngineScriptCollection* scripts, bool on)
{
    for (const QWebEngineScript& old : scripts->find(kLeanHookScriptName))
        scripts->remove(old);
    if (!on)
        return;
    QWebEngineScript hook;
    hook.setName(kLeanHookScriptName);
    hook.setSourceCode(pageLeanHookScript());
    hook.setInjectionPoint(QWebEngineScript::DocumentCreation);
    hook.setWorldId(QWebEngineScript::MainWorld);
    hook.setRunsOnSubFrames(false);
    scripts->insert(hook);
}

void removePageScripts(QWebEngineScriptCollection* scripts)
{
    for (const QLatin1StringView name : kPageScriptNames)
        for (const QWebEngineScript& old : scripts->find(name))
            scripts->remove(old);
}

static void insertPageScripts(QWebEngineScriptCollection* scripts, int wanted, int afterLoad)
{
    QWebEngineScript bridgeScript;
    bridgeScript.setName(kBridgeScriptName);
    bridgeScript.setSourceCode(pageBridgeScript(
        PageBridge::staticMetaObject.indexOfMethod("report(QString)"), wanted, afterLoad));
    bridgeScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    bridgeScript.setWorldId(QWebEngineScript::ApplicationWorld);
    bridgeScript.setRunsOnSubFrames(false);
    scripts->insert(bridgeScript);
    QWebEngineScript hook;
    hook.setName(kHookScriptName);
    hook.setSourceCode(pageHookScript());
    hook.setInjectionPoint(QWebEngineScript::DocumentCreation);
    hook.setWorldId(QWebEngineScript::MainWorld);
    hook.setRunsOnSubFrames(false);
    scripts->insert(hook);
}

// A profile with a lean browser cannot hold the scripts itself: they would reach the lean
// browser's pages too. Each of its other browsers' pages holds them then, and the profile again
// once the last lean browser has gone (keepPageScripts keeps them from the engine's loss). The
// move is made as a lean browser comes or the last one goes: a document of another browser made
// at that very moment might get both copies or neither. Quorrel makes its lean browser as its
// window is built, before any page of its profile is loaded, and keeps it to the end.
static void installPageScriptsPerPage(QWebEngineProfile* profile, bool perPage, int wanted,
                                      int afterLoad)
{
    const int installedFacts = wanted | (afterLoad << kAfterLoadShift);
    profile->setProperty(kScriptsPerPage, perPage);
    removePageScripts(profile->scripts());
    profile->setProperty(kInstalledFacts, perPage ? QVariant(installedFacts) : QVariant());
    for (const QObject* browser : costlyFactsByProfile()[profile].keys()) {
        QWebEnginePage* page = static_cast<const WebEngine*>(browser)->page();
        if (!page)
            continue;
        QWebEngineScriptCollection* scripts = &page->scripts();
        if (perPage && page->property(kInstalledFacts) == QVariant(installedFacts) &&
            !scripts->find(kBridgeScriptName).isEmpty())
            continue;
        removePageScripts(scripts);
        page->setProperty(kInstalledFacts, QVariant());
        if (perPage) {
            insertPageScripts(scripts, wanted, afterLoad);
            page->setProperty(kInstalledFacts, installedFacts);
        }
    }
}

// The engine loses a page's own scripts when the page's main frame is replaced by a new one in
// the same renderer process, as a navigation to another site may do (every site of a profile
// can share one renderer): the new frame is given the scripts, and then the old frame's
// scripts are cleared, which in that process are the very same ones. The first document of
// the new frame already has them; every later one of that frame came without them. Given
// again, under the same identity, at the end of each load, they are there for the next
// document: the frame's list of them is kept, and only what the clearing took is put back.
void keepPageScripts(QWebEnginePage* page)
{
    QWebEngineScriptCollection& scripts = page->scripts();
    for (const QWebEngineScript& script : scripts.find(kLeanHookScriptName)) {
        scripts.remove(script);
        scripts.insert(script);
    }
    if (!page->property(kInstalledFacts).isValid())
        return; // the page holds no scripts: the profile does, or none are its
    for (const QLatin1StringView name : kPageScriptNames)
        for (const QWebEngineScript& script : scripts.find(name)) {
            scripts.remove(script);
            scripts.insert(script);
        }
}

// The page script and the hook go into the profile rather than into each page while the
// profile has no lean browser: scripts held by a page are lost by the engine as a new main frame
// takes the page's renderer (keepPageScripts), and the profile's never are.
void installPageScripts(QWebEngineProfile* profile)
{
    int wanted = 0, afterLoad = 0;
    for (int groups : std::as_const(costlyFactsByProfile()[profile])) {
        wanted |= groups & kAllCostlyFacts;
        afterLoad |= (groups >> kAfterLoadShift) & kAllCostlyFacts;
    }
    afterLoad &= wanted;
    const int installedFacts = wanted | (afterLoad << kAfterLoadShift);
    const bool perPage = !leanBrowsersByProfile().value(profile).isEmpty() ||
                         profile->property(kRendererEnded).toBool();
    if (perPage || profile->property(kScriptsPerPage).toBool()) {
        installPageScriptsPerPage(profile, perPage, wanted, afterLoad);
        if (perPage)
            return;
    }
    QWebEngineScriptCollection* scripts = profile->scripts();
    if (!scripts->find(kBridgeScriptName).isEmpty()) {
        const QVariant installed = profile->property(kInstalledFacts);
        if (installed.isValid() && installed.toInt() == installedFacts)
            return;
        removePageScripts(scripts);
    }
    profile->setProperty(kInstalledFacts, installedFacts);
    insertPageScripts(scripts, wanted, afterLoad);
}

void holdScriptsPerPage(QWebEngineProfile* profile)
{
    if (profile->property(kRendererEnded).toBool())
        return;
    profile->setProperty(kRendererEnded, true);
    installPageScripts(profile);
}

} // namespace browser
