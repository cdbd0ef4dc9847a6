/*
 * Turns toolbar picture keys into pictogram names, has DrawPictogram paint them, and packs painted
 * images into icon files. The constant tables drive everything, and no call changes them.
 * BuiltInPicture and IePicture serve the window: each resolves one key and returns one image.
 * WriteIconSetFiles takes the other path: IconSetFileArt flattens the set tables into one list in
 * which each file name stands once, every entry is drawn at three sizes, and WriteIconFile encodes
 * the three images into one file.
 */
#include "main/toolbar_styles/artwork_catalog.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QtEndian>

#include "main/toolbar_styles/pictograms.h"

namespace tavrin::art {

namespace {

// ImageList1: key and pictogram, in the list's order.
struct KeyGlyph {
    const char* key;
    const char* glyph;
};
// BuiltInKeys hands out the rows in this order and BuiltInGlyph stops at the first match, so a key
// must stand only once. A pictogram may serve several keys, as favorites does for a1a and a45.
constexpr KeyGlyph kBuiltIn[] = {
    {"a1a", "favorites"},  {"a1", "go"},           {"a2", "max"},        {"a3", "norm"},
    {"a4", "min"},         {"a5", "exit"},         {"a6", "menu"},       {"a7", "back"},
    {"a8", "forward"},     {"a9", "stop"},         {"a10", "refresh"},   {"a11", "home"},
    {"a13", "fullscreen"}, {"a15", "autob"},       {"a14", "newuser"},   {"a19", "web"},
    {"a17", "addfav"},     {"a24", "tabpage"},     {"a26", "autor"},     {"onen", "#1"},
    {"a18", "expand"},     {"twon", "#2"},         {"threen", "#3"},     {"fourn", "#4"},
    {"fiven", "#5"},       {"sixn", "#6"},         {"sevenn", "#7"},     {"eightn", "#8"},
    {"ninen", "#9"},       {"tenn", "#10"},        {"a28", "split"},     {"left", "left"},
    {"right", "right"},    {"a32a", "folderopen"}, {"a34", "search"},    {"a36", "history"},
    {"a37", "color"},      {"a38", "print"},       {"a42", "email"},     {"a45", "favorites"},
    {"a46", "websw"},      {"a44", "size"},        {"a33", "find"},      {"a47", "webtb"},
    {"a19a", "webfav"},    {"a50", "autow"},       {"a51", "spop"},      {"a52old", "search"},
    {"a52", "favsrch"},    {"a60", "save"},        {"m1", "style"},      {"m2", "borders"},
    {"m3", "frame"},       {"m4", "toolr"},        {"m5", "prtprev"},    {"m6", "disss"},
    {"a61", "rest"},       {"a62", "layout"},      {"newtab", "newtab"}, {"highlight", "highlight"},
    {"a62a", "layout"},    {"a199", "switch"},     {"rright", "rright"}, {"lleft", "lleft"},
    {"ie", "link"},        {"ie1", "link"},        {"ie2", "link"},      {"ie3", "link"},
    {"ie4", "link"},       {"a62b", "layout"},     {"bot1", "badge"},    {"bot2", "badge"},
    {"bot3", "badge"},     {"bot4", "badge"},      {"bot5", "badge"},    {"bot6", "badge"},
    {"bot7", "badge2"},    {"bot8", "badge2"},     {"bot9", "badge2"},   {"bot10", "badge2"},
    {"bot11", "badge2"},   {"a32b", "folder"},     {"a32f", "folder"},   {"a32c", "folder"},
    {"a32e", "folder"},    {"a32d", "folder"},     {"a32", "folder"},
};

// The folder pictures differ by colour only.
QColor folderColour(const QString& key)
{
    static const QHash<QString, QColor> colours = {
        {"a32", QColor(240, 200, 80)},   {"a32a", QColor(240, 200, 80)},
        {"a32b", QColor(110, 160, 230)}, {"a32c", QColor(120, 200, 120)},
        {"a32d", QColor(230, 120, 120)}, {"a32e", QColor(190, 140, 220)},
        {"a32f", QColor(160, 160, 160)},
    };
    // A key that is not listed gets the colour of a32.
    return colours.value(key, QColor(240, 200, 80));
}

// The status badges differ by colour only.
QColor badgeColour(const QString& key)
{
    static const QColor colours[] = {
        QColor(40, 160, 60),  QColor(220, 60, 40),  QColor(40, 100, 220), QColor(240, 170, 30),
        QColor(150, 70, 190), QColor(30, 160, 170), QColor(40, 160, 60),  QColor(220, 60, 40),
        QColor(40, 100, 220), QColor(240, 170, 30), QColor(120, 120, 120)};
    // The number follows the first three letters: bot7 gives 7 and takes colours[6], the same
    // colour as bot1, which has the other badge shape. toInt gives 0 for text that is no number,
    // so such a key ends up grey.
    const int n = key.mid(3).toInt();
    return n >= 1 && n <= 11 ? colours[n - 1] : QColor(120, 120, 120);
}

// IePicture passes these keys through ToolbarGlyph, so an entry must be a pictogram name or one of
// the aliases listed there.
const char* const kIeLarge[] = {
    "back",  "backd",   "forwardd", "find",    "fullscreen", "print",   "favorites", "size",
    "split", "forward", "stop",     "email",   "search",     "history", "webtb",     "newtab",
    "websw", "webfav",  "exit",     "go",      "newuser",    "spop",    "menu",      "autor",
    "autob", "autow",   "color",    "refresh", "home"};
// a17, split1 and split2 are aliases that ToolbarGlyph resolves; back1 and forward1 go to the
// pictogram code under their own names.
const char* const kIeSmall[] = {
    "back",   "backd",     "forwardd", "forward", "stop",  "refresh",  "home",    "fullscreen",
    "print",  "favorites", "size",     "split",   "email", "search",   "history", "find",
    "webtb",  "newuser",   "spop",     "bib",     "menu",  "autor",    "autob",   "autow",
    "color",  "newtab",    "websw",    "webfav",  "exit",  "style",    "borders", "frame",
    "toolr",  "prtprev",   "go",       "back1",   "a17",   "forward1", "save",    "rest",
    "split1", "split2",    "web",      "groups"};

// The icon files of the sets by toolbar key; "" = no file in that set.
struct SetFiles {
    const char* key;
    const char* d2;
    const char* d3;
    const char* d4;
    const char* d5;
    const char* d6;
};
// One file may stand in several columns, as misc06.ico does for stop in d3 to d6. IconSetFileArt
// goes column by column and keeps the first mention, so that file is drawn once, in the d3 family.
constexpr SetFiles kSetFiles[] = {
    {"back", "back_color.ico", "brw.ico", "back_color1.ico", "back_color1.ico", "back6.ico"},
    {"forward", "forward_color.ico", "frw.ico", "forward_color1.ico", "forward_color1.ico",
     "forw6.ico"},
    {"home", "home_color.ico", "face05.ico", "", "home1.ico", "home6.ico"},
    {"refresh", "refresh_color.ico", "misc38.ico", "refresh.ico", "refresh1.ico", "refresh6.ico"},
    {"split", "split_color.ico", "misc02.ico", "", "split1.ico", "split6.ico"},
    {"stop", "stop_color.ico", "misc06.ico", "misc06.ico", "misc06.ico", "misc06.ico"},
    {"favorites", "favorites_color.ico", "misc34.ico", "webdoc.ico", "misc34.ico", "fav6.ico"},
    {"exit", "", "", "exit.ico", "exit1.ico", "exit6.ico"},
    {"go", "goicon.ico", "misc39a.ico", "plane.ico", "go1.ico", "go6.ico"},
    {"fullscreen", "full_color.ico", "fullscr.ico", "fullscr.ico", "fullscreen.ico", "fs6.ico"},
    {"newuser", "user_color.ico", "usr.ico", "key04.ico", "newuser.ico", "newuser.ico"},
    {"menu", "menu_color.ico", "question.ico", "menu.ico", "menu1.ico", "menu6.ico"},
    {"autor", "autorefresh_color.ico", "misc01.ico", "back.ico", "autor1.ico", "autor6.ico"},
    {"autob", "autobrowse.ico", "autobr.ico", "autobr.ico", "autob1.ico", "autob6.ico"},
    {"email", "mail_color.ico", "", "mail19b.ico", "email1.ico", "mail6.ico"},
    {"size", "font_color.ico", "snow.ico", "portrait.ico", "font02.ico", "font6.ico"},
    {"search", "search_color.ico", "", "", "srch1.ico", "search6.ico"},
    {"history", "hist_color.ico", "", "website.ico", "hist1.ico", "hist6.ico"},
    {"find", "find.ico", "find.ico", "find.ico", "find.ico", "find.ico"},
    {"websw", "websw_color.ico", "", "webfile.ico", "webs1.ico", "websw6.ico"},
    {"webtb", "", "", "note01.ico", "webt1.ico", "tabs6.ico"},
    {"color", "", "pens03.ico", "", "", "color6.ico"},
    {"webfav", "", "misc02a.ico", "", "webf1.ico", "webfav6.ico"},
    {"save", "save6.ico", "", "", "save1.ico", "save6.ico"},
    {"rest", "rest6.ico", "", "", "rest1.ico", "rest6.ico"},
    {"style", "", "", "", "style1.ico", "standard6.ico"},
    {"borders", "borders1.ico", "", "", "borders1.ico", "borders6.ico"},
    {"frame", "frame1.ico", "", "", "frame1.ico", "frame6.ico"},
    {"prtprev", "prtprev1.ico", "", "", "prtprev1.ico", "prtprev6.ico"},
    {"toolr", "toolr1.ico", "", "", "toolr1.ico", "toolr6.ico"},
    // The picture buttons' large favorites picture of Icon Set 1.
    {"favorites", "favorites_color32.ico", "", "", "", ""},
};

// This table is read in two ways: IconSetFileArt takes the files of every row, while a lookup by
// key stops at the first row that fits. The second color row therefore only gets bars3.ico drawn;
// moving it above the first would change the file that color uses.
constexpr OwnIconFiles kOwnFiles[] = {
    {"back", "back3.ico", "back32.ico", "qvbac.ico"},
    {"forward", "forward3.ico", "forward32.ico", "qvfor.ico"},
    {"stop", "stop3.ico", "stop32.ico", "qvstop.ico"},
    {"refresh", "refresh3.ico", "refresh32.ico", "qvrefresh.ico"},
    {"home", "home3.ico", "home32.ico", "qvhome.ico"},
    {"fullscreen", "fullscreen3.ico", "fullscreen32.ico", "qvfullscreen.ico"},
    {"favorites", "fav3.ico", "fav32.ico", "qvfav.ico"},
    {"search", "search3.ico", "search32.ico", "qvsearch.ico"},
    {"find", "find3.ico", "find32.ico", "qvfind.ico"},
    {"webtb", "tabs3.ico", "tabs32.ico", "qvwebtabs.ico"},
    {"websw", "websw3.ico", "websw32.ico", "qvwebswitch.ico"},
    {"exit", "exit3.ico", "exit32.ico", "qvexit.ico"},
    {"size", "size3.ico", "size32.ico", "qvsize.ico"},
    {"newuser", "newuser3.ico", "newuser32.ico", "qvuser.ico"},
    {"menu", "menu3.ico", "menu32.ico", "qvmenu.ico"},
    {"go", "go3.ico", "go32.ico", "qvgo.ico"},
    {"autor", "autor3.ico", "autor32.ico", "qvautor.ico"},
    {"autob", "autob3.ico", "autob32.ico", "qvautob.ico"},
    {"color", "bar3.ico", "bar3.ico", "qvcolor.ico"},
    {"color", "bars3.ico", "", ""},
};

// Files both own sets share, and the IE-look set's few files.
constexpr KeyGlyph kSharedOwnFiles[] = {
    {"print3.ico", "print"},    {"print32.ico", "print"},    {"email3.ico", "email"},
    {"email32.ico", "email"},   {"history3.ico", "history"}, {"history32.ico", "history"},
    {"webfav3.ico", "webfav"},  {"webfav32.ico", "webfav"},  {"newtab3.ico", "newtab"},
    {"newtab32.ico", "newtab"}, {"split3.ico", "split"},     {"split32.ico", "split"},
    {"autosw3.ico", "autow"},   {"stoppop3.ico", "spop"},    {"save3.ico", "save"},
    {"rest3.ico", "rest"},      {"standard3.ico", "style"},  {"borders3.ico", "borders"},
    {"frame3.ico", "frame"},    {"prtprev3.ico", "prtprev"}, {"toolr3.ico", "toolr"},
};

// Shifting the value apart puts the low byte first on a machine of either byte order: 54 is
// written as 0x36, 0x00.
void writeLe16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void writeLe32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// One icon image: a 32-bit device-independent bitmap of twice the height (colour rows, then
// the 1-bit mask rows), both bottom-up.
QByteArray iconImage(const QImage& source)
{
    // In this format each pixel is one 32-bit word with its colours not multiplied by alpha. Both
    // loops below rely on that when they read rows through quint32 pointers.
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    // A mask row is padded to whole 32-bit words: 16, 24 and 32 pixels take 4 bytes, 33 pixels
    // would take 8.
    const int maskRow = ((w + 31) / 32) * 4;
    QByteArray b;
    writeLe32(b, 40);
    writeLe32(b, quint32(w));
    // The header's height covers the colour rows and the mask rows together, so a picture 16
    // pixels high states 32.
    writeLe32(b, quint32(2 * h));
    writeLe16(b, 1);
    writeLe16(b, 32);
    writeLe32(b, 0);
    // For 16 by 16 pixels this is 1024 bytes of colour plus 64 of mask; with the 40-byte header
    // the whole image takes 1128 bytes.
    writeLe32(b, quint32(w * h * 4 + maskRow * h));
    for (int i = 0; i < 4; ++i)
        writeLe32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const quint32*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            writeLe32(b, row[x]); // B, G, R, A in memory order
    }
    // A set bit marks a pixel whose alpha is 0; partly transparent pixels leave theirs clear and
    // depend on the alpha channel. The leftmost pixel is the highest bit of its byte, so x = 10
    // sets 0x20 in byte 1.
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const quint32*>(img.constScanLine(y));
        QByteArray bits(maskRow, '\0');
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) == 0)
                bits[x / 8] = char(uchar(bits[x / 8]) | (0x80 >> (x % 8)));
        b.append(bits);
    }
    return b;
}

} // namespace

