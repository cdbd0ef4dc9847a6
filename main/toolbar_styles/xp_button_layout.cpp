// Laying out the XP-style toolbar buttons bar by bar. Each XP bar mirrors a classic bar: the
// classic captions (already chosen by the caption builder) and tooltips are carried over, the
// buttons are chained left to right in their pane, and each gets its caption position and
// picture height from the text placement, the thin layout and selective text.
//
// A button measures itself only when it paints. Every button is therefore set up with painting
// suspended and painted once, by its last style change, before the next one is placed against
// its right edge.

#include "main/toolbar_styles/xp_button_layout.h"

#include <initializer_list>
#include <iterator>
#include <vector>

#include "controls/common/theme_state.h"
#include "main/core/frm_browse.h"
#include "main/core/window_idioms.h"
#include "main/toolbar_styles/icon_state.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_state.h"

namespace tavrin {

using controls::ucButton;

namespace {

// The flag is one theme state shared by all the buttons, held as text: "x" suspends painting, an
// empty string allows it. Setting it here affects whichever button is touched next, not just the
// one at hand.
void suspendPaint(bool on)
{
    controls::themeState().SuspendButtonPaint = on ? QStringLiteral("x") : QString();
}

// Painting stays suspended through a routine's run, and ends as it began: a caller in the middle
// of a restyle keeps it suspended until its own run ends, a routine run on its own (a Links-bar
// command) never leaves every button unpainted.
class SuspendedRun {
public:
    // Creating the guard only remembers the current flag; it does not suspend anything itself. The
    // routine still calls suspendPaint, and the destructor puts the remembered value back on every
    // way out, early returns and exceptions included.
    SuspendedRun() : before_(controls::themeState().SuspendButtonPaint) {}
    ~SuspendedRun() { controls::themeState().SuspendButtonPaint = before_; }
    SuspendedRun(const SuspendedRun&) = delete;
    SuspendedRun& operator=(const SuspendedRun&) = delete;

private:
    QString before_;
};

// Gives null for a button that is not loaded, so callers test the result and skip that slot,
// whereas ucButton1(i) is used where the button is expected to exist.
ucButton* xp(frmBrowse& f, int i)
{
    return f.ucButton1.find(i);
}

// A caption that shows nothing: empty or a single blank.
bool emptyCaption(const QString& c)
{
    return c.isEmpty() || c == QLatin1String(" ");
}

// The width is current only after the button has painted with its final caption, picture height
// and style. Asking for the edge earlier would place the next button against an old width.
double rightEdge(const ucButton& b)
{
    return b.Left() + b.Width();
}

// Cuts plain blanks only, no tabs or line breaks. "  Home " gives "Home"; a caption of nothing but
// blanks gives an empty string, since a runs up to e and the second loop then stops at once.
QString trimBlanks(const QString& s)
{
    int a = 0, e = int(s.size());
    while (a < e && s[a] == QLatin1Char(' '))
        ++a;
    while (e > a && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(a, e - a);
}

// Leading blanks stay, so captions padded on the left keep that padding: " Home " becomes " Home".
QString trimTrailingBlanks(const QString& s)
{
    int e = int(s.size());
    while (e > 0 && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.left(e);
}

bool oneOf(int v, std::initializer_list<int> values)
{
    for (int x : values)
        if (v == x)
            return true;
    return false;
}

// What a run reads once: the menus' checks, the style flags and the picture sizes.
struct Looks {
    explicit Looks(frmBrowse& w) : f(w)
    {
        // The snapshot is taken when the object is built. A routine that changes the menus or the
        // picture lists has to build a new one; hiColour, officeXP and parentColour are the
        // exception, as they read button 0 at each call.
        const ToolbarState& s = toolbarState(f);
        thin = s.mnuthinner && s.mnuthinner->Checked();
        const XpStyleState& st = xpStyleState(f);
        xpst = is(st.xpst, "x");
        xpsth = is(st.xpsth, "x");
        large = f.mnularge->Checked() || f.mnularge1->Checked();
        // Either sign is enough for 24-pixel large pictures: the "d7" set or a configured size of
        // 24. This flag picks 24 over 32, and 29 over 37 where five are added.
        large24 = is(f.holdfav1, "d7") || iconSettings(f).LargeIconSize == 24;
        // The full-screen bar can keep small pictures while the other bars use large ones: any
        // text in SmallFullScreenIcons turns this off even with large icons checked.
        fullScreenLarge = large && iconSettings(f).SmallFullScreenIcons.isEmpty();
        // Each height is read in a step of its own, so a list that cannot be read leaves its
        // default, 16 or 32, and does not cost the other one.
        step([&] { smallHeight = f.ImageList2(0).ImageHeight(); });
        step([&] { largeHeight = f.ImageList2(1).ImageHeight(); });
        compact = is(f.fullscr, "x") && !is(f.fulltool, "x");
    }
    bool selective(int item) const
    {
        // Entry 0 switches selective text on for every bar, the bar's own entry for that bar
        // alone. Passing 0 as the item therefore asks about the general switch only.
        const auto& ielook = toolbarState(f).mnuielook;
        return checked(ielook, 0) || (item > 0 && checked(ielook, item));
    }
    // The template's style members; the flags themselves while it is missing.
    bool hiColour() const
    {
        // Read live, not from the snapshot, so button 0 must have received its new style before
        // other buttons ask. That is why the routines here style button 0 ahead of the rest.
        const ucButton* b0 = f.ucButton1.find(0);
        return b0 ? b0->HiColourDisplay() : xpsth;
    }
    bool officeXP() const
    {
        const ucButton* b0 = f.ucButton1.find(0);
        return b0 ? b0->OfficeXPStyle() : xpst;
    }
    bool parentColour() const
    {
        // Without button 0 there is no flag to fall back on, so the answer is false.
        const ucButton* b0 = f.ucButton1.find(0);
        return b0 && b0->UseParentColour();
    }
    // A mirrored caption: beside the picture it loses its outer blanks and gets one trailing
    // blank as a gap, except in the thin layout without selective text.
    QString mirrored(const QString& c, bool right, bool sel) const
    {
        if (!right)
            return c;
        // "  Find  " becomes "Find ", or "Find" in the thin layout without selective text. A
        // single blank is trimmed to nothing and may get its gap back as " ", which emptyCaption
        // still counts as empty, so the picture-only rules go on working.
        const QString t = trimBlanks(c);
        return thin && !sel ? t : t + QLatin1Char(' ');
    }

    frmBrowse& f;
    bool thin = false, xpst = false, xpsth = false;
    bool large = false, large24 = false, fullScreenLarge = false;
    // Fallbacks for picture lists whose height cannot be read.
    int smallHeight = 16, largeHeight = 32;
    bool compact = false;
};

// The last style change of a button, with painting allowed, so that it paints (and measures
// itself) once with its final look.
void finishLook(ucButton& b, bool hiColour, bool officeXP)
{
    // Set while painting is still suspended, so the button does not paint with the new colours and
    // the old style. The style setter after it is the one call allowed to paint.
    b.setHiColourDisplay(hiColour);
    suspendPaint(false);
    b.setOfficeXPStyle(officeXP);
    // Painting is left suspended, whatever it was before. A caller must lift it itself or hold a
    // SuspendedRun, or the buttons stay unpainted after the routine returns.
    suspendPaint(true);
}

// Copies of the texts, so nothing refers to the classic button afterwards. While found is false
// the texts are not to be used.
struct ClassicButton {
    bool found = false;
    QString caption, tip;
};

ClassicButton classicButton(forms::Toolbar& bar, int index)
{
    ClassicButton c;
    step([&] {
        forms::ToolbarButton& b = bar.Buttons(index);
        c.caption = b.Caption();
        c.tip = b.ToolTipText();
        // Set last, after both texts were read. An index the bar does not have, or a failing read,
        // leaves it false, and callers then keep the XP button's present caption and tooltip.
        c.found = true;
    });
    return c;
}

void takeTooltip(ucButton& b, const ClassicButton& c)
{
    if (!c.found)
        return;
    // The text goes both to the control's property and to the button's own tooltip member; they
    // are kept equal throughout this code.
    b.setToolTipText(c.tip);
    b.tooltip = c.tip;
}

// A drop-down arrow right beside its main button n.
void arrowBeside(const Looks& k, ucButton& arrow, ucButton& n, forms::ControlHost& pane,
                 bool blankFirst)
{
    // The main button n must have been laid out and painted already, because the arrow copies its
    // saved height, top and styles and starts at its right edge.
    suspendPaint(true);
    step([&] { arrow.setContainer(pane); });
    if (blankFirst)
        arrow.setCaption(QStringLiteral(" "));
    arrow.setCaption(QString());
    // An arrow has no picture of its own, hence height 0; saveheight taken from the main button
    // gives it the height to match.
    arrow.setImageHeight(0);
    arrow.saveheight = n.saveheight;
    arrow.thinner1 = k.thin;
    arrow.setButtonStyle(2);
    arrow.setLeft(rightEdge(n));
    arrow.setTop(n.Top());
    // The styles come from n rather than from button 0, so the pair looks alike even where the
    // main button was styled differently.
    finishLook(arrow, n.HiColourDisplay(), n.OfficeXPStyle());
    arrow.setVisible(true);
}

// ---- the find, full-screen, BStyle and user bars

enum class BarKind { Find, FullScreen, Plain };

// One place in a bar's row. Since arrowOf 0 means "not an arrow", button 0 cannot be named as the
// owner of one.
struct Slot {
    int xp;
    int classic;     // 0 for an arrow
    int arrowOf = 0; // the main button of an arrow
};

// Describes one bar for layoutBar. The pointers are borrowed from the window for the length of the
// call. The row runs left to right, and an arrow has to come after its main button, as in {7, 1},
// {78, 0, 7}, because it is placed by that button's measured edge.
struct BarPlan {
    BarKind kind;
    forms::Toolbar* bar;
    forms::ControlHost* pane;
    int selectiveItem;
    bool alwaysThinner; // thinner True whatever the thin layout says
    std::vector<Slot> row;
};

// The plain picture height for a button without words, without the five extra that captions under
// the pictures bring. The full-screen bar uses the fixed sizes 16, 24 and 32; the others take the
// small list's height.
int emptyCaptionHeight(const Looks& k, BarKind kind)
{
    if (kind != BarKind::FullScreen)
        return k.smallHeight;
    if (!k.fullScreenLarge)
        return 16;
    return k.large24 ? 24 : 32;
}

// Walks the row once, finishing each button before the next is placed. Two things carry over:
// prev, for the left edge, and H, which the first button may raise for the whole bar. A button
// that is not loaded is skipped, and its neighbour closes up to the last one found.
void layoutBar(const Looks& k, const BarPlan& p)
{
    frmBrowse& f = k.f;
    // Alignment 0 puts the words under the picture, other values beside it. It maps to the XP
    // caption position the other way round: 1 is under, 0 is beside.
    const bool right = p.bar->TextAlignment() != 0;
    const bool sel = k.selective(p.selectiveItem);
    int H = 16;
    if (p.kind == BarKind::FullScreen)
        H = k.fullScreenLarge ? k.largeHeight : k.smallHeight;
    else
        H = k.smallHeight;
    ucButton* first = nullptr;
    ucButton* prev = nullptr;
    for (const Slot& s : p.row) {
        ucButton* b = xp(f, s.xp);
        if (!b)
            continue;
        if (s.arrowOf) {
            if (ucButton* n = xp(f, s.arrowOf))
                step([&] { arrowBeside(k, *b, *n, *p.pane, true); });
            // The arrow now counts as the previous button, so the next one starts at the arrow's
            // right edge and not at the main button's: 7, then 78, then 8.
            prev = b;
            continue;
        }
        step([&] {
            const bool isFirst = first == nullptr;
            suspendPaint(true);
            step([&] { b->setContainer(*p.pane); });
            if (isFirst || p.kind != BarKind::Plain) {
                b->thinner = p.alwaysThinner || k.thin;
                b->thinner1 = k.thin;
            } else {
                // In the plain bars the later buttons copy the first one, so the whole row keeps
                // the same spacing.
                b->thinner = first->thinner;
                b->thinner1 = first->thinner1;
            }
            b->setLeft(isFirst || !prev ? 0 : rightEdge(*prev));

            // The find bar's buttons follow its first button's final caption position, and
            // keep their words as they are wherever that is not beside the picture.
            const bool followsFirst = p.kind == BarKind::Find && !isFirst && s.xp != 72;
            int cp = right ? 0 : 1;
            // Button 0's position may differ from the bar's alignment by now: if it had no words,
            // the rules below moved it to 1. The followers then take 1 too, and their classic
            // captions are used untrimmed.
            if (followsFirst)
                cp = k.f.ucButton1.find(0) ? k.f.ucButton1(0).CaptionPosition() : cp;
            b->setCaptionPosition(cp);
            int height = H;
            // With words under the pictures the Office XP style needs five more. The raised value
            // is stored in H, so a first button going from 16 to 21 gives the rest of the row 21
            // as well.
            if (isFirst && k.xpst && cp == 1) {
                height = H + 5;
                H = height;
            }
            b->setImageHeight(height);

            const ClassicButton c = classicButton(*p.bar, s.classic);
            if (c.found)
                b->setCaption(followsFirst && cp != 0 ? c.caption
                                                      : k.mirrored(c.caption, right, sel));
            const int emptyHeight = emptyCaptionHeight(k, p.kind);
            // In the thin layout a button without words drops back to the plain height, for
            // example from 21 to 16, and its picture is centred by caption position 1.
            if (k.thin && emptyCaption(b->Caption())) {
                b->setImageHeight(emptyHeight);
                b->setCaptionPosition(1);
            }
            // Selective text: a button without words beside its picture shows the picture
            // alone, centred, a little taller in the styles that draw it so.
            if (sel && right && emptyCaption(b->Caption())) {
                if (k.xpst) {
                    switch (p.kind) {
                    case BarKind::Find:
                        b->setImageHeight(H + 5);
                        break;
                    case BarKind::FullScreen:
                        // The five are added to a plain height only: 16, 24 and 32 become 21, 29
                        // and 37. Testing for the plain values first keeps a height that was
                        // already raised from growing again.
                        if (isFirst && oneOf(H, {16, 24, 32}))
                            b->setImageHeight(!k.fullScreenLarge ? 21 : k.large24 ? 29 : 37);
                        else if (!isFirst && oneOf(b->ImageHeight(), {16, 24, 32}))
                            b->setImageHeight(b->ImageHeight() + 5);
                        break;
                    case BarKind::Plain:
                        // H is tested rather than the button's own height, so a list height other
                        // than 16 or 32 gets no extra here.
                        if (H == 16 || H == 32)
                            b->setImageHeight(H + 5);
                        break;
                    }
                }
                b->setCaption(QString());
                b->setCaptionPosition(1);
                // The thin layout has the last word and takes back the five just added.
                if (k.thin)
                    b->setImageHeight(emptyHeight);
            }
            takeTooltip(*b, c);
            // Button 0 is the template the other buttons read their style from, so it has to take
            // the flags themselves; through hiColour and officeXP it would merely copy its own old
            // look.
            if (s.xp == 0)
                finishLook(*b, k.xpsth, k.xpst);
            else
                finishLook(*b, k.hiColour(), k.officeXP());
            b->setVisible(true);
            // Recorded after the whole setup, so isFirst stays true for every earlier line of this
            // step, and later buttons copy finished values from it.
            if (isFirst)
                first = b;
        });
        prev = b;
    }
}

// ---- the address and search bars

// Go (48) or Search (71): the one button of its bar, by the bar's second classic button.
void layoutBoxButton(const Looks& k, ucButton& b, forms::Toolbar& bar, forms::ControlHost& pane,
                     bool placeByBar)
{
    // The layout follows layoutBar's rules for a single button: beside or under from the bar's
    // alignment, five more under the words in the Office XP style, and the plain height again for
    // an empty caption in the thin layout.
    const bool right = bar.TextAlignment() != 0;
    suspendPaint(true);
    step([&] { b.setContainer(pane); });
    b.setTop(0);
    // The XP button sits 10 units right of the second classic button's left edge. Without
    // placeByBar the button keeps the left position it has.
    if (placeByBar)
        step([&] { b.setLeft(bar.Buttons(2).Left() + 10); });
    b.thinner = true;
    b.thinner1 = k.thin;
    const int cp = right ? 0 : 1;
    b.setCaptionPosition(cp);
    b.setImageHeight(k.xpst && cp == 1 ? k.smallHeight + 5 : k.smallHeight);
    const ClassicButton c = classicButton(bar, 2);
    // Item 0 is passed because these bars have no selective-text entry of their own here; the
    // general one decides.
    if (c.found)
        b.setCaption(k.mirrored(c.caption, right, k.selective(0)));
    if (k.thin && emptyCaption(b.Caption())) {
        b.setImageHeight(k.smallHeight);
        b.setCaptionPosition(1);
    }
    takeTooltip(b, c);
    finishLook(b, k.hiColour(), k.officeXP());
    b.setVisible(true);
}

void layoutAddressBar(const Looks& k)
{
    frmBrowse& f = k.f;
    // Everything else in this bar hangs on Go: the arrow takes its right edge, and the three
    // buttons after it start from the arrow. Without Go the bar is left as it is.
    ucButton* go = xp(f, 48);
    if (!go)
        return;
    step([&] { layoutBoxButton(k, *go, f.Toolbar8(0), f.Picture3(0), true); });
    if (ucButton* arrow = xp(f, 74))
        step([&] { arrowBeside(k, *arrow, *go, f.Picture3(0), false); });
    // Must come after arrow 74 is placed and painted, since its right edge is where the first of
    // these buttons begins.
    step([&] { StyleAddressNavButtons(f); });
}

void layoutSearchBar(const Looks& k)
{
    frmBrowse& f = k.f;
    ucButton* search = xp(f, 71);
    if (!search)
        return;
    // When entry 13 is checked the search button moves into the address bar's pane. Its classic
    // button's left edge says nothing about that pane, so the button is then not placed by it.
    const bool combined = checked(f.mnutbars, 13);
    forms::ControlHost& pane = combined ? f.Picture3(0) : f.Picture3(1);
    step([&] {
        layoutBoxButton(k, *search, f.Toolbar8(1), pane, !combined);
        search->setUseParentColour(k.parentColour());
    });
    ucButton* arrow = xp(f, 85);
    if (arrow)
        step([&] { arrowBeside(k, *arrow, *search, pane, false); });
    if (ucButton* b = xp(f, 87)) {
        step([&] {
            suspendPaint(true);
            step([&] { b->setContainer(pane); });
            b->thinner = true;
            b->thinner1 = true;
            // Closes up to the search button when arrow 85 is not loaded.
            b->setLeft(arrow ? rightEdge(*arrow) : rightEdge(*search));
            b->setTop(search->Top());
            // This button's caption position is read and not set: it keeps its own, and gets the
            // five extra only if that position is under the picture.
            b->setImageHeight(k.xpst && b->CaptionPosition() == 1 ? k.smallHeight + 5
                                                                  : k.smallHeight);
            const QString tip = QStringLiteral(
                "Turn On/Off Highlight Search Words in Current Web Tab(Shift=Yellow Only)");
            b->setToolTipText(tip);
            b->tooltip = tip;
            b->setUseParentColour(k.parentColour());
            finishLook(*b, k.hiColour(), k.officeXP());
            b->setVisible(true);
        });
    }
}

// ---- the back bar

// The back bar's XP buttons and the classic buttons they mirror, in the order of the row.
struct BackSlot {
    int xp;
    int classic;
};
// A classic number of 0 marks an arrow, which has no counterpart to read. The classic numbers skip
// 6, 11 and 16, so the index cannot be worked out from the place in the row. The order must agree
// with NormalBackChain, because each button is placed against the one before it.
const BackSlot BackBar[] = {{28, 1},  {29, 0},  {30, 2},  {31, 0},  {32, 3},  {33, 4},
                            {75, 0},  {34, 5},  {35, 7},  {80, 0},  {36, 8},  {37, 9},
                            {81, 0},  {38, 10}, {39, 12}, {40, 13}, {41, 14}, {42, 15},
                            {43, 17}, {44, 18}, {73, 19}, {45, 20}, {46, 21}, {47, 22}};

const int NormalBackChain[] = {28, 29, 30, 31, 32, 33, 75, 34, 35, 80, 36, 37,
                               81, 38, 39, 40, 41, 42, 43, 44, 73, 45, 46, 47};
// The compact strip leaves the Refresh, FullScreen and Favorites arrows out.
const int CompactBackChain[] = {28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
                                39, 40, 41, 42, 43, 44, 73, 45, 46, 47};

bool isBackArrow(int n)
{
    // These five are drawn without caption and picture height and are exempt from the compact
    // strip's hiding rule. A new arrow has to be added here as well as to the tables above.
    return oneOf(n, {29, 31, 75, 80, 81});
}

// The button before n in the row; 0 for the first or a button not in the row.
template <std::size_t N> int before(const int (&chain)[N], int n)
{
    // The result keeps two cases apart: 0 means n opens the row and goes to the left edge, while
    // -1 means n is not in this chain at all.
    for (std::size_t i = 0; i < N; ++i)
        if (chain[i] == n)
            return i == 0 ? 0 : chain[i - 1];
    return -1;
}

int backBarPredecessor(int n, bool compact)
{
    // In the compact strip 34 follows 33, where the normal row puts arrow 75 between them. Arrows
    // 75, 80 and 81 are not in the compact chain, so the lookup falls through to the normal one:
    // 75 still follows 33.
    if (compact) {
        const int p = before(CompactBackChain, n);
        if (p >= 0)
            return p;
    }
    return before(NormalBackChain, n);
}

// Sets the pattern for the whole back bar: ArrangeBackBarButton copies this button's spacing,
// caption position and picture height to the others, and the arrows take its saved height. It
// therefore has to be finished first.
void layoutBackButton28(const Looks& k, ucButton& b, const ClassicButton& c, bool right, bool sel)
{
    frmBrowse& f = k.f;
    suspendPaint(true);
    step([&] { b.setContainer(f.Picture6(4)); });
    b.setLeft(0);
    b.thinner = k.thin;
    b.thinner1 = k.thin;
    const int cp = right ? 0 : 1;
    b.setCaptionPosition(cp);
    int height = k.large ? k.largeHeight : k.smallHeight;
    // The plain heights 16, 24 and 32 with five added for words under the picture.
    if (k.xpst && cp == 1)
        height = !k.large ? 21 : k.large24 ? 29 : 37;
    b.setImageHeight(height);
    if (c.found) {
        QString caption = c.caption;
        // Fixed spacing under the picture keeps the button from shrinking to a short word. A
        // classic caption that is empty or a single blank is left alone, so a bar without words
        // does not gain one.
        if (!emptyCaption(caption) && cp == 1)
            caption = QStringLiteral("   Back  ");
        b.setCaption(caption);
    }
    if (k.thin && emptyCaption(b.Caption())) {
        b.setImageHeight(!k.large ? 16 : k.large24 ? 24 : 32);
        b.setCaptionPosition(1);
    }
    // The classic caption was taken over as it stands, so the thin layout removes its trailing
    // blanks here, which mirrored does for other buttons.
    if (k.thin && !sel && b.CaptionPosition() == 0)
        b.setCaption(trimTrailingBlanks(b.Caption()));
    takeTooltip(b, c);
    finishLook(b, k.hiColour(), k.officeXP());
    b.setVisible(true);
}

void layoutBackBar(const Looks& k)
{
    frmBrowse& f = k.f;
    forms::Toolbar& bar = *f.Toolbar2;
    const bool right = bar.TextAlignment() != 0;
    const bool sel = k.selective(1);
    // Without button 28 there is nothing to copy from or chain to, so the whole bar is left alone.
    ucButton* b28 = xp(f, 28);
    if (!b28)
        return;
    step([&] { layoutBackButton28(k, *b28, classicButton(bar, 1), right, sel); });
    // Fixed words are used when 28 ended up with its caption under the picture and entry 0 of
    // mnutrgt is unchecked. Read after 28 is finished, as its position may have changed on the
    // way.
    const bool fixedWords = b28->CaptionPosition() == 1 && !checked(f.mnutrgt, 0);

    for (const BackSlot& s : BackBar) {
        if (s.xp == 28)
            continue;
        ucButton* b = xp(f, s.xp);
        if (!b)
            continue;
        step([&] {
            suspendPaint(true);
            step([&] { b->setContainer(f.Picture6(4)); });
            if (isBackArrow(s.xp)) {
                b->setCaption(QString());
                b->setImageHeight(0);
                b->saveheight = b28->saveheight;
                // Arrows 29 and 31 keep the button style they already have; 75, 80 and 81 are
                // given style 2 here.
                if (s.xp != 29 && s.xp != 31) {
                    b->thinner1 = false;
                    b->setButtonStyle(2);
                }
            } else {
                const ClassicButton c = classicButton(bar, s.classic);
                if (c.found) {
                    QString caption = k.mirrored(c.caption, right, sel);
                    if (s.xp == 34) {
                        const ucButton* stop = xp(f, 32);
                        if (stop && stop->CaptionPosition() == 0)
                            caption = trimBlanks(c.caption) + QLatin1Char(' ');
                    }
                    // Under the pictures the first words get fixed spacing, so the narrow
                    // words do not make narrow buttons.
                    if (fixedWords && !emptyCaption(caption)) {
                        if (s.xp == 32)
                            caption = QStringLiteral("  Stop  ");
                        else if (s.xp == 33)
                            caption = QStringLiteral("Refresh");
                        else if (s.xp == 34)
                            caption = QStringLiteral(" Home ");
                    }
                    // The thin layout has just trimmed the words, so this button gets a blank back
                    // on each side. Where the words stand beside the picture without selective
                    // text, ArrangeBackBarButton removes the trailing one again.
                    if (s.xp == 35 && k.thin && !caption.isEmpty())
                        caption = QLatin1Char(' ') + caption + QLatin1Char(' ');
                    if (s.xp == 42 && k.thin && !caption.isEmpty())
                        caption += QLatin1Char(' ');
                    b->setCaption(caption);
                }
                takeTooltip(*b, c);
                if (s.xp == 35 || s.xp == 43)
                    b->setHasSeparator(f.mnutfb->Checked());
            }
            // Called last, because it makes the button paint and measure itself: the caption and
            // separator must be final by then or the next button would be placed against the wrong
            // edge.
            ArrangeBackBarButton(f, s.xp);
        });
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

void ArrangeBackBarButton(frmBrowse& f, int n)
{
    // Works for one button at a time and may be called on its own, but it relies on button 28 and
    // the button before n having been laid out. If n or 28 is not loaded it does nothing.
    ucButton* b = xp(f, n);
    ucButton* b28 = xp(f, 28);
    if (!b || !b28)
        return;
    // finishLook leaves painting suspended; this guard gives the caller back the state it had.
    const SuspendedRun run;
    const Looks k(f);
    const bool arrow = isBackArrow(n);
    const bool sel = k.selective(1);

    suspendPaint(true);
    step([&] {
        b->thinner = b28->thinner;
        b->thinner1 = b28->thinner1;
        b->setCaptionPosition(b28->CaptionPosition());
    });
    step([&] {
        // A predecessor of 0 means the left edge. With -1, or when the predecessor is not loaded,
        // prev is null and the button stays where it is.
        const int p = n == 28 ? 0 : backBarPredecessor(n, k.compact);
        if (p == 0) {
            b->setLeft(0);
        } else if (ucButton* prev = p > 0 ? xp(f, p) : nullptr) {
            b->setLeft(rightEdge(*prev));
        }
    });
    // The compact strip shows pictures alone, so the caption goes, and position 1 centres the
    // picture. Arrows keep their own setup.
    if (k.compact && !arrow) {
        step([&] {
            b->thinner1 = true;
            b->setCaption(QString());
            b->setContainer(f.Picture6(4));
            b->setCaptionPosition(1);
            b->setUseParentColour(k.parentColour());
        });
    }
    if (!arrow) {
        step([&] {
            if (k.thin && b28->CaptionPosition() == 0 && !sel)
                b->setCaption(trimTrailingBlanks(b->Caption()));
            // Takes over whatever 28 settled on, including its five extra: if 28 has 21 for words
            // under the picture, so does this button.
            b->setImageHeight(b28->ImageHeight());
            // Selective text beside the pictures: a button with no words shows its picture alone.
            // In the Office XP style it is five taller than 28, for example 21 against 16; the
            // thin layout sets it back to 16 just below.
            if (sel && f.Toolbar2->TextAlignment() == 1 && emptyCaption(b->Caption())) {
                if (k.xpst)
                    b->setImageHeight(b28->ImageHeight() + 5);
                b->setCaption(QString());
                b->setCaptionPosition(1);
            }
            if (k.thin && emptyCaption(b->Caption())) {
                b->setImageHeight(b28->ImageHeight());
                b->setCaptionPosition(1);
            }
        });
    }
    // Overrides the value copied from 28 above: an arrow is thin in the thin layout, but not in
    // the compact strip.
    if (arrow)
        b->thinner1 = k.thin && !k.compact;
    else if (!k.compact && !k.thin)
        b->thinner1 = false;
    step([&] {
        b->tooltip = b->ToolTipText();
        finishLook(*b, k.hiColour(), k.officeXP());
    });
    // The compact strip keeps the address box clear: a button that would reach into it hides.
    if (k.compact && !arrow)
        step([&] { b->setVisible(rightEdge(*b) <= f.Combo1->Left()); });
    // Outside the compact strip these seven are shown here; the visibility of the other buttons is
    // left as the caller set it.
    if (!k.compact && oneOf(n, {29, 30, 31, 32, 33, 34, 75}))
        b->setVisible(true);
}

// Lays out the one-row strip in which the buttons, the address box and the progress bar share the
// width. Control runs left to right: the box is shifted first, buttons 28 onwards fill the space
// before it, and Go, the User buttons and Exit fill the space up to the progress bar.
void LayoutXPButtons(frmBrowse& f)
{
    if (is(f.fulltool, "x"))
        return;
    const Looks k(f);
    forms::ComboBox& box = *f.Combo1;
    forms::ProgressBar& progress = f.ProgressBar1(2);
    const bool borders = f.mnutfb->Checked();
    const int state = f.WindowState();
    // State 1, minimised, is neither of the two, so none of the shifts tied to them applies then.
    const bool maximised = state == 2, normal = state == 0;

    suspendPaint(true);
    // Button 0 is styled first because every later hiColour, officeXP and parentColour call reads
    // from it.
    if (ucButton* b0 = xp(f, 0)) {
        step([&] {
            b0->setHiColourDisplay(k.xpsth);
            b0->setOfficeXPStyle(k.xpst);
            b0->setUseParentColour(f.mnuxp2->Checked());
        });
    }

    // The address box and the progress bar share the row with the buttons.
    step([&] {
        // Hands half of a wider progress bar to the box while its right end stays put. With a box
        // of 2000 and a progress bar of 3000, the box grows to 3500, and the progress bar moves
        // 1500 right and shrinks to 1500.
        if (progress.Width() > box.Width()) {
            const double half = progress.Width() / 2;
            box.setWidth(box.Width() + half);
            progress.setLeft(progress.Left() + half);
            progress.setWidth(half);
        }
        // These shifts are relative to where the controls stand now, so running the routine twice
        // in a row moves them twice. They must come before any button is placed, as the buttons
        // are measured against the box's edges.
        if (!borders && maximised && !k.large) {
            box.setLeft(box.Left() + 240);
        } else if (!borders && maximised && k.large) {
            box.setLeft(box.Left() + 140);
            box.setWidth(box.Width() + 340);
        }
        // Moving right by 140 and narrowing by 140 leaves the box's right end where it was.
        if (borders && normal && f.Width() < 7200) {
            box.setLeft(box.Left() + 140);
            box.setWidth(box.Width() - 140);
        }
        // The box moves by 140 with large icons or a window under 13280 wide, otherwise by 240.
        // The progress bar gives up 180 on its left and keeps its right end.
        if (!borders && normal) {
            box.setLeft(box.Left() + (k.large || f.Width() < 13280 ? 140 : 240));
            progress.setLeft(progress.Left() + 180);
            progress.setWidth(progress.Width() - 180);
        }
    });

    ucButton* b28 = xp(f, 28);
    if (b28) {
        step([&] {
            b28->thinner1 = true;
            b28->setLeft(0);
            b28->setCaptionPosition(f.Toolbar2->TextAlignment() == 0 ? 1 : 0);
        });
        if (k.large) {
            // The large pictures live once, in the first window.
            frmBrowse& first = f.mainWindow();
            static const struct {
                int button;
                const char* key;
            } largePictures[] = {{21, "newuser"}, {22, "spop"},  {23, "menu"},  {24, "autor"},
                                 {25, "autob"},   {26, "autow"}, {27, "color"}, {48, "go"}};
            for (const auto& p : largePictures) {
                step([&] {
                    // The "d7" set has its large pictures in list 2, the others in list 1. A key
                    // the list lacks, or a button that is not loaded, leaves the present picture.
                    forms::ImageList& list = first.ImageList2(is(f.holdfav1, "d7") ? 2 : 1);
                    ucButton* b = xp(f, p.button);
                    if (gdi::ListImage* im = list.ListImages().Item(QString::fromLatin1(p.key)))
                        if (b)
                            b->setButtonPicture(im->picture());
                });
            }
        }
        step([&] {
            b28->setCaption(QString());
            b28->setHiColourDisplay(k.hiColour());
            // Painting is allowed from here to the end of the step, so that 28 measures itself at
            // its style change below and its right edge can be compared with the box.
            suspendPaint(false);
            for (int i : {28, 29, 31, 74})
                if (ucButton* b = xp(f, i))
                    b->setUseParentColour(k.parentColour());
            int height = 16;
            if (k.large) {
                // With 24-pixel pictures the address box also moves up by 50.
                height = k.large24 ? 24 : 32;
                if (k.large24)
                    box.setTop(box.Top() - 50);
            }
            b28->setImageHeight(height);
            b28->setOfficeXPStyle(k.officeXP());
            b28->setVisible(rightEdge(*b28) <= box.Left());
        });
    }

    // Suspended again before the other buttons are touched; each then paints once, inside
    // ArrangeBackBarButton.
    suspendPaint(true);
    for (int i : {29, 31}) {
        if (ucButton* b = xp(f, i)) {
            step([&] {
                b->setCaption(QString());
                b->setImageHeight(0);
                if (b28)
                    b->saveheight = b28->saveheight;
            });
        }
    }
    // The order matters, as each button takes the right edge of the one before it. Arrows 75, 80
    // and 81 are left out, and 47 is placed later, behind the address box.
    for (int n : {29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 73, 45, 46}) {
        ucButton* b = xp(f, n);
        if (!b)
            continue;
        if (n == 35 || n == 43)
            b->setHasSeparator(false);
        if (n == 46)
            b->setVisible(false);
        step([&] { ArrangeBackBarButton(f, n); });
    }

    step([&] {
        // Read after the loop, which decides whether button 45 fits and is shown. If it is, the
        // box starts 140 further left and grows by 110, so its right end moves 30 left.
        const ucButton* websw = xp(f, 45);
        if (websw && websw->Visible()) {
            box.setLeft(box.Left() - 140);
            box.setWidth(box.Width() + 110);
        }
        if (normal)
            box.setWidth(box.Width() - 50);
        progress.setWidth(progress.Width() - 50);
    });

    // Go, the User buttons and Exit follow the address box.
    double left = box.Left() + box.Width();
    // Each call moves the shared left on to the button's measured right edge, also when that
    // button ends up hidden, so the ones after it do not slide into its place. A button that is
    // not loaded takes no room.
    const auto follow = [&](int n) {
        ucButton* b = xp(f, n);
        if (!b)
            return;
        step([&] {
            suspendPaint(true);
            b->thinner1 = true;
            b->setCaption(QString());
            if (n == 48)
                b->setTop(0);
            b->setContainer(f.Picture6(4));
            if (b28)
                b->buttoncolor = b28->buttoncolor;
            b->setCaptionPosition(1);
            b->setLeft(left);
            b->setUseParentColour(k.parentColour());
            if (b28)
                b->setImageHeight(b28->ImageHeight());
            finishLook(*b, k.hiColour(), k.officeXP());
            // Taken after finishLook has painted the button; before that the width would be the
            // old one.
            left = rightEdge(*b);
            // Exit may reach a little into the progress bar; the others stay clear of it.
            const double limit = progress.Left() + (n == 47 ? 100 : 0);
            b->setVisible(rightEdge(*b) <= limit);
        });
    };
    for (int n : {48, 21, 22, 23, 24, 25, 26, 27, 47})
        follow(n);

    // This routine holds no SuspendedRun: it ends with painting allowed whatever the state was on
    // entry, and the button states are synced only then.
    suspendPaint(false);
    step([&] { SyncXPButtonStates(f); });
}

// Chains buttons 105 to 107 from the right edge of arrow 74. It can be run on its own, once Go and
// the arrow have been placed. Without the arrow the first loaded button keeps its left position
// and the others follow it.
void StyleAddressNavButtons(frmBrowse& f)
{
    const SuspendedRun run;
    const Looks k(f);
    const ucButton* go = xp(f, 48);
    ucButton* prev = xp(f, 74);
    static const char* const tips[] = {"Stop", "Refresh", "Home"};
    for (int i = 0; i < 3; ++i) {
        ucButton* b = xp(f, 105 + i);
        if (!b)
            continue;
        step([&] {
            suspendPaint(true);
            b->thinner = true;
            b->thinner1 = true;
            step([&] { b->setContainer(f.Picture3(0)); });
            if (go)
                b->setTop(go->Top());
            if (prev)
                b->setLeft(rightEdge(*prev));
            // The caption position is the button's own and is not changed here; it only decides
            // whether the five extra apply.
            b->setImageHeight(k.xpst && b->CaptionPosition() == 1 ? k.smallHeight + 5
                                                                  : k.smallHeight);
            const QString tip = QString::fromLatin1(tips[i]);
            b->setToolTipText(tip);
            b->tooltip = tip;
            b->setUseParentColour(k.parentColour());
            finishLook(*b, k.hiColour(), k.officeXP());
            b->setVisible(true);
        });
        prev = b;
    }
}

// Styles button 57 first and copies its look to 58 to 68, which keep their left positions; just
// the arrows 83 and 77 are moved. Without 57 nothing is done. There is no SuspendedRun here, so
// painting is allowed when it returns.
void StyleFavoritesAreaButtons(frmBrowse& f)
{
    const Looks k(f);
    ucButton* b57 = xp(f, 57);
    if (!b57)
        return;
    step([&] {
        suspendPaint(true);
        b57->thinner1 = true;
        b57->setLeft(0);
        b57->setCaptionPosition(0);
        b57->setImageHeight(16);
        // 57 takes the style flags directly and not button 0's look, and since 58 to 68 copy from
        // 57, they do too.
        b57->setHiColourDisplay(k.xpsth);
        suspendPaint(false);
        b57->setOfficeXPStyle(k.xpst);
        b57->setVisible(true);
    });
    // Like arrowBeside, but colours, top and saved height come from 57, while the left edge comes
    // from the button it follows. It leaves painting allowed, so the loop suspends it again for
    // each button.
    const auto styleArrow = [&](ucButton& arrow, const ucButton& after, bool hiColour,
                                bool officeXP) {
        suspendPaint(true);
        step([&] { arrow.setContainer(f.Picture6(8)); });
        arrow.setCaption(QString());
        arrow.setImageHeight(0);
        arrow.saveheight = b57->saveheight;
        arrow.thinner1 = true;
        arrow.setButtonStyle(2);
        arrow.setUseParentColour(b57->UseParentColour());
        arrow.buttoncolor = b57->buttoncolor;
        arrow.setTop(b57->Top());
        arrow.setLeft(rightEdge(after));
        arrow.setHiColourDisplay(hiColour);
        suspendPaint(false);
        arrow.setOfficeXPStyle(officeXP);
        arrow.setVisible(true);
    };
    if (ucButton* arrow = xp(f, 83))
        step([&] { styleArrow(*arrow, *b57, k.hiColour(), k.officeXP()); });
    // With favsw empty, arrow 77 and buttons 58 to 68 are hidden, while 57 and 83 stay. With it
    // set, the visibility of 58 to 68 is left as it was.
    const bool areaShown = !f.favsw.isEmpty();
    for (int n = 58; n <= 68; ++n) {
        ucButton* b = xp(f, n);
        // Arrow 77 belongs between 61 and 62, so it is placed on reaching 62, when 61 has been
        // painted. This stands before the check on b, so the arrow is placed even if 62 is not
        // loaded.
        if (n == 62) {
            ucButton* arrow = xp(f, 77);
            ucButton* b61 = xp(f, 61);
            if (arrow && b61) {
                step([&] {
                    styleArrow(*arrow, *b61, b57->HiColourDisplay(), b57->OfficeXPStyle());
                    if (!areaShown)
                        arrow->setVisible(false);
                });
            }
        }
        if (!b)
            continue;
        step([&] {
            suspendPaint(true);
            b->thinner1 = true;
            b->setCaptionPosition(b57->CaptionPosition());
            b->setImageHeight(b57->ImageHeight());
            b->setHiColourDisplay(b57->HiColourDisplay());
            suspendPaint(false);
            b->setOfficeXPStyle(b57->OfficeXPStyle());
            if (!areaShown)
                b->setVisible(false);
        });
    }
    suspendPaint(false);
}

void StyleLinksButtons(frmBrowse& f)
{
    const SuspendedRun run;
    const Looks k(f);
    ToolbarState& s = toolbarState(f);
    // A failing step leaves the rest of the bar as it was.
    vb::resumeNext([&] {
        // Buttons 90 to 104 show links 1 to 15. 90 is set up first, and the others copy its
        // spacing and chain on from its right edge.
        suspendPaint(true);
        ucButton& b90 = f.ucButton1(90);
        b90.setLeft(0);
        b90.thinner = true;
        b90.thinner1 = true;
        b90.setCaptionPosition(0);
        b90.setImageHeight(k.smallHeight);
        // The placeholder words only name the empty bar: they are no link, so LinkCaptions
        // keeps the slot empty and the links list and the button's command see no link there.
        const QString first =
            s.LinkCaptions[1].isEmpty() ? QStringLiteral(" No Links Defined") : s.LinkCaptions[1];
        // The leading blank sets the words off from the picture; without links the button reads "
        // No Links Defined", with two blanks.
        b90.setCaption(QLatin1Char(' ') + first);
        b90.setToolTipText(s.LinkTips[1]);
        b90.tooltip = s.LinkTips[1];
        finishLook(b90, k.hiColour(), k.officeXP());
        b90.setVisible(true);
        ucButton* prev = &b90;
        for (int n = 91; n <= 104; ++n) {
            // Button 91 shows link 2 and button 104 link 15, so both link arrays need entries up
            // to index 15.
            const std::size_t link = std::size_t(n - 89);
            ucButton& b = f.ucButton1(n);
            b.thinner = b90.thinner;
            b.thinner1 = b90.thinner1;
            b.setLeft(rightEdge(*prev));
            b.setCaptionPosition(0);
            b.setImageHeight(k.smallHeight);
            b.setCaption(QLatin1Char(' ') + s.LinkCaptions[link]);
            b.setToolTipText(s.LinkTips[link]);
            b.tooltip = s.LinkTips[link];
            finishLook(b, k.hiColour(), k.officeXP());
            // A slot without a link is still placed and painted, but hidden. The first button is
            // the exception and stays visible with its placeholder.
            b.setVisible(!s.LinkCaptions[link].isEmpty());
            prev = &b;
        }
    });
}

// Lays out the XP bars one after the other, each in its own step, so that a bar that fails does
// not stop the next. The guard restores the caller's painting state at the end.
void LayoutXPToolbarButtons(frmBrowse& f)
{
    const SuspendedRun run;
    const Looks k(f);
    // The find bar goes first because it holds button 0, whose finished style every later bar
    // reads.
    step([&] {
        layoutBar(k,
                  {BarKind::Find,
                   &*f.Toolbar9,
                   &f.Picture6(0),
                   3,
                   true,
                   {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {82, 0, 6}, {72, 8}}});
    });
    step([&] {
        // Arrows 78 and 79 sit right behind their main buttons 7 and 9. All the others mirror
        // classic buttons 1 to 8 in order.
        layoutBar(k, {BarKind::FullScreen,
                      &*f.Toolbar11,
                      &f.Picture6(1),
                      2,
                      false,
                      {{7, 1},
                       {78, 0, 7},
                       {8, 2},
                       {9, 3},
                       {79, 0, 9},
                       {10, 4},
                       {11, 5},
                       {12, 6},
                       {13, 7},
                       {14, 8}}});
    });
    step([&] {
        layoutBar(k, {BarKind::Plain,
                      &*f.Toolbar10,
                      &f.Picture6(2),
                      5,
                      false,
                      {{15, 1}, {16, 2}, {17, 3}, {18, 4}, {19, 5}, {20, 6}}});
    });
    step([&] { StyleLinksButtons(f); });
    step([&] { layoutAddressBar(k); });
    step([&] { layoutSearchBar(k); });
    step([&] {
        // Arrow 76 belongs to 25, and after it the classic numbers jump: 26 mirrors classic button
        // 10 and 27 mirrors 12.
        layoutBar(k,
                  {BarKind::Plain,
                   &*f.Toolbar1,
                   &f.Picture6(3),
                   4,
                   false,
                   {{21, 1}, {22, 2}, {23, 3}, {24, 4}, {25, 5}, {76, 0, 25}, {26, 10}, {27, 12}}});
    });
    step([&] { layoutBackBar(k); });
}

} // namespace tavrin
