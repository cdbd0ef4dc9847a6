/*
 * Lays out, measures and paints text on a drawing context, with metrics taken from the context's
 * selected font. DrawText sends its string through a fixed chain: tabs, '&' prefixes, splitting
 * into lines, shortening with an ellipsis, then either measuring or painting inside a rectangle.
 * Each stage has to carry the position of the underlined character along, because the text changes
 * under it. TextOut places a single string by the context's alignment flags and can read and move
 * its current position. Painting goes through a painter::Session, and the painted cells are
 * reported to it as dirty.
 */
#include <QFontMetrics>
#include <QPainter>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/detail.h"
#include "platform/gdi/painter.h"

namespace gdi {

namespace {

// One line as shown: its text and the place of the character that the '&' prefix underlines.
struct Line {
    QString text;
    // Index into text, or -1 for none; it must be adjusted or cleared whenever the text is split
    // or cut.
    int underline = -1;
};

// Takes the '&' prefixes out: "&File" shows "File" with "F" underlined, "&&" shows one "&".
QString stripPrefixes(const QString& s, int* underline)
{
    QString out;
    out.reserve(s.size());
    *underline = -1;
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i) == u'&') {
            if (i + 1 < s.size()) {
                // The character after '&' is copied and skipped here, so the second '&' of a pair
                // cannot start a prefix. The last prefix wins: "&A&B" gives "AB" with underline 1.
                // A lone '&' at the end is dropped.
                if (s.at(i + 1) != u'&')
                    *underline = int(out.size());
                out.append(s.at(i + 1));
                ++i;
            }
            continue;
        }
        out.append(s.at(i));
    }
    return out;
}

QString expandTabs(const QString& s)
{
    QString out;
    for (QChar c : s) {
        if (c == u'\t') {
            // Fills up to the next multiple of 8 characters: after "ab" a tab becomes 6 blanks,
            // and at position 8 it becomes 8.
            const int n = 8 - int(out.size() % 8);
            out.append(QString(n, u' '));
        } else {
            out.append(c);
        }
    }
    return out;
}

// Greedy word wrapping at blanks: a line ends before the word that would pass the width; a
// word wider than the width stands on a line of its own.
std::vector<std::pair<int, int>> wrap(const QString& s, const QFontMetrics& fm, int width)
{
    // With 10-pixel characters and width 50, "aa bb cc" passes its blanks at 2 and 5 (50 still
    // fits); the whole string needs 80, so the line ends at 5. The result is (0, 5) and (6, 2).
    std::vector<std::pair<int, int>> lines; // start, length
    int start = 0;
    const int n = int(s.size());
    while (start < n) {
        // Stays -1 until a blank is met, so a first word that is too wide fails the lastBreak >
        // start test and is kept whole.
        int lastBreak = -1; // index of the blank where the line can end
        int i = start;
        int end = n;
        for (; i < n; ++i) {
            if (s.at(i) == u' ') {
                // The text up to this blank must fit for the line to end here.
                if (fm.horizontalAdvance(s.mid(start, i - start)) > width && lastBreak > start) {
                    end = lastBreak;
                    break;
                }
                lastBreak = i;
            }
        }
        // The last word has no blank after it, so its fit is tested here rather than in the loop.
        if (i == n) {
            if (fm.horizontalAdvance(s.mid(start, n - start)) > width && lastBreak > start)
                end = lastBreak;
            else
                end = n;
        }
        int len = end - start;
        // Blanks at the break belong to neither line.
        while (len > 0 && s.at(start + len - 1) == u' ')
            --len;
        lines.emplace_back(start, len);
        start = end;
        // Skipping the blanks puts the next line's start on a word; the starts remain indexes into
        // s, which DrawText needs to place the underline.
        while (start < n && s.at(start) == u' ')
            ++start;
    }
    // An empty paragraph still takes up one line.
    if (lines.empty())
        lines.emplace_back(0, 0);
    return lines;
}

// Cuts the end of a line so that it and "..." fit the width.
QString endEllipsis(const QString& s, const QFontMetrics& fm, int width, int* underline)
{
    static const QString dots = QStringLiteral("...");
    if (fm.horizontalAdvance(s) <= width)
        return s;
    int n = int(s.size());
    // With 10-pixel characters and width 60, "abcdefgh" is cut to "abc...". At n = 0 the dots
    // remain even if they are wider than the width.
    while (n > 0 && fm.horizontalAdvance(s.left(n) + dots) > width)
        --n;
    // The underlined character was cut off, and its index would now point into the dots.
    if (*underline >= n)
        *underline = -1;
    return s.left(n) + dots;
}

