#include "platform/win/sys_colors.h"
#include "platform/vb/activity.h"
#include "platform/vb/clock.h"
#include "platform/vb/file_read.h"
#include "platform/vb/private_files.h"
#include "platform/win/file_stamp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QLockFile>
#include <QPalette>
#include <QSaveFile>
#include <QStandardPaths>

#include <array>

namespace win {
namespace {

using detail::FileStamp;
using detail::fileStampOf;

using ColorTable = std::array<ColorValue, kSysColorCount>;

// The colours of a freshly installed desktop of the kind the programs were designed on.
constexpr ColorTable kDefaults = {
    RGB(200, 200, 200), //  0 scroll bar
    RGB(0, 0, 0),       //  1 desktop
    RGB(153, 180, 209), //  2 active caption
    RGB(191, 205, 219), //  3 inactive caption
    RGB(240, 240, 240), //  4 menu
    RGB(255, 255, 255), //  5 window
    RGB(100, 100, 100), //  6 window frame
    RGB(0, 0, 0),       //  7 menu text
    RGB(0, 0, 0),       //  8 window text
    RGB(0, 0, 0),       //  9 caption text
    RGB(180, 180, 180), // 10 active border
    RGB(244, 247, 252), // 11 inactive border
    RGB(171, 171, 171), // 12 application workspace
    RGB(51, 153, 255),  // 13 highlight
    RGB(255, 255, 255), // 14 highlight text
    RGB(240, 240, 240), // 15 button face
    RGB(160, 160, 160), // 16 button shadow
    RGB(109, 109, 109), // 17 grey text
    RGB(0, 0, 0),       // 18 button text
    RGB(0, 0, 0),       // 19 inactive caption text
    RGB(255, 255, 255), // 20 button highlight
    RGB(105, 105, 105), // 21 dark 3-D shadow
    RGB(227, 227, 227), // 22 3-D light
    RGB(0, 0, 0),       // 23 tool tip text
    RGB(255, 255, 225), // 24 tool tip background
    RGB(0, 0, 0),       // 25 (unused)
    RGB(0, 102, 204),   // 26 hot-tracking
    RGB(185, 209, 234), // 27 gradient active caption
    RGB(215, 228, 242), // 28 gradient inactive caption
    RGB(51, 153, 255),  // 29 menu highlight
    RGB(240, 240, 240), // 30 menu bar
};

constexpr char kColorsHeader[] = "TavrinSystemColors 1";

// How long a look at the table file is trusted while the folder watcher runs. Another program's
// change reaches us through the watcher as soon as the event loop runs; a read before that sees
// it at most this much later, instead of every read looking at the file.
constexpr std::int64_t kTrustLookMs = 5;

struct State {
    bool loaded = false;
    QString dir;
    ColorTable values = kDefaults;
    FileStamp stamp;
    QFileSystemWatcher* watcher = nullptr;
    QString watchedDir;
    bool watching = false; // the watcher accepted watchedDir
    // When the file was last looked at, and on which clock (a test may swap clocks).
    const vb::Clock* lookClock = nullptr;
    std::int64_t lookMs = 0;
};

State& state()
{
    static State s;
    return s;
}

QString tableDir()
{
    State& s = state();
    // A folder that has gone (a session's runtime folder removed at logout, a test's temporary
    // home) is looked up again instead of failing every later write.
    if (s.dir.isEmpty() || !QFileInfo::exists(s.dir)) {
        QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (base.isEmpty())
            base = QDir::tempPath() + QStringLiteral("/runtime-tavrin");
        s.dir = base + QStringLiteral("/tavrin");
        QDir().mkpath(s.dir);
        QFile::setPermissions(s.dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return s.dir;
}

QByteArray serialiseColors(const ColorTable& t)
{
    QByteArray out(kColorsHeader);
    out += '\n';
    for (int i = 0; i < kSysColorCount; ++i)
        out += QByteArray::number(i) + ' ' +
               QByteArray::number(t[i], 16).rightJustified(6, '0').toUpper() + '\n';
    return out;
}

// Reads the file's text; false when it is not a complete table.
bool parseColors(const QByteArray& bytes, ColorTable& out)
{
    const QList<QByteArray> lines = bytes.split('\n');
    // Header, 31 colour lines and the empty piece after the final line break.
    if (lines.size() != kSysColorCount + 2 || lines.front() != kColorsHeader ||
        !lines.back().isEmpty())
        return false;
    for (int i = 0; i < kSysColorCount; ++i) {
        const QList<QByteArray> parts = lines[i + 1].split(' ');
        if (parts.size() != 2 || parts[0] != QByteArray::number(i) || parts[1].size() != 6)
            return false;
        bool ok = false;
        const uint v = parts[1].toUInt(&ok, 16);
        if (!ok)
            return false;
        out[i] = v;
    }
    return true;
}

bool writeTable(const QString& path, const ColorTable& t)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    vb::makePrivate(f);
    f.write(serialiseColors(t));
    return f.commit();
}

void applyPalette(const ColorTable& t)
{
    const QPalette pal = paletteForSysColors(t.data());
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setPalette(pal);
    else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setPalette(pal);
}

// Notes the stamp of the file as just seen.
void noteLook(State& s, const FileStamp& stamp)
{
    s.stamp = stamp;
    s.lookClock = &vb::clock();
    s.lookMs = s.lookClock->nowMs();
}

// Whether the table in memory can be taken as it is without looking at the file: the watcher
// runs on the table's folder and has reported nothing since the last look (a report looks at
// once), and that look is only a few milliseconds old.
bool lastLookIsFresh(const State& s)
{
    if (!s.loaded || !s.watching || s.watchedDir != s.dir || s.lookClock != &vb::clock())
        return false;
    const std::int64_t age = s.lookClock->nowMs() - s.lookMs;
    return age >= 0 && age < kTrustLookMs;
}

// The table's path, and in `now` the file's stamp as it is at this moment. The file found where
// the last look found it vouches for its folder, so the folder is asked about (and made again
// when it has gone) only when the file is not there: a colour read otherwise asked the file
// system twice, once for the folder and once for the file.
QString lookAtTable(FileStamp& now)
{
    State& s = state();
    if (!s.dir.isEmpty()) {
        const QString path = s.dir + QStringLiteral("/syscolors.txt");
        now = fileStampOf(path);
        if (now.exists)
            return path;
    }
    const QString before = s.dir;
    const QString path = sysColorFilePath();
    // The same folder, still there or made again just now, holds no table: the look above
    // already said so.
    if (before.isEmpty() || s.dir != before)
        now = fileStampOf(path);
    return path;
}

// Brings the in-memory table up to date with the file. Returns true when the values changed.
// mayTrust: a recent look is enough (see lastLookIsFresh); false looks at the file in any case.
bool refresh(bool mayTrust = true)
{
    State& s = state();
    if (mayTrust && lastLookIsFresh(s))
        return false;
    FileStamp now;
    const QString path = lookAtTable(now);
    if (s.loaded && now == s.stamp) {
        noteLook(s, now);
        return false;
    }
    const ColorTable before = s.values;
    s.loaded = true;
    noteLook(s, now);
    if (!now.exists) {
        s.values = kDefaults;
        return s.values != before;
    }
    vb::ReadRules rules;
    rules.exactName = true;
    const vb::FileRead file = vb::readFile(path, rules);
    ColorTable read = kDefaults;
    if (file.ok() && parseColors(file.bytes, read)) {
        s.values = read;
        return s.values != before;
    }
    // A damaged table reads as the defaults and is put right, unless another program replaced
    // it meanwhile.
    s.values = kDefaults;
    QLockFile lock(path + QStringLiteral(".lock"));
    if (lock.tryLock(2000)) {
        const vb::FileRead again = vb::readFile(path, rules);
        ColorTable check;
        if (!(again.ok() && parseColors(again.bytes, check))) {
            writeTable(path, kDefaults);
        } else {
            s.values = check;
        }
        noteLook(s, fileStampOf(path));
    }
    return s.values != before;
}

void announce()
{
    applyPalette(state().values);
    emit sysColorEvents()->changed();
}

void onFolderChanged()
{
    if (refresh(false))
        announce();
}

void ensureStarted()
{
    State& s = state();
    const bool first = !s.loaded;
    const bool changed = refresh();
    // A program that starts while the table is changed takes it on; later changes always.
    if (first ? s.values != kDefaults : changed)
        announce();
    // A fresh look vouches for the folder as well: it is the watched one and was there a moment
    // ago. Without this every colour read asks the file system whether the folder still exists.
    if (!QCoreApplication::instance() || lastLookIsFresh(s) || s.watchedDir == tableDir())
        return;
    if (!s.watcher) {
        s.watcher = new QFileSystemWatcher(sysColorEvents());
        QObject::connect(s.watcher, &QFileSystemWatcher::directoryChanged, sysColorEvents(),
                         [](const QString&) {
                             onFolderChanged();
                             // Another instance changed the colours: resting loops look now.
                             vb::noteActivity();
                         });
    }
    if (!s.watchedDir.isEmpty())
        s.watcher->removePath(s.watchedDir);
    s.watchedDir = tableDir();
    s.watching = s.watcher->addPath(s.watchedDir);
}

} // namespace

ColorValue defaultSysColor(int index)
{
    return index >= 0 && index < kSysColorCount ? kDefaults[index] : 0;
}

QString sysColorFilePath()
{
    return tableDir() + QStringLiteral("/syscolors.txt");
}

SysColorEvents* sysColorEvents()
{
    static SysColorEvents* events = new SysColorEvents;
    return events;
}

void startSysColorSync()
{
    ensureStarted();
    applyPalette(state().values);
}

ColorValue GetSysColor(int index)
{
    if (index < 0 || index >= kSysColorCount)
        return 0;
    ensureStarted();
    return state().values[index];
}

bool SetSysColors(int count, const int* indexes, const ColorValue* values)
{
    if (count <= 0 || !indexes || !values)
        return false;
    for (int i = 0; i < count; ++i)
        if (indexes[i] < 0 || indexes[i] >= kSysColorCount)
            return false;
    ensureStarted();
    const QString path = sysColorFilePath();
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(2000))
        return false;
    // Another program may have changed other colours since we last looked: start from the file.
    State& s = state();
    s.loaded = false;
    if (refresh())
        announce();
    ColorTable t = s.values;
    for (int i = 0; i < count; ++i)
        t[indexes[i]] = values[i] & 0xFFFFFFu;
    if (!writeTable(path, t))
        return false;
    s.values = t;
    noteLook(s, fileStampOf(path));
    lock.unlock();
    announce();
    return true;
}

std::int32_t OleTranslateColor(ColorValue color, std::intptr_t, ColorValue* out)
{
    if (!(color & kSystemColorFlag)) {
        if (out)
            *out = color;
        return S_OK;
    }
    const ColorValue index = color & ~kSystemColorFlag;
    if (index >= ColorValue(kSysColorCount))
        return E_INVALIDARG;
    if (out)
        *out = GetSysColor(int(index));
    return S_OK;
}

ColorValue TranslateColor(ColorValue color)
{
    ColorValue out = 0;
    return OleTranslateColor(color, 0, &out) == S_OK ? out : 0;
}

QPalette paletteForSysColors(const ColorValue* t)
{
    auto c = [t](int i) { return QColor(RedOf(t[i]), GreenOf(t[i]), BlueOf(t[i])); };
    QPalette p;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, c(COLOR_BTNFACE));
        p.setColor(g, QPalette::Button, c(COLOR_BTNFACE));
        p.setColor(g, QPalette::WindowText, c(COLOR_WINDOWTEXT));
        p.setColor(g, QPalette::Text, c(COLOR_WINDOWTEXT));
        p.setColor(g, QPalette::ButtonText, c(COLOR_BTNTEXT));
        p.setColor(g, QPalette::Base, c(COLOR_WINDOW));
        p.setColor(g, QPalette::AlternateBase, c(COLOR_WINDOW));
        p.setColor(g, QPalette::Highlight, c(COLOR_HIGHLIGHT));
        p.setColor(g, QPalette::HighlightedText, c(COLOR_HIGHLIGHTTEXT));
        p.setColor(g, QPalette::ToolTipBase, c(COLOR_INFOBK));
        p.setColor(g, QPalette::ToolTipText, c(COLOR_INFOTEXT));
        p.setColor(g, QPalette::Light, c(COLOR_3DHILIGHT));
        p.setColor(g, QPalette::Midlight, c(COLOR_3DLIGHT));
        p.setColor(g, QPalette::Mid, c(COLOR_BTNSHADOW));
        p.setColor(g, QPalette::Dark, c(COLOR_BTNSHADOW));
        p.setColor(g, QPalette::Shadow, c(COLOR_3DDKSHADOW));
        p.setColor(g, QPalette::Link, c(COLOR_HOTLIGHT));
        p.setColor(g, QPalette::PlaceholderText, c(COLOR_GRAYTEXT));
    }
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, c(COLOR_GRAYTEXT));
    return p;
}

void resetSysColorCacheForTests()
{
    State& s = state();
    if (s.watcher && !s.watchedDir.isEmpty())
        s.watcher->removePath(s.watchedDir);
    s.watchedDir.clear();
    s.watching = false;
    s.loaded = false;
    s.dir.clear();
    s.values = kDefaults;
    s.stamp = {};
}

} // namespace win
