/*
 * Fills the picture lists of the main window and hands their pictures to the classic toolbars and
 * to the XP buttons that take their place. ApplyToolbarIcons runs the whole sequence: the bars let
 * go of their lists, rebuildLists refills them, the bars are bound again, and applyBars sets
 * picture keys and shows either a classic bar or its XP panel. Captions, links, favorites tabs and
 * AssignToolbarIcons come after that. The set name in the main window's holdfav1 decides which
 * lists are used. Most steps run under resumeNext, so that a missing button or picture costs just
 * its own step.
 */
#include "main/toolbar_styles/toolbar_icons.h"

#include <initializer_list>
#include <utility>

#include "controls/common/colour_helpers.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/favorites_tab_icons.h"
#include "main/toolbar_styles/icon_sets.h"
#include "main/toolbar_styles/icon_state.h"
#include "main/toolbar_styles/toolbar_captions.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/links_bar.h"
#include "main/toolbars/xp_dispatch.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

using KeyPair = std::pair<const char*, const char*>; // button key or index text, picture key

// Either menu item is enough. If reading them fails, the answer stays false and the small pictures
// are used.
bool largeIconsOn(frmBrowse& f)
{
    bool on = false;
    vb::resumeNext([&] { on = f.mnularge->Checked() || f.mnularge1->Checked(); });
    return on;
}

// A null list unbinds the bar. The guard lets the caller go on to its next bar if this one fails.
void bind(forms::Toolbar& bar, forms::ImageList* list)
{
    vb::resumeNext([&] { bar.setImageList(list); });
}

// Gives the buttons of a classic toolbar their picture keys, by button key.
void setKeys(forms::Toolbar& bar, std::initializer_list<KeyPair> keys)
{
    // Each key has its own guard, so a button the bar does not have leaves the keys after it to be
    // set.
    for (const KeyPair& k : keys)
        vb::resumeNext(
            [&] { bar.Buttons(QLatin1String(k.first)).setImage(QString::fromLatin1(k.second)); });
}

// An XP button's picture: the key's entry of a list, taken as an icon.
void setXPPicture(frmBrowse& f, int index, forms::ImageList& list, const QString& key)
{
    // If the button or the key is missing, nothing is set and the button keeps the picture it had.
    vb::resumeNext([&] {
        controls::ucButton* b = f.ucButton1.find(index);
        const gdi::ListImage* li = list.ListImages().Item(key);
        if (b && li)
            b->setButtonPicture(li->ExtractIcon());
    });
}

void setXPPictures(frmBrowse& f, std::initializer_list<std::pair<int, const char*>> pictures,
                   forms::ImageList& list)
{
    for (const auto& p : pictures)
        setXPPicture(f, p.first, list, QString::fromLatin1(p.second));
}

// Shows either the classic bar or its XP panel. The panel follows the check of its toolbar menu
// item, while the classic bar is shown whatever that check says. With butsw other than "t",
// neither visibility is touched.
void showBar(frmBrowse& f, forms::Control& classic, forms::Control& panel, int menuItem, bool xp,
             bool hideClassic = true)
{
    if (!is(f.butsw, "t"))
        return;
    if (xp) {
        if (hideClassic)
            vb::resumeNext([&] { classic.setVisible(false); });
        vb::resumeNext([&] { panel.setVisible(f.mnutbars(menuItem).Checked()); });
    } else {
        vb::resumeNext([&] { classic.setVisible(true); });
        vb::resumeNext([&] { panel.setVisible(false); });
    }
}

