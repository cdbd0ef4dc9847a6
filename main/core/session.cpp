#include "main/core/session.h"

#include <QObject>

#include "controls/common/theme_state.h"

#include "main/autobrowse/frm_browse11.h"
#include "main/core/frm_browse.h"
#include "main/core/frm_browse4.h"
#include "main/core/instance_count.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/frm_browse7.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/forms/tooltip_release.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"

namespace tavrin {

TavrinSession::TavrinSession()
{
    otherInstanceRunning = [this] { return OtherInstanceRunning(core.DataFolder); };
    // TAVRIN_SPARE_WINDOW=1 has every session make spares from its start (tests run so check
    // that windows taken from spares behave as those built at the request).
    spareOn_ = qEnvironmentVariable("TAVRIN_SPARE_WINDOW") == QLatin1String("1");
}

TavrinSession::~TavrinSession()
{
    spareTimerContext_.reset();
    discardSpareWindow();
    further_.clear();
    main_.reset();
    splash_.reset();
    setup_.reset();
    history_.reset();
    selection_.reset();
    ForgetSelectFilesPlace(*this);
    // A count step written behind is whole in the data folder before whoever made the session
    // moves or deletes that folder.
    WaitForInstanceCount();
}

void TavrinSession::start()
{
    // A click that closes a tooltip (a tab button's, after the pointer rested on it) draws what
    // it changed before the tooltip's window is deleted.
    forms::releaseClosedTooltipsLater();
    forms::Load(splash());
}

frmBrowse4& TavrinSession::splash()
{
    if (!splash_)
        splash_ = std::make_unique<frmBrowse4>(*this);
    return *splash_;
}

bool TavrinSession::hasSplash() const
{
    return splash_ && splash_->isLoaded();
}

void TavrinSession::releaseSplash()
{
    if (splash_ && splash_->isLoaded())
        forms::Unload(*splash_);
}

void TavrinSession::designMainWindowDuringSplash()
{
    if (!hasSplash() || !core.MainWindowStarted.isEmpty() || !core.StartupState.isEmpty())
        return;
    if (main_ && (main_->isLoaded() || main_->isDesignedAhead()))
        return;
    frmBrowse& w = mainWindow();
    // Designed as the tick's start of the main window designs it: with the XP buttons' painting
    // held (the start-up hand-over restyles them after the load).
    QString& suspend = controls::themeState().SuspendButtonPaint;
    const QString held = suspend;
    suspend = QStringLiteral("x");
    w.designAhead();
    // The load's first step: made from the design alone (the page's place, the screen's width),
    // the load finds them there.
    if (core.NewInstanceUnload != QLatin1String("x"))
        w.LoadTabBrowsers();
    suspend = held;
}

frmbrowse2& TavrinSession::selectionDialog()
{
    if (!selection_)
        selection_ = std::make_unique<frmbrowse2>(*this);
    return *selection_;
}

frmBrowse7& TavrinSession::historyDisplay()
{
    if (!history_)
        history_ = std::make_unique<frmBrowse7>(*this);
    return *history_;
}

frmBrowse1& TavrinSession::profileSetup()
{
    if (!setup_)
        setup_ = std::make_unique<frmBrowse1>(*this);
    return *setup_;
}

frmBrowse& TavrinSession::mainWindow()
{
    if (!main_)
        main_ = std::make_unique<frmBrowse>(*this);
    return *main_;
}

frmBrowse& TavrinSession::newWindow()
{
    std::unique_ptr<frmBrowse> spare = takeSpareWindow();
    further_.push_back(spare ? std::move(spare) : std::make_unique<frmBrowse>(*this));
    frmBrowse& w = *further_.back();
    planSpareWindow();
    w.unloadsw = QStringLiteral("x");
    return w;
}

std::vector<frmBrowse*> TavrinSession::windows() const
{
    std::vector<frmBrowse*> all;
    if (main_)
        all.push_back(main_.get());
    for (const auto& w : further_)
        all.push_back(w.get());
    return all;
}

} // namespace tavrin
