// The setup window, the animation editor, the History Display and the selection dialog as a
// user sees them: every box has its caption beside it, no two controls of one container
// overlap, everything lies inside its container, and every caption is drawn whole. Set
// TAVRIN_SCREENSHOTS to a folder to also get a picture of each page.

#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include "controls/common/theme_state.h"
#include "main/colours/xp_look.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/frm_browse5.h"
#include "main/profiles/frm_browse7.h"
#include "main/profiles/frmbrowse2.h"
#include "main/profiles/history_list.h"
#include "tests/main/profiles/form_geometry.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

using tavrin_test::GeometryChecker;
using tavrin_test::nameOf;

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

    GeometryChecker check;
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
                t && t->Visible() && t != &s.Text27(0) && t != &s.Text27(1)) {
                EXPECT_FALSE(captionBeside(s.Page(i), *t).isEmpty()) << nameOf(*t).toStdString();
            }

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
    GeometryChecker check;
    check.host(editor, 7185, 8160, QStringLiteral("editor"));
    check.host(*editor.Frame1, editor.Frame1->Width(), editor.Frame1->Height(),
               QStringLiteral("editor frame"));
    EXPECT_TRUE(check.problems.isEmpty()) << check.problems.join(QLatin1Char('\n')).toStdString();
    screenshot(editor, QStringLiteral("animation-editor"));
    forms::Unload(editor);
    forms::Unload(s);
}

TEST(FormCaptions, AButtonCaptionTooLongForItsButtonIsCaught)
{
    // The check itself: a caption wider than its button, or wrapped onto more lines than the
    // button is tall, is reported; the same caption on a button with room passes.
    tavrin_test::ProfileHarness w;
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.session->profileSetup();
    forms::Load(s);
    s.Show();
    forms::CommandButton& b = *s.Command17;
    const double width = b.Width(), height = b.Height();
    b.Move(b.Left(), b.Top(), 600, 300);
    EXPECT_FALSE(tavrin_test::captionProblem(b).isEmpty());
    b.Move(b.Left(), b.Top(), 3000, 420);
    EXPECT_TRUE(tavrin_test::captionProblem(b).isEmpty())
        << tavrin_test::captionProblem(b).toStdString();
    b.Move(b.Left(), b.Top(), width, height);
    forms::CheckBox& c = *s.Check24;
    c.Move(c.Left(), c.Top(), 900, c.Height());
    EXPECT_FALSE(tavrin_test::captionProblem(c).isEmpty());
    forms::Unload(s);
}