// The small and large lists of the main window.
void rebuildLists(frmBrowse& f, frmBrowse& m)
{
    // f is the window being served and m the main window, which owns the lists. For a further
    // window the one effect is the IconSetRefresh mark under set "d8"; the lists stay untouched.
    CoreState& core = f.session.core;
    const bool d7 = is(m.holdfav1, "d7");
    const bool d8 = is(m.holdfav1, "d8");
    const bool main = !is(f.window2, "x");
    forms::ImageList& small = m.ImageList2(0);
    forms::ImageList& large = m.ImageList2(1);
    if (main)
        vb::resumeNext([&] { small.ListImages().Clear(); });
    if (OsVersionTest() && d8) {
        core.IconSetRefresh = QStringLiteral("x");
        // Under "d8" the mask colour is used only if holdfav5 is "d9"; under the other sets the
        // small list uses it in every case.
        if (main)
            small.setUseMaskColor(is(m.holdfav5, "d9"));
    } else if (main) {
        small.setUseMaskColor(true);
    }
    if (!main)
        return;
    // Set "d7" is fixed at 24 pixels. Other sets have 24 if the setting is exactly 24, and 32 for
    // any other value, so a setting of 48 also gives 32.
    const int largeSide = d7 || iconSettings(f).LargeIconSize == 24 ? 24 : 32;
    vb::resumeNext([&] {
        // The list is emptied before its size changes, so that no picture of the old size is left
        // in it.
        large.ListImages().Clear();
        large.setUseMaskColor(true);
        large.setImageWidth(largeSide);
        large.setImageHeight(largeSide);
    });

    vb::resumeNext([&] {
        small.setImageWidth(16);
        small.setImageHeight(16);
    });
    // The set is loaded before the built-in extras, because the code relies on the first picture
    // stored under a key staying there. In the other order the extras would take the place of the
    // set's own pictures.
    vb::resumeNext([&] { LoadToolbarIconSet(m); });
    // Pictures the set leaves out come from the built-in list as they are stored.
    gdi::ImageList& builtIn = m.ImageList1->ListImages();
    auto stored = [&](gdi::ImageList& to, const char* key, const char* from) {
        vb::resumeNext([&] {
            if (const gdi::ListImage* li = builtIn.Item(QLatin1String(from)))
                to.Add(QLatin1String(key), li->picture());
        });
    };
    const KeyPair extras[] = {{"save", "a60"},   {"rest", "a61"}, {"style", "m1"},
                              {"borders", "m2"}, {"frame", "m3"}, {"toolr", "m4"},
                              {"prtprev", "m5"}, {"disss", "m6"}, {"newtab", "newtab"}};
    for (const KeyPair& k : extras)
        stored(small.ListImages(), k.first, k.second);
    // ImageList2(3) is the small list under "d7", and applyBars asks it for "disss" too. This
    // function does not clear that list, so the key may be there already on a later run.
    vb::resumeNext([&] { stored(m.ImageList2(3).ListImages(), "disss", "m6"); });

    // What follows fills ImageList2(1), the large list of the other sets; under "d7" the large
    // pictures come from ImageList2(2).
    if (d7)
        return;
    static const char* const order[] = {"back",       "forward", "stop",      "refresh", "home",
                                        "fullscreen", "print",   "favorites", "email",   "search",
                                        "history",    "find",    "webtb",     "websw",   "webfav",
                                        "exit",       "newtab",  "size",      "split"};
    static const char* const fixed[] = {"print", "email", "history", "webfav", "newtab", "split"};
    // Keys in the fixed list have file names built from the key: "print" becomes "print3.ico" at
    // 24 pixels and "print32.ico" at 32. The other keys ask OwnIconFile, and an empty answer
    // leaves the key to the Kids pictures below.
    if (d8) {
        // The own sets' large pictures come from their files first.
        const bool at24 = iconSettings(f).LargeIconSize == 24;
        const QString data = core.DataFolder + QLatin1Char('/');
        for (const char* key : order) {
            const QString k = QLatin1String(key);
            QString file;
            for (const char* fk : fixed)
                if (k == QLatin1String(fk))
                    file = k + (at24 ? QStringLiteral("3.ico") : QStringLiteral("32.ico"));
            if (file.isEmpty())
                file = OwnIconFile(f, k, !at24);
            if (file.isEmpty())
                continue;
            // A file that cannot be read is skipped under the guard, so the key stays free for the
            // Kids picture.
            vb::resumeNext(
                [&] { large.ListImages().Add(k, controls::GetFileIconPicture(data + file, 0)); });
        }
    }
    // Then the Kids buttons' pictures; keys taken from files keep their file picture.
    const std::pair<int, const char*> kids[] = {
        {0, "back"},        {1, "forward"},   {2, "home"},     {3, "refresh"}, {4, "split"},
        {5, "stop"},        {6, "favorites"}, {7, "exit"},     {8, "go"},      {9, "print"},
        {10, "fullscreen"}, {11, "newuser"},  {12, "menu"},    {13, "autor"},  {14, "autob"},
        {15, "email"},      {22, "search"},   {16, "history"}, {24, "autow"},  {25, "spop"},
        {17, "color"},      {18, "find"},     {19, "websw"},   {20, "webtb"},  {26, "newtab"},
        {21, "size"},       {23, "webfav"}};
    for (const auto& k : kids)
        vb::resumeNext([&] {
            // The number is the picture button's index in imgdef, not a position in the list. A
            // button that does not exist, or has a null picture, adds nothing, so its key may be
            // missing from the large list.
            if (forms::Image* image = m.imgdef.find(k.first))
                if (!image->Picture().isNull())
                    large.Add(QLatin1String(k.second), image->Picture());
        });
}

