// The program's writes to the page (scroll, scroll bars, zoom, markup, focus) and its commands
// (save, print, copy, text size, zoom, find). A write updates the facts at once and reaches the
// page through its script, or waits for a page at rest to be rebuilt.
#include "platform/browser/web_engine.h"

#include "platform/browser/browser_view.h"
#include "platform/browser/page_output.h"
#include "platform/browser/web_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPageLayout>
#include <QPageSize>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <cmath>

namespace browser {

namespace {

// Default font sizes for the five text sizes.
constexpr int kTextSizes[] = {10, 13, 16, 20, 24};

QString jsArgs(const QJsonArray& args)
{
    return QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact));
}

} // namespace

// ---- writes to the page ---------------------------------------------------------------------

void WebEngine::runPage(const QString& call)
{
    if (standIn_.standingIn() && standIn_.keepUntilNeeded(call))
        return;
    if (rest_ == PageRest::Discarded || revival_.reviving) {
        // Nothing of the page is there: the call waits for its rebuilding.
        revival_.calls << call;
        resting_.wake();
        return;
    }
    resting_.wake();
    if (leanPage()) {
        leanMode_.runPage(call);
        return;
    }
    page_->runJavaScript(QStringLiteral("window.__vbPage && window.__vbPage.") + call,
                         QWebEngineScript::ApplicationWorld);
}

void WebEngine::scrollTo(int x, int y)
{
    if (!facts_.hasDocument)
        return;
    // The page moves as far as it can; the facts say so at once.
    ElementBox& holder = quirks_ ? facts_.body : facts_.documentElement;
    const ElementBox& sizes = quirks_ ? facts_.body : facts_.documentElement;
    const int maxX = qMax(0, sizes.scrollWidth - sizes.clientWidth);
    const int maxY = qMax(0, sizes.scrollHeight - sizes.clientHeight);
    holder.scrollLeft = qBound(0, x, maxX);
    holder.scrollTop = qBound(0, y, maxY);
    runPage(QStringLiteral("scrollTo(%1, %2)").arg(x).arg(y));
    leanMode_.noteScroll(x, y);
    // Laid out at the small size of a view never shown, the page is laid out again when it is
    // shown: the position is written again then.
    if (view_ && view_->waiting())
        resting_.waitedScroll = QPoint(x, y);
}

void WebEngine::scrollBy(int dx, int dy)
{
    const ElementBox& holder = quirks_ ? facts_.body : facts_.documentElement;
    scrollTo(holder.scrollLeft + dx, holder.scrollTop + dy);
}

void WebEngine::setBodyScroll(const QString& value)
{
    if (!facts_.hasDocument)
        return;
    facts_.bodyScroll = value;
    runPage(QStringLiteral("setBodyScroll(%1)").arg(jsArgs({value}).mid(1).chopped(1)));
}

void WebEngine::setBodyZoom(const QString& value)
{
    if (!facts_.hasDocument)
        return;
    facts_.bodyZoom = value;
    runPage(QStringLiteral("setBodyZoom(%1)").arg(jsArgs({value}).mid(1).chopped(1)));
}

void WebEngine::setInnerHTML(const QString& html)
{
    if (!facts_.hasDocument)
        return;
    facts_.innerHTML = html;
    runPage(QStringLiteral("setInnerHTML(%1)").arg(jsArgs({html}).mid(1).chopped(1)));
}

void WebEngine::focusDocument()
{
    if (!facts_.hasDocument)
        return;
    if (view_)
        view_->setFocus(Qt::OtherFocusReason);
    facts_.hasFocus = true;
    runPage(QStringLiteral("focus()"));
}

// ---- commands -------------------------------------------------------------------------------

bool WebEngine::changesZoom(int cmd, std::optional<int> asked) const
{
    if (!asked)
        return false;
    if (cmd == OLECMDID_ZOOM)
        return qBound(kTextSizeSmallest, *asked, kTextSizeLargest) != textSize_;
    if (cmd == OLECMDID_OPTICAL_ZOOM)
        return *asked >= 25 && *asked <= 500 &&
               *asked != int(std::lround(page_->zoomFactor() * 100));
    return false;
}

bool WebEngine::execCommand(int cmd, int option, const QVariant& in, QVariant* out)
{
    const bool prompt = option != OLECMDEXECOPT_DONTPROMPTUSER;
    const bool needsView = cmd == OLECMDID_SAVEAS || cmd == OLECMDID_PRINT ||
                           cmd == OLECMDID_PRINTPREVIEW || cmd == OLECMDID_PAGESETUP;
    if (needsView && !view_)
        return false;
    // A page answered without the engine has no zoom or text size of its own to set; one it
    // has already (a freed tab's browser is set back to 100%) leaves it as it is.
    if (needsView || cmd == OLECMDID_COPY ||
        (standIn_.standingIn() && changesZoom(cmd, commandNumber(in))))
        resting_.wake();
    switch (cmd) {
    case OLECMDID_SAVEAS:
        output::saveAs(page_, prompt || in.toString().isEmpty(), in.toString());
        return true;
    case OLECMDID_PRINT:
        output::print(view_, prompt);
        return true;
    case OLECMDID_PRINTPREVIEW:
        output::preview(view_);
        return true;
    case OLECMDID_PAGESETUP:
        output::pageSetup(view_);
        return true;
    case OLECMDID_COPY:
        page_->triggerAction(QWebEnginePage::Copy);
        return true;
    case OLECMDID_STOP:
        stop();
        return true;
    case OLECMDID_HIDETOOLBARS:
        return true; // the control has no toolbars of its own
    case OLECMDID_ZOOM: {
        if (const auto level = commandNumber(in)) {
            textSize_ = qBound(kTextSizeSmallest, *level, kTextSizeLargest);
            page_->settings()->setFontSize(QWebEngineSettings::DefaultFontSize,
                                           kTextSizes[textSize_]);
        }
        if (out)
            *out = textSize_;
        return true;
    }
    case OLECMDID_OPTICAL_ZOOM: {
        const auto percent = commandNumber(in);
        if (percent && *percent >= 25 && *percent <= 500)
            page_->setZoomFactor(*percent / 100.0);
        if (out)
            *out = int(std::lround(page_->zoomFactor() * 100));
        return true;
    }
    default:
        return false;
    }
}

int WebEngine::queryStatus(int cmd) const
{
    return commandStatus(cmd, loading_);
}

void WebEngine::findText(const QString& text, bool backward, bool caseSensitive,
                         std::function<void(int)> done)
{
    resting_.wake();
    QWebEnginePage::FindFlags flags;
    if (backward)
        flags |= QWebEnginePage::FindBackward;
    if (caseSensitive)
        flags |= QWebEnginePage::FindCaseSensitively;
    page_->findText(text, flags, [done](const QWebEngineFindTextResult& r) {
        if (done)
            done(r.numberOfMatches());
    });
}

bool WebEngine::writingOutput() const
{
    return output::pdfFilesUnderWay(page_) > 0;
}

void WebEngine::printToPdf(const QString& path, std::function<void(bool)> done)
{
    resting_.wake();
    if (done)
        connect(
            page_, &QWebEnginePage::pdfPrintingFinished, this,
            [done](const QString&, bool ok) { done(ok); }, Qt::SingleShotConnection);
    output::printToPdf(page_, path,
                       QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

} // namespace browser
