// The keyboard focus follows the mouse into a page, so that keyboard scrolling and typing reach
// it, unless the user types in one of the window's boxes, another window is active, or the
// browser shows an Office document, which keeps its own focus handling.

#include <QFileInfo>
#include <QUrl>

#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/frm_browse.h"
#include "platform/forms/screen.h"

namespace tavrin {

using browsing::IsOfficeDocumentAddress;
using browsing::kMaxTabs;

bool browsing::IsOfficeDocumentAddress(const QString& address)
{
    // Every tab switch asks, for addresses that seldom name a document: one without the letters
    // of an extension (nor an escape that could spell them) needs no parsing.
    if (!address.contains(QLatin1Char('%')) &&
        !address.contains(QLatin1String("doc"), Qt::CaseInsensitive) &&
        !address.contains(QLatin1String("ppt"), Qt::CaseInsensitive) &&
        !address.contains(QLatin1String("xls"), Qt::CaseInsensitive))
        return false;
    // The extension of the document's path decides: a folder or a query that merely contains
    // ".doc" is an ordinary page.
    const QUrl url(address);
    const QString path = url.isValid() && !url.scheme().isEmpty() ? url.path() : address;
    const QString ext = QFileInfo(path).suffix().toUpper();
    static const QStringList office = {QStringLiteral("DOC"), QStringLiteral("DOCX"),
                                       QStringLiteral("PPT"), QStringLiteral("PPTX"),
                                       QStringLiteral("XLS"), QStringLiteral("XLSX")};
    return office.contains(ext);
}

bool frmBrowse::IsActiveWindow()
{
    return forms::Screen().ActiveForm() == this;
}

void frmBrowse::CheckOfficeDocShown(int n)
{
    browser::WebBrowser* b = BrowserOf(n);
    if (!b)
        return;
    QString address;
    if (!vb::resumeNext([&] { address = b->LocationURL(); }))
        return; // an address that cannot be read leaves the state as it was
    setfocsw = IsOfficeDocumentAddress(address) ? QStringLiteral("x") : QString();
}

browser::DocumentSink* frmBrowse::DocumentSinkOf(int N)
{
    if (N >= 1 && N <= kMaxTabs)
        return &browsingVars(*this).objDocN[std::size_t(N)];
    if (N == 0)
        return &browsingVars(*this).objdoc2a;
    return nullptr;
}

void frmBrowse::PageMouseMove(int N)
{
    browser::DocumentSink* sink = DocumentSinkOf(N);
    browser::WebBrowser* b = BrowserOf(N);
    if (!sink || !b)
        return;
    bool hasFocus = false;
    step([&] { hasFocus = sink->document().hasFocus(); });
    if (hasFocus)
        return;
    // The events this handler would let through first have already run: page events arrive
    // one by one from the window's own event loop.
    if (!IsActiveWindow() || !cbosw.isEmpty() || !cbosw2.isEmpty() || !txtsw.isEmpty() ||
        !setf.isEmpty())
        return;
    setf = QStringLiteral("x");
    CheckOfficeDocShown(N);
    if (setfocsw.isEmpty())
        step([&] { b->SetFocus(); });
    step([&] { sink->document().focus(); });
}

void frmBrowse::FocusCurrentBrowser()
{
    // Popup windows never take part.
    if (!IsActiveWindow() || is(offsw, "x"))
        return;
    const int N = websw;
    if (N < 1 || N > kMaxTabs)
        return;
    CheckOfficeDocShown(N);
    if (!setfocsw.isEmpty())
        return;
    step([&] { TabBrowser(N)->SetFocus(); });
    step([&] { browsingVars(*this).objDocN[std::size_t(N)].document().focus(); });
}

} // namespace tavrin