// The bars and their XP panels.
void applyBars(frmBrowse& f, frmBrowse& m)
{
    // The lists chosen here must match the ones ApplyToolbarIcons binds to the classic bars. If
    // one choice changes without the other, a classic bar and its XP panel show different
    // pictures.
    const bool d7 = is(m.holdfav1, "d7");
    const bool xp = is(f.xpsw, "x");
    const bool large = largeIconsOn(f);
    forms::ImageList& smallList = d7 ? m.ImageList2(3) : m.ImageList2(0);
    forms::ImageList& largeList = d7 ? m.ImageList2(2) : m.ImageList2(1);

    // Navigation. Its picture keys are set whether XP is on or off.
    if (is(f.butsw, "t")) {
        // showBar is not used here because in full screen Toolbar2 must keep the visibility it
        // has, even with XP style on. That is also why its picture keys are set below in both
        // styles.
        if (xp) {
            if (!is(f.fullscr, "x"))
                vb::resumeNext([&] { f.Toolbar2->setVisible(false); });
            vb::resumeNext([&] { f.Picture6(4).setVisible(f.mnutbars(4).Checked()); });
        } else {
            vb::resumeNext([&] { f.Picture6(4).setVisible(false); });
            vb::resumeNext([&] { f.Toolbar2->setVisible(true); });
        }
    }
    setKeys(*f.Toolbar2, {{"back", "back"},
                          {"forward", "forward"},
                          {"stop", "stop"},
                          {"refresh", "refresh"},
                          {"home", "home"},
                          {"fullscreen", "fullscreen"},
                          {"print", "print"},
                          {"favorites", "favorites"},
                          {"size", "size"},
                          {"split", "split"},
                          {"email", "email"},
                          {"search", "search"},
                          {"history", "history"},
                          {"find", "find"},
                          {"webtb", "webtb"},
                          {"newtab", "newtab"},
                          {"websw", "websw"},
                          {"webfav", "webfav"},
                          {"exit", "exit"}});
    // The XP buttons hold pictures of their own and are bound to no list here, so the large or
    // small choice is made again for them. "newtab" is button 73, apart from the run of 28 to 47.
    if (xp)
        setXPPictures(f,
                      {{28, "back"},
                       {30, "forward"},
                       {32, "stop"},
                       {33, "refresh"},
                       {34, "home"},
                       {35, "fullscreen"},
                       {36, "print"},
                       {37, "favorites"},
                       {38, "size"},
                       {39, "split"},
                       {40, "email"},
                       {41, "search"},
                       {42, "history"},
                       {43, "find"},
                       {44, "webtb"},
                       {45, "websw"},
                       {46, "webfav"},
                       {47, "exit"},
                       {73, "newtab"}},
                      large ? largeList : smallList);

    // Find.
    showBar(f, *f.Toolbar9, f.Picture6(0), 6, xp);
    // Only the style in use gets its pictures, so a change of xpsw needs another run. "exit" is
    // button 72, because 7 already belongs to the full-screen panel.
    if (xp)
        setXPPictures(f,
                      {{0, "find"},
                       {1, "webtb"},
                       {2, "newtab"},
                       {3, "websw"},
                       {4, "webfav"},
                       {5, "save"},
                       {6, "rest"},
                       {72, "exit"}},
                      smallList);
    else
        setKeys(*f.Toolbar9, {{"find", "find"},
                              {"webtb", "webtb"},
                              {"newtab", "newtab"},
                              {"websw", "websw"},
                              {"webfav", "webfav"},
                              {"save", "save"},
                              {"rest", "rest"},
                              {"exit", "exit"}});

    // BStyle.
    showBar(f, *f.Toolbar10, f.Picture6(2), 8, xp);
    // Button keys and picture keys differ in places on this bar: "toolrgt" shows "toolr" and
    // "scrnsave" shows "disss". These pictures are among the extras that rebuildLists adds to the
    // small list.
    if (xp)
        setXPPictures(f,
                      {{15, "style"},
                       {16, "borders"},
                       {17, "frame"},
                       {18, "toolr"},
                       {19, "disss"},
                       {20, "prtprev"}},
                      smallList);
    else
        setKeys(*f.Toolbar10, {{"style", "style"},
                               {"borders", "borders"},
                               {"frame", "frame"},
                               {"toolrgt", "toolr"},
                               {"scrnsave", "disss"},
                               {"prtprev", "prtprev"}});

    // FullScreen.
    showBar(f, *f.Toolbar11, f.Picture6(1), 5, xp);
    // With SmallFullScreenIcons set, this bar stays small while the navigation bar shows large
    // pictures. The bar's list in ApplyToolbarIcons depends on the same setting.
    const bool fullLarge = large && iconSettings(f).SmallFullScreenIcons.isEmpty();
    if (xp)
        setXPPictures(f,
                      {{7, "fullscreen"},
                       {8, "print"},
                       {9, "favorites"},
                       {10, "size"},
                       {11, "split"},
                       {12, "email"},
                       {13, "search"},
                       {14, "history"}},
                      fullLarge ? largeList : smallList);
    else
        setKeys(*f.Toolbar11, {{"fullscreen", "fullscreen"},
                               {"print", "print"},
                               {"favorites", "favorites"},
                               {"size", "size"},
                               {"split", "split"},
                               {"email", "email"},
                               {"search", "search"},
                               {"history", "history"}});

    // User.
    showBar(f, *f.Toolbar1, f.Picture6(3), 7, xp);
    // This bar and its panel use the small list even when large icons are on.
    if (xp)
        setXPPictures(f,
                      {{21, "newuser"},
                       {22, "spop"},
                       {23, "menu"},
                       {24, "autor"},
                       {25, "autob"},
                       {26, "autow"},
                       {27, "color"}},
                      smallList);
    else
        setKeys(*f.Toolbar1, {{"newuser", "newuser"},
                              {"spop", "spop"},
                              {"menu", "menu"},
                              {"autor", "autor"},
                              {"autob", "autob"},
                              {"autow", "autow"},
                              {"color", "color"}});

    // Address and search.
    if (xp) {
        if (is(f.butsw, "t")) {
            vb::resumeNext([&] { f.Toolbar8(0).setVisible(false); });
            vb::resumeNext([&] { f.Toolbar8(1).setVisible(false); });
            vb::resumeNext([&] { f.Picture3(0).setVisible(f.mnutbars(9).Checked()); });
            vb::resumeNext([&] { f.Picture3(1).setVisible(f.mnutbars(10).Checked()); });
        }
        // Several buttons share a key: "stop", "refresh" and "home" each appear on two buttons
        // here, 105 to 107 and 110 to 112, so a new picture under the key reaches both.
        setXPPictures(f,
                      {{48, "go"},
                       {71, "search"},
                       {105, "stop"},
                       {106, "refresh"},
                       {107, "home"},
                       {108, "back"},
                       {109, "forward"},
                       {110, "stop"},
                       {111, "refresh"},
                       {112, "home"}},
                      smallList);
        // Button 87 takes its picture from the built-in list whatever set is chosen.
        setXPPicture(f, 87, *m.ImageList1, QStringLiteral("highlight"));
    } else {
        if (is(f.butsw, "t")) {
            vb::resumeNext([&] { f.Toolbar8(0).setVisible(f.mnutbars(9).Visible()); });
            vb::resumeNext([&] { f.Toolbar8(1).setVisible(true); });
        }
        // These buttons are found by position, so a button inserted before them would receive the
        // picture instead.
        vb::resumeNext([&] { f.Toolbar8(0).Buttons(2).setImage(QStringLiteral("go")); });
        vb::resumeNext([&] { f.Toolbar8(1).Buttons(2).setImage(QStringLiteral("search")); });
    }

    // The compact strip of the navigation bar, whatever the style.
    const KeyPair strip[] = {{"25", "go"},    {"26", "newuser"}, {"27", "spop"},
                             {"28", "menu"},  {"29", "autor"},   {"30", "autob"},
                             {"31", "autow"}, {"32", "color"},   {"33", "exit"}};
    for (const KeyPair& k : strip)
        vb::resumeNext([&] {
            // The strip's buttons are found by position, not by key, so the text is turned into a
            // number first: "25" becomes position 25, while the text itself would be looked up as
            // a key.
            f.Toolbar2->Buttons(QString::fromLatin1(k.first).toInt())
                .setImage(QString::fromLatin1(k.second));
        });
}

