// The setup window and the animation editor as a user sees them: every box has its caption
// beside it, no two controls of one container overlap, everything lies inside its container,
// and every caption fits its control. Set TAVRIN_SCREENSHOTS to a folder to also get a picture
// of each page.

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include "main/profiles/frm_browse1.h"
#include "main/profiles/frm_browse5.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

QRectF rectOf(const forms::Control& c)
{
    return QRectF(c.Left(), c.Top(), c.Width(), c.Height());
}

QString nameOf(const forms::Control& c)
{
    return c.Name() + (c.Index() >= 0 ? QStringLiteral("(%1)").arg(c.Index()) : QString());
}

QString captionOf(const forms::Control& c)
{
    if (auto* l = dynamic_cast<const forms::Label*>(&c))
        return l->WordWrap() ? QString() : l->Caption();
    if (auto* b = dynamic_cast<const forms::CheckBox*>(&c))
        return b->Caption();
    if (auto* o = dynamic_cast<const forms::OptionButton*>(&c))
        return o->Caption();
    if (auto* b = dynamic_cast<const forms::CommandButton*>(&c))
        return b->Caption();
    return QString();
}

struct Checker {
    QStringList problems;
    // Pairs that sit on one another on purpose (a label on its bordered box, a page on the tab
    // strip).
    std::function<bool(const forms::Control&, const forms::Control&)> meant;

    void host(forms::ControlHost& h, double width, double height, const QString& where)
    {
        const auto& controls = h.containedControls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const forms::Control& a = *controls[i];
            if (!a.Visible())
                continue;
            const QRectF ra = rectOf(a);
            if (ra.left() < 0 || ra.top() < 0 || ra.right() > width + 0.5 ||
                ra.bottom() > height + 0.5)
                problems << QStringLiteral("%1 %2 leaves its container (%3 x %4)")
                                .arg(where, nameOf(a))
                                .arg(width)
                                .arg(height);
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const forms::Control& b = *controls[j];
                if (!b.Visible() || meant(a, b) || meant(b, a))
                    continue;
                const QRectF both = ra.intersected(rectOf(b));
                if (both.width() > 0 && both.height() > 0)
                    problems
                        << QStringLiteral("%1 %2 overlaps %3").arg(where, nameOf(a), nameOf(b));
            }
            const QString caption = captionOf(a);
            if (!caption.isEmpty() && a.widget()) {
                const QFontMetrics fm(a.widget()->font());
                // A check box or option button also needs room for its mark.
                const bool marked = dynamic_cast<const forms::CheckBox*>(&a) ||
                                    dynamic_cast<const forms::OptionButton*>(&a);
                const int needed = fm.horizontalAdvance(caption) + (marked ? 22 : 0);
                if (needed > a.widget()->width())
                    problems << QStringLiteral("%1 %2: \"%3\" needs %4 px, has %5")
                                    .arg(where, nameOf(a), caption)
                                    .arg(needed)
                                    .arg(a.widget()->width());
            }
        }
    }
};

// The caption beside a box: a label of the same container ending at most 300 twips left of it,
// on the same row.
QString captionBeside(forms::ControlHost& h, const forms::TextBox& box)
{
    for (forms::Control* c : h.containedControls()) {
        auto* l = dynamic_cast<forms::Label*>(c);
        if (!l || !l->Visible())
            continue;
        const double gap = box.Left() - (l->Left() + l->Width());
        const bool sameRow =
            l->Top() < box.Top() + box.Height() && box.Top() < l->Top() + l->Height();
        if (gap >= 0 && gap <= 300 && sameRow)
            return l->Caption();
    }
    return QString();
}

