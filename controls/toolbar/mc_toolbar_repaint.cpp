// Redrawing only the elements of the bar whose look changed. A tab switch changes two buttons of
// the tab bar (one is released, one pressed); drawing the whole bar for it shaped every caption
// again and repainted the whole bar on screen.
//
// The bar remembers what each element looked like when it was drawn, and whether its pixels kept
// to its cell. When nothing else about the bar changed and every element keeps to its cell (the
// cells do not overlap, and none lies on the bar's frame), the cells of the changed elements are
// drawn anew exactly as a whole redraw would draw them: the kept background, then the element;
// only those cells of the bar's picture are touched, in place, and reach the screen. (A copy of
// the whole kept background to draw on, made at each such redraw, cost more than the drawing.)

#include "controls/toolbar/mc_toolbar.h"

#include <algorithm>
#include <cstring>

#include "controls/common/colour_helpers.h"
#include "controls/common/surface.h"
#include "controls/common/theme_state.h"

namespace controls {

namespace {

// Puts the kept background back in `cell` of the bar's picture (both of one size and format).
void restoreBackground(QImage& picture, const QImage& kept, const QRect& cell)
{
    const QRect r = cell & picture.rect() & kept.rect();
    if (r.isEmpty())
        return;
    const std::size_t bytes = std::size_t(picture.depth() / 8);
    const std::size_t left = std::size_t(r.left()) * bytes;
    const std::size_t rowBytes = std::size_t(r.width()) * bytes;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(picture.scanLine(y) + left, kept.constScanLine(y) + left, rowBytes);
}

// Puts `shot` (the pixels of a cell) back at its cell's place in the bar's picture.
void putCell(QImage& picture, const QImage& shot, const QRect& cell)
{
    const std::size_t bytes = std::size_t(picture.depth() / 8);
    const std::size_t left = std::size_t(cell.left()) * bytes;
    const std::size_t rowBytes = std::size_t(cell.width()) * bytes;
    for (int y = 0; y < cell.height(); ++y)
        std::memcpy(picture.scanLine(cell.top() + y) + left, shot.constScanLine(y), rowBytes);
}

// Two pictures draw the same pixels when they are one picture, or of one kind with equal pixels
// (a tab's picture is made again from the image list each time it changes).
bool sameIcon(const Picture& a, const Picture& b)
{
    if (a == b)
        return true;
    if (a.isNothing() || b.isNothing())
        return false;
    return a.Type() == b.Type() && a.image() == b.image();
}

} // namespace

const McToolBar::CellShot* McToolBar::findShot(const ElementLook& look)
{
    for (std::size_t i = 0; i < shots_.size(); ++i) {
        const ElementLook& l = shots_[i].look;
        if (l.rect != look.rect || l.caption != look.caption || l.type != look.type ||
            l.alignment != look.alignment || l.pressed != look.pressed ||
            l.enabled != look.enabled || l.hot != look.hot || !sameIcon(l.icon, look.icon))
            continue;
        if (i + 1 != shots_.size())
            std::rotate(shots_.begin() + std::ptrdiff_t(i), shots_.begin() + std::ptrdiff_t(i) + 1,
                        shots_.end());
        return &shots_.back();
    }
    return nullptr;
}

void McToolBar::keepShot(const ElementLook& look, const QImage& picture, const QRect& ink)
{
    if (shots_.size() >= kMaxShots)
        shots_.erase(shots_.begin());
    shots_.push_back(CellShot{look, picture.copy(look.rect), ink});
}

McToolBar::ElementLook McToolBar::lookOf(int n) const
{
    ElementLook look;
    if (n == 0) {
        if (chevronSet_.empty())
            return look;
        const int h = buttonsHeight_;
        look.rect = QRect(int(RoundHalfEven(pixelWidth() - 12)),
                          pixelHeight() - h - (borderStyle_ == 0 ? 0 : 2), 10, h);
        look.caption = QString(QChar(187));
        look.pressed = current_ == 0 && mouseDown_;
        look.enabled = true;
        look.hot = current_ == 0;
        return look;
    }
    const ToolBarButton& b = buttons_[std::size_t(n - 1)];
    if (b.InChevron)
        return look;
    look.rect = QRect(b.Left, b.Top, b.Type != 0 ? separatorWidth_ : buttonsWidth_, buttonsHeight_);
    look.type = b.Type;
    if (b.Type != 0)
        return look; // a separator looks the same whatever its button's other values
    look.icon = b.Icon;
    look.caption = b.Caption;
    look.alignment = b.IconAlignment;
    look.pressed = pressedLook(n);
    look.enabled = b.Enabled;
    look.hot = n == current_;
    return look;
}

McToolBar::BarLook McToolBar::barLook(const ToolbarBox* box) const
{
    BarLook bar;
    bar.size = box->image.size();
    bar.background = keptMain_.isNull() ? 0 : keptMain_.cacheKey();
    bar.font = font_;
    bar.mode = buttonsMode_;
    bar.border = borderStyle_;
    bar.perRow = perRow_;
    bar.width = buttonsWidth_;
    bar.height = buttonsHeight_;
    bar.separatorWidth = separatorWidth_;
    bar.enabled = enabled_;
    bar.separators = showSeparator_;
    bar.back = backColor_;
    bar.fore = foreColor_;
    bar.hover = hoverColor_;
    bar.buttonsBack = buttonsBackColor_;
    bar.buttonsGradientCol = buttonsGradientCol_;
    bar.buttonsGradient = buttonsGradient_;
    bar.backGradient = backGradient_;
    bar.backGradientCol = backGradientCol_;
    for (win::ColorValue c :
         {backColor_, foreColor_, hoverColor_, buttonsBackColor_, buttonsGradientCol_,
          backGradientCol_, win::ColorValue(0x8000000F), win::ColorValue(0x80000011)})
        bar.translated.push_back(TranslateColor(c));
    const ThemeState& t = themeState();
    bar.tabButtonsChanged = t.TabButtonsChanged;
    bar.tabsPressedIsHover = t.TabsPressedIsHover;
    return bar;
}

void McToolBar::RememberLooks(ToolbarBox* box, const std::vector<QRect>& inks)
{
    drawnBar_ = barLook(box);
    drawn_.assign(inks.size(), ElementLook());
    drawnInside_.assign(inks.size(), true);
    for (int n = 0; n < int(inks.size()); ++n) {
        drawn_[std::size_t(n)] = lookOf(n);
        const QRect& cell = drawn_[std::size_t(n)].rect;
        drawnInside_[std::size_t(n)] =
            inks[std::size_t(n)].isEmpty() || cell.contains(inks[std::size_t(n)]);
    }
    // A bar with a background kept (the usual case) can be drawn in part later.
    drawnValid_ = backgroundPainted_ && !keptMain_.isNull();
}

bool McToolBar::RedrawChangedOnly(ToolbarBox* box)
{
    if (!userMode_ || !drawnValid_ || box != picMain_ || !backgroundPainted_ ||
        keptMain_.size() != box->image.size() || int(drawn_.size()) != Button_Count() + 1 ||
        !(drawnBar_ == barLook(box)))
        return false;
    std::vector<int> changed;
    std::vector<ElementLook> looks(drawn_.size());
    for (int n = 0; n < int(drawn_.size()); ++n) {
        looks[std::size_t(n)] = lookOf(n);
        if (!(looks[std::size_t(n)] == drawn_[std::size_t(n)]))
            changed.push_back(n);
    }
    if (changed.empty())
        return true; // the picture shows these looks already
    for (int n = 0; n < int(drawn_.size()); ++n)
        if (!drawnInside_[std::size_t(n)])
            return false;
    for (int n : changed) {
        // A pressed chevron button opens its list, which a whole redraw does.
        if (n == 0 && looks[0].pressed)
            return false;
        // A cell is drawn alone only if no other element shares any of its pixels, now or as
        // drawn before.
        for (const QRect& cell : {looks[std::size_t(n)].rect, drawn_[std::size_t(n)].rect})
            for (int m = 0; m < int(drawn_.size()); ++m)
                if (m != n && (cell.intersects(looks[std::size_t(m)].rect) ||
                               cell.intersects(drawn_[std::size_t(m)].rect)))
                    return false;
    }

    // The bar's frame is its outermost ring of pixels; a cell on it is drawn with the whole bar.
    // Inside the frame, a cell of the bar's picture is the kept background with its element
    // drawn on it, and the cells do not overlap.
    QImage& picture = box->image;
    if (picture.format() != keptMain_.format())
        return false;
    const QRect inside = borderStyle_ == 0 ? picture.rect() : picture.rect().adjusted(1, 1, -1, -1);
    for (int n : changed)
        for (const QRect& cell : {looks[std::size_t(n)].rect, drawn_[std::size_t(n)].rect})
            if (!cell.isEmpty() && !inside.contains(cell))
                return false;

    // The changed cells are drawn in place, on the kept background put back in each, or copied
    // from a shot of the same look drawn on the same bar. An element that drew outside its cell
    // has the whole bar drawn again, over whatever it drew there.
    if (!(shotsBar_ == drawnBar_)) {
        shots_.clear();
        shotsBar_ = drawnBar_;
    }
    for (int n : changed)
        for (const QRect& cell : {drawn_[std::size_t(n)].rect, looks[std::size_t(n)].rect})
            restoreBackground(picture, keptMain_, cell);
    std::vector<QRect> inks(changed.size());
    std::vector<bool> drawn(changed.size(), false);
    bool toDraw = false;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const ElementLook& look = looks[std::size_t(changed[i])];
        const CellShot* shot = look.rect.isEmpty() ? nullptr : findShot(look);
        if (shot) {
            putCell(picture, shot->pixels, look.rect);
            inks[i] = shot->ink;
        } else {
            drawn[i] = true;
            toDraw = true;
        }
    }
    if (toDraw) {
        Surface dc(&picture);
        for (std::size_t i = 0; i < changed.size(); ++i)
            if (drawn[i])
                inks[i] = DrawElement(dc, changed[i]);
        dc.flush();
    }
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const QRect& cell = looks[std::size_t(changed[i])].rect;
        if (!inks[i].isEmpty() && !cell.contains(inks[i]))
            return false;
    }
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const ElementLook& look = looks[std::size_t(changed[i])];
        if (drawn[i] && !look.rect.isEmpty())
            keepShot(look, picture, inks[i]);
    }
    for (int n : changed) {
        for (const QRect& cell : {drawn_[std::size_t(n)].rect, looks[std::size_t(n)].rect})
            if (!cell.isEmpty())
                box->update(cell);
        drawn_[std::size_t(n)] = looks[std::size_t(n)];
    }
    return true;
}

} // namespace controls
