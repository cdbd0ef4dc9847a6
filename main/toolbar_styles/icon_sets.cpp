/*
 * Loads the toolbar pictures of the icon set named in the user's profile into the main window's
 * ImageList2(0). LoadToolbarIconSet reads the set code and passes a Loader, which holds the target
 * lists and the data folder, to loadFileSet for a known code or to loadMyIcons for any other.
 * loadFileSet walks the sources table and has Loader::addCell resolve each cell. Both ways can
 * also add autor and autob indicator pictures to ImageList1. That list must already hold its
 * built-in pictures, because many sources and fallbacks come from it.
 */
#include "main/toolbar_styles/icon_sets.h"

#include <QHash>

#include "controls/common/colour_helpers.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/profile_files.h"
#include "main/profiles/profile_loader.h"
#include "main/toolbar_styles/artwork_catalog.h"
#include "platform/gdi/picture.h"
#include "platform/vb/error.h"
#include "platform/vb/file_read.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

using gdi::Picture;

// Where a key's picture comes from in each file set. A cell is a file name of the data
// folder, "bi:<key>" a built-in picture, "pic:<file>" a file read by the picture loader,
// "d7" the IE-look list, "own" the profile's own-set file; "a/b" tries b only when a fails;
// "" adds nothing.
struct SetSources {
    const char* key;
    const char* builtIn; // the "d" set and the My Icons fallback; "" = none
    const char* d2;
    const char* d3;
    const char* d4;
    const char* d5;
    const char* d6;
    const char* d7;
    const char* d8;
};
constexpr SetSources kSources[] = {
    {"back", "a7", "back_color.ico", "brw.ico", "back_color1.ico", "back_color1.ico", "back6.ico",
     "", "own"},
    {"forward", "a8", "forward_color.ico", "frw.ico", "forward_color1.ico", "forward_color1.ico",
     "forw6.ico", "", "own"},
    {"home", "a11", "home_color.ico", "face05.ico", "bi:a11", "home1.ico", "home6.ico", "", "own"},
    {"refresh", "a10", "refresh_color.ico", "misc38.ico", "refresh.ico", "refresh1.ico",
     "refresh6.ico", "", "own"},
    {"split", "a28", "split_color.ico", "misc02.ico", "bi:a28", "split1.ico", "split6.ico", "",
     "split3.ico"},
    {"stop", "a9", "stop_color.ico", "misc06.ico", "misc06.ico", "misc06.ico", "misc06.ico", "",
     "own"},
    {"favorites", "a45", "favorites_color.ico", "misc34.ico", "webdoc.ico", "misc34.ico",
     "fav6.ico", "", "own"},
    {"exit", "a5", "bi:a5", "bi:a5", "exit.ico", "exit1.ico", "exit6.ico", "", "own"},
    {"go", "a1", "goicon.ico", "misc39a.ico", "plane.ico", "go1.ico", "go6.ico", "", "own"},
    {"print", "a38", "bi:a38", "bi:a38", "bi:a38", "bi:a38", "bi:a38", "", "print3.ico"},
    {"fullscreen", "a13", "full_color.ico", "fullscr.ico", "fullscr.ico", "fullscreen.ico",
     "fs6.ico", "", "own"},
    {"newuser", "a14", "user_color.ico", "usr.ico", "key04.ico", "newuser.ico", "newuser.ico", "",
     "own"},
    {"menu", "a6", "pic:menu_color.ico", "question.ico", "menu.ico", "menu1.ico", "menu6.ico", "",
     "own"},
    {"autor", "a26", "autorefresh_color.ico", "misc01.ico", "back.ico", "autor1.ico", "autor6.ico",
     "d7", "own"},
    {"autob", "a15", "autobrowse.ico", "autobr.ico", "autobr.ico", "autob1.ico", "autob6.ico", "d7",
     "own"},
    {"email", "a42", "mail_color.ico", "bi:a42", "mail19b.ico", "email1.ico", "mail6.ico", "",
     "email3.ico"},
    {"size", "a44", "font_color.ico", "snow.ico", "portrait.ico", "font02.ico", "font6.ico", "",
     "own"},
    {"search", "a34", "search_color.ico", "bi:a34", "bi:a34", "srch1.ico", "search6.ico", "",
     "own"},
    {"history", "a36", "hist_color.ico", "bi:a36", "website.ico", "hist1.ico", "hist6.ico", "",
     "history3.ico"},
    {"find", "a33", "find.ico", "find.ico", "find.ico", "find.ico", "find.ico", "", "own"},
    {"websw", "a46", "websw_color.ico", "bi:a46", "webfile.ico", "webs1.ico", "websw6.ico", "",
     "own"},
    {"webtb", "a47", "bi:a47", "bi:a47", "note01.ico", "webt1.ico", "tabs6.ico", "", "own"},
    {"color", "a37", "bi:a37", "pens03.ico", "bi:a37", "bi:a37", "color6.ico", "", "own"},
    {"webfav", "a19a", "bi:a19a", "misc02a.ico", "bi:a19a", "webf1.ico", "webfav6.ico", "",
     "webfav3.ico"},
    {"autow", "a50", "bi:a50", "bi:a50", "bi:a50", "bi:a50", "bi:a50", "", "autosw3.ico/bi:a50"},
    {"spop", "a51", "bi:a51", "bi:a51", "bi:a51", "bi:a51", "bi:a51", "", "spop"},
    {"save", "=a60", "save6.ico", "", "", "save1.ico", "save6.ico", "save6.ico", "save3.ico"},
    {"rest", "=a61", "rest6.ico", "", "", "rest1.ico", "rest6.ico", "rest6.ico", "rest3.ico"},
    {"style", "", "", "", "", "style1.ico", "standard6.ico", "style_color.ico", "standard3.ico"},
    {"borders", "", "borders1.ico", "", "", "borders1.ico", "borders6.ico", "",
     "borders3.ico/borders1.ico"},
    {"frame", "", "frame1.ico", "", "", "frame1.ico", "frame6.ico", "", "frame3.ico/frame1.ico"},
    {"prtprev", "", "prtprev1.ico", "", "", "prtprev1.ico", "prtprev6.ico", "",
     "prtprev3.ico/prtprev1.ico"},
    {"toolr", "", "toolr1.ico", "", "", "toolr1.ico", "toolr6.ico", "", "toolr3.ico/toolr1.ico"},
    {"newtab", "", "", "", "", "", "", "", "newtab3.ico"},
};

