/*
 * Carries out the option clicks, the pointer changes and the Email button of a browser window. An
 * option click changes the state in memory first, then brings the current user's file in line with
 * it, so a failed write does not undo the choice. File writes and removals share one flag in the
 * session, which lets only the first failure show a message. Pointer changes go through one helper
 * that treats the favorites trees, the window and the screen alike.
 */
#include "main/desktop/options.h"

#include <QFile>
#include <QFileInfo>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_files.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/shell/process.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

QString marker(const frmBrowse& f, const char* word)
{
    return ProfileMarkerFile(f.session.core.DataFolder, QString::fromLatin1(word),
                             f.session.core.CurrentUser);
}

void tellUnwritable(TavrinSession& s, const QString& path, const QString& why)
{
    // Writing and removing share this flag, so a failed removal after a failed write stays silent
    // too.
    if (s.desktop.SettingsWriteFailureTold)
        return;
    // Set before the box opens, so a second failure that arrives while the box is still up does
    // not open another.
    s.desktop.SettingsWriteFailureTold = true;
    dialogs::MsgBox(QStringLiteral("Tavrin could not save a setting to ") +
                        QFileInfo(path).absolutePath() + QStringLiteral(" (") + why +
                        QStringLiteral(").\r\nThe setting holds until Tavrin closes."),
                    dialogs::vbExclamation, QStringLiteral("Tavrin"));
}

// Flips a menu item's check and gives the new state.
bool flipAndReadChecked(forms::Menu& m)
{
    m.setChecked(!m.Checked());
    return m.Checked();
}

// A marker file follows a check: there while on, gone while off.
void followMarker(frmBrowse& f, bool on, const char* word, const char* line)
{
    const QString path = marker(f, word);
    if (on)
        WriteSettingsFile(f.session, path, {QString::fromLatin1(line)});
    else
        RemoveSettingsFile(f.session, path);
}

} // namespace

bool WriteSettingsFile(TavrinSession& s, const QString& path, const QStringList& lines)
{
    const vb::FileResult r = vb::writeLines(path, lines);
    if (!r)
        tellUnwritable(s, path, r.error);
    return bool(r);
}

bool RemoveSettingsFile(TavrinSession& s, const QString& path)
{
    const QString real = vb::resolveCase(path);
    // A marker that is already gone counts as removed: the caller wants it absent, so there is
    // nothing to tell.
    if (!QFileInfo::exists(real))
        return true;
    QFile file(real);
    if (file.remove())
        return true;
    tellUnwritable(s, path, file.errorString());
    return false;
}

void SetOpenOptions(frmBrowse& f, int index)
{
    // Item 0 is not among the checks written below; its click only flips the check and arranges
    // the status indicators again.
    if (index == 0) {
        vb::resumeNext([&] { flipAndReadChecked(f.mnus2(0)); });
        vb::resumeNext([&] { ArrangeStatusIndicators(f); });
        return;
    }
    if (index < 2 || index > 8 || !f.mnus2.Exists(index))
        return;
    flipAndReadChecked(f.mnus2(index));
    QStringList lines;
    // The line's place tells which item it belongs to: item 2 is on the first line and item 8 on
    // the seventh. A missing item still writes "False", otherwise the lines after it would move up
    // and be taken for other items.
    for (int i = 2; i <= 8; ++i)
        lines << ((f.mnus2.Exists(i) && f.mnus2(i).Checked()) ? QStringLiteral("True")
                                                              : QStringLiteral("False"));
    // A folder that cannot be written keeps the checks for this run and says so once.
    WriteSettingsFile(f.session, marker(f, "OpenOption"), lines);
}