// The right-hand toolbar's buttons by key: the picture with the set lists, and with ImageList1.
struct RightKey {
    const char* button;
    const char* setKey;
    const char* builtIn;
    // Only the bar without captions has the button (home, search, history, print): the bar
    // with captions ends at e-mail.
    bool captionlessOnly = false;
};
// The two picture columns differ because the set lists and ImageList1 name the same picture
// differently: "back" in the one is "a7" in the other. "web" starts as "onen", and
// AssignToolbarIcons then puts the current browser's number there for browsers 1 to 10.
constexpr RightKey kRightBar[] = {{"web", "onen", "onen"},
                                  {"max", "a2", "a2"},
                                  {"norm", "a3", "a3"},
                                  {"min", "a4", "a4"},
                                  {"exit", "exit", "a5"},
                                  {"fullscr", "fullscreen", "a13"},
                                  {"tool", "a62", "a62"},
                                  {"menu", "menu", "a6"},
                                  {"back", "back", "a7"},
                                  {"forward", "forward", "a8"},
                                  {"stop", "stop", "a9"},
                                  {"refresh", "refresh", "a10"},
                                  {"favorites", "favorites", "a45"},
                                  {"color", "color", "a37"},
                                  {"size", "size", "a44"},
                                  {"autor", "autor", "a26"},
                                  {"autob", "autob", "a15"},
                                  {"user", "newuser", "a14"},
                                  {"email", "email", "a42"},
                                  {"home", "home", "a11", true},
                                  {"search", "search", "a34", true},
                                  {"history", "history", "a36", true},
                                  {"print", "print", "a38", true}};

