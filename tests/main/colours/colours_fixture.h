#pragma once

#include <deque>

#include "main/colours/system_colours.h"
#include "platform/forms/menu.h"
#include "platform/win/sys_colors.h"
#include "tests/main/profiles/profile_fixture.h"

namespace tavrin_test {

// A started Tavrin with the profile "Anna", a fresh shared colour table and a random source
// that plays back the draws a test gives (0.5 once they run out).
struct ColoursHarness : ProfileHarness {
    std::deque<double> draws;

    explicit ColoursHarness(const QMap<int, QString>& profileLines = {}, bool start = true)
    {
        win::resetSysColorCacheForTests();
        writeList({QStringLiteral("Anna^x")});
        writeProfile(QStringLiteral("Anna"), profileLines);
        useDraws();
        if (start)
            startAndHandOver();
    }
    void useDraws()
    {
        session->colours.Rnd = [this] {
            if (draws.empty())
                return 0.5;
            const double d = draws.front();
            draws.pop_front();
            return d;
        };
    }
    tavrin::frmBrowse& w() { return main(); }
    tavrin::ColoursState& colours() { return session->colours; }
    tavrin::CoreState& core() { return session->core; }
    QString dataFile(const QString& name) const { return d + QLatin1Char('/') + name; }
    QStringList profileLines()
    {
        return vb::readLines(tavrin::UserProfileFile(d, QStringLiteral("Anna")))
            .value_or(QStringList());
    }
};

// The draw that picks palette colour n (Int(16 * r) = n).
inline double paletteDraw(int n)
{
    return (n + 0.5) / 16.0;
}

// A right click on swatch `index` of a colour window (Color Adjust, the XP colour sets) as the
// platform delivers it: the release (its menu open, `choice` taken there, none for a menu left
// with Escape), then the swatch's Click when the button was let go over the swatch.
template <class ColourWindow>
void rightClickSwatch(ColourWindow& d, int index, forms::Menu* choice, bool over = true)
{
    forms::setPopupMenuHook([choice](forms::Menu&, QPoint) {
        if (choice)
            choice->Click.raise();
    });
    const double x = over ? d.Picture1(index).Width() / 2 : -30;
    d.SwatchMouseUp(index, forms::vbRightButton, x, d.Picture1(index).Height() / 2);
    forms::setPopupMenuHook({});
    if (over)
        d.Picture1(index).Click.raise();
}

} // namespace tavrin_test
