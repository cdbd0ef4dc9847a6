#pragma once

// Website blocking: pages whose title, address or content hold a blocked keyword are sent to the
// block page and logged. Level 1 (always) checks the title and the address; Level 2 adds the
// page's text outside its markup; Level 3 anything in the body's HTML.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/vb/files.h"

namespace tavrin {

class frmBrowse;
class TavrinSession;
struct CoreState;
struct ProfileState;

// The block page <data>/webblock.htm, five lines, rewritten at every main-window load.
QString BlockPageFile(const QString& dataFolder);
QStringList BlockPageLines();
void WriteBlockPage(const QString& dataFolder);

// <data>/QvaddrBK.hst: keywords (line 1, "," between them), "True"/"False" (line 2), Level 2
// "x" (line 3), Level 3 "x" (line 4).
QString WebBlockingFile(const QString& dataFolder);
// Reads the settings into WebBlockingOn, BlockedKeywords, BlockLevel2 and BlockLevel3; a
// missing file keeps them.
void LoadWebBlocking(TavrinSession& s);
// Rewrites the file from the switches in memory, keeping the stored keyword line; the file is
// made when missing. Returns the failure.
vb::FileResult SaveWebBlockingSettings(TavrinSession& s);
// Stores a new keyword line (an empty answer stores an empty line) with the switches in memory,
// hidden and read-only, and splits it into BlockedKeywords.
vb::FileResult SetBlockedKeywords(TavrinSession& s, const QString& keywordLine);

// The keywords that can block: empty entries and single blanks are left out, so that a stray
// comma never switches blocking off.
QStringList UsableKeywords(const QStringList& keywords);

// The Level 1 check: the first keyword found in the title or the address (case ignored; a
// keyword without a blank is looked for with the blanks of title and address removed, one with
// a blank as they are). The address has its "%20" read as blanks.
std::optional<QString> FindTitleOrAddressKeyword(const QStringList& keywords, const QString& title,
                                                 const QString& address);
// The text of a page's HTML outside its tags, upper-cased, made once per page.
QString TextOutsideMarkup(const QString& html);
// The content check: Level 3 looks anywhere in the HTML, Level 2 only outside markup. Every
// keyword is looked at, however often another one occurs inside tags.
std::optional<QString> FindContentKeyword(const QStringList& keywords, const QString& html,
                                          bool level3);

// The blocked-page line's title field.
QString BlockedTitle(const QString& keyword, const QString& title, const QString& address,
                     bool content);

// Checks a page of browser n (0 = WebBrowser2, 1 = WebBrowser1, 2..20 = WebBrowser9(n));
// content "x" runs the content levels too. On a hit the browser goes to the block page (the
// blocked address is not kept in its back list) and a line is logged. True when the page was
// blocked: a caller that is about to request the address cancels the request.
bool CheckWebsiteBlocked(frmBrowse& f, int browser, const QString& title, const QString& address,
                         const QString& content);

// The blocking of every request a page makes besides its own navigation (pictures, style
// sheets, scripts, frames, fetch, XHR, beacons, WebSockets): the Level 1 rule on the request's
// address, under the same switches as pages. A page's first blocked request is logged as a
// blocked page is (its title, the request's address); the others of that page are not.
// LoadWebBlocking() sets it up for the session's data folder.
std::optional<QString> FindSubresourceKeyword(TavrinSession& s, const QString& address);
void BlockSubresources(TavrinSession& s);

// True for the program's own generated pages in the data folder (start page, block page,
// picture-viewer pages), compared as whole file addresses: only those are never blocked or
// logged, whatever another address holds in its path or query.
bool IsProgramPage(const QString& dataFolder, const QString& address);
bool IsBlockPage(const QString& dataFolder, const QString& address);

} // namespace tavrin