void screenshot(forms::Form& f, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRIN_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    f.hostWidget()->window()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

TEST(SetupWindowLayout, EveryBoxHasItsCaptionAndNothingOverlaps)
{
    tavrin_test::ProfileHarness w;
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.session->profileSetup();
    forms::Load(s);
    s.Show();

    Checker check;
    check.meant = [&](const forms::Control& a, const forms::Control& b) {
        if (&a == &*s.Label20 && &b == &*s.Label7)
            return true;
        const auto isPage = [&](const forms::Control& c) {
            for (int i = 0; i <= 5; ++i)
                if (&c == &s.Page(i))
                    return true;
            return false;
        };
        return isPage(b) && (&a == &*s.SSTab1 || isPage(a));
    };
    // The whole window must fit inside a client area of 10380 x 8160 twips, the room a fixed
    // border and title bar leave of 10500 x 8670.
    check.host(s, 10380, 8160, QStringLiteral("window"));
    for (int i = 0; i <= 5; ++i) {
        forms::Frame& page = s.Page(i);
        EXPECT_EQ(page.Visible(), i == 0);
        check.host(page, page.Width(), page.Height(), s.SSTab1->Tabs(i + 1).Caption());
    }
    for (forms::Frame* f : {&*s.Frame3, &*s.Frame4, &*s.Frame5, &*s.Frame6, &*s.Frame7})
        check.host(*f, f->Width(), f->Height(), f->Caption());
    EXPECT_TRUE(check.problems.isEmpty()) << check.problems.join(QLatin1Char('\n')).toStdString();

    // Each box and its caption, as the window names them.
    const std::pair<forms::TextBox*, const char*> captions[] = {
        {&*s.Text1, "User Name"},           {&*s.Text2, "Screen Title"},
        {&*s.Text17, "Wallpaper"},          {&*s.Text21, "Email Progrm"},
        {&*s.Text15, "Favorite List"},      {&s.Text23(1), "# Web Tabs"},
        {&*s.Text16, "Web Tabs Location"},  {&*s.Text24, "Alt Pointer"},
        {&*s.Text18, "Button Click Sound"}, {&*s.Text19, "Internet Nav Sound"},
        {&*s.Text20, "AutoBrowse Sound"},   {&*s.Text14, "Sliding Bars Sound"},
        {&*s.Text26, "Stop Popup Sound"},   {&s.Text25(0), "Tab 1"},
        {&s.Text25(19), "Tab 20"},          {&s.Text25(20), "Favorites Area Homepage"},
    };
    for (const auto& [box, caption] : captions)
        EXPECT_EQ(captionBeside(*box->Container(), *box), QString::fromLatin1(caption))
            << box->Name().toStdString();
    // Every visible box of the pages has some caption beside it, or sits in a captioned frame,
    // or beside the button that fills it.
    for (int i = 0; i <= 5; ++i)
        for (forms::Control* c : s.Page(i).containedControls())
            if (auto* t = dynamic_cast<forms::TextBox*>(c);
                t && t->Visible() && t != &s.Text27(0) && t != &s.Text27(1))
                EXPECT_FALSE(captionBeside(s.Page(i), *t).isEmpty()) << nameOf(*t).toStdString();

    for (int i = 0; i <= 5; ++i) {
        s.SSTab1->Tabs(i + 1).setSelected(true);
        for (int k = 0; k <= 5; ++k)
            EXPECT_EQ(s.Page(k).Visible(), k == i) << "page " << k << " with tab " << i + 1;
        screenshot(s, QStringLiteral("setup-page-%1").arg(i));
    }
    forms::Unload(s);
}

TEST(SetupWindowLayout, AnimationEditorRowsAndButtonsDoNotOverlap)
{
    tavrin_test::ProfileHarness w;
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.session->profileSetup();
    forms::Load(s);
    tavrin::frmBrowse5 editor(*w.session, s);
    forms::Load(editor);
    editor.Show();
    Checker check;
    check.meant = [](const forms::Control&, const forms::Control&) { return false; };
    check.host(editor, 7185, 8160, QStringLiteral("editor"));
    check.host(*editor.Frame1, editor.Frame1->Width(), editor.Frame1->Height(),
               QStringLiteral("editor frame"));
    EXPECT_TRUE(check.problems.isEmpty()) << check.problems.join(QLatin1Char('\n')).toStdString();
    screenshot(editor, QStringLiteral("animation-editor"));
    forms::Unload(editor);
    forms::Unload(s);
}

} // namespace