// Keeps the last part of a path and cuts its beginning: "C:\a\b\...\file.txt".
QString pathEllipsis(const QString& s, const QFontMetrics& fm, int width)
{
    static const QString dots = QStringLiteral("...");
    if (fm.horizontalAdvance(s) <= width)
        return s;
    // The later of the two separators counts; -1 means there is neither, and the text is cut at
    // its end instead.
    const int slash = int(std::max(s.lastIndexOf(u'\\'), s.lastIndexOf(u'/')));
    if (slash < 0) {
        int u = -1;
        return endEllipsis(s, fm, width, &u);
    }
    const QString tail = s.mid(slash);
    // Only the part before the last separator shrinks, so the result can still be too wide when
    // the file name is long. With 10-pixel characters and width 110, "C:\dir\f.txt" becomes
    // "C:...\f.txt".
    int n = slash;
    while (n > 0 && fm.horizontalAdvance(s.left(n) + dots + tail) > width)
        --n;
    return s.left(n) + dots + tail;
}

} // namespace

int DrawText(HDC hdc, const QString& text, int count, RECT* rect, UINT format)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc || !rect)
        return 0;
    detail::DcState& st = dc->state();
    const QFont& font = st.font->font;
    const QFontMetrics fm(font);
    // A negative count means the whole string.
    QString s = count < 0 ? text : text.left(count);
    if (format & DT_EXPANDTABS)
        s = expandTabs(s);

    int underline = -1;
    if (!(format & DT_NOPREFIX))
        s = stripPrefixes(s, &underline);
    // The '&' characters are already taken out; only the underline is dropped.
    if (format & DT_HIDEPREFIX)
        underline = -1;

    const int width = rect->right - rect->left;
    const bool single = format & DT_SINGLELINE;
    std::vector<Line> lines;
    if (single) {
        // Line breaks do not break a single line; they are left out.
        QString one;
        // The underline's index once the line breaks are gone: in "A", CR, LF, "B" index 3 becomes
        // 1.
        int u = -1;
        for (int i = 0; i < s.size(); ++i) {
            if (s.at(i) == u'\r' || s.at(i) == u'\n')
                continue;
            if (i == underline)
                u = int(one.size());
            one.append(s.at(i));
        }
        lines.push_back({one, u});
    } else {
        int pos = 0;
        const int n = int(s.size());
        // The test is <= so that an empty text still gives one empty line, and with it a height.
        while (pos <= n) {
            int end = pos;
            while (end < n && s.at(end) != u'\r' && s.at(end) != u'\n')
                ++end;
            const QString para = s.mid(pos, end - pos);
            if (format & DT_WORDBREAK) {
                for (auto [start, len] : wrap(para, fm, width)) {
                    // Turns the index in s into one in this line. With "one two" wrapped after
                    // "one", underline 4 becomes 0 in the second line; a missing underline (-1)
                    // comes out negative and is refused.
                    const int u = underline - pos - start;
                    lines.push_back({para.mid(start, len), (u >= 0 && u < len) ? u : -1});
                }
            } else {
                const int u = underline - pos;
                lines.push_back({para, (u >= 0 && u < para.size()) ? u : -1});
            }
            if (end >= n)
                break;
            // CR LF, LF or CR ends a line.
            pos = end + ((s.at(end) == u'\r' && end + 1 < n && s.at(end + 1) == u'\n') ? 2 : 1);
            if (pos == n)
                break; // a final line break opens no further line
        }
    }

    // Measuring skips this step, so DT_CALCRECT reports the size of the uncut text.
    if (!(format & DT_CALCRECT) &&
        (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))) {
        const bool path = !(format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS));
        // The cache belongs to the font object, since a fitted text is only right for the font it
        // was measured with.
        QHash<QString, QString>& cache = st.font->fittedText;
        for (Line& l : lines) {
            // The marker character keeps path cuts and end cuts of the same text and width apart.
            const QString key = l.text + QChar(path ? u'\x1' : u'\x2') + QString::number(width);
            auto it = cache.constFind(key);
            QString fitted;
            if (it != cache.constEnd()) {
                fitted = *it;
            } else {
                // The cache keeps the text alone, so this underline result is thrown away and
                // worked out below, alike for hits and misses. The 3 there is the length of the
                // dots: in "abc..." an underline at 3 or later goes.
                int u = -1;
                fitted =
                    path ? pathEllipsis(l.text, fm, width) : endEllipsis(l.text, fm, width, &u);
                // Bounds the memory by dropping the whole cache; entries are simply measured
                // again.
                if (cache.size() >= 512)
                    cache.clear();
                cache.insert(key, fitted);
            }
            // A cut line keeps its underline only where the character is still shown.
            if (fitted != l.text && (path || l.underline >= int(fitted.size()) - 3))
                l.underline = -1;
            l.text = fitted;
        }
    }

    const int lineHeight = fm.height() + ((format & DT_EXTERNALLEADING) ? fm.leading() : 0);
    const int total = lineHeight * int(lines.size());

    // Returns before any painting. Left and top stay, while right and bottom are moved to enclose
    // the lines, which were wrapped at the width passed in.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines)
            widest = std::max(widest, fm.horizontalAdvance(l.text));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    int y = rect->top;
    // Vertical placement applies to DT_SINGLELINE only; other text starts at the top.
    if (single) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    const int result =
        (single && (format & (DT_VCENTER | DT_BOTTOM))) ? y - rect->top + total : total;

    painter::Session p(*dc);
    if (!p.ok())
        return 0;
    // These QPoint corners are both inside the QRect, hence the - 1.
    const QRect box(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    if (!(format & DT_NOCLIP)) {
        if (box.isEmpty())
            return result;
        // setClipRegion replaces the painter's clipping, so the context's own must be intersected
        // with the box or it would be lost.
        if (st.clip)
            p->setClipRegion(*st.clip & box);
        else
            p->setClipRect(box);
    }
    p.useFont();
    const QColor fg = p.color(st.textColor);
    for (const Line& l : lines) {
        const int w = fm.horizontalAdvance(l.text);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        const QRect cell(x, y, w, lineHeight);
        // The background has to go down before the text, which it would otherwise cover.
        if (st.bkMode == OPAQUE && w > 0)
            p->fillRect(cell, p.color(st.bkColor));
        p->setPen(fg);
        // Qt draws from the baseline, so the ascent is added to the line's top.
        p->drawText(x, y + fm.ascent(), l.text);
        if (l.underline >= 0 && l.underline < l.text.size()) {
            const int ux = x + fm.horizontalAdvance(l.text.left(l.underline));
            const int uw = fm.horizontalAdvance(l.text.at(l.underline));
            // Measured from the baseline; position and thickness are at least one pixel, so the
            // underline does not vanish in small fonts.
            const int uy = y + fm.ascent() + std::max(1, fm.underlinePos());
            p->fillRect(QRect(ux, uy, uw, std::max(1, fm.lineWidth())), fg);
        }
        p.markDirty(cell);
        y += lineHeight;
    }
    return result;
}

