// Go: the alias list, the completion of typed addresses, the typed-address history and the
// drop-down list, and the modifiers of the Go controls.

#include <QUrl>

#include "main/browsing/browsing_window_vars.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/main/browsing/browsing_window.h"

using namespace browsing_test;

namespace {

bool historyHas(tavrin::frmBrowse& f, const QString& entry)
{
    forms::ListBox& h = f.List1(1);
    for (int i = 0; i < h.ListCount(); ++i)
        if (h.List(i) == entry)
            return true;
    return false;
}

} // namespace

class Go : public BrowsingWindow {
protected:
    // Types a text into the address box and presses Enter.
    void typeAndEnter(const QString& text, int key = 13)
    {
        f->Combo1->setText(text);
        int k = key;
        f->Combo1->KeyPress.raise(k);
    }
    QString navigated() { return f->Text1(0).Text(); }
    QStringList dropDownFile()
    {
        return vb::readLines(data + "/comboaddr.txt").value_or(QStringList());
    }
};

TEST_F(Go, TheCompletionTable)
{
    const struct {
        const char* typed;
        const char* navigated;
    } cases[] = {
        {"example", "www.example.com"},
        {"http://example", "www.example.com"},
        {"www.example", "www.example.com"},
        {"example.com/news", "www.example.com/news"},
        {"www.example.com", "www.example.com"},
        {"www.comics", "www.comics"},
        {"HTTPS://Example.com/x", "HTTPS://Example.com/x"},
        {"example.org/go?to=http://a.com/", "example.org/go?to=http://a.com/"},
        {"HTTP://example.org/go?to=http://a.com/", "example.org/go?to=http://a.com/"},
    };
    for (const auto& c : cases) {
        typeAndEnter(QString::fromUtf8(c.typed));
        EXPECT_EQ(navigated(), QString::fromUtf8(c.navigated)) << c.typed;
        EXPECT_EQ(f->Combo1->Text(), QString::fromUtf8(c.navigated)) << c.typed;
        EXPECT_TRUE(engineOf(1)->calls().last().startsWith("Navigate " + navigated())) << c.typed;
        EXPECT_TRUE(f->checksw.isEmpty());
        EXPECT_EQ(f->skipsound, "x");
    }
    settle();
    EXPECT_TRUE(historyHas(*f, "www.example.com"));
    // Stored without the trailing "/".
    EXPECT_TRUE(historyHas(*f, "example.org/go?to=http://a.com"));
    EXPECT_EQ(dropDownFile().first(), "example.org/go?to=http://a.com");
}

// A page of one's own in a folder whose name holds a blank opens typed as a path and as a file
// address with the blank as it stands.
TEST_F(Go, ALocalPathWithABlankOpens)
{
    const QString folder = env.path(QStringLiteral("my pages"));
    ASSERT_TRUE(vb::MkPath(folder));
    const QString file = folder + QStringLiteral("/a.html");
    ASSERT_TRUE(vb::writeLines(
        file,
        {QStringLiteral("<html><head><title>Blank path</title></head><body>A</body></html>")}));
    const QString opened = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    ASSERT_TRUE(opened.contains(QLatin1String("my%20pages")));
    for (const QString& typed : {file, QStringLiteral("file://") + file}) {
        SCOPED_TRACE(typed.toStdString());
        typeAndEnter(QStringLiteral("http://a.test/"));
        settle();
        typeAndEnter(typed);
        settle();
        EXPECT_EQ(f->WebBrowser1->LocationURL(), opened);
        EXPECT_EQ(f->WebBrowser1->LocationName(), QStringLiteral("Blank path"));
    }
}