TEST(HistoryDisplayLayout, NothingOverlapsAndEveryCaptionIsWhole)
{
    // In the plain look and in the XP look, which paints the buttons itself.
    for (const bool xp : {false, true}) {
        SCOPED_TRACE(xp ? "XP look" : "plain look");
        const QString savedLook = controls::themeState().XpColorScheme;
        controls::themeState().XpColorScheme.clear();
        tavrin_test::ProfileHarness w;
        w.writeList({QStringLiteral("Anna^x")});
        w.writeProfile(QStringLiteral("Anna"));
        if (xp)
            vb::writeLines(tavrin::XpLookSchemeFile(w.d, QStringLiteral("Anna")),
                           {QStringLiteral("0")});
        w.startAndHandOver();
        tavrin::ShowHistoryDisplay(w.main());
        tavrin::frmBrowse7& h = w.session->historyDisplay();
        EXPECT_EQ(h.WindowsXPC1.EngineStarted, xp);
        GeometryChecker check;
        // The frames stand behind the controls they group; the hidden profile box and the
        // profile list share a place on purpose.
        check.meant = [&](const forms::Control& a, const forms::Control& b) {
            return &a == &*h.Frame1 || &b == &*h.Frame1 ||
                   (&a == &*h.Frame2 &&
                    (&b == &*h.Command7 || &b == &*h.Command8 || &b == &*h.Check1 ||
                     &b == &*h.Check2 || &b == &*h.Check3 || &b == &*h.Check4));
        };
        check.host(h, h.ScaleWidth(), h.ScaleHeight(), QStringLiteral("history"));
        check.host(*h.Frame1, h.Frame1->Width(), h.Frame1->Height(), QStringLiteral("back"));
        check.host(*h.Frame2, h.Frame2->Width(), h.Frame2->Height(), QStringLiteral("frame"));
        EXPECT_TRUE(check.problems.isEmpty())
            << check.problems.join(QLatin1Char('\n')).toStdString();
        // As painted: no caption runs over its button's edges.
        for (forms::CommandButton* b : {&*h.Command1, &*h.Command2, &*h.Command3, &*h.Command4,
                                        &*h.Command5, &*h.Command7, &*h.Command8}) {
            auto* pb = qobject_cast<QPushButton*>(b->widget());
            ASSERT_NE(pb, nullptr);
            EXPECT_EQ(tavrin_test::inkAtTheEdges(*pb), QString()) << b->Caption().toStdString();
        }
        screenshot(h,
                   xp ? QStringLiteral("history-display-xp") : QStringLiteral("history-display"));
        // A bigger window scales the controls, and the captions still fit.
        h.Move(h.Left(), h.Top(), 12000, 8000);
        GeometryChecker scaled;
        scaled.meant = check.meant;
        scaled.host(h, h.ScaleWidth(), h.ScaleHeight(), QStringLiteral("history, larger"));
        scaled.host(*h.Frame1, h.Frame1->Width(), h.Frame1->Height(),
                    QStringLiteral("back, larger"));
        EXPECT_TRUE(scaled.problems.isEmpty())
            << scaled.problems.join(QLatin1Char('\n')).toStdString();
        forms::Unload(h);
        controls::themeState().XpColorScheme = savedLook;
    }
}

} // namespace

namespace {

TEST(SetupWindowLayout, CaptionsStayWholeInTheXpLook)
{
    // The themed look paints the buttons itself; their captions must still wrap rather than be
    // cut at both ends.
    const QString savedLook = controls::themeState().XpColorScheme;
    controls::themeState().XpColorScheme.clear();
    tavrin_test::ProfileHarness w;
    w.writeList({QStringLiteral("Anna^x")});
    w.writeProfile(QStringLiteral("Anna"));
    vb::writeLines(tavrin::XpLookSchemeFile(w.d, QStringLiteral("Anna")), {QStringLiteral("0")});
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.session->profileSetup();
    forms::Load(s);
    ASSERT_TRUE(s.WindowsXPC1.EngineStarted);
    s.Show();
    GeometryChecker check;
    check.meant = [&](const forms::Control& a, const forms::Control& b) {
        const auto isPage = [&](const forms::Control& c) {
            for (int i = 0; i <= 5; ++i)
                if (&c == &s.Page(i))
                    return true;
            return false;
        };
        return (&a == &*s.Label20 && &b == &*s.Label7) ||
               (isPage(b) && (&a == &*s.SSTab1 || isPage(a)));
    };
    check.host(s, 10380, 8160, QStringLiteral("window"));
    EXPECT_TRUE(check.problems.isEmpty()) << check.problems.join(QLatin1Char('\n')).toStdString();
    // As painted: no caption of the command bar runs over its button's edges.
    for (forms::CommandButton* b :
         {&*s.Command1, &*s.Command2, &*s.Command3, &*s.Command17, &*s.Command26, &*s.Command4}) {
        auto* pb = qobject_cast<QPushButton*>(b->widget());
        ASSERT_NE(pb, nullptr);
        EXPECT_EQ(tavrin_test::inkAtTheEdges(*pb), QString()) << b->Caption().toStdString();
    }
    screenshot(s, QStringLiteral("setup-xp-look"));
    forms::Unload(s);
    controls::themeState().XpColorScheme = savedLook;
}

} // namespace