const char* const kTabNumbers[10] = {"onen", "twon",   "threen", "fourn", "fiven",
                                     "sixn", "sevenn", "eightn", "ninen", "tenn"};

} // namespace

// The answer is a constant, so in rebuildLists the icon set alone decides which branch runs.
bool OsVersionTest()
{
    return true;
}

void ApplyToolbarIcons(frmBrowse& f)
{
    // Nothing before the window is set up.
    if (is(f.offsw, "s"))
        return;
    // Each kind of window has its own readiness mark, first2sw for a further window and first3sw
    // for the main one, and either "x" or "z" lets it through. Until then the call leaves without
    // touching a bar or a list.
    if (is(f.window2, "x")) {
        if (!is(f.first2sw, "x") && !is(f.first2sw, "z"))
            return;
    } else if (!is(f.first3sw, "x") && !is(f.first3sw, "z")) {
        return;
    }
    frmBrowse& m = f.mainWindow();

    // Every bar lets go of its list before any list changes. A further window changes none of
    // the lists (they are the main window's, kept as they are), so the bars that are bound again
    // below keep theirs until then: letting go gave every button of theirs its look again without
    // a picture, only for the binding to give it again with one.
    const bool furtherWindow = is(f.window2, "x");
    // Toolbar3 and Toolbar4 let go in a further window too; AssignToolbarIcons binds them again
    // near the end.
    for (forms::Toolbar* bar : {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar9, &*f.Toolbar10,
                                &*f.Toolbar11, &*f.Toolbar3, &*f.Toolbar4})
        if (!furtherWindow || bar == &*f.Toolbar3 || bar == &*f.Toolbar4)
            bind(*bar, nullptr);
    if (!furtherWindow)
        for (int i = 0; i <= 1; ++i)
            vb::resumeNext([&] { f.Toolbar8(i).setImageList(nullptr); });
    vb::resumeNext([&] { f.TabStrip1(1).setImageList(nullptr); });

    // The lists (a further window keeps the main window's as they are).
    rebuildLists(f, m);

    // The busy frames.
    const int frames = f.AnimationFrameCount;
    // The frames are counted from 1 in the keys and from 0 in ipic2, so ipic2(0) becomes "busy1".
    // They must come after rebuildLists, which clears this list when it runs for the main window.
    for (int i = 1; i <= frames; ++i)
        vb::resumeNext([&] {
            if (forms::Image* image = f.ipic2.find(i - 1))
                m.ImageList2(0).Add(QStringLiteral("busy") + QString::number(i), image->Picture());
        });

    // The lists of the classic toolbars.
    const bool d7 = is(m.holdfav1, "d7");
    const bool large = largeIconsOn(f);
    forms::ImageList* smallList = d7 ? &m.ImageList2(3) : &m.ImageList2(0);
    forms::ImageList* largeList = d7 ? &m.ImageList2(2) : &m.ImageList2(1);
    // The bars are bound before applyBars runs, because the keys it sets name pictures in the
    // bound list.
    bind(*f.Toolbar2, large ? largeList : smallList);
    bind(*f.Toolbar11,
         large && !is(iconSettings(f).SmallFullScreenIcons, "x") ? largeList : smallList);
    for (forms::Toolbar* bar : {&*f.Toolbar1, &*f.Toolbar9, &*f.Toolbar10})
        bind(*bar, smallList);
    for (int i = 0; i <= 1; ++i)
        vb::resumeNext([&] { f.Toolbar8(i).setImageList(smallList); });

    // The bars, their XP panels and the pictures.
    applyBars(f, m);

    // The smaller pictures that stand in for picture buttons (full screen, Square mode),
    // with the tooltips of the buttons they stand in for.
    static const char* const kSubstitutes[11] = {"fullscreen", "newuser", "menu",  "autor",
                                                 "autob",      "go",      "print", "home",
                                                 "refresh",    "stop",    "email"};
    // The picture and the tooltip are separate steps, so a slot whose picture is missing still
    // gets its tooltip. The pictures come from the small list even when large icons are on; slot 0
    // shows "fullscreen" and takes the tooltip of the picture button that
    // SecondPictureButtonTarget(0) names.
    for (int i = 0; i <= 10; ++i) {
        forms::Image* sub = immg1(f, i);
        if (!sub)
            continue;
        vb::resumeNext([&] {
            if (const gdi::ListImage* li =
                    smallList->ListImages().Item(QString::fromLatin1(kSubstitutes[i])))
                sub->setPicture(li->ExtractIcon());
        });
        vb::resumeNext([&] {
            if (forms::Image* button = f.imgdef.find(SecondPictureButtonTarget(i)))
                sub->setToolTipText(button->ToolTipText());
        });
    }

    // Captions of the compact strip, and its placeholder in full screen.
    bool smallOn = false, largeNoText = false;
    // If either read fails, its flag stays false. The captions of positions 25 to 32 are emptied
    // only when both flags are false and the window is not in full screen; position 33 keeps its
    // caption, though applyBars gives it a picture.
    vb::resumeNext([&] { smallOn = f.mnusmall->Checked(); });
    vb::resumeNext([&] { largeNoText = f.mnularge->Checked(); });
    if (!largeNoText && !smallOn && !is(f.fullscr, "x"))
        for (int i = 25; i <= 32; ++i)
            vb::resumeNext([&] { f.Toolbar2->Buttons(i).setCaption(QString()); });
    if (is(f.fullscr, "x"))
        vb::resumeNext([&] { f.Toolbar2->Buttons(35).setVisible(true); });

    // What depends on the pictures.
    vb::resumeNext([&] { LoadLinksBar(f); });
    vb::resumeNext([&] { SetToolbarCaptions(f); });
    vb::resumeNext([&] { SetFavoritesTabIcons(f); });
    // Mode "x" limits this call to the right-hand bars; the favorites and popup bars keep what
    // they have.
    vb::resumeNext([&] { AssignToolbarIcons(f, QStringLiteral("x")); });
    for (int n = 1; n <= 20; ++n)
        vb::resumeNext([&] { f.SetBackForwardButtons(n); });
    // Buttons 28 and 30 are the XP twins of "back" and "forward".
    for (int i : {28, 30})
        vb::resumeNext([&] {
            if (controls::ucButton* b = f.ucButton1.find(i))
                b->Enabled1 = QStringLiteral("c");
        });
    if (!is(f.xpsw, "x")) {
        vb::resumeNext([&] { f.SetupTabBarButtons(); });
        vb::resumeNext([&] { SetupStatusIndicators(f); });
    }
}

