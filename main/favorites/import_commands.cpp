/*
 * Imports another browser's favorites into a profile's file, and switches or reloads the source
 * behind the favorites tree. The import works on the file alone: it reloads no tree and sets
 * FavoriteIconsChanged instead. The tree commands work through iefavsw, "x" for the system
 * favorites and empty for a user's list, which is settled before LoadFavoritesTree is called.
 */
#include "main/favorites/import_commands.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/busy_pointer.h"
#include "main/desktop/options.h"
#include "main/favorites/favorites_file.h"
#include "main/favorites/favorites_import.h"
#include "main/favorites/favorites_tree.h"
#include "main/favorites/favorites_window_vars.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/frmbrowse2.h"
#include "main/profiles/profile_files.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

void ImportIEFavoritesIntoProfile(frmBrowse1& form)
{
    using namespace favorites;
    TavrinSession& s = form.session;
    QString profile;
    vb::resumeNext([&] {
        if (form.List1->ListIndex() >= 0)
            profile = form.List1->List(form.List1->ListIndex());
    });
    if (profile.isEmpty())
        return;
    // A name in Text15 overrides the selected profile, but a selection is still required, because
    // an empty one has already ended the import.
    const QString shared = form.Text15->Text().trimmed();
    if (!shared.isEmpty())
        profile = shared;

    const auto source = dialogs::InputBoxEx(
        QStringLiteral("Enter Path and Folder(below is the default) of Internet Explorer "
                       "Favorites, then click OK") +
            QStringLiteral("\r\n\r\n") +
            QStringLiteral("This will get favorites in folder specified, if sub folders are also "
                           "used, they will be created with original folder names as in Internet "
                           "Explorer."),
        QStringLiteral("Tavrin"), SystemFavoritesSource() + QLatin1Char('/'));
    // A single blank counts as no answer, the same as cancelling.
    if (source.cancelled || source.text.isEmpty() || source.text == QLatin1String(" "))
        return;
    const auto receiving = dialogs::InputBoxEx(
        QStringLiteral(
            "Enter a Folder name in your favorites list to receive IE favorites or leave "
            "it blank to keep the same folder structure as in Internet Explorer, then "
            "click OK"),
        QStringLiteral("Tavrin"));
    if (receiving.cancelled)
        return;
    // An empty answer is valid here and keeps the source's folder structure. Slashes become the
    // list's own folder separator, so "Web/News" is stored as "Web\News".
    QString folder = CleanEntryName(receiving.text).trimmed();
    folder.replace(QLatin1Char('/'), QLatin1Char('\\'));

    // Created after both questions are answered and held until the function returns.
    BusyPointer busy(form, s);
    int count = 0;
    const QStringList imported = ImportLinesFrom(source.text, folder, &count);
    const QString path = UserProfileFile(s.core.DataFolder, profile);
    if (count > 0) {
        bool readable = false;
        const QStringList existing = ReadFavoriteLines(path, &readable);
        bool written = false;
        // The merge needs the existing lines. If they cannot be read, nothing is written and the
        // failure message below covers that case too.
        if (readable)
            written = WriteFavoriteLines(path, MergeImportedLines(existing, imported));
        if (written) {
            s.profiles.FavoriteIconsChanged = QStringLiteral("x");
            dialogs::MsgBox(QString::number(count) + QStringLiteral(" Favorites have been loaded."),
                            dialogs::vbOKOnly, QStringLiteral("Tavrin"));
        } else {
            dialogs::MsgBox(QStringLiteral("The favorites could not be written to the profile \"") +
                                profile + QStringLiteral("\"; its list is unchanged."),
                            dialogs::vbOKOnly, QStringLiteral("Tavrin"));
        }
    } else {
        dialogs::MsgBox(QStringLiteral("No favorites found in specified directory"),
                        dialogs::vbOKOnly, QStringLiteral("Tavrin"));
    }
}

void OpenOtherFavorites(frmBrowse& f, int Index)
{
    TavrinSession& s = f.session;
    if (Index == 1) {
        // The other browser's favorites come from a folder the user picks, kept in the setting
        // the list is read from. With none set yet (or gone), or when they are already shown,
        // the folder chooser comes up; cancelling it keeps what there was.
        const QString source = favorites::SystemFavoritesSource().trimmed();
        const bool usable =
            !source.isEmpty() && (vb::FolderExists(source) || vb::FileExists(source));
        // Cancelling the chooser with a usable source falls through and reloads that source;
        // without one it returns with iefavsw and the tree unchanged.
        if (!usable || f.iefavsw == QLatin1String("x")) {
            if (!favorites::ChooseSystemFavoritesSource() && !usable)
                return;
        }
        f.iefavsw = QStringLiteral("x");
        LoadFavoritesTree(f);
        return;
    }
    // Cleared before the startup check, so a call made before startup is done still switches the
    // source but loads nothing.
    f.iefavsw.clear();
    if (s.core.StartupDone != QLatin1String("x"))
        return;
    // RequestedProfile doubles as the modal dialog's answer. Its value is set aside and restored
    // at the end, and it is emptied first so that an empty value afterwards means no profile was
    // chosen.
    const QString kept = s.core.RequestedProfile;
    s.core.RequestedProfile.clear();
    s.core.SelectionDialogMode.clear();
    vb::resumeNext([&] { s.selectionDialog().Show(forms::vbModal); });
    const QString chosen = s.core.RequestedProfile;
    if (!chosen.isEmpty()) {
        s.profiles.FavoritesUser = chosen;
        // With holdfav3 "Anna", choosing "Anna" clears the flag and choosing "Ben" sets it to "x";
        // this is done before the load.
        favoritesVars(f).holdfavsw = chosen == f.holdfav3 ? QString() : QStringLiteral("x");
        LoadFavoritesTree(f);
    } else {
        // Reloaded even without a choice, because iefavsw was cleared above and the tree may still
        // show the system favorites.
        LoadFavoritesTree(f);
    }
    s.core.RequestedProfile = kept;
}

// Reloads only while iefavsw is set, and leaves the flag itself alone; with a user's list shown it
// does nothing.
void MaintainFavorites(frmBrowse& f)
{
    if (!f.iefavsw.isEmpty())
        LoadFavoritesTree(f);
}

} // namespace tavrin
