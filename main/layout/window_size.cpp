// Where a browser window reopens. The layout pass writes the window's position and size to
// QvSize.txt whenever it lays out a normal window, and the first layout after start-up takes them
// back; popup windows keep theirs in QvSizePopup.txt. Both files are shared by every window and
// profile: the last writer wins.
//
// The files may come from another display, another machine or a damaged disk, so a rectangle is
// never taken as it stands: it is brought onto the visible work area with a usable size, and
// only such a rectangle is ever written back.

#include <optional>

#include <QStringList>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "platform/forms/screen.h"
#include "platform/vb/convert.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// The reader converts each line to a single-precision number: text, or a value beyond its
// range, is a line that cannot be read.
std::optional<double> sizeFileValue(const QString& line)
{
    const auto v = vb::parseNumber(line);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > FLT_MAX)
        return std::nullopt;
    return *v;
}

// Reads the values of one size file into r in the file's order (Top, Left, Height, Width), each
// as soon as it is read. False when the file cannot be opened or a line fails; the values read
// before a failing line stay in r.
bool readSizeFile(const QString& path, forms::ScreenRect& r)
{
    const auto lines = vb::readLines(path);
    if (!lines)
        return false;
    double* const fields[] = {&r.Top, &r.Left, &r.Height, &r.Width};
    for (int i = 0; i < 4; ++i) {
        if (i >= lines->size())
            return false;
        const auto v = sizeFileValue(lines->at(i));
        if (!v)
            return false;
        *fields[i] = *v;
    }
    return true;
}

forms::ScreenRect windowRect(const frmBrowse& f)
{
    return {f.Left(), f.Top(), f.Width(), f.Height()};
}

QString windowRectText(const forms::ScreenRect& r)
{
    auto whole = [](double v) { return vb::PrintNumber(static_cast<long long>(vb::CLng(v))); };
    return vb::joinLines({whole(r.Top), whole(r.Left), whole(r.Height), whole(r.Width)});
}

} // namespace

QString WindowSizeFile(const QString& dataFolder, bool popup)
{
    return dataFolder +
           (popup ? QStringLiteral("/QvSizePopup.txt") : QStringLiteral("/QvSize.txt"));
}

forms::ScreenRect OnScreenWindowRect(forms::ScreenRect r)
{
    const forms::ScreenRect area = forms::Screen().WorkArea();
    // A size smaller than any usable window (or no size at all) gives the first-start size.
    if (!(r.Width >= kMinRestoredWidth) || !(r.Height >= kMinRestoredHeight)) {
        r.Width = kDefaultWindowWidth;
        r.Height = kDefaultWindowHeight;
    }
    if (area.Width <= 0 || area.Height <= 0)
        return r;
    r.Width = std::min(r.Width, area.Width);
    r.Height = std::min(r.Height, area.Height);
    auto place = [](double v, double lo, double hi) {
        return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
    };
    r.Left = place(r.Left, area.Left, area.Left + area.Width - r.Width);
    r.Top = place(r.Top, area.Top, area.Top + area.Height - r.Height);
    return r;
}

namespace {

// Where RestoreWindowSize puts a window in the normal state: the popup size file for a popup
// that has one, else the main one; the default size at the first start on a wide screen; none
// where the window keeps its own rectangle.
std::optional<forms::ScreenRect> normalWindowRect(frmBrowse& f, bool popup)
{
    const QString d = f.core().DataFolder;
    forms::ScreenRect r = windowRect(f);
    const forms::ScreenRect before = r;
    bool read = popup && readSizeFile(WindowSizeFile(d, true), r);
    if (!read)
        read = readSizeFile(WindowSizeFile(d, false), r);
    const bool partly = r.Top != before.Top || r.Left != before.Left || r.Height != before.Height ||
                        r.Width != before.Width;
    if (!read && is(f.core().StartupState, "x") && forms::Screen().Width() > kNarrowScreenWidth) {
        r.Width = kDefaultWindowWidth;
        r.Height = kDefaultWindowHeight;
        r.Left = (forms::Screen().Width() - r.Width) / 2;
        r.Top = (forms::Screen().Height() - r.Height) / 2;
    } else if (!read && !partly) {
        return std::nullopt;
    }
    return OnScreenWindowRect(r);
}

} // namespace

void RestoreWindowSize(frmBrowse& f)
{
    if (is(f.bibwin, "x") || is(f.resizesw, "x"))
        return;
    const QString d = f.core().DataFolder;
    // A window that starts maximised (its profile, or no profile, asks for it) takes the saved
    // place as its normal one, so that restoring it gives back the user's place rather than
    // the design size, which the next layout would write over the saved one.
    if (f.WindowState() == forms::vbMaximized && !is(f.popwin, "x")) {
        forms::ScreenRect r;
        if (!readSizeFile(WindowSizeFile(d, false), r)) {
            if (!is(f.core().StartupState, "x") || forms::Screen().Width() <= kNarrowScreenWidth)
                return;
            r.Width = kDefaultWindowWidth;
            r.Height = kDefaultWindowHeight;
            r.Left = (forms::Screen().Width() - r.Width) / 2;
            r.Top = (forms::Screen().Height() - r.Height) / 2;
        }
        r = OnScreenWindowRect(r);
        f.Move(r.Left, r.Top, r.Width, r.Height);
        return;
    }
    // A minimised window cannot be moved or sized.
    if (f.WindowState() != forms::vbNormal)
        return;
    const std::optional<forms::ScreenRect> r = normalWindowRect(f, is(f.popwin, "x"));
    if (!r)
        return;
    // One move to the final place: a size from the file never reaches the window unchecked.
    f.Move(r->Left, r->Top, r->Width, r->Height);
    if (f.WindowState() == forms::vbNormal) {
        f.holdtp = f.Top();
        f.holdlt = f.Left();
        f.holdht = f.Height();
        // The outer width: the split's end gives it back as the window's Width.
        f.holdwd = f.Width();
    }
}

std::optional<forms::ScreenRect> RestoredWindowRect(frmBrowse& f)
{
    return normalWindowRect(f, false);
}

void WriteWindowSize(frmBrowse& f, bool popup)
{
    const QString text = windowRectText(OnScreenWindowRect(windowRect(f)));
    const QString path = WindowSizeFile(f.core().DataFolder, popup);
    // Every pass asks for the write: a file that already holds this rectangle is left alone,
    // one that another program's window wrote since is taken back (the last writer wins).
    if (vb::readText(path) == std::optional<QString>(text))
        return;
    vb::writeText(path, text);
}

void SaveWindowSize(frmBrowse& f)
{
    if (f.mnu2b->Checked() || !f.window2.isEmpty() || f.WindowState() != forms::vbNormal ||
        !f.core().StartupState.isEmpty())
        return;
    WriteWindowSize(f, false);
}

} // namespace tavrin