// Mode "x" does just the two right-hand toolbars and the browser number. Any other mode, an empty
// one included, also does the slider, popup and favorites-area bars and their XP twins.
void AssignToolbarIcons(frmBrowse& f, const QString& mode)
{
    frmBrowse& m = f.mainWindow();
    forms::ImageList& builtIn = *m.ImageList1;
    const QString set = m.holdfav1;
    const bool own = is(set, "d7") || is(set, "d8");
    const bool all = mode != QLatin1String("x");
    // The side favorites open on: "1" is the area browser.
    const QString side =
        f.dirsw.trimmed().toInt() == 1 ? QStringLiteral("lleft") : QStringLiteral("rright");

    if (all) {
        // The favorites slider bar.
        bind(*f.Toolbar7, nullptr);
        bind(*f.Toolbar7, &builtIn);
        vb::resumeNext([&] { f.Toolbar7->Buttons(1).setImage(QStringLiteral("a199")); });
        vb::resumeNext([&] { f.Toolbar7->Buttons(2).setImage(side); });
        setXPPicture(f, 65, builtIn, side);
        vb::resumeNext([&] { f.Toolbar7->Buttons(3).setImage(QStringLiteral("a5")); });

        // The popup and favorites-area navigation bar.
        bind(*f.Toolbar5, nullptr);
        // The own sets "d7" and "d8" supply this bar from ImageList2(3), where the pictures have
        // other names than in the built-in list, hence the two keys in each pair below. List and
        // key must be chosen by the same flag, or the key is looked up in the wrong list.
        forms::ImageList* list5 = own ? &m.ImageList2(3) : &builtIn;
        bind(*f.Toolbar5, list5);
        const KeyPair keys5[] = {{"a17", "a17"}, {"a7", "back1"},    {"a8", "forward1"},
                                 {"a9", "stop"}, {"a10", "refresh"}, {"a11", "home"},
                                 {"a1", "go"}};
        // The pairs and these positions run in step, and position 7 gets no picture: the last
        // pair, i = 6, goes to button 8 as "a1" or "go".
        const int buttons5[] = {1, 2, 3, 4, 5, 6, 8};
        for (int i = 0; i < 7; ++i)
            vb::resumeNext([&] {
                f.Toolbar5->Buttons(buttons5[i])
                    .setImage(QLatin1String(own ? keys5[i].second : keys5[i].first));
            });

        // The favorites-area bar.
        bind(*f.Toolbar6, nullptr);
        bind(*f.Toolbar6, &builtIn);
        vb::resumeNext([&] { f.Toolbar6->Buttons(1).setImage(QStringLiteral("a18")); });
        vb::resumeNext([&] { f.Toolbar6->Buttons(2).setImage(QStringLiteral("a52")); });
    }

    // The right-hand toolbar, with and without captions.
    const bool setLists =
        set.startsWith(QLatin1Char('m')) || (set.startsWith(QLatin1Char('d')) && set.size() > 1);
    // Set lists are used for a name that starts with "m", or with "d" and at least one more
    // character. "d8" qualifies and takes ImageList2(0); a bare "d" or an empty name falls back to
    // ImageList1.
    forms::ImageList& setList = is(set, "d7") ? m.ImageList2(3) : m.ImageList2(0);
    for (forms::Toolbar* bar : {&*f.Toolbar4, &*f.Toolbar3}) {
        bind(*bar, nullptr);
        if (setLists) {
            bind(*bar, &setList);
            // The window pictures join the set's list; a picture already there stays.
            QStringList copied = {"a2", "a3", "a4", "a62"};
            for (const char* n : kTabNumbers)
                copied << QLatin1String(n);
            // These keys stand in the setKey column of kRightBar, or are the browser numbers, but
            // their pictures come from the built-in list. Another built-in key used in that column
            // has to be added here as well. The loop runs once for each bar, so the second time
            // the keys are already there.
            for (const QString& key : copied)
                vb::resumeNext([&] {
                    if (const gdi::ListImage* li = builtIn.ListImages().Item(key))
                        setList.ListImages().Add(key, li->ExtractIcon());
                });
        } else {
            bind(*bar, &builtIn);
        }
        for (const RightKey& r : kRightBar) {
            // Toolbar3 has no such buttons, so the lookup is left out for it.
            if (r.captionlessOnly && bar != &*f.Toolbar4)
                continue;
            vb::resumeNext([&] {
                bar->Buttons(QLatin1String(r.button))
                    .setImage(QLatin1String(setLists ? r.setKey : r.builtIn));
            });
        }
    }

    // The current browser's number (browsers 11 to 20 keep the picture they have).
    const int web = f.websw;
    // This must follow the loop above, which puts "onen" on the "web" button each time. Browser 3
    // gets entry 2, "threen"; the range check keeps the index inside the table of ten.
    if (web >= 1 && web <= 10)
        for (forms::Toolbar* bar : {&*f.Toolbar3, &*f.Toolbar4})
            vb::resumeNext([&] {
                bar->Buttons(QStringLiteral("web")).setImage(QLatin1String(kTabNumbers[web - 1]));
            });

    if (!all)
        return;
    // The XP twins of the favorites-area and popup bars, with their tooltips.
    struct Twin {
        int index;
        forms::Toolbar* bar;
        // The button's position in the classic bar, counted from 1; position 7 of Toolbar5 has no
        // twin.
        int button;
        const char* builtInKey;
        const char* ownKey;
    };
    const Twin twins[] = {
        {57, &*f.Toolbar5, 1, "a17", "a17"},     {58, &*f.Toolbar5, 2, "a7", "back1"},
        {59, &*f.Toolbar5, 3, "a8", "forward1"}, {60, &*f.Toolbar5, 4, "a9", "stop"},
        {61, &*f.Toolbar5, 5, "a10", "refresh"}, {62, &*f.Toolbar5, 6, "a11", "home"},
        {63, &*f.Toolbar5, 8, "a1", "go"},       {64, &*f.Toolbar7, 1, "a199", "a199"},
        {65, &*f.Toolbar7, 2, "", ""},           {66, &*f.Toolbar7, 3, "a5", "a5"},
        {67, &*f.Toolbar6, 1, "a18", "a18"},     {68, &*f.Toolbar6, 2, "a52", "a52"}};
    for (const Twin& t : twins) {
        // Twins 57 to 63 mirror Toolbar5, the one bar here that follows the own sets; 64 to 68 use
        // the built-in list under every set.
        const bool fromOwn = own && t.index <= 63;
        // Twin 65 has empty keys in the table because its picture depends on the side the
        // favorites open on, "lleft" or "rright", which is known only at run time.
        const QString key = t.index == 65 ? side : QLatin1String(fromOwn ? t.ownKey : t.builtInKey);
        setXPPicture(f, t.index, fromOwn ? m.ImageList2(3) : builtIn, key);
        // The tooltip is read from the classic button, so a text changed there reaches the twin
        // only when this function runs again with a mode other than "x". The return inside leaves
        // just this twin, and the loop goes on.
        vb::resumeNext([&] {
            controls::ucButton* b = f.ucButton1.find(t.index);
            if (!b)
                return;
            const QString tip = t.bar->Buttons(t.button).ToolTipText();
            b->setToolTipText(tip);
            if (t.index == 57 || t.index == 67 || t.index == 68)
                b->tooltip = tip;
        });
    }
}

} // namespace tavrin