QStringList BuiltInKeys()
{
    QStringList keys;
    for (const KeyGlyph& k : kBuiltIn)
        keys << QLatin1String(k.key);
    return keys;
}

// An unknown key gives a null string, which BuiltInPicture takes as the sign that it was handed a
// toolbar key.
QString BuiltInGlyph(const QString& key)
{
    for (const KeyGlyph& k : kBuiltIn)
        if (key == QLatin1String(k.key))
            return QLatin1String(k.glyph);
    return QString();
}

QStringList IeLargeKeys()
{
    QStringList keys;
    for (const char* k : kIeLarge)
        keys << QLatin1String(k);
    return keys;
}

QStringList IeSmallKeys()
{
    QStringList keys;
    for (const char* k : kIeSmall)
        keys << QLatin1String(k);
    return keys;
}

// Only the four aliases are translated. Any other key is taken to be a pictogram name already and
// comes back unchanged, without a check that such a pictogram exists.
QString ToolbarGlyph(const QString& key)
{
    static const QHash<QString, QString> special = {
        {"a17", "addfav"}, {"split1", "split"}, {"split2", "split"}, {"fav", "favorites"}};
    if (special.contains(key))
        return special.value(key);
    return key;
}

// Accepts both kinds of key. a7 resolves to back through the built-in table; back itself is not in
// that table, so its glyph is empty and ToolbarGlyph supplies the name. The 32-pixel Kids pictures
// depend on this second way.
QImage BuiltInPicture(const QString& key, int side)
{
    const QString glyph = BuiltInGlyph(key);
    // This is a local style, so the recolouring below applies to this one picture.
    PictogramStyle style = StyleNamed(QStringLiteral("builtin"));
    // The colour goes by key and not by pictogram, because keys share pictograms: of the two
    // favorites keys only a1a is recoloured, and a45 keeps the style's own fill.
    if (glyph == QLatin1String("folder") || glyph == QLatin1String("folderopen"))
        style.fill = folderColour(key);
    else if (glyph.startsWith(QLatin1String("badge")))
        style.accent = badgeColour(key);
    else if (key == QLatin1String("a1a"))
        style.fill = QColor(250, 170, 40);
    return DrawPictogram(glyph.isEmpty() ? ToolbarGlyph(key) : glyph, side, style);
}

