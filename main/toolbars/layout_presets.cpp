// Restoring a factory or saved toolbar layout, and the cycle of layouts behind the tool key.

#include "main/toolbars/layout_presets.h"

#include <QFileInfo>

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/toolbar_icons.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_layout_file.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// Copies a file and reads the copy back: the original may go only when this is true.
bool verifiedCopy(const QString& from, const QString& to)
{
    // An unreadable source ends the attempt before anything is written to the target.
    const std::optional<QString> before = vb::readText(from);
    if (!before || !vb::FileCopy(from, to))
        return false;
    const std::optional<QString> after = vb::readText(to);
    return after && *after == *before;
}

// Moves a file to its backup; false when it is there and could not be kept safe.
bool moveToBackup(const QString& file, const QString& backup)
{
    // A missing file counts as success, since there is nothing to lose; an older backup then stays
    // as it was.
    if (!vb::FileExists(file))
        return true;
    if (!verifiedCopy(file, backup))
        return false;
    // A file that cannot be deleted also gives false, although its backup has been written by
    // then.
    return vb::Kill(file).ok();
}

// Returns the typed text unchecked; the caller trims it and tests the range. The box suggests 5
// when a toolbar name is known and is empty otherwise.
QString askChoice(frmBrowse& f, const QString& name)
{
    const QString prompt =
        QStringList{QStringLiteral("Do you want to Restore Toolbar Positions and Settings?"),
                    QString(),
                    QStringLiteral("Enter 1 for factory default settings 1"),
                    QStringLiteral("Enter 2 for factory default settings 2"),
                    QStringLiteral("Enter 3 for factory default settings 3"),
                    QStringLiteral("Enter 4 for your last saved/restored non-factory settings"),
                    QStringLiteral("Enter 5 for a list of your previously saved settings"),
                    QString(),
                    QStringLiteral("          Current ToolBar = ") + name}
            .join(QStringLiteral("\r\n"));
    Q_UNUSED(f);
    return dialogs::InputBox(prompt, QStringLiteral("Tavrin"),
                             name.isEmpty() ? QString() : QStringLiteral("5"));
}

} // namespace

// Turns the choice into a number from 1 to 5, puts the matching files in place, then rebuilds the
// bands from them. "sel3" gives 3, "1002" gives 2, an empty choice asks the user, and other text
// is a file name handled as 5. The early returns come before the bands are touched.
void RestoreToolbarSettings(frmBrowse& f, const QString& choice)
{
    if (!is(f.butsw, "t"))
        return;
    const QString data = f.session.core.DataFolder;
    const QString user = f.session.core.CurrentUser;
    ToolbarState& s = toolbarState(f);
    int n = 0;
    QString fileName;
    if (choice.startsWith(QLatin1String("sel")) && choice.size() == 4)
        n = choice.mid(3).toInt();
    else if (choice == QLatin1String("1001") || choice == QLatin1String("1002") ||
             choice == QLatin1String("1003"))
        n = choice.toInt() - 1000;
    else if (!choice.isEmpty()) {
        // Text that merely resembles a code lands here too: "sel12" has five characters, so it is
        // taken as a file name.
        n = 5;
        fileName = choice;
    } else {
        const QString answer = askChoice(f, ReadToolbarName(data, user)).trimmed();
        // Only a single character counts: "12" becomes 0, and so does a letter or a cancelled box,
        // which the range test below turns away.
        n = answer.size() == 1 ? answer.toInt() : 0;
    }
    if (n < 1 || n > 5) {
        f.shft.clear();
        return;
    }

    const QString layout = ToolbarLayoutFile(data, user);
    const QString backup = LastLayoutBackup(data, user);
    const QString nameFile = ToolbarNameFile(data, user);
    const QString nameBackup = ToolbarNameBackup(data, user);
    if (n <= 3) {
        // The own layout is kept as the backup; without a sound copy nothing is thrown away.
        if (!moveToBackup(layout, backup) || !moveToBackup(nameFile, nameBackup)) {
            dialogs::MsgBox(QStringLiteral("Your toolbar settings could not be kept as a backup, "
                                           "so the factory settings were not applied."),
                            dialogs::vbExclamation, QStringLiteral("Tavrin"));
            return;
        }
    } else if (n == 4) {
        // Without a backup the current layout file stays in place and the bands are simply rebuilt
        // from here on.
        if (vb::FileExists(backup))
            vb::FileCopy(backup, layout);
        if (vb::FileExists(nameBackup))
            vb::FileCopy(nameBackup, nameFile);
    } else {
        QString path;
        if (fileName.isEmpty()) {
            step([&] {
                forms::CommonDialog& dlg = *f.CommonDialog1;
                dlg.CancelError = false;
                dlg.InitDir = data + QLatin1Char('/');
                dlg.Filter = QStringLiteral("ToolbarSettings (*.tool)|*.tool|");
                dlg.FilterIndex = 1;
                // Cleared so that a name left from an earlier use of this shared dialog is not
                // mistaken for a choice when the user cancels.
                dlg.FileName.clear();
                dlg.ShowOpen();
                path = dlg.FileName;
            });
        } else if (!fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\')) &&
                   !fileName.contains(QLatin1String(".."))) {
            // Only a bare name is joined to the data folder; one with a slash, a backslash or ".."
            // leaves the path empty and ends the restore below.
            path = data + QLatin1Char('/') + fileName;
        }
        if (path.isEmpty() || !vb::FileExists(path))
            return;
        if (!vb::FileCopy(path, layout)) {
            dialogs::MsgBox(QStringLiteral("The toolbar settings could not be restored."),
                            dialogs::vbExclamation, QStringLiteral("Tavrin"));
            return;
        }
        // The chosen file becomes the backup as well, so choice 4 later brings back this same
        // layout.
        vb::FileCopy(path, backup);
        const QString base = QFileInfo(path).fileName();
        const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
        // Only the last extension is cut: "work.old.tool" gives "work.old".
        s.CurrentToolbarName = dot >= 0 ? base.left(dot) : base;
        vb::writeLines(nameFile, {s.CurrentToolbarName});
        // With the old name backup gone, choice 4 leaves the name file alone, and that file
        // already names the layout just put in the backup.
        vb::Kill(nameBackup);
    }

    // Held until the function returns, so it spans the rebuild and both layout passes.
    RedrawLock lock(f, "rest", {.release = RedrawLock::Release::WhileOursAndTakenHere});
    // A restore comes from a menu or a key, never from inside a band drag. A drag whose button
    // release the band bar never saw (the pointer taken by another window while the window was
    // laid out under it) leaves the drag marks on; the rebuild would then only refit the sizes
    // of bands it has just removed, leaving captions without their bars until a restart.
    f.coolsw.clear();
    f.coolfirst.clear();
    const QString presetFile = ToolbarPresetFile(data, user);
    // The preset mark is dropped for every choice and written again only for factory settings 2
    // and 3, so choice 1 and the file choices leave none behind.
    vb::Kill(presetFile);
    if (n <= 3) {
        f.mnularge->setChecked(false);
        f.mnularge1->setChecked(false);
        f.mnusmall->setChecked(false);
        if (n == 2)
            vb::writeLines(presetFile, {QStringLiteral("3")});
        else if (n == 3)
            vb::writeLines(presetFile, {QStringLiteral("4")});
        // The XP style marks and their menu ticks are reset together, before the bands and icons
        // are applied, so that nothing of the former style carries over into a factory layout.
        XpStyleState& x = xpStyleState(f);
        f.xpsw.clear();
        x.xpst.clear();
        x.xpsth.clear();
        for (forms::Menu* m : {x.mnuxp, &*f.mnuxp2, x.mnuxp3, x.mnuxp4})
            if (m)
                m->setChecked(false);
        for (int i = 0; i <= 3; ++i) {
            setChecked(s.mnuxp5, i, false);
            setChecked(s.mnugrad, i, false);
        }
        step([&] { ApplyDefaultBands(f, QString::number(n)); });
        step([&] { ApplyToolbarIcons(f); });
    } else {
        // A blank stands in place of a factory digit when the layout comes from a file; the size
        // and style ticks above are left as they are.
        step([&] { ApplyDefaultBands(f, QStringLiteral(" ")); });
    }
    step([&] { BuildToolbarBands(f); });
    step([&] { LayoutMainWindow(f); });
    step([&] { LayoutMainWindow(f); });
    step([&] {
        // The style ends at 0 whatever it was before; only the act of changing it matters here.
        forms::ToolbarButton& stop = f.Toolbar2->Buttons(QStringLiteral("stop"));
        stop.setStyle(1);
        stop.setStyle(0);
    });
    step([&] { SyncXPButtonStates(f); });
}

