// SaveProfileColors: the header lines of the profile that the window's own commands change.

#include "main/colours/profile_colours.h"

#include <QStringList>
#include <cstdint>

#include "main/colours/colours_members.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/profile_files.h"
#include "main/profiles/profile_switch.h"
#include "platform/dialogs/dialogs.h"

namespace tavrin {

QString ColourText(win::ColorValue colour)
{
    return QString::number(qint32(colour));
}

std::optional<win::ColorValue> ColourFromText(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return win::ColorValue(quint32(v));
}

QString ProfileColourLine5(frmBrowse& f)
{
    const auto yn = [](bool b) { return b ? QStringLiteral("x") : QStringLiteral("n"); };
    const bool toolbarMode = f.butsw == QLatin1String("t");
    const bool webTabsBold = f.TabStrip1.Exists(0) && f.TabStrip1(0).FontBold();
    // The look of the schemes' "different colours" option is not the user's choice: the
    // window colours are saved in its place.
    win::ColorValue addrBack = f.Combo1->BackColor();
    win::ColorValue addrText = f.Combo1->ForeColor();
    if (addrBack == 0x8000000C && addrText == 0x80000000) {
        addrBack = 0x80000005;
        addrText = 0x80000008;
    }
    QStringList fields;
    fields << ColourText(toolbarMode ? f.colours().holdbc : f.BackColor()) << QStringLiteral("  ")
           << ColourText(f.TreeBackColorSetting) << ColourText(f.TreeForeColor)
           << ColourText(addrBack) << ColourText(addrText) << f.ProgressBackColor
           << f.ProgressBarColor << QStringLiteral("  ") << yn(f.Label1->FontBold())
           << yn(f.Combo1->FontBold()) << yn(webTabsBold) << f.session.profiles.StatusTextColor
           << ColourText(f.colours().gradcolr) << ColourText(f.StatusBarBackColor)
           << ColourText(f.PageFrameColor) << f.colours().mcstrip << f.colours().mcbutcol
           << f.colours().mcbutgrd << f.colours().mcbuthvr << f.colours().mcbuttxt
           << f.colours().mcstripgrd << f.colours().mcfbutcol << f.colours().mcfbutgrd
           << f.colours().mcfbuthvr << f.colours().mcfbuttxt;
    return fields.join(QLatin1Char(','));
}

QString ProfileColourLine6(frmBrowse& f)
{
    QString text;
    if (f.butsw == QLatin1String("t")) {
        // Held as text, perhaps in the unsigned form a system colour once took
        // ("2147483656"): the profile gets it signed, as every colour; any other text as held.
        bool whole = false;
        const qint64 held = f.colours().holdfc.trimmed().toLongLong(&whole);
        text = whole && held >= INT32_MIN && held <= qint64(UINT32_MAX)
                   ? ColourText(win::ColorValue(quint32(held)))
                   : f.colours().holdfc;
    } else {
        win::ColorValue c = f.Label2->ForeColor();
        // The location text shown in the window-frame colour saves as the window text colour.
        if (c == 0x80000006)
            c = 0x80000008;
        text = ColourText(c);
    }
    return QStringList{text, ColourText(f.picClock->BackColor()),
                       ColourText(f.picClock->ForeColor()), f.session.core.StartupColorScheme}
        .join(QLatin1Char(','));
}

void SaveProfileColors(frmBrowse& f)
{
    TavrinSession& s = f.session;
    if (s.core.CurrentUser.isEmpty()) {
        OfferProfileCreation(f, QStringLiteral("save color changes"), false);
        return;
    }
    const QString file = UserProfileFile(s.core.DataFolder, s.core.CurrentUser);
    // A profile that cannot be read is never replaced: the rewrite keeps every line it does not
    // change, so it needs them all first.
    auto data = ReadProfileFile(file);
    if (!data) {
        dialogs::MsgBox(QStringLiteral("The user profile could not be read, so the change was not "
                                       "saved: ") +
                            file,
                        dialogs::vbExclamation, QStringLiteral("Tavrin"));
        return;
    }
    const int lines = data->headerLineCount();
    const QString homePages = QStringList(s.browsing.HomePages.begin(), s.browsing.HomePages.end())
                                  .join(QStringLiteral("::"));
    // A short profile gets only the lines it has.
    if (lines >= 2)
        data->setLine(2, homePages);
    bool wallpaperTaken = false;
    if (lines >= 4 && !f.imgwall.isEmpty()) {
        const QString line4 = data->line(4);
        const int comma = line4.indexOf(QLatin1Char(','));
        if (comma >= 0)
            data->setLine(4, f.imgwall + line4.mid(comma));
        wallpaperTaken = true;
    }
    if (lines >= 5)
        data->setLine(5, ProfileColourLine5(f));
    if (lines >= 6)
        data->setLine(6, ProfileColourLine6(f));
    const vb::FileResult r = WriteProfileFile(file, *data);
    if (!r) {
        dialogs::MsgBox(QStringLiteral("The user profile could not be saved: ") + r.error,
                        dialogs::vbExclamation, QStringLiteral("Tavrin"));
        return;
    }
    if (lines >= 2)
        s.profiles.HomePagesLine = homePages;
    if (wallpaperTaken)
        f.imgwall.clear();
    s.core.TabStripRecolor = QStringLiteral("x");
}

} // namespace tavrin
