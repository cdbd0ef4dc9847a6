/*
 * Blocks pages, and requests made by pages, that hold a keyword from the user's list.
 * LoadWebBlocking installs the request rule and reads the settings file into the session; the two
 * save functions write that state back. CheckWebsiteBlocked tests title and address first, then
 * the page's HTML if a content level is on, and a hit leads to the block page and a history line.
 * Requests inside a page go through FindSubresourceKeyword, which reads the session's current
 * settings each time, so a changed list applies without installing the rule again.
 */
#include "main/profiles/web_blocking.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/profiles/keyword_matcher.h"
#include "main/profiles/page_visits.h"
#include "main/profiles/profile_window_vars.h"
#include "platform/browser/engine.h"
#include "platform/browser/page_guards.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

bool blank(const QString& keyword)
{
    // Just the empty text and one single blank count; two blanks are a keyword.
    return keyword.isEmpty() || keyword == QLatin1String(" ");
}

QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// The local file a file address names, or empty for any other address.
QString localFileOf(const QString& address)
{
    QString normalized;
    if (!browser::normalizeAddress(address, &normalized))
        return QString();
    const QUrl url(normalized);
    // An address with a query or fragment is not taken for a plain file, so it never compares
    // equal to one of the program's pages.
    if (!url.isLocalFile() || url.hasQuery() || url.hasFragment())
        return QString();
    // Cleaning resolves "." and "..", so different spellings of one path compare equal.
    return QDir::cleanPath(url.toLocalFile());
}

bool sameFile(const QString& a, const QString& b)
{
    // localFileOf gives an empty text for web addresses, and that must not match anything. Case is
    // ignored, as Windows does for file names.
    return !a.isEmpty() && a.compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

} // namespace

QString BlockPageFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/webblock.htm");
}

QStringList BlockPageLines()
{
    return {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Web Blocker</title>"),
        QStringLiteral("<p align=\"center\" height=\"54\"><strong><font color=\"red\" face "
                       "size=\"5\">&nbsp WEB SITE HAS BEEN BLOCKED "),
        QStringLiteral("</head></html>"),
    };
}

void WriteBlockPage(const QString& dataFolder)
{
    vb::writeLines(BlockPageFile(dataFolder), BlockPageLines());
}

QString WebBlockingFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/QvaddrBK.hst");
}