void CycleToolbarLayout(frmBrowse& f)
{
    if (!is(f.butsw, "t") || is(f.fullscr, "x"))
        return;
    ToolbarState& s = toolbarState(f);
    // Listed afresh on each call, so the stored index may no longer fit; the stored file name is
    // what reveals a changed list.
    const QStringList files = vb::DirList(f.session.core.DataFolder + QStringLiteral("/*.tool"));
    // The position is recorded before the restore runs, so the cycle moves on even when the
    // restore returns early.
    auto factory = [&](int code) {
        s.LayoutCycleStep = code;
        s.LayoutCycleFile.clear();
        RestoreToolbarSettings(f, QString::number(code));
    };
    auto apply = [&](int index) {
        s.LayoutCycleFile = files[index];
        s.LayoutCycleStep = index;
        // The listed name must be a bare one, because the restore turns away names holding a path.
        RestoreToolbarSettings(f, files[index]);
    };
    const int step = s.LayoutCycleStep;
    if (step == 1001) {
        factory(1002);
    } else if (step == 1002) {
        factory(1003);
        if (!files.isEmpty())
            s.LayoutCycleStep = 0;
    } else if (step == 1003) {
        if (files.isEmpty())
            factory(1001);
        else
            apply(0);
    } else if (files.isEmpty()) {
        factory(1002);
    } else if (step < 0 || step >= files.size()) {
        // The list has become shorter than the stored index, so the cycle starts over.
        factory(1001);
    } else if (files[step] != s.LayoutCycleFile) {
        // The file at this index is not the one applied last, so it is still due. If b.tool joins
        // a.tool and c.tool while c.tool is at index 1, b.tool now stands there and is applied
        // next.
        apply(step);
    } else if (step == files.size() - 1) {
        factory(1001);
    } else {
        apply(step + 1);
    }
}

void WireLayoutPresetEvents(frmBrowse& f)
{
    ToolbarState& s = toolbarState(f);
    // The empty choice makes the restore ask the user which settings to use.
    s.mnucoolr->Click.connect([&f] { RestoreToolbarSettings(f, QString()); });
    s.mnucools->Click.connect([&f] {
        // The restore tests this switch itself; for saving it is tested here.
        if (is(f.butsw, "t"))
            SaveToolbarSettings(f);
    });
}

} // namespace tavrin
