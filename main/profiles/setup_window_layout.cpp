// Where the controls of "Tavrin - User Profile Setup" sit. The window is 10500 x 8670 twips with
// a fixed border: the profile list down the left, the six pages of SSTab1 on the right and the
// command bar across the bottom. Every box has its caption on its left, on the same row; rows are
// 360 twips apart so that no two controls touch.

#include "main/profiles/frm_browse1.h"

namespace tavrin {

namespace {

// The step between rows of text boxes, unless a page sets its own, as the pictures (465) and the
// home pages (390) do. With boxes 285 high it leaves 75 twips between one box and the next.
constexpr double kRow = 360; // from one row of boxes to the next
constexpr double kBoxHeight = 285;
// 30 twips less than a box, so a caption set 30 twips below the top of its box ends level with the
// bottom of the box.
constexpr double kLabelHeight = 255;
constexpr double kCheckHeight = 255;

// One row of a check box table. The pointer is borrowed from the window, and an element of a
// control array must be loaded before its address goes into a table.
struct Tick {
    forms::CheckBox* box;
    const char* caption;
};

} // namespace

// Entry i is the preview of picture i + 1. layOutPictures reads this array, pictureChoosers() and
// pictureBoxes() with one index, so the three must keep the same order. The pointers are borrowed
// from the window's members.
std::array<forms::Image*, 10> frmBrowse1::picturePreviews()
{
    return {&*img1, &*img2, &*img3, &*img4, &*img5, &*img6, &*img7, &*img8, &*img9, &*img10};
}

// Entry i is the chooser of picture i + 1: entry 0 is Command5 and entry 9 is Command14. The
// control numbers run four ahead of the picture numbers, so pair them by position, not by name.
std::array<forms::CommandButton*, 10> frmBrowse1::pictureChoosers()
{
    return {&*Command5,  &*Command6,  &*Command7,  &*Command8,  &*Command9,
            &*Command10, &*Command11, &*Command12, &*Command13, &*Command14};
}

// Makes a new right-aligned label for a box that is already in place. It works from the box's Left
// and Top, so a caller has to move the box first; a caption made before that would stay at the
// box's old position.
forms::Label& frmBrowse1::captionFor(forms::Frame& page, const QString& caption,
                                     const forms::TextBox& box, double width)
{
    // The counter is raised before the load, so each label gets an index of its own. The page
    // methods that make a BoxLabel by hand use the same counter, which keeps the indexes from
    // clashing.
    BoxLabel.Load(++labels_);
    forms::Label& l = BoxLabel(labels_);
    l.setContainer(page);
    l.setCaption(caption);
    l.setAlignment(1); // right: the caption ends next to its box
    // The caption ends 60 twips short of the box. For a box at 1500 and a width of 1260 it starts
    // at 1500 - 1260 - 60 = 180 and ends at 1440. A width above Left - 60 would start it left of
    // the page's edge.
    l.Move(box.Left() - width - 60, box.Top() + 30, width, kLabelHeight);
    return l;
}

// Builds the window from the outside in: its frame, the profile list, the command bar, the tab
// strip, one frame per page and then the contents of each page. Wiring and loading come last, when
// the array elements that the page methods load, such as Text25 and Image, exist.
void frmBrowse1::design()
{
    setCaption(QStringLiteral("Tavrin - User Profile Setup"));
    setBorderStyle(1);
    setMinButton(false);
    setMaxButton(false);
    setStartUpPosition(2);
    Move(0, 0, 10500, 8670);

    // The profile area.
    Label1->setCaption(QStringLiteral("User Profiles List"));
    Label1->Move(120, 120, 2400, kLabelHeight);
    List1->Move(120, 420, 2400, 3000);
    List1->setSorted(true);
    List1->setToolTipText(QStringLiteral("Click a user to display profile info"));
    Check24->setCaption(QStringLiteral("Ask Which Profile At Startup"));
    Check24->Move(120, 3540, 2400, kCheckHeight);
    Check1->setCaption(QStringLiteral("Load This Profile At Startup"));
    Check1->Move(120, 3840, 2400, kCheckHeight);
    Label20->setBorderStyle(1);
    Label20->setBackColor(win::ColorValue(0x80000005)); // the system window colour
    Label20->Move(120, 4200, 2400, 3300);
    Label7->setCaption(QStringLiteral(
        "Select a user profile from the list and click to display profile info for user, change "
        "data and click Update User. To add a user, type in data and click Add User. All that is "
        "needed to add a user is UserName and ScreenTitle. To remove user, select from list and "
        "click Remove User."));
    Label7->setWordWrap(true);
    Label7->setBackStyle(0);
    // The help text lies 90 twips inside the bordered panel Label20 on all four sides: it ends at
    // 2430 across and 7410 down, the panel at 2520 and 7500. Change the two together.
    Label7->Move(210, 4290, 2220, 3120);

    // The command bar.
    struct Bar {
        forms::CommandButton* b;
        const char* caption;
        const char* tip;
    } bars[] = {
        {&*Command1, "Update User", "Click to update user profile"},
        {&*Command2, "Add User", "Click to add user profile"},
        {&*Command3, "Remove User", "Click to remove user"},
        {&*Command17, "Import IE Favorites",
         "Select a user and click this button to import Inter Explorer Favorites into the "
         "favorites list for selected user"},
        {&*Command26, "Clear",
         "Click to clear all fields and set to default (Useful before adding new user profile)"},
        {&*Command4, "Exit", "Click to exit user profile setup"},
    };
    // Buttons of 1620 on a step of 1710 leave gaps of 90. The sixth starts at 120 + 5 * 1710 =
    // 8670 and ends at 10290, just inside the right edge of the tab strip at 10320, so a seventh
    // would not fit at this width.
    double left = 120;
    for (const Bar& bar : bars) {
        bar.b->setCaption(QString::fromLatin1(bar.caption));
        bar.b->setToolTipText(QString::fromLatin1(bar.tip));
        // Tall enough for a caption on two lines ("Import IE" over "Favorites").
        bar.b->Move(left, 7590, 1620, 510);
        left += 1710;
    }

    // The tab strip and its pages: one borderless frame per page over the client area.
    for (const char* page :
         {"General", "Buttons/Icons", "Options", "Pictures", "Home Pages", "URL Alias"})
        SSTab1->Tabs().Add(0, QString(), QString::fromLatin1(page));
    // The strip gets its tabs and its size before the loop below, because the pages copy its
    // client area once. A later move or resize of the strip would not carry the pages along.
    SSTab1->Move(2700, 120, 7620, 7380);
    // Page indexes run from 0 to 5 in the order of the tab names above. The layOut calls below and
    // ShowPage rely on the same numbering, so a new tab means changing all of them.
    for (int i = 0; i <= 5; ++i) {
        Page.Load(i);
        forms::Frame& p = Page(i);
        p.setBorderStyle(0);
        p.Move(SSTab1->ClientLeft(), SSTab1->ClientTop(), SSTab1->ClientWidth(),
               SSTab1->ClientHeight());
        // Only General shows at first. The frames lie on top of each other, so two visible pages
        // would cover one another; ShowPage does the switching later.
        p.setVisible(i == 0);
    }
    layOutGeneral(Page(0));
    layOutButtons(Page(1));
    layOutOptions(Page(2));
    layOutPictures(Page(3));
    layOutHomePages(Page(4));
    layOutAliases(Page(5));

    // LoadSetupWindow runs after both wiring calls, so setting values in the controls there
    // happens with the handlers already connected.
    wire();
    wirePages();
    LoadSetupWindow();
}

// Stacks the page from a running top: five long boxes from 150 to 1590, the short boxes at 2010,
// then the check boxes and the button types from 2490. A long box added to the table moves
// everything below it down by 360.
void frmBrowse1::layOutGeneral(forms::Frame& page)
{
    // Five long boxes, each with its caption on the left.
    struct Box {
        forms::TextBox* box;
        const char* caption;
        const char* tip;
    } boxes[] = {
        {&*Text1, "User Name", "This is the user profile name"},
        {&*Text2, "Screen Title", "This will be the screen title at top of screen"},
        {&*Text17, "Wallpaper", "This is the name of the file for browser screen wallpaper"},
        {&*Text21, "Email Progrm",
         "Enter the web address of your e-mail (http://mail.example.com) or the program file of "
         "your e-mail program (/usr/bin/mailer)"},
        {&*Text15, "Favorite List",
         "This will let you use another users Favorites List - enter the name of another user "
         "profile if you want to share another users Favorites list. Also shares AutoBrowse "
         "List."},
    };
    double top = 150;
    for (const Box& b : boxes) {
        b.box->setContainer(page);
        b.box->setToolTipText(QString::fromLatin1(b.tip));
        // The move has to come before captionFor, which reads the position of the box.
        b.box->Move(1500, top, 4200, kBoxHeight);
        captionFor(page, QString::fromLatin1(b.caption), *b.box, 1260);
        top += kRow;
    }
    Command18->setContainer(page);
    Command18->setCaption(QStringLiteral("<----"));
    Command18->setToolTipText(QStringLiteral("Click to browse for a wallpaper file"));
    // Takes its row from Text17, so it must follow the loop that places that box. Text17 is the
    // third row, 150 + 2 * 360 = 870, and its right edge at 5700 leaves 60 twips before the
    // chooser.
    Command18->Move(5760, Text17->Top(), 600, kBoxHeight);
    // This element of the Image array belongs to the wallpaper. The others, 1 to 11 and 13 to 25,
    // are loaded by layOutButtons, which must leave out 12 because it is already loaded here.
    Image.Load(12);
    Image(12).setContainer(page);
    Image(12).setStretch(true);
    Image(12).setBorderStyle(1);
    Image(12).Move(6480, 150, 855, 855);
    Text3->setContainer(page);
    Text3->setVisible(false);

    // The three short boxes on one row.
    const double shortRow = top + 60;
    // The two elements have different jobs: 0 is the hidden favorites width and 1 the number of
    // web tabs. They are not two boxes of one kind.
    Text23.Load(0);
    Text23.Load(1);
    Text23(1).setContainer(page);
    Text23(1).setToolTipText(
        QStringLiteral("Select Number of Web Tabs (1 to 20) to Display When Browser First Starts"));
    Text23(1).Move(1500, shortRow, 600, kBoxHeight);
    captionFor(page, QStringLiteral("# Web Tabs"), Text23(1), 1260);
    Text16->setContainer(page);
    // Locked against typing but still enabled, so the box can take the clicks that its tip
    // describes. Disabling it instead would stop the clicks too.
    Text16->setLocked(true);
    Text16->setToolTipText(QStringLiteral(
        "Click to have default Webs Tabs displayed(Every click alternates location "
        "Top,Right,Bottom,Off--The 1 following letter = TABS, 2 = Buttons, 3=FlatButtons)"));
    Text16->Move(3900, shortRow, 600, kBoxHeight);
    Label17.Load(0);
    Label17(0).setContainer(page);
    Label17(0).setCaption(QStringLiteral("Web Tabs Location"));
    Label17(0).setAlignment(1);
    // Placed by hand with the spacing of captionFor: 2220 + 1620 = 3840, which is 60 short of the
    // box at 3900. Label19 does the same for its box, ending at 5640 against 5700.
    Label17(0).Move(2220, shortRow + 30, 1620, kLabelHeight);
    Text24->setContainer(page);
    Text24->setLocked(true);
    Text24->setToolTipText(QStringLiteral(
        "Click to use alternate mousepointer(1=red, 2=blue, 3=green, 4=white, 5=yellow, "
        "6=black)"));
    Text24->Move(5700, shortRow, 600, kBoxHeight);
    Label19->setContainer(page);
    Label19->setCaption(QStringLiteral("Alt Pointer"));
    Label19->setAlignment(1);
    Label19->Move(4620, shortRow + 30, 1020, kLabelHeight);
    // The favorites width is always 4; its box and label stay hidden.
    Text23(0).setContainer(page);
    Text23(0).setVisible(false);
    Text23(0).Move(6480, shortRow, 400, kBoxHeight);
    Label18->setContainer(page);
    Label18->setCaption(QStringLiteral("Favorites Width"));
    Label18->setToolTipText(QStringLiteral("Width of the Favorites List (Enter 1, 2, 3, 4  or 5)"));
    Label18->setVisible(false);

    // The check boxes down the left, the button type on the right.
    Check15.Load(0);
    Check15.Load(1);
    Check15.Load(2);
    const Tick ticks[] = {
        {&*Check2, "Startup Maximized"},
        {&Check15(0), "Startup In FullScreen"},
        {&Check15(1), "FullScreen AutoHide Full Toolbars"},
        {&Check15(2), "NoAlter Address"},
        {&*Check18, "Favorites Icon in Favorites List"},
        {&*Check19, "Large Icons in Favorites List"},
        {&*Check20, "Use IE Favorites"},
        {&*Check27, "TitleBar Off - SpltScr"},
        {&*Check29, "Favorites Startup"},
        {&*Check30, "Thin Frame (Image/Square Mode Only)"},
        {&*Check31, "No Splash"},
        {&*Check4, "Images Inset"},
    };
    // The check boxes and the frame on the right share this top, kept in its own variable because
    // top moves on with each row. Twelve rows of 330 put the last one at 2490 + 11 * 330 = 6120.
    const double checksTop = shortRow + 480;
    top = checksTop;
    for (const Tick& t : ticks) {
        t.box->setContainer(page);
        t.box->setCaption(QString::fromLatin1(t.caption));
        t.box->Move(240, top, 3600, kCheckHeight);
        top += 330;
    }
    Frame3->setContainer(page);
    Frame3->setCaption(QStringLiteral("Button Type Selection"));
    Frame3->Move(4080, checksTop, 3120, 1560);
    struct Choice {
        forms::OptionButton* o;
        const char* caption;
        bool shown;
    } modes[] = {{&*Option9, "Image (Kids mode)", true},
                 {&*Option17, "Image2 (Kids mode)", true},
                 {&*Option10, "Square (Kids mode)", true},
                 {&*Option12, "Toolbar", true},
                 {&*Option11, "Oval", false},
                 {&*Option13, "Toolbar2", false},
                 {&*Option14, "Toolbar3", false},
                 {&*Option15, "Toolbar4", false}};
    // Starts again from 300 because controls inside Frame3 are placed relative to the frame, not
    // to the page.
    top = 300;
    for (const Choice& c : modes) {
        c.o->setContainer(*Frame3);
        c.o->setCaption(QString::fromLatin1(c.caption));
        c.o->setVisible(c.shown);
        // Hidden types are parked on the first row and do not advance top, so they leave no gaps
        // between visible ones. The four shown sit at 300, 600, 900 and 1200, and the last ends at
        // 1455 in a frame 1560 high.
        c.o->Move(180, c.shown ? top : 300, 2760, kCheckHeight);
        if (c.shown)
            top += 300;
    }
}

// Fills three areas that share the page: the colour and icon choices in the left column, the
// colour buttons at the top from 2340, and the button pictures below those from 2730. The lowest
// colour button ends at 90 + 5 * 435 + 375 = 2640, so another row there would run into the
// pictures.
void frmBrowse1::layOutButtons(forms::Frame& page)
{
    // Square-button colours: the three choices, then the eleven colour buttons in two columns,
    // each with its "<--Dflt".
    Frame4->setContainer(page);
    Frame4->setCaption(QStringLiteral("Square Button Colors"));
    Frame4->Move(120, 90, 2040, 1200);
    const std::pair<forms::OptionButton*, const char*> colourChoices[] = {
        {&*Option16, "Windows Default"}, {&*Option5, "Default Colors"}, {&*Option6, "My Colors"}};
    const char* colourTips[] = {"Click to use default Windows System button colors",
                                "Click to use default button colors",
                                "Click to use your button colors"};
    double top = 270;
    for (int i = 0; i < 3; ++i) {
        auto [o, caption] = colourChoices[i];
        o->setContainer(*Frame4);
        o->setCaption(QString::fromLatin1(caption));
        o->setToolTipText(QString::fromLatin1(colourTips[i]));
        o->Move(150, top, 1800, kCheckHeight);
        top += 300;
    }
    const char* names[] = {"Back",      "Foward", "Home", "Refresh", "SplScreen", "Stop",
                           "Favorites", "Exit",   "Go",   "Print",   "FullScreen"};
    // Paired with names by position, so colourButtons() has to return its buttons in the order of
    // that list.
    const auto buttons = colourButtons();
    for (int i = 0; i < 11; ++i) {
        // The cmddef elements are numbered from 1, while the arrays here count from 0.
        const int n = i + 1;
        // Six buttons go in the left column and five in the right. For i = 7 this gives x = 4740
        // and y = 90 + 1 * 435 = 525, the second row on the right.
        const double x = i < 6 ? 2340 : 4740;
        const double y = 90 + (i % 6) * 435;
        forms::CommandButton& b = *buttons[std::size_t(i)];
        b.setContainer(page);
        b.setStyle(1); // drawn in its back colour
        b.setCaption(QString::fromLatin1(names[i]));
        b.setToolTipText(QStringLiteral("Click to change button color"));
        b.Move(x, y, 975, 375);
        cmddef.Load(n);
        cmddef(n).setContainer(page);
        cmddef(n).setCaption(QStringLiteral("<--Dflt"));
        cmddef(n).setToolTipText(QStringLiteral("Click to set button color back to default"));
        cmddef(n).Move(x + 1035, y, 900, 375);
    }

    // Icon sets: seven in the frame, three beside it; they act as one choice.
    Frame5->setContainer(page);
    Frame5->setCaption(QStringLiteral("Icon Selection"));
    Frame5->Move(120, 1380, 2040, 2430);
    const struct {
        forms::OptionButton* o;
        const char* caption;
        const char* tip;
    } sets[] = {
        {&*Option18, "Icon Set 1", "Click to use default button icons - set 1"},
        {&*Option7, "Icon Set 2", "Click to use default button icons - set 2"},
        {&*Option19, "Icon Set 3", "Click to use default button icons - set 3"},
        {&*Option20, "Icon Set 4", "Click to use default button icons - set 4"},
        {&*Option21, "Icon Set 5", "Click to use default button icons - set 5"},
        {&*Option22, "Icon Set 6", "Click to use default button icons - set 6"},
        {&*Option8, "My Icons", "Click to use your button icons selected below"},
        {&*Option23, "IE Icons", "Click to have Internet Explorer style icons"},
        {&*Option24, "Qv Icons-1", "Tavrin Icon Set 1"},
        {&*Option25, "Qv Icons-2", "Tavrin Icon Set 2"},
    };
    top = 270;
    for (int i = 0; i < 10; ++i) {
        forms::OptionButton& o = *sets[i].o;
        // The cast gives both branches the common type ControlHost, since the container is the
        // frame for the first seven sets and the page for the other three.
        o.setContainer(i < 7 ? static_cast<forms::ControlHost&>(*Frame5) : page);
        o.setCaption(QString::fromLatin1(sets[i].caption));
        o.setToolTipText(QString::fromLatin1(sets[i].tip));
        if (i < 7) {
            o.Move(150, top, 1800, kCheckHeight);
            top += 300;
        } else {
            // These coordinates count from the page, those above from the frame. The frame stands
            // at 120 and its buttons at 150 inside it, so 270 lines the two groups up. The rows go
            // on at 3900, 90 below the frame's end at 3810.
            o.Move(270, 3900 + (i - 7) * 300, 1800, kCheckHeight);
        }
    }

    // The 24 button pictures: preview, "Dflt-->" and the button's name, three columns of eight.
    const char* rowNames[] = {"Back",       "Foward",    "Home", "Refresh", "SplitScreen",
                              "Stop",       "Favorites", "Exit", "Go",      "Print",
                              "FullScreen", "",          "User", "Menu",    "AutoRefresh",
                              "AutoBrowse", "Email",     "Size", "Search",  "History",
                              "Find",       "Webs",      "Tabs", "Color",   "Webf"};
    int cell = 0;
    for (int row = 1; row <= 25; ++row) {
        if (row == 12)
            continue; // Image(12) is the wallpaper preview of page 0
        const double x = 2340 + (cell / 8) * 1740;
        const double y = 2730 + (cell % 8) * 510;
        ++cell;
        // The empty twelfth name keeps the list in step with the indexes; without it each later
        // picture would get the name of the one after it.
        const QString name = QString::fromLatin1(rowNames[row - 1]);
        Image.Load(row);
        forms::Image& img = Image(row);
        img.setContainer(page);
        img.setStretch(true);
        img.setBorderStyle(1);
        img.setToolTipText(
            name + QStringLiteral(" Button - Click to browse for an Icon or a picture file"));
        img.Move(x, y, 495, 495);
        // Uses the same index as the picture, so cmddf(n) is the default button of Image(n).
        cmddf.Load(row);
        cmddf(row).setContainer(page);
        cmddf(row).setCaption(QStringLiteral("Dflt-->"));
        cmddf(row).setToolTipText(QStringLiteral("Click to set button image back to default"));
        cmddf(row).Move(x + 555, y + 240, 720, 255);
        // Made without captionFor, which needs a text box and puts its label to the left. This
        // name stands to the right of the preview, above the default button, and ends at x + 1665
        // within the column step of 1740.
        BoxLabel.Load(++labels_);
        forms::Label& l = BoxLabel(labels_);
        l.setContainer(page);
        l.setCaption(name);
        l.Move(x + 555, y, 1110, 225);
    }
}

// Three bands from top to bottom: check boxes in two columns, sound rows from 2940, and the
// animation frame with the font rows under it.
void frmBrowse1::layOutOptions(forms::Frame& page)
{
    // Loaded first because the table below stores the addresses of these elements.
    Check26.Load(0);
    Check26.Load(1);
    Check26.Load(2);
    const Tick options[] = {
        {&*Check5, "Show Bar On Right"},
        {&*Check28, "No Sliding Bar Right"},
        {&*Check6, "Title Bar Off"},
        {&*Check12, "Show Menu Bar"},
        {&*Check9, "FullScreen AutoHide Toolbar"},
        {&*Check11, "FullScreen NoTitle/Menu"},
        {&*Check21, "FullScreen Covers TaskBar"},
        {&*Check7, "Popup's Always Resizable"},
        {&Check26(2), "Nav Buttons on Web Tabs Bar"},
        {&*Check10, "Popup Blocker On"},
        {&*Check13, "Disable Screen Saver"},
        {&*Check17, "Open New Window Maximized"},
        {&*Check25, "Open New Window in a New Tab"},
        {&*Check14, "Open Docs in Browser"},
        {&*Check8, "Script Debugging Off"},
        {&Check26(0), "Clean On Exit"},
        {&Check26(1), "Browser Silent Mode (Suppress Dialogs)"},
        {&*Check16, "Sound Off"},
    };
    // The bound is the length of the table and must change with it. The first nine go left and the
    // rest right: i = 10 lands at 3840 and 120 + 1 * 300 = 420.
    for (int i = 0; i < 18; ++i) {
        forms::CheckBox& b = *options[i].box;
        b.setContainer(page);
        b.setCaption(QString::fromLatin1(options[i].caption));
        b.Move(i < 9 ? 240 : 3840, 120 + (i % 9) * 300, 3480, kCheckHeight);
    }

    // The five sounds: caption, box, chooser and test button per row.
    struct Sound {
        forms::TextBox* box;
        // The chooser has the lower number of each pair except in the last row, where Command28
        // chooses the popup sound and Command27 tests it.
        forms::CommandButton* chooser;
        forms::CommandButton* test;
        const char* caption;
        const char* testTip;
    } sounds[] = {
        {&*Text18, &*Command19, &*Command20, "Button Click Sound",
         "Click to test the Button Click sound file"},
        {&*Text19, &*Command21, &*Command22, "Internet Nav Sound",
         "Click to test the Internet Nav sound file"},
        {&*Text20, &*Command23, &*Command24, "AutoBrowse Sound",
         "Click to test the AutoBrowse sound file"},
        {&*Text14, &*Command15, &*Command16, "Sliding Bars Sound",
         "Click to test the Sliding Bars sound file"},
        {&*Text26, &*Command28, &*Command27, "Stop Popup Sound",
         "Click to test the Stopped Popup sound file"},
    };
    // Five rows of 360 put the last box at 4380, ending at 4665, clear of the animation frame at
    // 4830. A sixth row would overlap that frame.
    double top = 2940;
    for (const Sound& s : sounds) {
        s.box->setContainer(page);
        s.box->Move(1860, top, 4080, kBoxHeight);
        captionFor(page, QString::fromLatin1(s.caption), *s.box, 1620);
        s.chooser->setContainer(page);
        s.chooser->setCaption(QStringLiteral("<----"));
        s.chooser->setToolTipText(QStringLiteral("Click to browse for a sound file"));
        s.chooser->Move(6000, top, 600, kBoxHeight);
        s.test->setContainer(page);
        s.test->setCaption(QStringLiteral("---"));
        s.test->setToolTipText(QString::fromLatin1(s.testTip));
        s.test->Move(6660, top, 540, kBoxHeight);
        top += kRow;
    }

    // The busy animation.
    Frame6->setContainer(page);
    Frame6->setCaption(QStringLiteral("Navigation Busy Animation Pics"));
    Frame6->Move(120, 4830, 7080, 1050);
    Option3->setContainer(*Frame6);
    Option4->setContainer(*Frame6);
    Option3->setCaption(QStringLiteral("Default Nav Pic"));
    Option4->setCaption(QStringLiteral("My Nav Pics"));
    Option3->Move(150, 300, 1740, kCheckHeight);
    Option4->Move(150, 630, 1740, kCheckHeight);
    Text22->setContainer(*Frame6);
    // Only displays the choice: a disabled box takes neither typing nor clicks, so the button
    // beside it is the way in.
    Text22->setEnabled(false);
    Text22->setToolTipText(QStringLiteral("This is the animation pictures"));
    Text22->Move(1980, 300, 4200, kBoxHeight);
    Command25->setContainer(*Frame6);
    Command25->setCaption(QStringLiteral("<---"));
    Command25->setToolTipText(QStringLiteral("Click to display or enter your animation pics"));
    Command25->Move(6240, 300, 660, kBoxHeight);

    // The fonts.
    Text27.Load(0);
    Text27.Load(1);
    Command29.Load(0);
    Command29.Load(1);
    // The index ties each button to its box: 0 is the toolbars font, 1 the favorites font.
    for (int i = 0; i <= 1; ++i) {
        const double y = 6030 + i * 420;
        Command29(i).setContainer(page);
        Command29(i).setCaption(i == 0 ? QStringLiteral("Toolbars Font")
                                       : QStringLiteral("Favorites Font"));
        Command29(i).setToolTipText(QStringLiteral("Change Font (Shift=Default Font)"));
        Command29(i).Move(240, y, 1560, 345);
        Text27(i).setContainer(page);
        Text27(i).setEnabled(false);
        Text27(i).setLocked(true);
        // The 30 twips centre the box on its button: (345 - 285) / 2.
        Text27(i).Move(1860, y + 30, 4080, kBoxHeight);
    }
}

// The notes, the choices and the large demo view fill the top of the page; the demo view ends at
// 1665 and the ten picture rows start at 1860.
void frmBrowse1::layOutPictures(forms::Frame& page)
{
    const char* notes[] = {"Pictures: You may enter up to 10 pictures.",
                           "These pictures only show when using image or square button mode"};
    for (int i = 0; i < 2; ++i) {
        BoxLabel.Load(++labels_);
        BoxLabel(labels_).setContainer(page);
        BoxLabel(labels_).setCaption(QString::fromLatin1(notes[i]));
        BoxLabel(labels_).Move(240, 120 + i * 285, 5100, kLabelHeight);
    }
    Frame7->setContainer(page);
    Frame7->Move(240, 750, 2160, 900);
    Option1->setContainer(*Frame7);
    Option2->setContainer(*Frame7);
    Option1->setCaption(QStringLiteral("Default Pictures"));
    Option2->setCaption(QStringLiteral("My Pictures"));
    Option1->Move(150, 210, 1860, kCheckHeight);
    Option2->Move(150, 510, 1860, kCheckHeight);
    Check3->setContainer(page);
    Check22->setContainer(page);
    Check3->setCaption(QStringLiteral("No Pics"));
    Check22->setCaption(QStringLiteral("Clock Instead of Pics"));
    Check3->Move(2580, 870, 2400, kCheckHeight);
    Check22->Move(2580, 1200, 2400, kCheckHeight);
    imgview->setContainer(page);
    imgview->setStretch(true);
    imgview->setBorderStyle(1);
    imgview->setToolTipText(QStringLiteral("Click To Remove This Demo Picture"));
    imgview->Move(5580, 450, 1575, 1215);

    const auto boxes = pictureBoxes();
    const auto choosers = pictureChoosers();
    const auto previews = picturePreviews();
    // One index serves all three arrays, so the box, the chooser and the preview on a row belong
    // to the same picture.
    for (int i = 0; i < 10; ++i) {
        const double y = 1860 + i * 465;
        forms::TextBox& t = *boxes[std::size_t(i)];
        t.setContainer(page);
        t.setToolTipText(QStringLiteral(
            "Enter picture file Path and Filename, or click button to the right to find file"));
        // The preview is 375 high and the box 285, so 45 twips above and below centre the box on
        // it. The last row starts at 1860 + 9 * 465 = 6045 and its preview ends at 6420.
        t.Move(1260, y + 45, 4500, kBoxHeight);
        captionFor(page, QStringLiteral("Picture %1").arg(i + 1), t, 960);
        forms::CommandButton& c = *choosers[std::size_t(i)];
        c.setContainer(page);
        c.setCaption(QStringLiteral("<----"));
        c.setToolTipText(QStringLiteral("Click to browse for a picture file"));
        c.Move(5820, y + 45, 600, kBoxHeight);
        forms::Image& p = *previews[std::size_t(i)];
        p.setContainer(page);
        p.setStretch(true);
        p.setBorderStyle(1);
        p.setToolTipText(QStringLiteral("Click To See A Bigger View Of This Picture"));
        p.Move(6540, y, 375, 375);
    }
}

// Text25 holds 21 boxes: index i below 20 is the home page of tab i + 1, and index 20 is the
// favorites area's page, which gets a wider box.
void frmBrowse1::layOutHomePages(forms::Frame& page)
{
    // Tabs 1 to 10 on the left, 11 to 20 on the right, the favorites area's page below.
    for (int i = 0; i <= 20; ++i) {
        Text25.Load(i);
        forms::TextBox& t = Text25(i);
        t.setContainer(page);
        if (i < 20) {
            const double x = i < 10 ? 900 : 4560;
            // Index 12, captioned "Tab 13", lands in the right column at 4560 and 150 + 2 * 390 =
            // 930.
            t.Move(x, 150 + (i % 10) * 390, 2640, kBoxHeight);
            captionFor(page, QStringLiteral("Tab %1").arg(i + 1), t, 660);
        } else {
            // Skips past the ten tab rows and leaves 180 more: 150 + 3900 + 180 = 4230. The wide
            // caption still starts at 2340 - 2100 - 60 = 180, in line with those of the left
            // column.
            t.Move(2340, 150 + 10 * 390 + 180, 4860, kBoxHeight);
            captionFor(page, QStringLiteral("Favorites Area Homepage"), t, 2100);
        }
    }
}

void frmBrowse1::layOutAliases(forms::Frame& page)
{
    BoxLabel.Load(++labels_);
    forms::Label& help = BoxLabel(labels_);
    help.setContainer(page);
    help.setCaption(QStringLiteral(
        "Alias's work for all user profiles. To add an alias, enter data in alias and url box "
        "below and click add button. To remove an alias, click on alias and click remove button."));
    help.setWordWrap(true);
    // Room for three lines: 3 * 255 + 60 = 825, so the text ends at 945, just above the list at
    // 960. A longer text needs the list moved down.
    help.Move(240, 120, 6960, 3 * kLabelHeight + 60);
    ListView1->setContainer(page);
    ListView1->Move(240, 960, 6960, 3990);
    ListView1->setFullRowSelect(true);
    // Keeps the picked alias marked while the focus is elsewhere, so the user can still see which
    // one Remove refers to.
    ListView1->setHideSelection(false);
    // The two columns take 1800 + 4800 = 6600 of the list's 6960 twips, so both fit without
    // scrolling sideways.
    ListView1->ColumnHeaders().Add(0, QStringLiteral("alias"), QStringLiteral("Alias"), 1800);
    ListView1->ColumnHeaders().Add(0, QStringLiteral("url"), QStringLiteral("URL"), 4800);
    // Element 0 is the alias and element 1 its address, in the order of the list's columns.
    Text28.Load(0);
    Text28.Load(1);
    Text28(0).setContainer(page);
    Text28(0).Move(1260, 5160, 2400, kBoxHeight);
    captionFor(page, QStringLiteral("Alias"), Text28(0), 960);
    Text28(1).setContainer(page);
    // Ends at 1260 + 5940 = 7200, level with the right edge of the list.
    Text28(1).Move(1260, 5160 + kRow, 5940, kBoxHeight);
    captionFor(page, QStringLiteral("URL"), Text28(1), 960);
    Command30->setContainer(page);
    Command30->setCaption(QStringLiteral("Add"));
    Command30->Move(1260, 6000, 1200, 375);
    Command32->setContainer(page);
    Command32->setCaption(QStringLiteral("Remove"));
    Command32->Move(2580, 6000, 1200, 375);
}

// Shows one page and hides the rest; index counts from 0 in tab order. A value outside 0 to 5
// hides them all. The Exists test lets a call pass harmlessly over pages that are not loaded yet.
void frmBrowse1::ShowPage(int index)
{
    for (int i = 0; i <= 5; ++i)
        if (Page.Exists(i))
            Page(i).setVisible(i == index);
}

} // namespace tavrin