void LoadWebBlocking(TavrinSession& s)
{
    // Comes before the file is read, because a missing file returns early and the rule must be in
    // place even then.
    BlockSubresources(s);
    const auto lines = vb::readLines(WebBlockingFile(s.core.DataFolder));
    if (!lines)
        return;
    ProfileState& p = s.profiles;
    // Takes line numbers from 1; a line beyond the end reads as empty, so a short file is allowed.
    const auto line = [&](int n) { return n <= lines->size() ? lines->at(n - 1) : QString(); };
    // Splitting an empty text would give a list with one empty entry, so the empty line is handled
    // apart.
    p.BlockedKeywords = line(1).isEmpty() ? QStringList() : line(1).split(QLatin1Char(','));
    // Any other word leaves the switch as it was.
    const QString on = line(2).trimmed();
    if (on.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        s.core.WebBlockingOn = true;
    else if (on.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        s.core.WebBlockingOn = false;
    p.BlockLevel2 = line(3);
    p.BlockLevel3 = line(4);
    if (p.BlockLevel3 == QLatin1String("x"))
        p.BlockLevel2 = QStringLiteral("x");
}

namespace {

vb::FileResult writeBlockingFile(TavrinSession& s, const QString& keywordLine, int attributes)
{
    const QString path = WebBlockingFile(s.core.DataFolder);
    const bool existed = vb::GetAttr(path).has_value();
    // A read-only file cannot be rewritten, so its attributes are lifted for the write.
    if (existed)
        vb::SetAttr(path, vb::vbNormal);
    const vb::FileResult written = vb::writeLines(
        path, {keywordLine, s.core.WebBlockingOn ? QStringLiteral("True") : QStringLiteral("False"),
               s.profiles.BlockLevel2, s.profiles.BlockLevel3});
    // An existing file gets its attributes even when the write failed, or it would stay visible
    // and writable. A new file that could not be written gets none.
    if (existed || written)
        vb::SetAttr(path, attributes);
    return written;
}

} // namespace

vb::FileResult SaveWebBlockingSettings(TavrinSession& s)
{
    const auto lines = vb::readLines(WebBlockingFile(s.core.DataFolder));
    // A file that exists but cannot be read must not be rewritten: its keyword line would be taken
    // as empty and lost.
    if (!lines && vb::GetAttr(WebBlockingFile(s.core.DataFolder)))
        return vb::FileResult::failure(QStringLiteral("The blocking settings cannot be read"));
    const QString keywords = lines && !lines->isEmpty() ? lines->first() : QString();
    // Only the hidden and read-only bits are carried over; a file that does not exist yet starts
    // as a normal one.
    const int attributes = vb::GetAttr(WebBlockingFile(s.core.DataFolder)).value_or(vb::vbNormal) &
                           (vb::vbHidden | vb::vbReadOnly);
    return writeBlockingFile(s, keywords, attributes);
}

vb::FileResult SetBlockedKeywords(TavrinSession& s, const QString& keywordLine)
{
    // A single blank is stored as an empty line, which clears the list.
    const QString line = keywordLine == QLatin1String(" ") ? QString() : keywordLine;
    const vb::FileResult r = writeBlockingFile(s, line, vb::vbHidden | vb::vbReadOnly);
    // Memory changes only after the file was written, so a failed save leaves the old keywords in
    // force.
    if (r)
        s.profiles.BlockedKeywords = line.isEmpty() ? QStringList() : line.split(QLatin1Char(','));
    return r;
}

QStringList UsableKeywords(const QStringList& keywords)
{
    QStringList usable;
    for (const QString& k : keywords)
        if (!blank(k))
            usable << k;
    return usable;
}

std::optional<QString> FindTitleOrAddressKeyword(const QStringList& keywords, const QString& title,
                                                 const QString& address)
{
    const QString addr = QString(address).replace(QLatin1String("%20"), QLatin1String(" "));
    const QString titleUp = title.toUpper();
    const QString addrUp = addr.toUpper();
    const QString titleBare = withoutBlanks(titleUp);
    const QString addrBare = withoutBlanks(addrUp);
    for (const QString& k : keywords) {
        if (blank(k))
            continue;
        const QString key = k.toUpper();
        const bool spaced = key.contains(QLatin1Char(' '));
        // The keyword "badword" matches the title "Bad Word Games", compared as "BADWORDGAMES";
        // "bad word" has to be found with its blank. The keyword is returned in the user's
        // spelling, for the log.
        if (spaced ? titleUp.contains(key) || addrUp.contains(key)
                   : titleBare.contains(key) || addrBare.contains(key))
            return k;
    }
    return std::nullopt;
}

QString TextOutsideMarkup(const QString& html)
{
    // An occurrence counts as inside markup when the last "<" before it has no ">" after it: the
    // text between a ">" (or the start) and the next "<" is outside, the rest inside. Outside
    // runs are joined by a character no keyword holds, so a keyword never spans two runs.
    QString out;
    out.reserve(html.size());
    bool inside = false;
    for (const QChar c : html) {
        // "ab<b>cd</b>" gives "AB", a null character, "CD" and another null. A second "<" inside a
        // tag adds no separator, a ">" is never copied, and a "<" without a ">" after it drops the
        // rest of the text.
        if (c == QLatin1Char('<')) {
            if (!inside)
                out += QChar(0);
            inside = true;
        } else if (c == QLatin1Char('>')) {
            inside = false;
        } else if (!inside) {
            out += c;
        }
    }
    // Upper case, to match the upper-cased keywords in FindContentKeyword.
    return out.toUpper();
}

std::optional<QString> FindContentKeyword(const QStringList& keywords, const QString& html,
                                          bool level3)
{
    const QString text = level3 ? html.toUpper() : TextOutsideMarkup(html);
    // One pass over the page for all keywords; the first keyword of the list that occurs wins.
    QStringList upper;
    upper.reserve(keywords.size());
    // Blank keywords become empty entries instead of being left out, so that the index found in
    // upper is also valid in keywords.
    for (const QString& k : keywords)
        upper << (blank(k) ? QString() : k.toUpper());
    const auto found = KeywordMatcher(upper).firstFound(text);
    if (!found)
        return std::nullopt;
    return keywords[*found];
}

QString BlockedTitle(const QString& keyword, const QString& title, const QString& address,
                     bool content)
{
    return QStringLiteral("Web Site Blocked - Keyword Found='") + keyword +
           (content ? QStringLiteral("' in Web Page(Level2 or Level3), Web Page Name='")
                    : QStringLiteral("' (Level1), Web Page Name='")) +
           title + QStringLiteral("', Url='") + address + QStringLiteral("'");
}

bool IsBlockPage(const QString& dataFolder, const QString& address)
{
    return sameFile(localFileOf(address), BlockPageFile(dataFolder));
}

bool IsProgramPage(const QString& dataFolder, const QString& address)
{
    const QString file = localFileOf(address);
    if (file.isEmpty())
        return false;
    if (sameFile(file, BlockPageFile(dataFolder)) || sameFile(file, StartPageFile(dataFolder)))
        return true;
    const QFileInfo info(file);
    // Picture-viewer pages count only directly in the data folder; the same file name in a
    // subfolder or elsewhere is an ordinary page.
    return sameFile(info.path(), dataFolder) &&
           info.fileName().startsWith(QLatin1String("Z_JPGQvVIEW_"), Qt::CaseInsensitive);
}

bool CheckWebsiteBlocked(frmBrowse& f, int n, const QString& title, const QString& address,
                         const QString& content)
{
    if (f.lbyp == QLatin1String("zz"))
        f.lbyp.clear();
    TavrinSession& s = f.session;
    const ProfileState& p = s.profiles;
    const QString d = s.core.DataFolder;
    const QStringList keywords = UsableKeywords(p.BlockedKeywords);
    // No usable keyword, a checked mnusthist or the switch off: each alone turns the check off.
    if (keywords.isEmpty() || f.mnusthist->Checked() || !s.core.WebBlockingOn)
        return false;
    // Without this, the keyword "web" would match the block page's own title "Web Blocker" and
    // send the browser there again and again.
    if (IsBlockPage(d, address))
        return false;
    const bool isContent = content == QLatin1String("x");
    // A repeated event for the same title and address is skipped, but a content check is let
    // through, as the title and address check came before it. A title with "Downloading" is
    // skipped on repetition in either case.
    if ((title == profileVars(f).LastBlockTitle && address == profileVars(f).LastBlockUrl &&
         !isContent) ||
        (title == profileVars(f).LastBlockTitle && title.contains(QLatin1String("Downloading"))))
        return false;
    profileVars(f).LastBlockTitle = title;
    profileVars(f).LastBlockUrl = address;

    const QString addr = QString(address).replace(QLatin1String("%20"), QLatin1String(" "));
    std::optional<QString> hit = FindTitleOrAddressKeyword(keywords, title, addr);
    bool contentHit = false;
    // The HTML is read only when title and address gave no hit, the caller asked for content and a
    // level is on. The program's own pages are left out of this part.
    if (!hit && isContent &&
        (p.BlockLevel2 == QLatin1String("x") || p.BlockLevel3 == QLatin1String("x")) &&
        !IsProgramPage(d, address)) {
        browser::WebBrowser* b = n == 0 ? &*f.WebBrowser2 : f.TabBrowser(n);
        if (!b)
            return false;
        QString html;
        try {
            // Reading the document can throw; the exception is recorded and the page counts as not
            // blocked.
            html = b->Document().innerHTML();
        } catch (...) {
            vb::recordSwallowedException(std::current_exception());
            return false;
        }
        hit = FindContentKeyword(keywords, html, p.BlockLevel3 == QLatin1String("x"));
        contentHit = hit.has_value();
    }
    if (!hit)
        return false;

    // Forgotten after a hit, so that opening the same page again is checked and blocked again
    // instead of being skipped as a repetition.
    profileVars(f).LastBlockTitle.clear();
    profileVars(f).LastBlockUrl.clear();
    f.RemoveTypedAddress(address);
    browser::WebBrowser* b = n == 0 ? &*f.WebBrowser2 : f.TabBrowser(n);
    if (b) {
        // Sent once the event that found the page has returned: a caller inside the request
        // cancels the blocked address first, so it is never fetched.
        const QString blockPage = BlockPageFile(d);
        // Captures the path by value, because it runs after this function has returned. Flag 2
        // keeps the navigation out of the browser's history. Exceptions are caught here, as no
        // caller is left to do it.
        const auto go = [b, blockPage] {
            try {
                b->Navigate2(blockPage, 2);
            } catch (...) {
                vb::recordSwallowedException(std::current_exception());
            }
        };
        // The delayed call needs a widget to hang on; without one the navigation starts at once.
        if (QWidget* w = b->widget())
            vb::callLater(0, w, go);
        else
            go();
    }
    AppendHistoryLine(d, s.core.CurrentUser, BlockedTitle(*hit, title, addr, contentHit), addr);
    return true;
}

std::optional<QString> FindSubresourceKeyword(TavrinSession& s, const QString& address)
{
    if (!s.core.WebBlockingOn || address.isEmpty())
        return std::nullopt;
    const QStringList keywords = UsableKeywords(s.profiles.BlockedKeywords);
    // Requests can arrive before there is a main window, so its menu is asked only when it exists.
    if (keywords.isEmpty() || (s.hasMainWindow() && s.mainWindow().mnusthist->Checked()))
        return std::nullopt;
    const QString& d = s.core.DataFolder;
    if (IsBlockPage(d, address) || IsProgramPage(d, address))
        return std::nullopt;
    // The title is passed empty and can match no usable keyword, so the address alone decides.
    return FindTitleOrAddressKeyword(keywords, QString(), address);
}

void BlockSubresources(TavrinSession& s)
{
    if (s.core.DataFolder.isEmpty())
        return;
    browser::RequestRule rule;
    // Both handlers hold the session by reference, so it has to outlive the rule.
    rule.refuses = [&s](const QUrl& url) { return FindSubresourceKeyword(s, url.toString()); };
    rule.refused = [&s](const browser::RefusedRequest& r) {
        const QString addr = QString(r.url).replace(QLatin1String("%20"), QLatin1String(" "));
        // Passes false for content, so the line is logged as a Level 1 hit, with the page's title
        // and the address of the request.
        AppendHistoryLine(s.core.DataFolder, s.core.CurrentUser,
                          BlockedTitle(r.reason, r.pageTitle, addr, false), addr);
    };
    browser::setRequestRule(s.core.DataFolder, std::move(rule));
}

} // namespace tavrin
