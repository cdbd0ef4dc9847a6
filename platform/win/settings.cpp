/*
 * Keeps a tree of keys with typed values in one text file, and offers it through handles, through
 * key paths and through per-application settings. A handle is only a number for a full path, which
 * each call looks up again in the store. Reads go through current(), which parses the file when
 * its stamp differs from the cached one. Changes go through mutate(), which holds a lock file,
 * edits a copy of the store and replaces the file whole. Key and value names match without regard
 * to case and keep the spelling they were first stored with.
 */
#include "platform/win/settings.h"
#include "platform/vb/file_read.h"
#include "platform/vb/private_files.h"
#include "platform/win/file_stamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <functional>
#include <utility>
#include <vector>

namespace win {
namespace {

using detail::FileStamp;
using detail::fileStampOf;

// An empty name is the key's default value, written as @ in the file.
struct NamedValue {
    QString name;
    RegValue value;
};

// Keys lie side by side in the store, each with its full path; the tree exists only in the path
// prefixes.
struct Key {
    QString path; // "HKEY_CURRENT_USER\Software\...", as first written
    // In file order. No two names may differ in case alone: the parser refuses the second, and the
    // writers look for an existing one before they add.
    std::vector<NamedValue> values;
};

// Pointers and references from find() and create() point into the vector, so they end with the
// next key added or removed. Copying a Store copies every key, which lets a caller edit or hold it
// apart from the cache.
struct Store {
    std::vector<Key> keys;