QImage IePicture(const QString& key, int side)
{
    return DrawPictogram(ToolbarGlyph(key), side, QStringLiteral("ie"));
}

// The order of the loops decides the result: the first mention of a file name fixes its pictogram
// and family, and later ones are dropped. save6.ico stands under d2 and d6 and is drawn in the d2
// family; with the loops swapped it would look different.
QList<IconFileArt> IconSetFileArt()
{
    QList<IconFileArt> out;
    QSet<QString> seen;
    auto add = [&](const char* file, const char* glyph, const char* family) {
        // An empty cell means that the set has no file for this key.
        if (!*file || seen.contains(QLatin1String(file)))
            return;
        seen.insert(QLatin1String(file));
        out.append(
            {QLatin1String(file), ToolbarGlyph(QLatin1String(glyph)), QLatin1String(family)});
    };
    for (const SetFiles& s : kSetFiles)
        add(s.d2, s.key, "d2");
    for (const SetFiles& s : kSetFiles)
        add(s.d3, s.key, "d3");
    for (const SetFiles& s : kSetFiles)
        add(s.d4, s.key, "d4");
    for (const SetFiles& s : kSetFiles)
        add(s.d5, s.key, "d5");
    for (const SetFiles& s : kSetFiles)
        add(s.d6, s.key, "d6");
    add("style_color.ico", "style", "ie");
    for (const OwnIconFiles& o : kOwnFiles) {
        add(o.small8, o.key, "d8");
        add(o.large8, o.key, "d8");
        add(o.both9, o.key, "d9");
    }
    // In this table the key field holds the file name and not a toolbar key.
    for (const KeyGlyph& k : kSharedOwnFiles)
        add(k.key, k.glyph, "d8");
    return out;
}