// The profile's names of the own-set files are kept by toolbar command.
QString commandOfKey(const QString& key)
{
    // These are the keys whose d8 cell says own. split, print, email, history and webfav are
    // absent because their d8 cells name a fixed file; a key not listed gives a null string.
    static const QHash<QString, QString> commands = {
        {"back", "Back"},       {"autob", "AutoBrowse"}, {"autor", "AutoRefresh"},
        {"color", "Color"},     {"exit", "Exit"},        {"favorites", "Favorites"},
        {"find", "Find"},       {"forward", "Forward"},  {"fullscreen", "Full screen"},
        {"refresh", "Refresh"}, {"search", "Search"},    {"stop", "Stop"},
        {"newuser", "User"},    {"websw", "Web switch"}, {"menu", "Menu"},
        {"size", "Size"},       {"webtb", "Web tabs"},   {"go", "Go"},
        {"home", "Home"}};
    return commands.value(key);
}

// The My Icons sources by key: profile lines 35 to 50, then the icons file's 8 lines.
const char* const kProfileLineKeys[16] = {
    "back", "forward", "home",       "refresh", "split", "stop",  "favorites", "exit",
    "go",   "print",   "fullscreen", "newuser", "menu",  "autor", "autob",     "email"};
// The position in the array is the position of the line in the icons file: color, at index 6,
// reads the seventh line. Reordering the keys would give users each other's pictures for these
// buttons.
const char* const kIconsFileKeys[8] = {"size",  "search", "history", "find",
                                       "websw", "webtb",  "color",   "webfav"};

