// "Make Current Web Page Your Home Page" and "Set Home Page Back To Nothing" for the current tab
// position (or the second browser). A generated picture page made a home page is renamed so that
// the clean-up at exit keeps it.

#include "main/browsing/home_pages.h"

#include <QFileInfo>
#include <QUrl>

#include "main/browsing/browsing_util.h"
#include "main/colours/profile_colours.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/desktop/image_viewer.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/files.h"

namespace tavrin {

using browsing::BrowsingState;
using browsing::kMaxTabs;

std::optional<QString> KeptPicturePagePath(const QString& dataFolder, const QString& address)
{
    // Only a picture page the program wrote: a file: address of <data>/Z_JPGQvVIEW_<name>.htm.
    const QUrl url(address);
    if (!url.isLocalFile())
        return std::nullopt;
    const QFileInfo file(url.toLocalFile());
    const QString name = file.fileName();
    if (!name.startsWith(QLatin1String("Z_JPGQvVIEW_")) || !name.endsWith(QLatin1String(".htm")) ||
        name.size() <= 16)
        return std::nullopt;
    if (QFileInfo(file.absolutePath()).canonicalFilePath() !=
        QFileInfo(dataFolder).canonicalFilePath())
        return std::nullopt;
    return file.absoluteFilePath();
}

void frmBrowse::SetHomePage()
{
    CoreState& c = core();
    BrowsingState& bs = browsingState();
    QString second;
    if (is(srchsw, "b"))
        step([&] { second = WebBrowser2->LocationURL(); });
    QString address;
    step([&] { address = TabBrowser(websw)->LocationURL(); });
    QString answer = QStringLiteral("2");
    if (is(srchsw, "b") && (is(favsw, "x") || is(favsw1, "x"))) {
        answer = dialogs::InputBox(
            QStringLiteral("Are You Changing Home Page For Browser on Left or Right??\r\n\r\n"
                           "Enter 1 for left, 2 for right."),
            QStringLiteral("Tavrin"));
        if (answer != QLatin1String("1") && answer != QLatin1String("2"))
            return;
    }
    const bool startPage = is(temp10, "z");
    // A generated picture page made a home page is renamed out of the clean-up at exit, for the
    // second browser as much as for a tab, so that it opens again after a restart.
    if (!startPage) {
        QString& page = answer == QLatin1String("1") ? second : address;
        if (const auto path = KeptPicturePagePath(c.DataFolder, page)) {
            // The same picture made a home page before keeps one page; a page kept for another
            // picture of that name stays that one's.
            const QString kept = KeepImageViewPage(*path);
            if (!kept.isEmpty())
                page = QUrl::fromLocalFile(kept).toString();
        }
    }
    if (answer == QLatin1String("1")) {
        bs.HomePages[20] = startPage ? StartPageFile(c.DataFolder) : second;
    } else {
        const int position = SelectedTabPosition();
        if (position < 1 || position > kMaxTabs)
            return;
        bs.HomePages[std::size_t(position - 1)] = startPage ? StartPageFile(c.DataFolder) : address;
    }
    // The profile keeps the home pages; without one they last until the program ends.
    SaveProfileColors(*this);
}

void frmBrowse::ResetHomePage()
{
    temp10 = QStringLiteral("z");
    SetHomePage();
    temp10.clear();
}

} // namespace tavrin