    const Key* find(const QString& path) const
    {
        for (const Key& k : keys)
            if (k.path.compare(path, Qt::CaseInsensitive) == 0)
                return &k;
        return nullptr;
    }
    // The const search does the work; casting const away is allowed because this overload runs on
    // a store that is not const.
    Key* find(const QString& path) { return const_cast<Key*>(std::as_const(*this).find(path)); }
    // Creates the key and every key above it.
    Key& create(const QString& path)
    {
        // Starts at two parts, so a root gets no key of its own: for HKEY_CURRENT_USER\Software\A
        // the steps are HKEY_CURRENT_USER\Software and then the whole path. The path must
        // therefore have at least one name below the root, or last stays null. Making the parents
        // matters to registrySubKeys(), which lists only keys that have an entry of their own.
        const QStringList parts = path.split(QLatin1Char('\\'));
        Key* last = nullptr;
        for (int n = 2; n <= parts.size(); ++n) {
            const QString p = QStringList(parts.mid(0, n)).join(QLatin1Char('\\'));
            last = find(p);
            if (!last) {
                // push_back() may move the vector, so last is taken from it afresh; an earlier
                // pointer could dangle.
                keys.push_back({p, {}});
                last = &keys.back();
            }
        }
        return *last;
    }
    bool hasSubKeys(const QString& path) const
    {
        // The trailing backslash keeps a sibling out: Software\App is not a parent of
        // Software\Apple.
        const QString prefix = path + QLatin1Char('\\');
        for (const Key& k : keys)
            if (k.path.startsWith(prefix, Qt::CaseInsensitive))
                return true;
        return false;
    }
    // Removes the key and everything under it; false when it did not exist.
    bool removeTree(const QString& path)
    {
        const QString prefix = path + QLatin1Char('\\');
        const auto before = keys.size();
        // The key itself has no trailing backslash and so needs the exact comparison beside the
        // prefix test.
        std::erase_if(keys, [&](const Key& k) {
            return k.path.compare(path, Qt::CaseInsensitive) == 0 ||
                   k.path.startsWith(prefix, Qt::CaseInsensitive);
        });
        return keys.size() != before;
    }
};

const NamedValue* findValue(const Key& k, const QString& name)
{
    for (const NamedValue& v : k.values)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

NamedValue* findValue(Key& k, const QString& name)
{
    return const_cast<NamedValue*>(findValue(std::as_const(k), name));
}

// ---- the file format ----------------------------------------------------------------------
//   [HKEY_CURRENT_USER\Software\Example]
//   @="default value"
//   "Name"="text with \"quotes\" and \0 NULs"
//   "Count"=dword:0000000c
//   "Blob"=hex(3):01,ff
//   "Path"=str(2):"%HOME%\x"

constexpr char kSettingsHeader[] = "; Tavrin settings store";

QString quote(const QString& s)
{
    // The escapes here and the cases in unquote() must stay in step, since unquote() refuses an
    // escape it does not know and a single refused line makes the whole file count as damaged.
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        // Line ends must not reach the file raw: parseSettings() cuts the text into lines before
        // it looks at quotes.
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case 0:
            out += QStringLiteral("\\0");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

// Reads a quoted text starting at s[pos]; moves pos past it. False on a malformed text.
bool unquote(const QString& s, int& pos, QString& out)
{
    if (pos >= s.size() || s[pos] != QLatin1Char('"'))
        return false;
    out.clear();
    // On success pos stands just behind the closing quote. What may follow is the caller's to
    // check: an equals sign after a name, the end of the line after a value.
    for (++pos; pos < s.size(); ++pos) {
        const QChar c = s[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (++pos >= s.size())
            return false;
        switch (s[pos].unicode()) {
        case '\\':
            out += QLatin1Char('\\');
            break;
        case '"':
            out += QLatin1Char('"');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case '0':
            out += QChar(0);
            break;
        case 'u': {
            bool ok = false;
            // pos stands on the u. Near the end of the text mid() gives fewer than four
            // characters, which toUInt() would still accept, so the next test also demands that
            // the fourth digit exists.
            const uint code = s.mid(pos + 1, 4).toUInt(&ok, 16);
            if (!ok || pos + 4 >= s.size())
                return false;
            out += QChar(char16_t(code));
            // Lands on the last digit; the loop's own step moves on to the next character.
            pos += 4;
            break;
        }
        default:
            return false;
        }
    }
    // The text ended without its closing quote.
    return false;
}

QString encodeValue(const RegValue& v)
{
    // Each type has exactly one notation, and decodeValue() refuses the others, so a value read
    // and written again keeps its form.
    switch (v.type) {
    case REG_SZ:
        return quote(v.text);
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
        return QStringLiteral("str(%1):").arg(uint(v.type)) + quote(v.text);
    case REG_DWORD:
        // Padded to eight digits, which the reader insists on: 12 becomes dword:0000000c.
        return QStringLiteral("dword:%1").arg(v.number, 8, 16, QLatin1Char('0'));
    default: {
        // Types without a notation of their own keep their number and raw bytes, so they survive a
        // rewrite. No bytes at all gives an empty list after the colon, which is read back as
        // such.
        QStringList hex;
        for (char b : v.bytes)
            hex << QStringLiteral("%1").arg(uchar(b), 2, 16, QLatin1Char('0'));
        return QStringLiteral("hex(%1):").arg(uint(v.type)) + hex.join(QLatin1Char(','));
    }
    }
}

bool decodeValue(const QString& s, int pos, RegValue& v)
{
    // Expects a fresh v, because the hex branch appends to its bytes. The value must fill the line
    // to its end; trailing characters make it malformed.
    const QString rest = s.mid(pos);
    if (rest.startsWith(QLatin1Char('"'))) {
        v.type = REG_SZ;
        return unquote(s, pos, v.text) && pos == s.size();
    }
    if (rest.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        const QString digits = rest.mid(6);
        v.type = REG_DWORD;
        v.number = digits.toUInt(&ok, 16);
        // toUInt() alone would take shorter numbers too, so the length is checked as well.
        return ok && digits.size() == 8;
    }
    const bool isStr = rest.startsWith(QLatin1String("str("));
    if (!isStr && !rest.startsWith(QLatin1String("hex(")))
        return false;
    // In str(2):"x" the mark is found at index 5, so the type is the one character from index 4
    // and the quoted text starts at index 7.
    const int close = rest.indexOf(QLatin1String("):"));
    if (close < 0)
        return false;
    bool ok = false;
    const uint type = rest.mid(4, close - 4).toUInt(&ok);
    if (!ok)
        return false;
    v.type = RegType(type);
    if (isStr) {
        // unquote() works on the whole line, so the offset within rest is turned back into one
        // within s.
        int p = pos + close + 2;
        return (type == REG_EXPAND_SZ || type == REG_MULTI_SZ) && unquote(s, p, v.text) &&
               p == s.size();
    }
    // These types have their own notation, and their content lives in text or number rather than
    // in bytes.
    if (type == REG_SZ || type == REG_DWORD || type == REG_EXPAND_SZ || type == REG_MULTI_SZ)
        return false;
    const QString body = rest.mid(close + 2);
    if (body.isEmpty())
        return true;
    for (const QString& h : body.split(QLatin1Char(','))) {
        const uint b = h.toUInt(&ok, 16);
        // Exactly two digits a byte: 01,ff gives two bytes, while a single digit or an empty item
        // is refused.
        if (!ok || h.size() != 2)
            return false;
        v.bytes.append(char(b));
    }
    return true;
}

QByteArray serialiseSettings(const Store& st)
{
    QString out = QLatin1String(kSettingsHeader) + QLatin1Char('\n');
    for (const Key& k : st.keys) {
        out += QStringLiteral("\n[") + k.path + QStringLiteral("]\n");
        // The default value's empty name becomes a bare @; a quoted "@" is an ordinary value of
        // that name.
        for (const NamedValue& v : k.values)
            out += (v.name.isEmpty() ? QStringLiteral("@") : quote(v.name)) + QLatin1Char('=') +
                   encodeValue(v.value) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

bool isRootName(const QString& s)
{
    // Exact spelling is required here, capitals included, unlike the key names below the root.
    for (const char* r :
         {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"})
        if (s == QLatin1String(r))
            return true;
    return false;
}

bool parseSettings(const QByteArray& bytes, Store& out)
{
    const QString text = QString::fromUtf8(bytes);
    // Bytes that are not UTF-8 turn into replacement characters when decoded, so encoding the text
    // again no longer gives the same bytes.
    if (text.toUtf8() != bytes)
        return false; // not UTF-8: not ours
    // Points into out.keys and is set anew after each push_back(), which may move the keys. On
    // false, out may already hold the lines read so far, so the caller must not use it.
    Key* current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString path = line.mid(1, line.size() - 2);
            // join() makes paths without empty parts or a trailing backslash, so a path that has
            // them could not be looked up. A second entry for a key, even in other case, would be
            // hidden behind the first.
            if (!isRootName(path.section(QLatin1Char('\\'), 0, 0)) ||
                path.contains(QLatin1String("\\\\")) || path.endsWith(QLatin1Char('\\')) ||
                out.find(path))
                return false;
            out.keys.push_back({path, {}});
            current = &out.keys.back();
            continue;
        }
        // A value line before the first key line belongs to nothing.
        if (!current)
            return false;
        NamedValue nv;
        int pos = 0;
        // A quoted empty name is refused because the default value is written only as @, so it has
        // a single spelling.
        if (line.startsWith(QLatin1Char('@')))
            pos = 1;
        else if (!unquote(line, pos, nv.name) || nv.name.isEmpty())
            return false;
        if (pos >= line.size() || line[pos] != QLatin1Char('='))
            return false;
        // A name given twice under one key would leave open which value counts, so the file is
        // refused as a whole.
        if (!decodeValue(line, pos + 1, nv.value) || findValue(*current, nv.name))
            return false;
        current->values.push_back(std::move(nv));
    }
    return true;
}

// ---- the shared file ----------------------------------------------------------------------

struct Cache {
    // Compared on each read, since the path is worked out anew each time and may change while the
    // program runs.
    QString path;
    // Taken before the file is read; see current().
    FileStamp stamp;
    Store store;
};

// The one cached copy for the process. It is made on first use, and both current() and mutate()
// write to it.
Cache& cache()
{
    static Cache c;
    return c;
}

bool writeStore(const QString& path, const Store& st)
{
    // The folder has to exist before QSaveFile can make its temporary file in it.
    vb::makePrivatePath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Done while the temporary file is still empty, so no setting is written under wider
    // permissions.
    vb::makePrivate(f);
    f.write(serialiseSettings(st));
    // The rename in commit() gives the file a new inode, which is how FileStamp tells two writes
    // in the same clock tick apart.
    return f.commit();
}

// Reads the file when it changed since the last read. A damaged file is set aside and replaced
// by an empty store when `mayRepair` (the caller holds the lock).
const Store& current(bool mayRepair = false)
{
    // The reference returned is to the cache itself and changes with the next reload or mutate().
    // Callers that need the data longer, or want to edit it, take a copy.
    Cache& c = cache();
    const QString path = settingsFilePath();
    const FileStamp now = fileStampOf(path);
    if (c.path == path && c.stamp == now)
        return c.store;
    c.path = path;
    // The stamp comes from before the read. If another program replaces the file in between, the
    // newer content is cached under the older stamp, so the next call sees a difference and reads
    // again; the other order could keep old content for good.
    c.stamp = now;
    // Emptied first, so a missing or unreadable file reads as a store without keys. Without
    // mayRepair a damaged file stays untouched and reads as empty until its stamp changes or a
    // change repairs it.
    c.store = {};
    if (!now.exists)
        return c.store;
    // The store may be as large as a profile; anything else under its name (a FIFO, a device)
    // is refused at once.
    vb::ReadRules rules = vb::ReadRules::of(vb::TextKind::Profile);
    rules.exactName = true;
    const vb::FileRead file = vb::readFile(path, rules);
    // Parsed into a separate store, so that a file that fails halfway leaves no part of itself in
    // the cache.
    Store read;
    if (file.ok() && parseSettings(file.bytes, read)) {
        c.store = std::move(read);
        return c.store;
    }
    if (mayRepair) {
        // A damaged store is kept aside for a person to look at; a FIFO or a device under its
        // name holds nothing to keep, and copying it would wait for good.
        const QString bad = path + QStringLiteral(".bad");
        if (file.fault != vb::ReadFault::NotRegular && file.fault != vb::ReadFault::Link) {
            QFile::remove(bad);
            QFile::copy(path, bad);
        }
        // Once the empty store is on disk its new stamp goes into the cache, so the next read does
        // not parse it again.
        if (writeStore(path, c.store))
            c.stamp = fileStampOf(path);
    }
    return c.store;
}

// Runs a change on the freshest store under the lock and writes the result when it reports
// success and changed something.
long mutate(const std::function<long(Store&, bool& changed)>& change)
{
    const QString path = settingsFilePath();
    // The lock file lies in the same folder, which must exist before the lock can be taken.
    vb::makePrivatePath(QFileInfo(path).absolutePath());
    QLockFile lock(path + QStringLiteral(".lock"));
    // Waits up to five seconds for another program's change. The lock is let go when the function
    // returns, on every path.
    if (!lock.tryLock(5000))
        return ERROR_WRITE_FAULT;
    cache().stamp = {}; // read again under the lock
    // A copy, so that a change that fails or cannot be written leaves the cached store as it was.
    Store st = current(true);
    bool changed = false;
    const long rc = change(st, changed);
    // Nothing is written on an error or when the change reports no difference; edits made to the
    // copy are dropped. A change must therefore set changed for anything it wants kept.
    if (rc != ERROR_SUCCESS || !changed)
        return rc;
    if (!writeStore(path, st))
        return ERROR_WRITE_FAULT;
    // The cache takes over what was just written, with the stamp read while the lock is still
    // held, so the next read need not parse our own file.
    cache().store = std::move(st);
    cache().stamp = fileStampOf(path);
    return ERROR_SUCCESS;
}

// ---- key paths and handles ----------------------------------------------------------------

QString rootName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    // The empty name tells the callers that the handle is not a root.
    default:
        return {};
    }
}

// The path behind each handle this process has opened. Only the path is kept, so a handle outlives
// its key: once the key is deleted, calls through it find nothing.
QHash<HKEY, QString>& openKeys()
{
    static QHash<HKEY, QString> keys;
    return keys;
}

// The full path of a handle; empty for an unknown handle.
QString pathOf(HKEY key)
{
    // Roots come first and need no entry in the table, so they work without being opened.
    const QString root = rootName(key);
    return root.isEmpty() ? openKeys().value(key) : root;
}

// A key's name as a path can reach it: no control characters, and no slash, which a path reads
// as a separator.
bool nameable(const QString& part)
{
    // join() has already turned slashes into separators before it asks, so the slash test matters
    // for names read from the file, in registrySubKeys().
    for (QChar c : part)
        if (c.unicode() < 0x20 || c == QLatin1Char('/'))
            return false;
    return true;
}

// Joins a handle's path and a sub path; false when the handle is unknown or a name is unusable.
bool join(HKEY key, const QString& sub, QString& out)
{
    out = pathOf(key);
    if (out.isEmpty())
        return false;
    QString s = sub;
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    for (const QString& part : s.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (!nameable(part))
            return false;
        out += QLatin1Char('\\') + part;
    }
    return true;
}

HKEY newHandle(const QString& path)
{
    // Counts on and does not take up closed numbers again: the first handle is 0x2004, the next
    // 0x2008.
    static HKEY next = 0x2000;
    next += 4;
    openKeys().insert(next, path);
    return next;
}

const QString kVbSettings = QStringLiteral("Software\\VB and VBA Program Settings");

QString settingsKey(const QString& app, const QString& section)
{
    QString p = kVbSettings + QLatin1Char('\\') + app;
    // Without a section this is the application's own key, which DeleteSetting() uses to remove
    // all its sections.
    if (!section.isEmpty())
        p += QLatin1Char('\\') + section;
    return p;
}

} // namespace

// Worked out on each call and not stored; the lock file and the set-aside copy are named after it.
QString settingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tavrin/registry.ini");
}

long RegOpenKeyEx(HKEY root, const QString& subKey, HKEY* result)
{
    // Cleared first, so a failed call leaves 0 rather than an old handle.
    if (result)
        *result = 0;
    QString path;
    if (!result || !join(root, subKey, path))
        return ERROR_INVALID_HANDLE;
    Store st = current();
    // A root opened with an empty sub key has no entry in the store, so it is accepted without a
    // search.
    if (path != rootName(root) && !st.find(path))
        return ERROR_FILE_NOT_FOUND;
    *result = newHandle(path);
    return ERROR_SUCCESS;
}

long RegCreateKeyEx(HKEY root, const QString& subKey, HKEY* result)
{
    if (result)
        *result = 0;
    QString path;
    if (!result || !join(root, subKey, path))
        return ERROR_INVALID_HANDLE;
    if (path != rootName(root)) {
        const long rc = mutate([&](Store& st, bool& changed) {
            // Must be asked before create(), after which the key is there in any case. For an
            // existing key nothing is written.
            changed = !st.find(path);
            st.create(path);
            return ERROR_SUCCESS;
        });
        if (rc != ERROR_SUCCESS)
            return rc;
    }
    *result = newHandle(path);
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key)
{
    // Closing a root is accepted and does nothing; closing another handle twice gives
    // ERROR_INVALID_HANDLE the second time.
    if (!rootName(key).isEmpty())
        return ERROR_SUCCESS;
    return openKeys().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long RegQueryValueEx(HKEY key, const QString& valueName, RegValue* value)
{
    const QString path = pathOf(key);
    if (path.isEmpty())
        return ERROR_INVALID_HANDLE;
    // A copy of the store, so the pointers below stay good whatever happens to the cache.
    Store st = current();
    Key* k = st.find(path);
    NamedValue* v = k ? findValue(*k, valueName) : nullptr;
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    // With a null value the call only tells whether the value exists.
    if (value)
        *value = v->value;
    return ERROR_SUCCESS;
}

long RegSetValueEx(HKEY key, const QString& valueName, const RegValue& value)
{
    const QString path = pathOf(key);
    if (path.isEmpty())
        return ERROR_INVALID_HANDLE;
    if (path.indexOf(QLatin1Char('\\')) < 0)
        return ERROR_ACCESS_DENIED; // values belong in keys, not on the roots
    return mutate([&](Store& st, bool& changed) {
        Key* k = st.find(path);
        if (!k)
            return ERROR_FILE_NOT_FOUND; // deleted by someone else since it was opened
        if (NamedValue* v = findValue(*k, valueName)) {
            // Compared before it is overwritten; an equal value leaves the file unwritten.
            changed = !(v->value == value);
            v->value = value;
        } else {
            k->values.push_back({valueName, value});
            changed = true;
        }
        return ERROR_SUCCESS;
    });
}

long RegDeleteValue(HKEY key, const QString& valueName)
{
    const QString path = pathOf(key);
    if (path.isEmpty())
        return ERROR_INVALID_HANDLE;
    return mutate([&](Store& st, bool& changed) {
        Key* k = st.find(path);
        if (!k)
            return ERROR_FILE_NOT_FOUND;
        const auto before = k->values.size();
        std::erase_if(k->values, [&](const NamedValue& v) {
            return v.name.compare(valueName, Qt::CaseInsensitive) == 0;
        });
        changed = k->values.size() != before;
        // A name that was not there is an error, and mutate() then writes nothing.
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

long RegDeleteKey(HKEY key, const QString& subKey)
{
    QString path;
    if (!join(key, subKey, path))
        return ERROR_INVALID_HANDLE;
    if (path == pathOf(key))
        return ERROR_INVALID_PARAMETER; // an empty sub key would delete the open key itself
    return mutate([&](Store& st, bool& changed) {
        if (!st.find(path))
            return ERROR_FILE_NOT_FOUND;
        // Only a key without keys below it may go, so removeTree() takes out just this one.
        // DeleteSetting() skips this test and removes the whole branch.
        if (st.hasSubKeys(path))
            return ERROR_ACCESS_DENIED;
        changed = st.removeTree(path);
        return ERROR_SUCCESS;
    });
}

bool registryKeyExists(HKEY root, const QString& keyPath)
{
    HKEY k = 0;
    if (RegOpenKeyEx(root, keyPath, &k) != ERROR_SUCCESS)
        return false;
    // The handle was needed only for the test; left open, its entry would stay in the table.
    RegCloseKey(k);
    return true;
}

std::optional<RegValue> readRegistryValue(HKEY root, const QString& keyPath,
                                          const QString& valueName)
{
    QString path;
    if (!join(root, keyPath, path))
        return std::nullopt;
    // Works by path and leaves no handle behind. A root has no entry of its own, so asking it for
    // a value gives nullopt.
    Store st = current();
    Key* k = st.find(path);
    NamedValue* v = k ? findValue(*k, valueName) : nullptr;
    if (!v)
        return std::nullopt;
    return v->value;
}

// The store, as the file holds it now, already has the value under the key: writing it would
// change nothing. Read from the store as last parsed, which is parsed again whenever the file's
// stamp changed, so another program's change since is seen.
bool alreadyHeld(HKEY root, const QString& keyPath, const QString& valueName, const RegValue& value)
{
    QString path;
    if (!join(root, keyPath, path))
        return false;
    // Points into the cache without a copy, which holds because nothing reloads it before the
    // comparison is done.
    const Key* k = current().find(path);
    const NamedValue* v = k ? findValue(*k, valueName) : nullptr;
    return v && v->value == value;
}

bool writeRegistryValue(HKEY root, const QString& keyPath, const QString& valueName,
                        const RegValue& value)
{
    // A setting saved again as it stands (a window's hand-over saves the topmost setting each
    // time) takes no lock on the file and does not read it whole again.
    if (alreadyHeld(root, keyPath, valueName, value))
        return true;
    QString path;
    if (!join(root, keyPath, path) || path.indexOf(QLatin1Char('\\')) < 0)
        return false; // values belong in keys, not on the roots
    // The key and its value in one change: one lock, one read and one write of the file, where
    // a key not there yet would take two of each.
    return mutate([&](Store& st, bool& changed) {
               // Asked before create() makes the key. A new key counts as a change in itself, and
               // the value test below may add to that but not take it back.
               changed = !st.find(path);
               Key& k = st.create(path);
               if (NamedValue* v = findValue(k, valueName)) {
                   changed = changed || !(v->value == value);
                   v->value = value;
               } else {
                   k.values.push_back({valueName, value});
                   changed = true;
               }
               return ERROR_SUCCESS;
           }) == ERROR_SUCCESS;
}

bool deleteRegistryValue(HKEY root, const QString& keyPath, const QString& valueName)
{
    HKEY k = 0;
    if (RegOpenKeyEx(root, keyPath, &k) != ERROR_SUCCESS)
        return false;
    // The key could be gone by now, as the open took no lock; RegDeleteValue() looks it up again
    // under the lock and reports that.
    const long rc = RegDeleteValue(k, valueName);
    RegCloseKey(k);
    return rc == ERROR_SUCCESS;
}

QStringList registrySubKeys(HKEY root, const QString& keyPath)
{
    QString path;
    QStringList out;
    if (!join(root, keyPath, path))
        return out;
    const QString prefix = path + QLatin1Char('\\');
    // Only direct children: below Software, the key Software\A is listed, and Software\A\B is not
    // because another backslash follows the prefix.
    for (const Key& k : current().keys)
        if (k.path.startsWith(prefix, Qt::CaseInsensitive) &&
            k.path.indexOf(QLatin1Char('\\'), prefix.size()) < 0) {
            // A key another hand wrote with a name no path can reach (a control character, a
            // slash) is kept in the file as it stands but not listed: it could not be opened.
            const QString name = k.path.mid(prefix.size());
            if (nameable(name))
                out << name;
        }
    return out;
}

QStringList registryValueNames(HKEY root, const QString& keyPath)
{
    QString path;
    QStringList out;
    if (!join(root, keyPath, path))
        return out;
    Store st = current();
    // Names come in file order, and the default value shows as an empty name. An unknown key gives
    // an empty list, the same as a key without values.
    if (Key* k = st.find(path))
        for (const NamedValue& v : k->values)
            out << v.name;
    return out;
}

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    if (app.isEmpty() || section.isEmpty() || key.isEmpty())
        return defaultValue;
    const auto v = readRegistryValue(HKEY_CURRENT_USER, settingsKey(app, section), key);
    if (!v)
        return defaultValue;
    // Numbers come back in decimal, so dword:0000000c reads as "12". Types that are neither number
    // nor plain text fall through to the default.
    if (v->type == REG_DWORD)
        return QString::number(v->number);
    if (v->type == REG_SZ || v->type == REG_EXPAND_SZ)
        return v->text;
    return defaultValue;
}

void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value)
{
    if (app.isEmpty() || section.isEmpty() || key.isEmpty())
        return;
    // The outcome is dropped, so a caller who must know whether the setting was stored uses
    // writeRegistryValue() instead.
    writeRegistryValue(HKEY_CURRENT_USER, settingsKey(app, section), key, RegValue::Text(value));
}

bool DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    if (app.isEmpty())
        return false;
    // With a key, only that value goes and its section stays, even when empty; a key without a
    // section is refused. Without a key, the whole section goes, or the whole application when the
    // section is empty too.
    if (!key.isEmpty())
        return !section.isEmpty() &&
               deleteRegistryValue(HKEY_CURRENT_USER, settingsKey(app, section), key);
    QString path;
    if (!join(HKEY_CURRENT_USER, settingsKey(app, section), path))
        return false;
    return mutate([&](Store& st, bool& changed) {
               changed = st.removeTree(path);
               // Nothing removed counts as a failure, so deleting the same section twice gives
               // true and then false.
               return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
           }) == ERROR_SUCCESS;
}

} // namespace win
