/*
 * Fills the fifteen link captions, tips and addresses from the user's links file, then gives the
 * buttons their pictures. The texts are loaded in every mode, because that part comes before the
 * toolbar-mode check; showing the bar and choosing pictures come after it. The addresses must be
 * in place first, since each button's icon file name is derived from its address.
 */
#include "main/toolbars/links_bar.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/site_icons.h"
#include "main/favorites/links_bar_entries.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/gdi/picture.h"
#include "platform/shell/icons.h"
#include "platform/vb/file_read.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/text_file.h"

namespace tavrin {

void LoadLinksBar(frmBrowse& f)
{
    const QString data = f.session.core.DataFolder;
    QString style = QStringLiteral("ie");
    step([&] {
        const QString file = favorites::LinkIconStyleFilePath(data);
        // No style file leaves "ie" in force, while a file that is empty or cannot be read gives
        // an empty style name.
        if (!vb::FileExists(file))
            return;
        const std::optional<QStringList> lines = vb::readLines(file);
        style = lines && !lines->isEmpty() ? lines->first() : QString();
        if (style == QLatin1String("x"))
            style = QStringLiteral("ie1");
    });
    std::optional<QStringList> lines;
    step([&] {
        lines = vb::readLines(favorites::LinksFilePath(data, f.session.core.CurrentUser),
                              vb::TextKind::Favorites);
    });
    for (int i = 1; i <= 15; ++i) {
        // Missing lines and fields become empty text, so an earlier profile's entries do not
        // linger. "News^Daily^address" gives caption News and tip Daily.
        const QString line = lines && i <= lines->size() ? lines->at(i - 1) : QString();
        const QStringList fields = line.split(QLatin1Char('^'));
        toolbarState(f).LinkCaptions[std::size_t(i)] = fields.value(0);
        toolbarState(f).LinkTips[std::size_t(i)] = fields.value(1);
        toolbarState(f).LinkUrls[std::size_t(i)] = fields.value(2);
    }
    if (!is(f.butsw, "t")) {
        step([&] { f.Picture6(15).setVisible(false); });
        return;
    }
    if (checked(f.mnutbars, 12))
        step([&] { f.Picture6(15).setVisible(true); });
    const QImage builtIn = f.mainWindow().ImageList1->imageFor(style);
    for (int b = 1; b <= 15; ++b) {
        // Links 1 to 15 sit on buttons 90 to 104.
        controls::ucButton* button = f.ucButton1.find(89 + b);
        if (!button)
            continue;
        step([&] {
            const QString name = SiteIconFileName(toolbarState(f).LinkUrls[std::size_t(b)]);
            const QString file = f.session.core.SiteIconFolder + name;
            if (!name.isEmpty() && vb::FileExists(file)) {
                button->setButtonPicture(
                    gdi::IconToPicture(shell::fileIconImage(file, shell::IconSize::Small)));
            } else if (!builtIn.isNull()) {
                // With neither a cached icon nor a built-in picture the button keeps what it has.
                button->setButtonPicture(gdi::IconToPicture(builtIn));
            }
        });
    }
}

} // namespace tavrin
