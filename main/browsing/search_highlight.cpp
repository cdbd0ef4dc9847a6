// "Turn On/Off Highlight Search Words in Current Web Tab": every occurrence of the search box's
// words in the current tab's page body is marked with a coloured background, bold and italic;
// the same command on the same page with the same words puts the page back as it was.

#include "main/browsing/search_highlight.h"

#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/frm_browse.h"
#include "platform/dialogs/dialogs.h"

namespace tavrin {

namespace {

// The four literals join into one string that is split at single blanks, so each piece but the
// last must end in a blank; without it two colours would fuse into one entry and shift the later
// ones.
const char* const kPalette =
    "FFFF00 33FFCC FFCC66 FF66CC 00CCCC CC99CC 33FF66 99FFFF 0099CC 33CC00 CC66FF 99CC66 00CC99 "
    "FFFF033 00CCFF 33FF33 FFCC99 FF6699 CC99FF 99CCFF 00FFCC 0099FF 33CC33 CC33FF 99CC99 00CCCC "
    "FFFF00 00CCCC 33FF00 FFCC66 FF6666 CC99CC 99FFFF 00FF00 0099CC 33CC00 CC66FF 99CC66 00CC99 "
    "FFFF033 00CCFF 33FF33 FFCC99 FF6699 CC99FF 99CCFF 00FFCC 0099FF 33CC33 CC33FF 99CC99 00CCCC";

constexpr int kStepLimit = 2000;

} // namespace

QStringList HighlightPalette()
{
    return QString::fromLatin1(kPalette).split(QLatin1Char(' '));
}

// Words are marked one after another, each pass working on the html the previous pass produced. An
// empty search text gives one empty entry, so the html comes back unchanged.
std::optional<QString> HighlightWords(const QString& html, const QString& searchText,
                                      bool yellowOnly)
{
    QString words = searchText.trimmed();
    words.remove(QLatin1Char('\''));
    words.remove(QLatin1Char('"'));
    // Blanks in a row yield empty entries that still count: "red", two blanks, "car" gives three
    // entries, and "car" takes palette[2].
    const QStringList entries = words.split(QLatin1Char(' '));
    const QStringList palette = HighlightPalette();
    const bool severalColours = !yellowOnly && entries.size() > 1;

    QString out = html;
    for (int i = 0; i < entries.size(); ++i) {
        const QString w = entries[i];
        if (w.isEmpty())
            continue; // keeps its place in the numbering
        const QString colour = severalColours && i < 51 ? palette[i] : palette[0];
        const QString open = QStringLiteral("<FONT style=\"BACKGROUND-COLOR: ") + colour +
                             QStringLiteral("\"color=\"") +
                             (severalColours ? QStringLiteral("black") : QStringLiteral("red")) +
                             QStringLiteral("\"><B><i>");
        const QString close = QStringLiteral("</FONT></B></i>");

        // Taken afresh for each word because the previous pass lengthened the html. Positions are
        // found in this copy, but the text is cut from out, so the page keeps its own case.
        const QString upper = out.toUpper();
        const QString uw = w.toUpper();
        QString built;
        qsizetype copyFrom = 0;
        qsizetype from = 0;
        int steps = 0;
        while (true) {
            const qsizetype p = upper.indexOf(uw, from);
            if (p < 0)
                break;
            // Hits inside tags count as steps too. Giving up drops the marks of the earlier words
            // as well.
            if (++steps > kStepLimit)
                return std::nullopt;
            const QString piece = out.mid(copyFrom, p - copyFrom);
            const qsizetype lt = piece.lastIndexOf(QLatin1Char('<'));
            const qsizetype gt = piece.lastIndexOf(QLatin1Char('>'));
            // A last "<" with no ">" after it means the hit lies in an open tag. For "cat" in <a
            // href="cat">cat</a>, the hit at 9 is skipped and the one at 14 is marked. This also
            // keeps later words out of the mark tags already inserted.
            if (lt >= 0 && lt > gt) {
                from = p + 1; // inside a tag
                continue;
            }
            built += piece + open + out.mid(p, w.size()) + close;
            from = p + w.size();
            copyFrom = from;
        }
        // Adds the text after the last mark; with no hit copyFrom is still 0 and the word changes
        // nothing.
        out = built + out.mid(copyFrom);
    }
    return out;
}

void frmBrowse::HighlightSearchWords()
{
    browser::WebBrowser* b = TabBrowser(websw);
    if (!b)
        return;
    int ready = 0;
    step([&] { ready = b->ReadyState(); });
    if (ready != 4) {
        dialogs::MsgBox(QStringLiteral("Please wait till web page has fully loaded"));
        return;
    }
    // The marks are written into the page as it is: its markup is followed live from here on.
    if (browser::Engine* e = b->engine())
        e->leaveLeanNow();
    browser::Document d = b->Document();
    if (d.isNull())
        return;
    QString address;
    step([&] { address = b->LocationURL(); });
    const int keepPointer = MousePointer();
    setMousePointer(11);

    QString text;
    step([&] { text = Combo2(1).Text(); });
    if (!browsingVars(*this).hilightsaved(websw).isEmpty() &&
        Combo1->Text() == browsingVars(*this).hilighturl(websw)) {
        // The unmarked body goes back before the words are compared, so new words are marked on
        // the plain page and not on top of old marks.
        d.setInnerHTML(browsingVars(*this).hilightsaved(websw));
        if (text.trimmed() == browsingVars(*this).hilightwords) {
            // Emptying the saved body makes the next command mark again instead of restoring.
            browsingVars(*this).hilightsaved(websw).clear();
            setMousePointer(keepPointer);
            return;
        }
    }
    browsingVars(*this).hilightwords = text.trimmed();
    browsingVars(*this).hilighturl(websw) = address;
    // Must follow the restore above, since this body is what a later command puts back.
    browsingVars(*this).hilightsaved(websw) = d.innerHTML();

    const auto marked =
        HighlightWords(browsingVars(*this).hilightsaved(websw), text, is(shft, "x"));
    setMousePointer(keepPointer);
    // The page has not been given any new marks at this point, so only the message is needed.
    if (!marked) {
        dialogs::MsgBox(
            QStringLiteral("To many to highlight - please be more specific with search words"));
        return;
    }
    d.setInnerHTML(*marked);
    RememberSearch(text);
}

} // namespace tavrin