void SetMiscOptions(frmBrowse& f, int index)
{
    if (!f.mnusnd.Exists(index))
        return;
    TavrinSession& s = f.session;
    forms::Menu& item = f.mnusnd(index);
    // The order ties each path to its slot in SavedSoundPaths; switching off and switching on must
    // use the same one.
    QString* sounds[] = {&s.browsing.ClickSoundPath, &s.browsing.GoSoundPath,
                         &s.profiles.AutoSoundPath, &s.profiles.SlideSoundPath};
    switch (index) {
    case 0:
        // Checked means silent. The four paths are set aside and emptied, and unchecking copies
        // them back. Both live in the session only; no file is written here.
        if (flipAndReadChecked(item)) {
            for (int i = 0; i < 4; ++i) {
                s.desktop.SavedSoundPaths[i] = *sounds[i];
                sounds[i]->clear();
            }
            s.profiles.SoundsOff = QStringLiteral("x");
        } else {
            for (int i = 0; i < 4; ++i)
                *sounds[i] = s.desktop.SavedSoundPaths[i];
            s.profiles.SoundsOff.clear();
        }
        break;
    case 1:
        followMarker(f, flipAndReadChecked(item), "ZoomAll", "zoomall");
        break;
    case 2:
        // Checked means detection is off, so the marker stands for the "off" state. Switching it
        // off also clears resizesw, but only in the window that was clicked.
        if (flipAndReadChecked(item)) {
            followMarker(f, true, "DetectAutoResize", "detect");
            s.profiles.PopupResizeDetectOff = QStringLiteral("x");
            f.resizesw.clear();
        } else {
            followMarker(f, false, "DetectAutoResize", "detect");
            s.profiles.PopupResizeDetectOff.clear();
        }
        break;
    case 3: {
        // Each click moves to the next style and wraps round: "3" is at 2, so the next is "4"; "5"
        // is at 4, and (4 + 1) % 5 gives 0, which is "1". The item ends unchecked for style "1"
        // and checked for the others. A style not in the list stays as it is, with no file written
        // and no tree loaded.
        static const QStringList styles = {"1", "2", "3", "4", "5"};
        const int at = styles.indexOf(s.profiles.FolderIconStyle);
        item.setChecked(true);
        if (at < 0)
            break;
        const QString next = styles.at((at + 1) % styles.size());
        s.profiles.FolderIconStyle = next;
        if (next == QLatin1String("1"))
            item.setChecked(false);
        // The new style is in the session and handed to the file before the tree is loaded again.
        WriteSettingsFile(s, marker(f, "Favic"), {next});
        vb::resumeNext([&] { f.LoadFavoritesTree(); });
        break;
    }
    case 4:
        followMarker(f, flipAndReadChecked(item), "FavBold", "detect");
        vb::resumeNext([&] { f.LoadFavoritesTree(); });
        vb::resumeNext([&] { f.RedrawFavoritesAreaPage(); });
        break;
    default:
        break;
    }
}

namespace {

constexpr int kDefaultPointer = 0;
constexpr int kHourglass = 11;
// Visual Basic's value for a custom pointer: the control shows whatever its MouseIcon holds.
constexpr int kCustomPointer = 99;

// The icon is set before the pointer on the trees and the screen, so the custom pointer does not
// appear with an older icon. A tree that does not exist is skipped.
void pointerEverywhere(frmBrowse& f, int pointer, bool withIcon)
{
    for (int i = 0; i <= 1; ++i)
        if (forms::TreeView* t = f.TreeView1.find(i)) {
            if (withIcon)
                t->setMouseIcon(f.MouseIcon());
            t->setMousePointer(pointer);
        }
    f.setMousePointer(pointer);
    if (withIcon)
        forms::Screen().setMouseIcon(f.MouseIcon());
    forms::Screen().setMousePointer(pointer);
}

} // namespace

void SetBusyPointer(frmBrowse& f)
{
    // The mouse icons are left alone; only the pointer kind changes while work runs.
    pointerEverywhere(f, kHourglass, false);
}

void RestoreMousePointer(frmBrowse& f)
{
    // Decided by the menu check at this moment, not by a remembered pointer. Calls are not
    // counted, so the first restore ends the hourglass even if SetBusyPointer was called twice.
    if (f.mnufarw->Checked())
        pointerEverywhere(f, kCustomPointer, true);
    else
        pointerEverywhere(f, kDefaultPointer, false);
}

void SetAlternatePointerIcon(frmBrowse& f)
{
    forms::CommandButton* const buttons[] = {&*f.Command1, &*f.Command2, &*f.Command3,
                                             &*f.Command4, &*f.Command5, &*f.Command6};
    // Colour "3" takes the icon of buttons[2], Command3. Text that is no number, or a number
    // outside 1 to 6, keeps the window's present icon, which is still copied to the trees and the
    // screen below.
    bool ok = false;
    const int colour = f.iconcolr.toInt(&ok);
    if (ok && colour >= 1 && colour <= 6)
        f.setMouseIcon(buttons[colour - 1]->MouseIcon());
    for (int i = 0; i <= 1; ++i)
        if (forms::TreeView* t = f.TreeView1.find(i))
            t->setMouseIcon(f.MouseIcon());
    forms::Screen().setMouseIcon(f.MouseIcon());
}

void ToggleAlternatePointer(frmBrowse& f)
{
    f.mnufarw->setChecked(!f.mnufarw->Checked());
    if (f.mnufarw->Checked()) {
        SetAlternatePointerIcon(f);
        pointerEverywhere(f, kCustomPointer, true);
    } else {
        pointerEverywhere(f, kDefaultPointer, false);
    }
}

void SendEmail(frmBrowse& f)
{
    vb::resumeNext([&] { f.PlayClickSound(); });
    f.skipsound = QStringLiteral("x");
    const QString target = f.session.profiles.EmailTarget;
    // A lone "!" counts as no target, just like an empty one.
    if (target.isEmpty() || target == QLatin1String("!"))
        return;
    if (target.contains(QLatin1String(".com"))) {
        f.addr = f.Combo1->Text();
        // With no browser in the current tab nothing opens; a page target does not fall through to
        // the desktop's handler.
        if (browser::WebBrowser* b = f.TabBrowser(f.websw))
            vb::resumeNext([&] { b->Navigate2(target); });
        return;
    }
    // The target is the profile's own (a mail address or a program): handed to the desktop's
    // handler as one item, never through a command line.
    vb::resumeNext([&] { shell::shellExecute(target); });
}

} // namespace tavrin