TEST_F(Go, AnAliasMatchesExactlyAndIsNeitherCompletedNorRecorded)
{
    ASSERT_TRUE(vb::writeLines(data + "/urlalias.txt",
                               {"news^news.example.org/today", "mail^mail.example.org"}));
    typeAndEnter("news");
    EXPECT_EQ(navigated(), "news.example.org/today");
    EXPECT_FALSE(historyHas(*f, "news.example.org/today"));
    EXPECT_FALSE(historyHas(*f, "news"));
    // The drop-down list still takes it.
    EXPECT_EQ(dropDownFile().first(), "news.example.org/today");

    typeAndEnter("NEWS"); // another case is no alias: completed as any word
    EXPECT_EQ(navigated(), "www.NEWS.com");
    EXPECT_TRUE(historyHas(*f, "www.NEWS.com"));
}

TEST_F(Go, AltOnGoNavigatesTheTextAsItIsWithoutHistory)
{
    f->Combo1->setText("intranet");
    f->Command3->MouseDown.raise(1, 4, 0.0, 0.0);
    EXPECT_EQ(f->checksw, "x");
    f->Command3->Click.raise();
    EXPECT_EQ(navigated(), "intranet");
    EXPECT_TRUE(f->checksw.isEmpty());
    EXPECT_FALSE(historyHas(*f, "intranet"));
    EXPECT_TRUE(dropDownFile().contains("intranet"));
}

TEST_F(Go, CtrlEnterNavigatesTheTextAsItIsAndRecordsIt)
{
    typeAndEnter("intranet", 10);
    EXPECT_EQ(navigated(), "intranet");
    EXPECT_TRUE(historyHas(*f, "intranet"));
    EXPECT_TRUE(dropDownFile().contains("intranet"));
    EXPECT_TRUE(f->checksw.isEmpty());
}

TEST_F(Go, CtrlEnterAtTheKeyDownAndShiftEnter)
{
    f->Combo1->setText("intranet");
    int code = 13;
    f->Combo1->KeyDown.raise(code, 2); // Ctrl+Enter
    EXPECT_EQ(code, 0);
    EXPECT_EQ(navigated(), "intranet");

    f->Combo1->setText("shifted");
    code = 13;
    f->Combo1->KeyDown.raise(code, 1); // Shift+Enter: the key press follows
    EXPECT_EQ(code, 13);
    typeAndEnter("shifted");
    EXPECT_EQ(navigated(), "shifted");
    EXPECT_TRUE(browsingVars(*f).cbshift.isEmpty());
    EXPECT_TRUE(historyHas(*f, "shifted"));
}

// Only Shift alone marks the next Enter as "no completion", in either address box.
TEST_F(Go, OnlyShiftAloneMarksTheKeyDownInEitherAddressBox)
{
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {3, false}};
    for (forms::ComboBox* box : {&*f->Combo1, &f->Combo2(0)})
        for (const auto& [shift, marked] : cases) {
            int code = 65;
            box->KeyDown.raise(code, shift);
            EXPECT_EQ(browsingVars(*f).cbshift == "x", marked)
                << box->Name().toStdString() << " " << shift;
        }
}

TEST_F(Go, ShiftOrCtrlOnGoOpensAnotherBrowser)
{
    f->WebBrowser1->Navigate2("http://b.test/");
    settle();
    f->Combo1->setText("a.test");
    f->Command3->MouseDown.raise(1, 2, 0.0, 0.0);
    EXPECT_EQ(f->shft, "a");
    f->Command3->Click.raise();
    EXPECT_TRUE(f->shft.isEmpty());
    EXPECT_EQ(f->websw, 1);
    settle();
    // A popup browser window of its own shows the typed address.
    ASSERT_EQ(session->windows().size(), 2u);
    EXPECT_TRUE(session->windows().back()->WebBrowser1->LocationURL().startsWith("http://a.test"));
    EXPECT_TRUE(f->WebBrowser1->LocationURL().startsWith("http://b.test"));
    EXPECT_FALSE(historyHas(*f, "a.test")); // a popup request is not recorded
}

TEST_F(Go, AnEmptyBoxOnlyStopsTheBrowser)
{
    engineOf(1)->clearCalls();
    typeAndEnter("");
    EXPECT_EQ(engineOf(1)->calls(), QStringList{"Stop"});
}