// The span looks at the constant table itself, so it stays valid for the whole run.
std::span<const OwnIconFiles> OwnIconSetFiles()
{
    return kOwnFiles;
}

// Pictures that are null or wider or higher than 256 pixels are left out without an error. When
// none remains the result is false and the path is not touched.
bool WriteIconFile(const QString& path, const QList<QImage>& pictures)
{
    QList<QByteArray> images;
    for (const QImage& p : pictures)
        if (!p.isNull() && p.width() <= 256 && p.height() <= 256)
            images << iconImage(p);
    if (images.isEmpty())
        return false;
    QByteArray b;
    writeLe16(b, 0);
    writeLe16(b, 1);
    writeLe16(b, quint16(images.size()));
    // The image data begins after the 6-byte header and one 16-byte entry per picture. Pictures of
    // 16, 24 and 32 pixels take 1128, 2440 and 4264 bytes, so their offsets are 54, 1182 and 3622.
    quint32 offset = quint32(6 + 16 * images.size());
    int i = 0;
    for (const QImage& p : pictures) {
        // This must be the same test as in the first loop. If the two differed, i would fall out
        // of step and an entry would carry another picture's length and offset.
        if (p.isNull() || p.width() > 256 || p.height() > 256)
            continue;
        // Width and height have one byte each, in which 0 stands for 256.
        b.append(char(p.width() == 256 ? 0 : p.width()));
        b.append(char(p.height() == 256 ? 0 : p.height()));
        b.append('\0');
        b.append('\0');
        writeLe16(b, 1);
        writeLe16(b, 32);
        writeLe32(b, quint32(images[i].size()));
        writeLe32(b, offset);
        offset += quint32(images[i].size());
        ++i;
    }
    for (const QByteArray& img : images)
        b.append(img);
    // QSaveFile writes to a temporary file and moves it into place at commit, so an icon file
    // already at this path stays whole when a write fails.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(b) != b.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// Stops at the first file that fails; the files written before it stay in the folder. The count
// therefore equals the length of IconSetFileArt whenever it is not -1.
int WriteIconSetFiles(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return -1;
    int written = 0;
    for (const IconFileArt& a : IconSetFileArt()) {
        QList<QImage> sizes;
        for (int side : {16, 24, 32})
            sizes << DrawPictogram(a.glyph, side, a.family);
        if (!WriteIconFile(QDir(folder).filePath(a.file), sizes))
            return -1;
        ++written;
    }
    return written;
}

} // namespace tavrin::art
