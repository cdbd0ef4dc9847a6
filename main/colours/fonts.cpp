// The profile's fonts and the bold items.

#include "main/colours/fonts.h"

#include "main/colours/colours_members.h"
#include "main/colours/profile_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/profile_files.h"
#include "main/toolbars/button_modes.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// One line of the font file. The caller fills in the defaults first, and parsing overwrites only
// the fields it can read.
struct FontFields {
    QString name;
    int size = 8;
    bool bold = false, italic = false;
};

// Accepts True and False in any letter case. For other text, such as "1" or an empty field, it
// returns false and leaves out untouched, which is how parseFont keeps a default without looking
// at the result.
bool parseBool(const QString& text, bool& out)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        out = true;
    else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        out = false;
    else
        return false;
    return true;
}

// name^size^bold^italic; a field that cannot be converted keeps its default.
void parseFont(const QString& line, FontFields& f)
{
    // "Verdana^10^True^False" sets all four fields. "Verdana^x^True" sets the name and bold, while
    // the size and italic stay as the caller gave them.
    const QStringList p = line.split(QLatin1Char('^'));
    if (!p.isEmpty() && !p[0].isEmpty())
        f.name = p[0];
    if (p.size() > 1) {
        bool ok = false;
        const int size = p[1].trimmed().toInt(&ok);
        if (ok)
            f.size = size;
    }
    if (p.size() > 2)
        parseBool(p[2].trimmed(), f.bold);
    if (p.size() > 3)
        parseBool(p[3].trimmed(), f.italic);
}

// Tries sizes on the real control and measures its resulting font in the picture box. The control
// is left at the last size tried, so the caller still has to apply the returned one. Without a
// picture box the height counts as 0 and the first size is accepted.
int fitSize(forms::Control& shown, forms::PictureBox* measure, const QString& caption, int size)
{
    return FitFontSize(size, [&](int points) {
        shown.setFontSize(points);
        if (!measure)
            return 0.0;
        measure->setFont(shown.Font());
        return measure->TextHeight(caption);
    });
}

void applyFont(forms::Control& c, const QString& name, int size, bool bold, bool italic)
{
    forms::FontSpec font = c.Font();
    font.Name = name;
    font.Size = size;
    font.Bold = bold;
    font.Italic = italic;
    c.setFont(font);
}

QFont qfont(const QString& name, int size, bool bold, bool italic)
{
    forms::FontSpec font;
    font.Name = name;
    font.Size = size;
    font.Bold = bold;
    font.Italic = italic;
    return font.toQFont();
}

void setBarBold(controls::McToolBar& bar, bool bold)
{
    QFont font = bar.Font();
    font.setBold(bold);
    bar.setFont(font);
}

} // namespace

// The size never goes below 1, which a font that cannot be shown small enough would otherwise
// reach (and a size of 0 cannot be shown at all).
int FitFontSize(int size, const std::function<double(int)>& heightAt)
{
    // A start value meant to pass the first test, so that the wanted size is measured at least
    // once.
    double height = 500;
    while (size >= 1 && height >= kFontFitTwips + 1) {
        height = heightAt(size);
        // Lowers the size a point at a time while the text is too tall. If 12 and 11 are well over
        // the limit and 10 is under it, the calls are heightAt(12), heightAt(11), heightAt(10) and
        // the result is 10.
        if (height >= kFontFitTwips) {
            if (size <= 1)
                break;
            --size;
        }
    }
    return size;
}

