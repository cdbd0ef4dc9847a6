/*
 * Draws toolbar pictures from code, as vector glyphs painted with QPainter in the colours of a
 * named style. A request first turns the family name into a style, then gets a transparent square
 * image, on which the painter is scaled to the 32-unit box, lays down the style's background tile
 * if it has one, and runs the glyph's function from a table. Those functions put together a few
 * basic shapes that draw through Pen, and what is drawn later covers what was drawn earlier, so
 * the order of calls within a glyph matters. The glyph and style tables are built on first use and
 * only read afterwards.
 */
#include "main/toolbar_styles/pictograms.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>

namespace tavrin::art {

namespace {

// Every glyph is drawn in a 32 x 32 unit box; the painter scales it to the picture's size.
struct Pen {
    // Both members are references, so a Pen may live no longer than the painter and the style it
    // was made from; paintPictogram keeps both alive for the whole drawing.
    QPainter& p;
    const PictogramStyle& s;

    // A negative width stands for the style's own line width. Widths are in box units and shrink
    // with the picture: 1.6 units come out as 0.8 pixels at half scale.
    QPen outline(double w = -1) const
    {
        QPen pen(s.line, w < 0 ? s.lineWidth : w);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        return pen;
    }
    // Fills and outlines in one call. Pen and brush are set anew each time, so a glyph can mix
    // filled shapes and bare strokes in any order. The outline is centred on the edge, so half its
    // width lies outside the given coordinates.
    void shape(const QPainterPath& path, const QColor& fill) const
    {
        p.setPen(outline());
        p.setBrush(fill);
        p.drawPath(path);
    }
    void poly(std::initializer_list<QPointF> pts, const QColor& fill) const
    {
        QPainterPath path;
        // addPolygon leaves the figure open. Closing it gives the outline its last edge and a
        // rounded join at the first corner; the fill alone would not need it.
        path.addPolygon(QPolygonF(QList<QPointF>(pts)));
        path.closeSubpath();
        shape(path, fill);
    }
    void rect(double x, double y, double w, double h, const QColor& fill, double r = 1.5) const
    {
        QPainterPath path;
        path.addRoundedRect(QRectF(x, y, w, h), r, r);
        shape(path, fill);
    }
    void ellipse(double cx, double cy, double rx, double ry, const QColor& fill) const
    {
        QPainterPath path;
        path.addEllipse(QPointF(cx, cy), rx, ry);
        shape(path, fill);
    }
    // For open figures. The brush must be switched off, because shape() leaves its fill colour set
    // and drawPath would then fill the area that an arc or a bent line encloses.
    void stroke(const QPainterPath& path, const QColor& colour, double w) const
    {
        QPen pen(colour, w);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    void line(double x1, double y1, double x2, double y2, const QColor& colour, double w) const
    {
        QPainterPath path;
        path.moveTo(x1, y1);
        path.lineTo(x2, y2);
        stroke(path, colour, w);
    }
};

void arrowRight(const Pen& d, const QColor& fill)
{
    d.poly({{4, 12}, {17, 12}, {17, 5}, {29, 16}, {17, 27}, {17, 20}, {4, 20}}, fill);
}

// The mirror image of arrowRight about x = 16: each x becomes 32 - x, so 4 turns into 28 and 29
// into 3. Change the two together, or the pair stops matching.
void arrowLeft(const Pen& d, const QColor& fill)
{
    d.poly({{28, 12}, {15, 12}, {15, 5}, {3, 16}, {15, 27}, {15, 20}, {28, 20}}, fill);
}

// A round arrow of about 300 degrees with its head, the refresh and cycle pictures' base.
void roundArrow(const Pen& d, const QColor& colour, double cx, double cy, double r)
{
    QPainterPath arc;
    // Without this move the arc would be joined by a straight line to the path's start at 0,0. Qt
    // counts arc angles counter-clockwise from three o'clock, so the sweep of 280 degrees from 60
    // ends at 340 and leaves a gap of 80 degrees on the right.
    arc.arcMoveTo(QRectF(cx - r, cy - r, 2 * r, 2 * r), 60);
    arc.arcTo(QRectF(cx - r, cy - r, 2 * r, 2 * r), 60, 280);
    // The same arc twice: the wide line colour first, the narrower colour over it. What stays
    // visible is a rim of (6.5 - 4) / 2 = 1.25 units on each side.
    d.stroke(arc, d.s.line, 6.5);
    d.stroke(arc, colour, 4);
    const double a = 60 * M_PI / 180;
    // The head sits where the arc starts, at 60 degrees. The sine is subtracted because y grows
    // downwards: centre 16,17 with radius 10 gives about 21, 8.3. The offsets of the head are
    // fixed and do not follow r, so small arrows have a relatively large head.
    const QPointF tip(cx + r * std::cos(a), cy - r * std::sin(a));
    d.poly({tip + QPointF(-6, -4), tip + QPointF(5, -5), tip + QPointF(1, 6)}, colour);
}

void window(const Pen& d, double x, double y, double w, double h)
{
    d.rect(x, y, w, h, d.s.fill2, 1);
    QPainterPath bar;
    // The title bar is 5 units high but at most a third of the window, so low windows keep a body:
    // a height of 12 gets a bar of 4, a height of 24 gets 5. Glyphs that add a side pane start it
    // 5 units below the top to meet this bar.
    bar.addRect(QRectF(x, y, w, std::min(5.0, h / 3)));
    d.shape(bar, d.s.fill);
}

void page(const Pen& d, double x = 7, double y = 3, double w = 18, double h = 26)
{
    // The top right corner is cut off by 6 units. The text lines begin 9 below the top, under the
    // cut, and stop 3 short of the bottom: with the default size they fall at y = 12, 16, 20 and
    // 24.
    d.poly({{x, y}, {x + w - 6, y}, {x + w, y + 6}, {x + w, y + h}, {x, y + h}}, d.s.fill2);
    for (double ly = y + 9; ly < y + h - 3; ly += 4)
        d.line(x + 3, ly, x + w - 3, ly, d.s.line, 1);
}

void star(const Pen& d, double cx, double cy, double r, const QColor& fill)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, starting straight up at -90 degrees. Even ones lie on the
        // full radius and odd ones on 0.45 of it, so r = 14 has its inner corners at 6.3.
        const double rr = i % 2 ? r * 0.45 : r;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(cx + rr * std::cos(a), cy + rr * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    d.shape(path, fill);
}

void magnifier(const Pen& d, double cx, double cy, double r)
{
    // The handle goes first so that the lens covers its inner end. It starts on the rim, as 0.7 r
    // on both axes is about r along the diagonal. With centre 13 and r = 8.5 it ends at 29.15, and
    // half the width of 5 brings it to 31.65, just inside the box.
    d.line(cx + r * 0.7, cy + r * 0.7, cx + r * 1.9, cy + r * 1.9, d.s.line, 5);
    d.line(cx + r * 0.7, cy + r * 0.7, cx + r * 1.9, cy + r * 1.9, d.s.accent, 2.6);
    // The lens is white but not fully opaque, so a page or star beneath it still shows faintly.
    d.ellipse(cx, cy, r, r, QColor(255, 255, 255, 200));
}

void globe(const Pen& d, double cx, double cy, double r)
{
    d.ellipse(cx, cy, r, r, d.s.fill);
    QPainterPath grid;
    // The meridian and the three parallels share one path, and each moveTo starts a separate
    // piece. At half the radius the circle is 0.866 r wide to either side, so 0.85 r keeps the
    // outer parallels just within it.
    grid.addEllipse(QPointF(cx, cy), r * 0.45, r);
    grid.moveTo(cx - r, cy);
    grid.lineTo(cx + r, cy);
    grid.moveTo(cx - r * 0.85, cy - r * 0.5);
    grid.lineTo(cx + r * 0.85, cy - r * 0.5);
    grid.moveTo(cx - r * 0.85, cy + r * 0.5);
    grid.lineTo(cx + r * 0.85, cy + r * 0.5);
    d.stroke(grid, d.s.fill2, 1.2);
}

void clock(const Pen& d, double cx, double cy, double r)
{
    d.ellipse(cx, cy, r, r, d.s.fill2);
    d.line(cx, cy, cx, cy - r * 0.7, d.s.line, 2);
    d.line(cx, cy, cx + r * 0.5, cy + r * 0.2, d.s.accent, 2);
}

void person(const Pen& d, double cx, double top, const QColor& fill)
{
    QPainterPath body;
    body.moveTo(cx - 11, top + 26);
    // The curve peaks a quarter of the way from its control height to its end height, at top + 17.
    // The head reaches down to top + 14.5, so head and shoulders stand slightly apart.
    body.cubicTo(cx - 11, top + 14, cx + 11, top + 14, cx + 11, top + 26);
    body.closeSubpath();
    d.shape(body, fill);
    d.ellipse(cx, top + 8, 6, 6.5, d.s.fill2);
}

void plusSign(const Pen& d, double cx, double cy, double r)
{
    // Both dark bars come before both coloured ones. Drawn bar by bar, the dark edge of the second
    // would cut across the colour of the first.
    d.line(cx - r, cy, cx + r, cy, d.s.line, 5);
    d.line(cx, cy - r, cx, cy + r, d.s.line, 5);
    d.line(cx - r, cy, cx + r, cy, d.s.accent, 2.6);
    d.line(cx, cy - r, cx, cy + r, d.s.accent, 2.6);
}

// The prohibition sign is a fixed red and takes nothing from the style. It must be drawn last,
// over the thing it crosses out.
void slash(const Pen& d, double cx, double cy, double r)
{
    QPainterPath ring;
    ring.addEllipse(QPointF(cx, cy), r, r);
    ring.moveTo(cx - r * 0.7, cy - r * 0.7);
    ring.lineTo(cx + r * 0.7, cy + r * 0.7);
    d.stroke(ring, QColor(200, 20, 20), 3);
}

void floppy(const Pen& d)
{
    d.rect(5, 4, 22, 24, d.s.fill, 2);
    d.rect(10, 4, 12, 8, d.s.fill2, 0.5);
    d.rect(9, 17, 14, 11, QColor(250, 250, 250), 0.5);
}

// x is the left foot, base the line the letter stands on, h the height and w the stroke width. The
// feet are 0.8 h apart with the apex midway: x = 2 and h = 22 put them at 2 and 19.6 and the apex
// at 10.8.
void letterA(const Pen& d, double x, double base, double h, double w)
{
    QPainterPath a;
    a.moveTo(x, base);
    a.lineTo(x + h * 0.4, base - h);
    a.lineTo(x + h * 0.8, base);
    a.moveTo(x + h * 0.18, base - h * 0.4);
    a.lineTo(x + h * 0.62, base - h * 0.4);
    d.stroke(a, d.s.line, w + 1.5);
    d.stroke(a, d.s.fill, w);
}

// Seven-segment digits keep the tab-number pictures free of any font.
void digit(const Pen& d, int n, double x, double y, double w, double h, const QColor& colour)
{
    static const int segs[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Bit i of an entry in segs switches on line s[i], so the order of these lines and the bits of
    // the table belong together. Each lit segment is a separate piece of the path, and the round
    // caps of the stroke close the corners where segments meet.
    const QLineF s[7] = {{x, y, x + w, y},
                         {x + w, y, x + w, y + h / 2},
                         {x + w, y + h / 2, x + w, y + h},
                         {x, y + h, x + w, y + h},
                         {x, y + h / 2, x, y + h},
                         {x, y, x, y + h / 2},
                         {x, y + h / 2, x + w, y + h / 2}};
    QPainterPath path;
    for (int i = 0; i < 7; ++i)
        if (segs[n % 10] & (1 << i)) {
            path.moveTo(s[i].p1());
            path.lineTo(s[i].p2());
        }
    d.stroke(path, colour, 3.2);
}

void drawNumber(const Pen& d, int n)
{
    d.rect(3, 3, 26, 26, d.s.fill, 5);
    const QColor c(255, 255, 255);
    // A single digit is 10 wide from x = 11, centred on 16. From 10 upwards the picture is the
    // same for every n, because both digits are fixed. The 1 lights only its right-hand segments,
    // so a width of 0.1 keeps it at about x = 8, clear of the 0 that begins at 13.
    if (n < 10) {
        digit(d, n, 11, 8, 10, 16, c);
    } else {
        digit(d, 1, 8, 8, 0.1, 16, c);
        digit(d, 0, 13, 8, 10, 16, c);
    }
}

void folder(const Pen& d, const QColor& fill)
{
    // The back with its tab is a darker shade of the fill. The front starts at y = 14 and covers
    // the rest, leaving the strip from 8 to 14 visible.
    d.poly({{3, 8}, {12, 8}, {15, 11}, {29, 11}, {29, 27}, {3, 27}}, fill.darker(115));
    d.poly({{3, 14}, {29, 14}, {29, 27}, {3, 27}}, fill);
}

using Glyph = std::function<void(const Pen&)>;

// Maps a glyph name to its drawing function. The functions capture nothing and take their colours
// from the Pen at drawing time, so one table serves every style. Colours written out as numbers
// stay the same in all styles. A new glyph must keep within the 32-unit box, outline included, or
// the edge of the image cuts it off.
const QHash<QString, Glyph>& glyphs()
{
    static const QHash<QString, Glyph> table = {
        {"back", [](const Pen& d) { arrowLeft(d, d.s.accent); }},
        {"forward", [](const Pen& d) { arrowRight(d, d.s.accent); }},
        {"back1", [](const Pen& d) { arrowLeft(d, d.s.fill); }},
        {"forward1", [](const Pen& d) { arrowRight(d, d.s.fill); }},
        {"backd", [](const Pen& d) { arrowLeft(d, QColor(170, 170, 170)); }},
        {"forwardd", [](const Pen& d) { arrowRight(d, QColor(170, 170, 170)); }},
        {"stop",
         [](const Pen& d) {
             d.poly({{11, 3}, {21, 3}, {29, 11}, {29, 21}, {21, 29}, {11, 29}, {3, 21}, {3, 11}},
                    QColor(214, 40, 40));
             d.line(10, 16, 22, 16, QColor(255, 255, 255), 3.5);
         }},
        {"refresh", [](const Pen& d) { roundArrow(d, d.s.accent, 16, 17, 10); }},
        {"home",
         [](const Pen& d) {
             d.poly({{16, 3}, {30, 16}, {26, 16}, {26, 29}, {6, 29}, {6, 16}, {2, 16}}, d.s.fill);
             d.rect(13, 19, 6, 10, d.s.fill2, 0.5);
         }},
        {"fullscreen",
         [](const Pen& d) {
             d.rect(4, 6, 24, 20, d.s.fill2, 1);
             for (int sx : {-1, 1})
                 for (int sy : {-1, 1}) {
                     // One triangle for each corner of the screen. Its right angle is at c and its
                     // two legs run 6 units back towards the middle, so it points outwards: sx =
                     // -1, sy = -1 gives 7,9 with legs to 13,9 and 7,15.
                     const QPointF c(16 + sx * 9, 16 + sy * 7);
                     d.poly({c, c - QPointF(sx * 6, 0), c - QPointF(0, sy * 6)}, d.s.accent);
                 }
         }},
        {"print",
         [](const Pen& d) {
             d.rect(9, 3, 14, 10, QColor(255, 255, 255), 0.5);
             d.rect(3, 11, 26, 12, d.s.fill, 2);
             d.rect(9, 19, 14, 10, QColor(255, 255, 255), 0.5);
             d.ellipse(25, 15, 1.3, 1.3, d.s.accent);
         }},
        {"favorites", [](const Pen& d) { star(d, 16, 17, 14, QColor(250, 200, 40)); }},
        {"email",
         [](const Pen& d) {
             d.rect(3, 7, 26, 19, d.s.fill2, 1);
             QPainterPath flap;
             flap.moveTo(3, 8);
             flap.lineTo(16, 18);
             flap.lineTo(29, 8);
             d.stroke(flap, d.s.line, 1.8);
         }},
        {"search", [](const Pen& d) { magnifier(d, 13, 13, 8.5); }},
        {"find",
         [](const Pen& d) {
             page(d, 3, 3, 18, 25);
             magnifier(d, 19, 17, 6);
         }},
        {"history", [](const Pen& d) { clock(d, 16, 16, 13); }},
        {"webtb",
         [](const Pen& d) {
             d.rect(3, 12, 26, 16, d.s.fill2, 1);
             d.rect(3, 6, 9, 7, d.s.fill, 1);
             d.rect(13, 6, 9, 7, d.s.fill2, 1);
             d.line(8, 21, 24, 21, d.s.accent, 3);
         }},
        {"websw",
         [](const Pen& d) {
             window(d, 3, 3, 17, 14);
             window(d, 12, 15, 17, 14);
             roundArrow(d, d.s.accent, 8, 24, 4);
         }},
        {"webfav",
         [](const Pen& d) {
             window(d, 3, 4, 26, 24);
             // The side pane starts at y = 9, right under the title bar (4 + 5), and ends at 28
             // with the window.
             d.rect(3, 9, 9, 19, d.s.fill, 0.5);
             star(d, 21, 18, 6, QColor(250, 200, 40));
         }},
        {"exit",
         [](const Pen& d) {
             d.rect(4, 4, 24, 24, QColor(200, 45, 45), 4);
             d.line(10, 10, 22, 22, QColor(255, 255, 255), 3.5);
             d.line(22, 10, 10, 22, QColor(255, 255, 255), 3.5);
         }},
        {"newtab",
         [](const Pen& d) {
             d.poly({{3, 28}, {3, 10}, {6, 6}, {20, 6}, {23, 10}, {23, 28}}, d.s.fill2);
             plusSign(d, 23, 22, 6);
         }},
        {"size",
         [](const Pen& d) {
             letterA(d, 2, 28, 22, 3.2);
             letterA(d, 19, 28, 12, 2.4);
         }},
        {"split",
         [](const Pen& d) {
             window(d, 3, 3, 26, 12);
             window(d, 3, 17, 26, 12);
         }},
        {"go",
         [](const Pen& d) {
             d.ellipse(16, 16, 13, 13, QColor(40, 160, 60));
             d.poly({{9, 13}, {16, 13}, {16, 8}, {24, 16}, {16, 24}, {16, 19}, {9, 19}},
                    QColor(255, 255, 255));
         }},
        {"newuser", [](const Pen& d) { person(d, 16, 3, d.s.fill); }},
        {"menu",
         [](const Pen& d) {
             d.rect(4, 4, 24, 24, d.s.fill2, 2);
             for (int y : {10, 16, 22})
                 d.line(9, y, 23, y, d.s.fill, 2.6);
         }},
        {"autor",
         [](const Pen& d) {
             roundArrow(d, d.s.accent, 16, 17, 10);
             d.ellipse(16, 17, 4.5, 4.5, d.s.fill);
         }},
        {"autob",
         [](const Pen& d) {
             page(d, 3, 4, 16, 23);
             d.poly({{15, 9}, {29, 17}, {15, 25}}, d.s.accent);
         }},
        {"autow",
         [](const Pen& d) {
             window(d, 3, 6, 20, 16);
             roundArrow(d, d.s.accent, 22, 21, 6);
         }},
        {"spop",
         [](const Pen& d) {
             window(d, 5, 5, 22, 20);
             slash(d, 16, 16, 12);
         }},
        {"color",
         [](const Pen& d) {
             d.ellipse(16, 16, 13, 12, QColor(235, 220, 190));
             // The two arrays run in parallel and the loop counts to 4: another dot needs an entry
             // in both and a higher bound.
             const QColor dots[] = {QColor(220, 40, 40), QColor(40, 160, 60), QColor(40, 90, 220),
                                    QColor(250, 200, 40)};
             const QPointF at[] = {{10, 11}, {17, 8}, {23, 13}, {22, 21}};
             for (int i = 0; i < 4; ++i)
                 d.ellipse(at[i].x(), at[i].y(), 3, 3, dots[i]);
         }},
        {"save", [](const Pen& d) { floppy(d); }},
        {"rest",
         [](const Pen& d) {
             floppy(d);
             roundArrow(d, d.s.accent, 22, 22, 5);
         }},
        {"style",
         [](const Pen& d) {
             d.poly({{20, 3}, {27, 10}, {14, 20}, {11, 17}}, d.s.fill);
             d.poly({{11, 17}, {14, 20}, {10, 28}, {3, 29}, {5, 22}}, d.s.accent);
         }},
        {"borders",
         [](const Pen& d) {
             QPainterPath box;
             box.addRect(QRectF(5, 5, 22, 22));
             // The frame is only stroked, so the background or the style's tile shows through its
             // middle.
             d.stroke(box, d.s.fill, 4);
             d.line(16, 8, 16, 24, d.s.line, 1);
             d.line(8, 16, 24, 16, d.s.line, 1);
         }},
        {"frame",
         [](const Pen& d) {
             d.rect(3, 4, 26, 24, d.s.fill, 1);
             d.rect(8, 9, 16, 14, d.s.fill2, 0.5);
             d.poly({{9, 22}, {14, 15}, {18, 19}, {20, 17}, {23, 22}}, d.s.accent);
         }},
        {"toolr",
         [](const Pen& d) {
             window(d, 3, 4, 26, 24);
             d.rect(21, 9, 8, 19, d.s.fill, 0.5);
             for (int y : {12, 17, 22})
                 d.rect(23, y, 4, 3, d.s.accent, 0.5);
         }},
        {"prtprev",
         [](const Pen& d) {
             page(d, 3, 3, 19, 26);
             magnifier(d, 20, 18, 6);
         }},
        {"disss",
         [](const Pen& d) {
             d.rect(3, 4, 26, 19, d.s.fill, 1.5);
             d.rect(6, 7, 20, 13, d.s.fill2, 0.5);
             d.rect(12, 24, 8, 4, d.s.fill, 0.5);
             // Centred on the screen, which spans y = 4 to 23, and not on the whole picture with
             // its stand.
             slash(d, 16, 14, 8);
         }},
        {"max",
         [](const Pen& d) {
             d.rect(5, 5, 22, 22, d.s.fill2, 1);
             d.line(5, 8, 27, 8, d.s.line, 4);
         }},
        {"norm",
         [](const Pen& d) {
             // The rear window comes first so that the front one overlaps it.
             d.rect(11, 4, 17, 15, d.s.fill2, 1);
             d.rect(4, 12, 17, 15, d.s.fill2, 1);
             d.line(4, 14, 21, 14, d.s.line, 3.5);
         }},
        {"min", [](const Pen& d) { d.line(7, 24, 25, 24, d.s.line, 4); }},
        {"close",
         [](const Pen& d) {
             d.line(8, 8, 24, 24, d.s.line, 4);
             d.line(24, 8, 8, 24, d.s.line, 4);
         }},
        {"folder", [](const Pen& d) { folder(d, d.s.fill); }},
        {"folderopen",
         [](const Pen& d) {
             folder(d, d.s.fill);
             d.poly({{6, 17}, {31, 17}, {27, 27}, {3, 27}}, d.s.fill.lighter(120));
         }},
        {"groups",
         [](const Pen& d) {
             // From back to front, each window 3 further left and 6 lower, which leaves the title
             // bars of the rear ones in sight.
             window(d, 9, 3, 20, 14);
             window(d, 6, 9, 20, 14);
             window(d, 3, 15, 20, 14);
         }},
        {"bib",
         [](const Pen& d) {
             window(d, 3, 3, 26, 26);
             window(d, 8, 12, 16, 13);
         }},
        {"web", [](const Pen& d) { globe(d, 16, 16, 13); }},
        {"highlight",
         [](const Pen& d) {
             d.poly({{19, 3}, {28, 12}, {14, 26}, {5, 17}}, QColor(250, 230, 60));
             d.poly({{5, 17}, {14, 26}, {9, 29}, {3, 23}}, d.s.fill);
         }},
        {"left",
         [](const Pen& d) {
             d.poly({{22, 6}, {8, 16}, {22, 26}}, d.s.fill);
         }},
        {"right",
         [](const Pen& d) {
             d.poly({{10, 6}, {24, 16}, {10, 26}}, d.s.fill);
         }},
        {"lleft",
         [](const Pen& d) {
             d.poly({{17, 6}, {5, 16}, {17, 26}}, d.s.accent);
             d.poly({{28, 6}, {16, 16}, {28, 26}}, d.s.accent);
         }},
        {"rright",
         [](const Pen& d) {
             d.poly({{4, 6}, {16, 16}, {4, 26}}, d.s.accent);
             d.poly({{15, 6}, {27, 16}, {15, 26}}, d.s.accent);
         }},
        {"link",
         [](const Pen& d) {
             globe(d, 14, 14, 11);
             d.poly({{18, 18}, {29, 23}, {24, 24}, {28, 29}, {26, 30}, {22, 25}, {19, 29}},
                    QColor(255, 255, 255));
         }},
        {"addfav",
         [](const Pen& d) {
             star(d, 14, 15, 12, QColor(250, 200, 40));
             plusSign(d, 24, 24, 5);
         }},
        {"expand",
         [](const Pen& d) {
             d.rect(4, 4, 12, 12, d.s.fill2, 1);
             d.line(7, 10, 13, 10, d.s.line, 2);
             d.line(10, 7, 10, 13, d.s.line, 2);
             d.line(10, 16, 10, 26, d.s.line, 1.2);
             d.line(10, 26, 18, 26, d.s.line, 1.2);
             folder(d, d.s.fill);
         }},
        {"favsrch",
         [](const Pen& d) {
             star(d, 12, 13, 10, QColor(250, 200, 40));
             magnifier(d, 20, 19, 5.5);
         }},
        {"switch",
         [](const Pen& d) {
             d.poly({{3, 11}, {20, 11}, {20, 5}, {29, 13}, {20, 21}, {20, 15}, {3, 15}}, d.s.fill);
             // The first arrow turned by half a circle about 16,18: a point x, y becomes 32 - x,
             // 36 - y, so its tip 29,13 becomes 3,23.
             d.poly({{29, 21}, {12, 21}, {12, 15}, {3, 23}, {12, 31}, {12, 25}, {29, 25}},
                    d.s.accent);
         }},
        {"layout",
         [](const Pen& d) {
             for (int y : {4, 12, 20})
                 d.rect(3, y, 20, 6, d.s.fill2, 1);
             roundArrow(d, d.s.accent, 24, 22, 5);
         }},
        {"tabpage",
         [](const Pen& d) {
             page(d);
             d.ellipse(22, 22, 5, 5, d.s.accent);
         }},
        {"badge", [](const Pen& d) { d.ellipse(16, 16, 10, 10, d.s.accent); }},
        {"badge2", [](const Pen& d) { d.rect(6, 6, 20, 20, d.s.accent, 4); }},
        {"page", [](const Pen& d) { page(d); }},
        {"program",
         [](const Pen& d) {
             window(d, 3, 5, 26, 22);
             d.rect(8, 14, 16, 9, d.s.accent, 1);
         }},
    };
    return table;
}

// Fills in the usual case: no tile and a line width of 1.6. The width comes last, so a style that
// changes only this has to pass 0 and QColor() before it. The values are listed in the member
// order of PictogramStyle.
PictogramStyle make(QColor fill, QColor fill2, QColor line, QColor accent, int tile = 0,
                    QColor tileColour = QColor(), double lineWidth = 1.6)
{
    return {fill, fill2, line, accent, tile, tileColour, lineWidth};
}

} // namespace

PictogramStyle StyleNamed(const QString& family)
{
    static const QHash<QString, PictogramStyle> styles = {
        {"builtin",
         make(QColor(58, 96, 160), QColor(240, 244, 250), QColor(40, 48, 64), QColor(46, 140, 70))},
        {"ie", make(QColor(30, 110, 190), QColor(236, 246, 255), QColor(20, 50, 90),
                    QColor(40, 170, 80), 0, QColor(), 1.3)},
        {"d2", make(QColor(235, 120, 30), QColor(255, 250, 230), QColor(90, 50, 20),
                    QColor(30, 150, 220))},
        {"d3", make(QColor(120, 80, 40), QColor(250, 240, 220), QColor(60, 35, 15),
                    QColor(200, 140, 30), 0, QColor(), 2.4)},
        {"d4", make(QColor(120, 70, 170), QColor(245, 236, 255), QColor(60, 30, 90),
                    QColor(230, 90, 150))},
        {"d5", make(QColor(20, 140, 140), QColor(230, 250, 250), QColor(10, 70, 70),
                    QColor(240, 160, 40), 1, QColor(210, 238, 238))},
        {"d6", make(QColor(150, 30, 40), QColor(255, 240, 240), QColor(60, 10, 15),
                    QColor(220, 150, 30), 2, QColor(250, 225, 200))},
        {"d8", make(QColor(30, 80, 170), QColor(230, 240, 255), QColor(10, 30, 80),
                    QColor(30, 170, 230), 1, QColor(200, 220, 250))},
        {"d9", make(QColor(40, 110, 50), QColor(245, 250, 230), QColor(20, 50, 20),
                    QColor(220, 170, 20), 2, QColor(220, 240, 200))},
    };
    // An unknown family gets the builtin style, and the match is exact, case included. The
    // "builtin" entry must stay in the table, since this fallback reads it by name.
    return styles.value(family, styles.value(QStringLiteral("builtin")));
}

// Sorted because a QHash has no dependable order. The "#n" number pictures are recognised by their
// prefix and are not in the table, so they do not appear here.
QStringList GlyphNames()
{
    QStringList names = glyphs().keys();
    names.sort();
    return names;
}

namespace {

void paintPictogram(QPainter& p, const QString& glyph, int side, const PictogramStyle& style)
{
    p.setRenderHint(QPainter::Antialiasing);
    // From here on all coordinates are box units: a side of 16 halves everything, widths included.
    // The scale must be set before the tile, which is measured in the same units.
    p.scale(side / 32.0, side / 32.0);
    // Kind 1 is a rounded square and kind 2 a disc, any other value leaves the background clear.
    // The tile has no outline and keeps half a unit free at each edge, so its smoothed border is
    // not cut off.
    if (style.tile == 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(style.tileColour);
        p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    } else if (style.tile == 2) {
        p.setPen(Qt::NoPen);
        p.setBrush(style.tileColour);
        p.drawEllipse(QRectF(0.5, 0.5, 31, 31));
    }
    // Small pictures get a slightly thinner outline, so the shapes do not fill up with ink.
    PictogramStyle s = style;
    // At 16 pixels a width of 1.6 becomes 1.44 units, or 0.72 pixels; the result is not taken
    // below 1 unit. Only outlines that use the style's width get thinner, strokes with a width of
    // their own do not. The change goes into a copy, as the caller's style is const.
    if (side <= 16)
        s.lineWidth = std::max(1.0, style.lineWidth * 0.9);
    const Pen pen{p, s};
    const auto& table = glyphs();
    // A lone "#" fails the length test and is looked up like a name. Text after the sign that is
    // not a number gives 0 from toInt, and so the picture of a 0.
    if (glyph.size() > 1 && glyph.startsWith(QLatin1Char('#'))) {
        // "#n": the tab-number pictures.
        drawNumber(pen, glyph.mid(1).toInt());
        return;
    }
    // A name that is not in the table draws the plain page, so a mistyped name shows up as a page
    // and not as an error.
    const auto it = table.find(glyph);
    if (it != table.end())
        (*it)(pen);
    else
        page(pen);
}

} // namespace

QImage DrawPictogram(const QString& glyph, int side, const PictogramStyle& style)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    // A side of zero or less has produced a null image, which a painter cannot be opened on. The
    // caller gets that null image back.
    if (side <= 0)
        return image;
    {
        // The inner block ends the painter's life before the pixels are copied, so the drawing is
        // finished by then.
        QPainter p(&image);
        paintPictogram(p, glyph, side, style);
    }
    // An image painted on keeps its raster paint engine, with the engine's buffers for
    // rasterizing and stroking, until the image goes: several KB for a picture of 1 to 4 KB.
    // The program keeps hundreds of these pictures for its lifetime (every window's lists and
    // toolbars), so what is kept is a copy of the pixels alone.
    return image.copy();
}

// Looks the family up on every call. A caller with many pictures of one style can fetch it once
// with StyleNamed and use the other overload.
QImage DrawPictogram(const QString& glyph, int side, const QString& family)
{
    return DrawPictogram(glyph, side, StyleNamed(family));
}

} // namespace tavrin::art