// Bundles what one load needs. The two lists are held by reference, so a Loader must not outlive
// its window. A built-in or IE-look key that is not found gives an empty Picture, and add() then
// reports whether the list took it.
class Loader {
public:
    explicit Loader(frmBrowse& m)
        : m_(m), list_(m.ImageList2(0).ListImages()), builtIn_(m.ImageList1->ListImages()),
          data_(m.session.core.DataFolder)
    {
    }

    Picture builtIn(const QString& key) const
    {
        const gdi::ListImage* li = builtIn_.Item(key);
        return li ? li->ExtractIcon() : Picture();
    }
    // Returns the list's own picture, where builtIn() goes through ExtractIcon. The "=" cells of
    // save and rest use this way.
    Picture builtInAsStored(const QString& key) const
    {
        const gdi::ListImage* li = builtIn_.Item(key);
        return li ? li->picture() : Picture();
    }
    Picture ieList(const QString& key) const
    {
        // Starts as null, so a lookup that does not get through ends like a missing key, with an
        // empty Picture.
        const gdi::ListImage* li = nullptr;
        vb::resumeNext([&] { li = m_.ImageList2(3).ListImages().Item(key); });
        return li ? li->ExtractIcon() : Picture();
    }
    Picture shellIcon(const QString& name) const
    {
        return controls::GetFileIconPicture(data_ + QLatin1Char('/') + name, 1);
    }
    // A My Icons entry: a path not joined to the data folder; an icon file (".ICO" anywhere in
    // the upper-cased path) gives its shell icon, anything else goes to the picture loader.
    static Picture userPicture(const QString& path)
    {
        if (path.toUpper().contains(QLatin1String(".ICO")))
            return controls::GetFileIconPicture(path, 1);
        Picture p;
        gdi::LoadPicture(path, p);
        return p;
    }

    // True only when Add ran through and gave back an entry. addCell and loadMyIcons depend on
    // this answer to move on to a fallback.
    bool add(gdi::ImageList& list, const QString& key, const Picture& p)
    {
        bool ok = false;
        vb::resumeNext([&] { ok = list.Add(key, p) != nullptr; });
        return ok;
    }
    bool add(const QString& key, const Picture& p) { return add(list_, key, p); }

    // The picture of one cell of the sources table.
    Picture source(const QString& cell, const QString& key, const QString& spopOwn)
    {
        // The prefixes are cut off before the lookup: bi:a11 asks for the built-in key a11. A cell
        // that fits none of the forms below is a file name in the data folder.
        if (cell.startsWith(QLatin1String("bi:")))
            return builtIn(cell.mid(3));
        if (cell.startsWith(QLatin1String("=")))
            return builtInAsStored(cell.mid(1));
        if (cell.startsWith(QLatin1String("pic:"))) {
            Picture p;
            gdi::LoadPicture(data_ + QLatin1Char('/') + cell.mid(4), p);
            return p;
        }
        if (cell == QLatin1String("d7"))
            return ieList(key);
        // The last argument asks for the small file; the toolbar list filled here does not use the
        // large names.
        if (cell == QLatin1String("own"))
            return shellIcon(OwnIconFile(m_, key, false));
        if (cell == QLatin1String("spop"))
            return spopOwn.isEmpty() ? builtIn(QStringLiteral("a51")) : Picture();
        return shellIcon(cell);
    }