TEST_F(Go, AlwaysInANewTabReusesAFreshTabButNotForThePageShown)
{
    f->mnus2(3).setChecked(true);
    f->WebBrowser1->Navigate2("http://a.test/");
    settle();
    const QStringList before = dropDownFile();
    typeAndEnter("http://a.test/");
    EXPECT_EQ(f->websw, 1);
    EXPECT_EQ(dropDownFile(), before);

    typeAndEnter("b.test");
    EXPECT_EQ(f->websw, 2);
    EXPECT_EQ(f->numtabs, 6);
    settle();
    EXPECT_TRUE(f->WebBrowser9(2).LocationURL().startsWith("http://b.test"));
    EXPECT_EQ(f->WebBrowser1->LocationURL(), "http://a.test/");
}

// A fixed popup window keeps its frame for the page it shows; sent elsewhere with Go it becomes
// resizable, with a sizing frame and a maximise button the popup timer leaves in place.
TEST_F(Go, APopupWindowSentElsewhereBecomesResizable)
{
    f->WebBrowser1->Navigate2("http://a.test/");
    settle();
    f->offsw = "x";
    f->resbl = false;
    f->setMaxButton(false);
    f->setBorderStyle(forms::vbFixedSingle);
    typeAndEnter(f->WebBrowser1->LocationURL());
    EXPECT_FALSE(f->resbl);
    EXPECT_FALSE(f->MaxButton());
    typeAndEnter("b.test");
    EXPECT_TRUE(f->resbl);
    EXPECT_TRUE(f->MaxButton());
    EXPECT_EQ(f->BorderStyle(), forms::vbSizable);
    f->offsw.clear();
}

// "In a new tab" with twenty tabs that all show pages: the user is told, and no open tab gives its
// page up for the address.
TEST_F(Go, ANewTabGoWithTwentyTabsLoadsNothing)
{
    while (f->numtabs < 20)
        f->AddRemoveWebTab(0);
    for (int p = 1; p <= 20; ++p)
        f->TabBrowser(f->tabmap[std::size_t(p)])->Navigate2("http://a.test/");
    settle();
    for (bool viaMenu : {false, true}) {
        SCOPED_TRACE(viaMenu ? "Open In New Web Tab" : "Always Open AddressBar In A New Tab");
        f->mnus2(3).setChecked(!viaMenu);
        engineOf(f->websw)->clearCalls();
        dialogs.expectMsgBox("Twenty Web Tabs are open already.", dialogs::vbOK);
        if (viaMenu) {
            f->Combo1->setText("b.test");
            f->Toolbar8_ButtonMenuClick(0, 3);
        } else {
            typeAndEnter("b.test");
        }
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(f->numtabs, 20);
        for (const QString& call : engineOf(f->websw)->calls())
            EXPECT_FALSE(call.startsWith("Navigate")) << call.toStdString();
        EXPECT_EQ(f->Combo1->Text(), "b.test"); // the typed address stays in the box
    }
    f->mnus2(3).setChecked(false);
    // The same entry of the Go button's drop-down list.
    forms::ListBox& list = f->List1(0);
    f->holdsw = "x";
    list.Clear();
    for (int i = 0; i < 5; ++i)
        list.AddItem(QString::number(i));
    list.setListIndex(2);
    f->holdsw.clear();
    f->Combo1->setText("b.test");
    engineOf(f->websw)->clearCalls();
    f->ddown = "g";
    dialogs.expectMsgBox("Twenty Web Tabs are open already.", dialogs::vbOK);
    f->DropDownListClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(f->numtabs, 20);
    for (const QString& call : engineOf(f->websw)->calls())
        EXPECT_FALSE(call.startsWith("Navigate")) << call.toStdString();
    EXPECT_EQ(f->Combo1->Text(), "b.test");
}

TEST_F(Go, TheGoSoundPlaysOnceForAGo)
{
    f->browsingState().GoSoundPath = env.path("go.wav");
    typeAndEnter("a.test");
    settle();
    EXPECT_EQ(sounds.plays().size(), 1u);
}