bool TextOut(HDC hdc, int x, int y, const QString& text, int count)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc)
        return false;
    detail::DcState& st = dc->state();
    const QString s = count < 0 ? text : text.left(count);
    const QFontMetrics fm(st.font->font);
    const int w = fm.horizontalAdvance(s);
    // The current position takes the place of the x and y passed in.
    if (st.textAlign & TA_UPDATECP) {
        x = st.pos.x;
        y = st.pos.y;
    }
    int left = x;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so the full mask is compared and centring is
    // tested first. TA_BASELINE (24) and TA_BOTTOM (8) overlap the same way below.
    if ((st.textAlign & TA_CENTER) == TA_CENTER)
        left = x - w / 2;
    else if (st.textAlign & TA_RIGHT)
        left = x - w;
    int top = y;
    if ((st.textAlign & TA_BASELINE) == TA_BASELINE)
        top = y - fm.ascent();
    else if (st.textAlign & TA_BOTTOM)
        top = y - fm.height();
    // The position moves to the edge where the next piece joins on. For x = 100 and a width of 30,
    // right-aligned text leaves it at 70 and left-aligned text at 130.
    if (st.textAlign & TA_UPDATECP)
        st.pos.x =
            (st.textAlign & TA_RIGHT) && (st.textAlign & TA_CENTER) != TA_CENTER ? left : left + w;
    painter::Session p(*dc);
    if (!p.ok())
        return false;
    p.useFont();
    const QRect cell(left, top, w, fm.height());
    if (st.bkMode == OPAQUE && w > 0)
        p->fillRect(cell, p.color(st.bkColor));
    p->setPen(p.color(st.textColor));
    p->drawText(left, top + fm.ascent(), s);
    p.markDirty(cell);
    return true;
}

bool GetTextExtentPoint32(HDC hdc, const QString& text, int count, SIZE* size)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc || !size)
        return false;
    const QFontMetrics fm(dc->state().font->font);
    const QString s = count < 0 ? text : text.left(count);
    size->cx = fm.horizontalAdvance(s);
    // The height is the font's line height, whatever the string holds, even when it is empty.
    size->cy = fm.height();
    return true;
}

bool GetTextMetrics(HDC hdc, TEXTMETRIC* tm)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc || !tm)
        return false;
    const QFont& f = dc->state().font->font;
    const QFontMetrics fm(f);
    tm->tmHeight = fm.height();
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    // The part of the line height beyond the em size, never below 0.
    tm->tmInternalLeading = std::max(0, fm.height() - f.pixelSize());
    tm->tmExternalLeading = fm.leading();
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    // Read from the stored font record, not from the QFont as italic and underline are.
    tm->tmWeight = dc->state().font->lf.lfWeight;
    tm->tmItalic = f.italic();
    tm->tmUnderlined = f.underline();
    return true;
}

} // namespace gdi