// Works in a fixed order: defaults, file, fitting, storing in the colours members, applying to the
// controls, and last the placing of the menu-bar labels, whose widths depend on the final font.
void LoadFontSettings(frmBrowse& f)
{
    FontFields bars{QStringLiteral("Tahoma"), 8, false, false};
    FontFields favorites{QStringLiteral("MS Sans Serif"), 8, false, false};
    const QString file = FontSettingsFile(f.session.core.DataFolder, f.session.core.CurrentUser);
    QStringList lines;
    // A missing or unreadable file gives an empty list. The defaults are then stored and applied
    // like any other fonts.
    if (vb::FileExists(file))
        lines = vb::readLines(file).value_or(QStringList());
    // Serves only to measure text and may be null; the code below then does without measured
    // heights and widths.
    forms::PictureBox* measure = f.Picture1.find(0);
    if (!lines.isEmpty() && !lines[0].isEmpty()) {
        parseFont(lines[0], bars);
        if (auto* l = f.Label7.find(0)) {
            // Name, bold and italic go on before the fitting because the text height depends on
            // them.
            l->setFontName(bars.name);
            l->setFontBold(bars.bold);
            l->setFontItalic(bars.italic);
            bars.size = fitSize(*l, measure, l->Caption(), bars.size);
        }
    }
    if (lines.size() > 1 && !lines[1].isEmpty()) {
        parseFont(lines[1], favorites);
        if (auto* t = f.TabStrip1.find(1)) {
            t->setFontName(favorites.name);
            t->setFontBold(favorites.bold);
            t->setFontItalic(favorites.italic);
            // Tabs are counted from 1. With no tab yet, an empty caption is measured.
            const QString caption = t->Tabs().Count() > 0 ? t->Tabs(1).Caption() : QString();
            favorites.size = fitSize(*t, measure, caption, favorites.size);
        }
    }
    // Stored after the fitting, so these are the sizes in use, which may be smaller than those in
    // the file. The bold routines below rely on qvfontbold.
    f.colours().qvfontname = bars.name;
    f.colours().qvfontsize = bars.size;
    f.colours().qvfontbold = bars.bold;
    f.colours().qvfontitalic = bars.italic;
    f.colours().qvfontname1 = favorites.name;
    f.colours().qvfontsize1 = favorites.size;
    f.colours().qvfontbold1 = favorites.bold;
    f.colours().qvfontitalic1 = favorites.italic;

    const auto toolbarFont = [&](forms::Control& c) {
        // One error scope per control: a control that refuses the font does not keep the others
        // from getting it.
        vb::resumeNext([&] { applyFont(c, bars.name, bars.size, bars.bold, bars.italic); });
    };
    toolbarFont(*f.Combo1);
    for (int i : {0, 1})
        if (auto* c = f.Combo2.find(i))
            toolbarFont(*c);
    for (int i : f.Label7.indexes())
        toolbarFont(f.Label7(i));
    if (auto* t = f.TabStrip1.find(0))
        toolbarFont(*t);
    if (auto* bar = f.McToolBar1.find(0))
        bar->setFont(qfont(bars.name, bars.size, bars.bold, bars.italic));
    toolbarFont(*f.Label2);
    const auto favoritesFont = [&](forms::Control& c) {
        vb::resumeNext([&] {
            applyFont(c, favorites.name, favorites.size, favorites.bold, favorites.italic);
        });
    };
    for (int i : {0, 1})
        if (auto* t = f.TreeView1.find(i))
            favoritesFont(*t);
    if (auto* t = f.TabStrip1.find(1))
        favoritesFont(*t);

    // The menu-bar labels side by side, each as wide as its caption.
    forms::Label* first = f.Label7.find(0);
    // Label 0 anchors the row; without it no label is placed.
    if (!first)
        return;
    double extra = 10;
    if (measure) {
        measure->setFont(first->Font());
        // The padding depends on the first caption alone: a width of 650 adds 10 to each label, a
        // width of 700 or more adds nothing.
        extra = measure->TextWidth(first->Caption()) < 700 ? 10 : 0;
    }
    forms::Label* previous = nullptr;
    // The order of this list is the order on screen. Index 4 is left out, so that label gets the
    // font but is neither resized nor moved.
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}) {
        forms::Label* l = f.Label7.find(i);
        if (!l)
            continue;
        vb::resumeNext([&] {
            double width = l->Width();
            if (measure) {
                measure->setFont(l->Font());
                width = measure->TextWidth(l->Caption());
            }
            l->setWidth(width + extra);
            // The first label keeps its place and the others follow it. With a left of 100 and a
            // width of 410, the next one starts at 510.
            if (previous)
                l->setLeft(previous->Left() + previous->Width());
        });
        // Moves on only for labels that exist, so a missing one leaves no hole in the row.
        previous = l;
    }
}

void ApplyWebTabsBold(frmBrowse& f)
{
    const bool bold = f.colours().mnuabld2->Checked();
    // Unchecking the item must not take away bold that comes from the profile's font. With
    // qvfontbold on and the item off, the strip and the bar are left alone.
    if (bold || !f.colours().qvfontbold) {
        if (auto* t = f.TabStrip1.find(0))
            t->setFontBold(bold);
        if (auto* bar = f.McToolBar1.find(0))
            setBarBold(*bar, bold);
    }
    // Captions are fitted again whether or not the bold changed, each tab in its own error scope
    // so that one failure does not stop the rest.
    for (int n = 1; n <= 20; ++n)
        vb::resumeNext([&] { f.FitWebTabCaption(n); });
}

void ApplyAddressBarBold(frmBrowse& f)
{
    const bool bold = f.colours().mnuabld1->Checked();
    // Same rule as for the web tabs: bold from the profile's font outlasts the unchecked item.
    if (!bold && f.colours().qvfontbold)
        return;
    f.Combo1->setFontBold(bold);
    if (auto* c = f.Combo2.find(0))
        c->setFontBold(bold);
}

void ApplyBrowserTextBold(frmBrowse& f)
{
    const bool bold = f.mnuabld->Checked();
    f.Label1->setFontBold(bold);
    // Of these labels only Label2 is given the toolbar font by LoadFontSettings, so only it also
    // keeps the profile's bold.
    f.Label2->setFontBold(bold || f.colours().qvfontbold);
    for (int i = 0; i <= 10; ++i)
        if (auto* l = f.Label3.find(i))
            l->setFontBold(bold);
    for (int i = 0; i <= 4; ++i)
        if (auto* l = f.Label5.find(i))
            l->setFontBold(bold);
}

void ToggleWebTabsBold(frmBrowse& f)
{
    // The mark is the setting itself: the Apply routine reads it back, so it has to be flipped
    // first, and the save comes after both.
    f.colours().mnuabld2->setChecked(!f.colours().mnuabld2->Checked());
    ApplyWebTabsBold(f);
    SaveProfileColors(f);
}

void ToggleAddressBarBold(frmBrowse& f)
{
    f.colours().mnuabld1->setChecked(!f.colours().mnuabld1->Checked());
    ApplyAddressBarBold(f);
    SaveProfileColors(f);
}

void ToggleBrowserTextBold(frmBrowse& f)
{
    f.mnuabld->setChecked(!f.mnuabld->Checked());
    ApplyBrowserTextBold(f);
    // With nobutsw at "x" the image buttons are set up again as well. The rebuild flag is raised
    // before SetImageButtonMode, so it is already in place during that call.
    if (f.nobutsw == QLatin1String("x")) {
        f.session.newWindows.ImagePanelRebuild = QStringLiteral("x");
        SetImageButtonMode(f);
    }
    SaveProfileColors(f);
}

} // namespace tavrin