    // Adds a cell ("a/b": b only when adding a fails); returns the picture that landed.
    Picture addCell(const QString& key, const QString& cell, const QString& spopOwn)
    {
        // An empty cell leaves the list as it is.
        if (cell.isEmpty())
            return Picture();
        if (cell == QLatin1String("spop") && spopOwn.isEmpty()) {
            // Own set 1 tries its stopped-popup file first; set 2 has none.
            const Picture file = shellIcon(QStringLiteral("stoppop3.ico"));
            if (add(key, file))
                return file;
            const Picture bi = builtIn(QStringLiteral("a51"));
            return add(key, bi) ? bi : Picture();
        }
        if (cell == QLatin1String("spop")) {
            const Picture bi = builtIn(QStringLiteral("a51"));
            return add(key, bi) ? bi : Picture();
        }
        // For autosw3.ico/bi:a50 the file is tried first, and the built-in a50 follows only if the
        // list did not take the file's picture. The test is the result of add(), not whether the
        // file exists.
        for (const QString& part : cell.split(QLatin1Char('/'))) {
            const Picture p = source(part, key, spopOwn);
            if (add(key, p))
                return p;
        }
        return Picture();
    }

    frmBrowse& m_;
    gdi::ImageList& list_;
    gdi::ImageList& builtIn_;
    QString data_;
};

// Index 0 is the built-in set and 1 to 7 are the columns d2 to d8, the numbers that cellOf
// switches on, so the two must change together. Any other code gives -1, which LoadToolbarIconSet
// takes to mean My Icons.
int columnOf(const QString& code)
{
    static const QStringList codes = {
        QStringLiteral("d"),  QStringLiteral("d2"), QStringLiteral("d3"), QStringLiteral("d4"),
        QStringLiteral("d5"), QStringLiteral("d6"), QStringLiteral("d7"), QStringLiteral("d8")};
    return int(codes.indexOf(code));
}

// loadFileSet handles column 0 itself, because the builtIn field needs a prefix before it is a
// cell.
const char* cellOf(const SetSources& s, int column)
{
    switch (column) {
    case 1:
        return s.d2;
    case 2:
        return s.d3;
    case 3:
        return s.d4;
    case 4:
        return s.d5;
    case 5:
        return s.d6;
    case 6:
        return s.d7;
    case 7:
        return s.d8;
    default:
        break;
    }
    // The "d" set: the built-in picture of every key that has one.
    return "";
}

void loadFileSet(Loader& l, const QString& code, const QString& holdfav5)
{
    const int column = columnOf(code);
    // Filled only for own set 2. addCell then goes straight to the built-in a51 without trying
    // stoppop3.ico.
    const QString spopOwn = holdfav5 == QLatin1String("d9") ? QStringLiteral("d9") : QString();
    Picture autor, autob;
    for (const SetSources& s : kSources) {
        const QString key = QLatin1String(s.key);
        Picture landed;
        if (column == 0) {
            // The field holds a bare key, so a7 becomes bi:a7 to make it a cell. =a60 already is
            // one and goes through unchanged, and a row with an empty field adds nothing.
            const QString bi = QLatin1String(s.builtIn);
            if (bi.startsWith(QLatin1Char('=')))
                landed = l.addCell(key, bi, spopOwn);
            else if (!bi.isEmpty())
                landed = l.addCell(key, QStringLiteral("bi:") + bi, spopOwn);
        } else {
            landed = l.addCell(key, QLatin1String(cellOf(s, column)), spopOwn);
        }
        if (key == QLatin1String("autor"))
            autor = landed;
        else if (key == QLatin1String("autob"))
            autob = landed;
    }
    // The indicator pictures of the set; the "d" set uses the built-in ones as they are.
    if (column == 0)
        return;
    // Set d2 stores its indicator pictures under autor and autob, and d3 to d8 store theirs under
    // autor1 and autob1. When the cell gave nothing, add() is handed an empty Picture.
    const bool first = code == QLatin1String("d2");
    l.add(l.builtIn_, first ? QStringLiteral("autor") : QStringLiteral("autor1"), autor);
    l.add(l.builtIn_, first ? QStringLiteral("autob") : QStringLiteral("autob1"), autob);
}

// For save and rest the result still carries its "=" sign. The keys that loadMyIcons passes in all
// have plain names, which builtIn() can look up directly.
QString builtInKeyOf(const QString& key)
{
    for (const SetSources& s : kSources)
        if (key == QLatin1String(s.key))
            return QLatin1String(s.builtIn);
    return QString();
}

// Works through three groups: 16 keys from the profile, 8 from the icons file, then autow and
// spop, which have no line and take the built-in pictures. Other keys of the sources table, such
// as save and newtab, are not touched.
void loadMyIcons(Loader& l, const QStringList& lines, const QString& iconsFile)
{
    for (int i = 0; i < 16; ++i) {
        const QString key = QLatin1String(kProfileLineKeys[i]);
        // "!" asks for the built-in picture, and a line missing from a short profile counts as
        // "!". With 40 lines the last one, lines[39], belongs to stop, so favorites and the keys
        // after it get built-in pictures.
        const QString entry = 34 + i < lines.size() ? lines[34 + i] : QStringLiteral("!");
        const Picture bi = l.builtIn(builtInKeyOf(key));
        Picture made;
        if (entry == QLatin1String("!")) {
            made = bi;
            l.add(key, bi);
        } else {
            vb::resumeNext([&] { made = Loader::userPicture(entry); });
            if (!l.add(key, made))
                l.add(key, bi);
        }
        // The indicator pictures take what the line made; nothing when it made nothing.
        if (key == QLatin1String("autor"))
            l.add(l.builtIn_, QStringLiteral("autorm"), made);
        else if (key == QLatin1String("autob"))
            l.add(l.builtIn_, QStringLiteral("autobm"), made);
    }
    // An icons file that cannot be read counts as an empty one, so all eight keys get their
    // built-in pictures.
    const QStringList icons = vb::readLines(iconsFile).value_or(QStringList());
    for (int i = 0; i < 8; ++i) {
        const QString key = QLatin1String(kIconsFileKeys[i]);
        const QString entry = i < icons.size() ? icons[i] : QStringLiteral("!");
        if (entry == QLatin1String("!")) {
            l.add(key, l.builtIn(builtInKeyOf(key)));
        } else {
            Picture made;
            vb::resumeNext([&] { made = Loader::userPicture(entry); });
            l.add(key, made);
        }
    }
    l.add(QStringLiteral("autow"), l.builtIn(QStringLiteral("a50")));
    l.add(QStringLiteral("spop"), l.builtIn(QStringLiteral("a51")));
}

} // namespace

QString OwnIconFile(frmBrowse& f, const QString& key, bool large)
{
    const ProfileState& p = f.session.profiles;
    const bool nine = f.mainWindow().holdfav5 == QLatin1String("d9");
    const QStringList& names = large ? p.IconSetLarge : p.IconSetSmall;
    const int index = int(IconSetCommands().indexOf(commandOfKey(key)));
    if (index >= 0 && index < names.size() && !names[index].isEmpty())
        return names[index];
    // The names the profile loader gives the own sets, for a profile that left them out.
    for (const art::OwnIconFiles& o : art::OwnIconSetFiles())
        if (key == QLatin1String(o.key))
            return QLatin1String(nine ? o.both9 : large ? o.large8 : o.small8);
    return QString();
}

// The pictures go to the main window, and its session supplies the user and the data folder,
// whichever window is passed in.
void LoadToolbarIconSet(frmBrowse& f)
{
    frmBrowse& m = f.mainWindow();
    Loader l(m);
    const QString user = m.session.core.CurrentUser;
    const auto lines = vb::readLines(UserProfileFile(l.data_, user), vb::TextKind::Profile);
    if (!lines) {
        // No profile: the built-in set.
        loadFileSet(l, QStringLiteral("d"), QString());
        return;
    }
    if (lines->size() < 34)
        return;
    QString code = lines->at(33);
    // Both own sets use the d8 column. From here on only the main window's holdfav5 tells them
    // apart, so it must already match the profile when this runs.
    if (code == QLatin1String("d9"))
        code = QStringLiteral("d8");
    if (columnOf(code) >= 0)
        loadFileSet(l, code, m.holdfav5);
    else
        loadMyIcons(l, *lines, ProfileIconsFile(l.data_, user));
}

} // namespace tavrin
