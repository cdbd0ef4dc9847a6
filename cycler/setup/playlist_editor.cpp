/*
 * Edits a play list in a scrolling panel of rows, with the list's general settings beside it. A
 * pointer file names the list; Form_Load follows it into browsefile, ReadList fills the rows, and
 * SaveList writes them back. Switching lists rewrites the pointer, sets locksw_ to "Again" and
 * unloads, whereupon ShowPlayListEditor shows the form again and the new list is loaded. A
 * successful save sets timersec_ to "Stop", which RunPlayListSetup takes as the sign to restart
 * cycling. The function keys work on the row in textind, where 999 means none.
 */
#include "cycler/setup/playlist_editor.h"

#include "controls/lists/autobrowse_list.h"
#include "controls/lists/media_pages.h"
#include "cycler/setup/command_bar.h"
#include "cycler/setup/file_chooser.h"
#include "cycler/setup/list_picker.h"
#include "cycler/setup/quorrel_form.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"

namespace setup {

namespace {
// Rows run from 0 to 99. ReadList sets entries beyond them aside in surplus_ instead of dropping
// them.
constexpr int kRows = 100;
constexpr win::ColorValue kHighlight = 0x8000000D;

using lists::listField;

// Reduces a list field to a check box state of 0, 1 or 2. Text that is not a number, or another
// number such as 5, gives 0, so an odd field cannot put the box in an invalid state.
int checkValue(const QString& text)
{
    const auto n = vb::parseNumber(text);
    if (!n)
        return 0;
    if (*n == 1)
        return 1;
    if (*n == 2)
        return 2;
    return 0;
}
} // namespace

// The pointer file, which holds the path of the current list and no addresses. Its name is easily
// confused with QuorrelDefault.txt, the list used when the pointer is missing or empty.
QString DefaultPlayListFile(const QString& folder)
{
    return folder + QStringLiteral("/DefaultQuorrel.txt");
}

QString DefaultListPath(const QString& folder)
{
    return folder + QStringLiteral("/QuorrelDefault.txt");
}

QString CurrentPlayListPath(const QString& folder)
{
    const auto pointer = lists::readPointerFile(DefaultPlayListFile(folder));
    return pointer && !pointer->isEmpty() ? *pointer : DefaultListPath(folder);
}

// The two general choices come before the named transitions. startValues selects "Random Effects"
// by its text, so the wording must stay the same in both places.
QStringList pictureEffects()
{
    return QStringList{QStringLiteral("None"), QStringLiteral("Random Effects")} +
           lists::transitionEffectNames();
}

frmQuorrel2::frmQuorrel2(const QString& folder, QString& locksw, QString& timersec,
                         ChooserMemory& memory)
    : folder_(folder), locksw_(locksw), timersec_(timersec), memory_(memory)
{
    Load.connect([this] { Form_Load(); });
    Resize.connect([this] { Form_Resize(); });
    KeyDown.connect([this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); });
}

void frmQuorrel2::design()
{
    setUpQuorrelForm(*this, QStringLiteral("Quorrel PlayList Address Setup"), 11415, 7800,
                     ownerIcon);
    setBorderStyle(forms::vbFixedSingle);
    setMinButton(true);
    setMaxButton(false);
    setStartUpPosition(1);
    // Lets the form see keys before the focused box does; without it F1, F2 and F4 would not reach
    // Form_KeyDown while the cursor is in an address box.
    setKeyPreview(true);

    Picture1->Move(0, 0, 9495, 1500);
    Picture1->setBorderStyle(0);
    auto onPanel = [this](forms::Label& l, const char* caption, double x, double y, double w,
                          double h) {
        // The container is set before Move because the coordinates count from the panel, not from
        // the form.
        l.setContainer(*Picture1);
        l.Move(x, y, w, h);
        l.setCaption(QString::fromUtf8(caption));
        l.setWordWrap(true);
    };
    onPanel(*Label15, "List = ", 120, 0, 9300, 195);
    // The list's path on the one line above the headings (a path with blanks wrapped out of
    // sight); the whole path is its tip.
    Label15->setOneLine(true);
    Label15->setForeColor(kHighlight);
    Label15->setFontName(QStringLiteral("Tahoma"));
    Label15->setFontSize(6.75);
    lists::EditorRows::designHeadings(*Picture1, *Label1, *Label2, *Label3, *Label4, *Label6,
                                      *Label10);

    // Rows 0 and 1 are part of the design; BuildRows makes the others.
    rows_.designFirstRows(*Picture1);
    for (int k = 0; k < 2; ++k)
        Label8(k).setForeColor(0x00FF0000);
    rows_.keepScrollChecksApart();
    // Keeps textind on the address box that has the cursor. Leaving it resets the index to 999, so
    // the function keys do nothing while the cursor is in another kind of box.
    Text1.GotFocus.connect([this](int k) { textind = k; });
    Text1.LostFocus.connect([this](int) { textind = 999; });

    Label5->Move(9840, 120, 1215, 1455);
    Label5->setWordWrap(true);
    Label5->setForeColor(kHighlight);
    Label5->setCaption(QStringLiteral("To adjust Web Address order, click on box then press F1 to "
                                      "move down, or F2 to move up, or F4 to delete."));
    auto side = [](forms::Label& l, const char* caption, double x, double y, double w, double h) {
        l.Move(x, y, w, h);
        l.setCaption(QString::fromUtf8(caption));
        l.setWordWrap(true);
        l.setFontName(QStringLiteral("Tahoma"));
        l.setFontSize(6.75);
    };
    side(*Label7, "Start/End Scroll Delay Seconds", 10320, 1680, 975, 375);
    Text4->Move(9840, 1680, 375, 285);
    Text4->setToolTipText(QStringLiteral(
        "This is the time delay the web page will start scrolling after web page loaded - or - "
        "when done scrolling before going on to next web page."));
    side(*Label11, "Default Display Time", 10320, 2280, 855, 375);
    Label11->setToolTipText(QStringLiteral(
        "Specify this as the default display time if none specified for a web address entered."));
    Text7->Move(9840, 2280, 375, 285);
    Text7->setToolTipText(lists::displayTimeTip());
    side(*Label12, "Default Picture/Video Size", 10200, 2770, 855, 495);
    Label12->setToolTipText(QStringLiteral(
        "Specify this as the default picture/video size if none specified for a .jpg or video web "
        "address entered."));
    Text8->Move(9840, 2880, 255, 285);
    Text8->setToolTipText(lists::pictureSizeTip());
    side(*Label9, "Enter Nbr of Web Address Boxes(25 to 100) ", 9840, 3000, 1455, 255);
    Label9->setVisible(false);
    // Hidden but still in use: SaveList checks this box and writes its number into the header.
    Text5->setVisible(false);
    Text5->setToolTipText(QStringLiteral(
        "Change the number of web address boxes (After changing number, click Update)."));
    side(*Label14, "Picture Effects", 9840, 3420, 1455, 255);
    Combo1->Move(9840, 3600, 1455, 285);
    Combo1->setFontName(QStringLiteral("Tahoma"));
    Combo1->setFontSize(6.75);
    for (const QString& e : pictureEffects())
        Combo1->AddItem(e);
    Combo1->setToolTipText(QStringLiteral(
        "Select Picture Load effects when AutoBrowsing picture files. Must have Enable Page "
        "Transitions enabled in Internet Options."));
    side(*Label13, "DaisyChain List", 9840, 4140, 1215, 255);
    Text9->Move(9840, 4320, 975, 255);
    Text9->setFontName(QStringLiteral("Tahoma"));
    Text9->setFontSize(6.75);
    Text9->setToolTipText(QStringLiteral(
        "Name of Quorrel PlayList to run after current file playlist gets to end. Use this to "
        "daisy chain Quorrel PlayLists."));

    const std::tuple<controls::CyclerToolBar*, const char*, const char*, double, double, double,
                     double>
        bars[] = {
            {&*McToolBar2, "<---",
             "Select a Quorrel List to be daisy chained to current Quorrel "
             "List.",
             10880, 4310, 480, 285},
            {&*McToolBar3, "Select Files", "Select files to insert into Web Address's boxes.", 9960,
             4920, 1125, 330},
            {&*McToolBar1, "Update", "Click to save changes.", 9960, 5400, 1125, 480},
            {&*McToolBar5, "Open AB List",
             "Click to open another Quorrel PlayList of web address's.", 9960, 6120, 1125, 480},
            {&*McToolBar4, "Create New AB List",
             "Click to create a New Quorrel PlayList of web address's.", 9960, 6720, 1125, 480},
            {&*McToolBar6, "Copy List To", "Copy Quorrel PlayList to another location. ", 9960,
             7320, 1125, 390}};
    // The positions are in twips, while the bar's own size is passed in pixels at 15 twips each:
    // 1125 by 480 becomes 75 by 32.
    for (const auto& [bar, caption, tip, x, y, w, h] : bars) {
        bar->Move(x, y, w, h);
        setupCommandBar(*bar, QString::fromUtf8(caption), QString::fromUtf8(tip), int(w / 15),
                        int(h / 15));
        bar->setHoverColor(8438015);
    }
    McToolBar1->Click.connect([this](int) { McToolBar1_Click(); });
    McToolBar2->Click.connect([this](int) { McToolBar2_Click(); });
    McToolBar3->Click.connect([this](int) { McToolBar3_Click(); });
    McToolBar4->Click.connect([this](int) { McToolBar4_Click(); });
    McToolBar5->Click.connect([this](int) { McToolBar5_Click(); });
    McToolBar6->Click.connect([this](int) { McToolBar6_Click(); });
    // A scroll bar of the usual width, at the panel's right edge: it leaves the ForceScroll
    // captions and the picture size column in sight (Resize places it).
    VScroll1->Move(9440, 0, 255, 7800);
    // Scrolling slides the whole panel up under the form: a value of 600 puts its top at -600.
    // Scroll follows the thumb while it is dragged, and Change covers the other moves.
    VScroll1->Change.connect([this] { Picture1->setTop(-VScroll1->Value()); });
    VScroll1->Scroll.connect([this] { Picture1->setTop(-VScroll1->Value()); });
    startValues();
}

// The settings for a list that cannot be read. They also stay in the boxes for which a header that
// was read has no field.
void frmQuorrel2::startValues()
{
    Text4->setText(QStringLiteral("3"));
    Text5->setText(QStringLiteral("100"));
    Text7->setText(QStringLiteral("1"));
    Text8->setText(QString());
    Text9->setText(QString());
    Combo1->setText(QStringLiteral("Random Effects"));
}

void frmQuorrel2::Form_Load()
{
    // No row is chosen until the person puts the cursor in one: a key must never delete or move
    // a row nobody chose.
    textind = 999;
    // A failure while loading is recorded and goes no further, so the editor can still open.
    try {
        const auto pointer = lists::readPointerFile(DefaultPlayListFile(folder_));
        browsefile = pointer.value_or(QString());
        if (browsefile.isEmpty())
            browsefile = DefaultListPath(folder_);
        // With a pointer the title shows the full path; without one it shows the short default
        // name, though browsefile holds the full path either way.
        setCaption(
            QStringLiteral("Quorrel PlayList Setup   --   List = ") +
            (pointer && !pointer->isEmpty() ? browsefile : QStringLiteral("QuorrelDefault.txt")));
        Label15->setCaption(QStringLiteral("List = ") + browsefile);
        Label15->setToolTipText(browsefile);
        // Has to come after browsefile is settled, since ReadList opens whatever that names.
        ReadList();
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

// Adds rows 2 to 99 to the two made in design, then places the side controls after them in the tab
// order. A second call finds the last row and returns, so no row is added twice.
void frmQuorrel2::BuildRows()
{
    if (Text1.Exists(kRows - 1))
        return;
    int tab = 12;
    // With tab starting at 12, row 2's number takes 12 and its first cell gets 13; each later row
    // carries on from there.
    for (int k = 2; k < kRows; ++k) {
        rows_.addRow(k);
        ++tab; // the row's number takes a place in the order, as in the design
        for (forms::Control* c : rows_.cells(k))
            c->setTabIndex(tab++);
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &*Text5, &*Text4, &*Text7, &*Text8, &*Combo1, &*Text9, &*McToolBar2, &*McToolBar3,
             &*McToolBar1, &*McToolBar5, &*McToolBar4, &*McToolBar6})
        c->setTabIndex(tab++);
    // Index of the last row, 99. It bounds the function keys and tells SaveList how far to
    // collect.
    zz = kRows - 1;
    // The panel ends 75 below the last address box. Form_Resize works out the scroll range from
    // this height.
    Picture1->setHeight(Text1(zz).Top() + Text1(zz).Height() + 75);
}

void frmQuorrel2::ReadList()
{
    // Emptied first, or entries left over from the previous list would be saved into this one.
    surplus_.clear();
    // Reads with the same header layout that SaveList writes, so the settings come back in the
    // fields they were saved in.
    const auto list = lists::readList(browsefile, lists::HeaderLayout::Companion);
    // A list that cannot be read, such as a newly named one with no file yet, opens with start
    // values.
    if (!list) {
        startValues();
        BuildRows();
        return;
    }
    if (list->hasHeader) {
        const lists::ListHeader& h = list->header;
        using F = lists::HeaderField;
        if (h.has(F::Delay))
            Text4->setText(h.delay);
        // Set to 100 whatever the header says, because BuildRows makes all 100 rows in any case.
        Text5->setText(QStringLiteral("100"));
        if (h.has(F::DefaultTime))
            Text7->setText(h.defaultTime);
        if (h.has(F::DefaultSize))
            Text8->setText(h.defaultSize);
        if (h.has(F::DaisyChain))
            Text9->setText(h.daisyChain);
        if (h.has(F::Effect))
            Combo1->setText(h.effect);
    }
    BuildRows();
    for (qsizetype i = 0; i < list->entryLines.size(); ++i) {
        // A list of 103 lines fills rows 0 to 99 and keeps the last three here. SaveList appends
        // them after the rows, so saving does not cut a long list short.
        if (i >= kRows) {
            surplus_ << list->entryLines[i];
            continue;
        }
        const int k = int(i);
        const QString line = lists::caretForm(list->entryLines[i]);
        // A blank line still uses up its row number, so the entries after it keep their positions.
        if (line.isEmpty())
            continue;
        // The fields are address, Text2, Check1, Text3, Check2 and Text6, in that order. value()
        // gives an empty string for a missing field, so "a^5^1" sets the address, Text2 and Check1
        // and leaves the rest empty or 0.
        const QStringList f = line.split(QLatin1Char('^'));
        Text1(k).setText(f.value(0));
        Text1(k).setToolTipText(f.value(0));
        Text2(k).setText(f.value(1));
        Text3(k).setText(f.value(3));
        Text6(k).setText(f.value(5));
        Check1(k).setValue(checkValue(f.value(2)));
        Check2(k).setValue(checkValue(f.value(4)));
    }
}

void frmQuorrel2::Form_Resize()
{
    try {
        // With the design widths this gives 9495 - 255 + 200 = 9440, the same left edge as in
        // design.
        VScroll1->Move(Picture1->Width() - VScroll1->Width() + 200, 0, VScroll1->Width(),
                       ScaleHeight());
        // The range is the part of the panel that does not fit: a height of 30000 in a window of
        // 7800 gives 22200. A panel shorter than the window gives 0 instead of a negative maximum.
        VScroll1->setMax(std::max(0, int(Picture1->Height() - ScaleHeight())));
        VScroll1->setLargeChange(int(ScaleHeight()));
        if (Text1.Exists(1))
            VScroll1->setSmallChange(int(Text1(1).Height() + 75));
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

// Moves the bar and then places the panel from the value the bar reports, so the two agree
// whatever the bar made of the request.
void frmQuorrel2::scrollTo(int value)
{
    VScroll1->setValue(value);
    Picture1->setTop(-VScroll1->Value());
}

// ---- saving --------------------------------------------------------------------------------

bool frmQuorrel2::SaveList()
{
    // The boxes are corrected before the header is built, so the person sees the values that are
    // written. A delay of 0, 60 or "abc" becomes 1.
    const auto delay = vb::parseNumber(Text4->Text());
    if (!delay || *delay < 1 || *delay > 59)
        Text4->setText(QStringLiteral("1"));
    // Kept within 25 to 100: 10 becomes 25, while 120 or text that is not a number becomes 100.
    const auto boxes = vb::parseNumber(Text5->Text());
    if (!boxes || *boxes > 100)
        Text5->setText(QStringLiteral("100"));
    else if (*boxes < 25)
        Text5->setText(QStringLiteral("25"));
    if (Text7->Text().isEmpty())
        Text7->setText(QStringLiteral("1"));

    lists::ListHeader header;
    header.layout = lists::HeaderLayout::Companion;
    header.delay = listField(Text4->Text());
    header.addressBoxes = listField(Text5->Text());
    header.defaultTime = listField(Text7->Text());
    header.defaultSize = listField(Text8->Text());
    header.daisyChain = listField(Text9->Text());
    header.effect = listField(Combo1->Text());

    // Rows come first and the surplus follows, which keeps the file's order for a list longer than
    // the panel.
    QList<lists::ListEntry> entries = rows_.entries(zz);
    for (const QString& line : surplus_)
        entries << lists::ListEntry::parse(lists::caretForm(line));
    if (entries.isEmpty()) {
        // A list with no address would play nothing: the old file stays.
        dialogs::MsgBox(QStringLiteral("There is no Web Address in the list - it has not been "
                                       "saved."));
        return false;
    }
    // A failed write returns false, so UpdateList neither reports success nor asks for cycling to
    // restart.
    const vb::FileResult r = lists::writeList(browsefile, header, entries);
    if (!r) {
        dialogs::MsgBox(QStringLiteral("The list could not be saved: ") + r.error);
        return false;
    }
    return true;
}

void frmQuorrel2::McToolBar1_Click()
{
    UpdateList(true);
}

// Shared by the Update button, which announces success, and Copy List To, which stays quiet.
// timersec_ is set only after a successful save.
void frmQuorrel2::UpdateList(bool tell)
{
    if (!SaveList())
        return;
    if (tell)
        dialogs::MsgBox(QStringLiteral("Update Complete"));
    timersec_ = QStringLiteral("Stop");
}

// ---- switching lists -------------------------------------------------------------------------

void frmQuorrel2::McToolBar4_Click()
{
    const QString name = dialogs::InputBox(QStringLiteral("Enter a name for this New Quorrel List"),
                                           QStringLiteral("Quorrel"));
    // Cancelling and entering nothing both arrive as an empty string, and both leave the current
    // list in place.
    if (name.isEmpty())
        return;
    // The name becomes a file name in Quorrel's folder.
    if (!lists::isSafeFileNamePart(name)) {
        dialogs::MsgBox(QStringLiteral("A list name cannot hold \\, /, :, \"..\" or control "
                                       "characters."));
        return;
    }
    // The name "news" gives QuorrelNEWS.txt in the program folder. Only the pointer is written
    // here; the list file itself is first written when the person saves it.
    lists::writePointerFile(DefaultPlayListFile(folder_), folder_ + QStringLiteral("/Quorrel") +
                                                              name.toUpper() +
                                                              QStringLiteral(".txt"));
    locksw_ = QStringLiteral("Again");
    forms::Unload(*this);
}

void frmQuorrel2::McToolBar5_Click()
{
    OpenList(false);
}

// Serves two buttons. For the chain box the path is put into Text9 and reaches the file at the
// next save; otherwise the editor switches to the picked list. Both share firstsw, so the dialog
// starts in the program folder only for whichever comes first.
void frmQuorrel2::OpenList(bool intoChainBox)
{
    const std::optional<QString> picked = pickQuorrelList(*CommonDialog1, firstsw, folder_);
    if (!picked)
        return;
    const QString& path = *picked;
    if (intoChainBox) {
        Text9->setText(path);
        return;
    }
    // Written before the form unloads, because the next Form_Load reads the pointer to find its
    // list.
    lists::writePointerFile(DefaultPlayListFile(folder_), path);
    locksw_ = QStringLiteral("Again");
    forms::Unload(*this);
}

void frmQuorrel2::McToolBar2_Click()
{
    OpenList(true);
}

void frmQuorrel2::McToolBar3_Click()
{
    frmQuorrel4 chooser(*this, memory_);
    chooser.setLeft(Left() + Width() / 3);
    chooser.setTop(Top() + 500);
    chooser.Show(forms::vbModal, this);
    // The modal call can return with the chooser hidden but still loaded, so it is unloaded before
    // the local object goes away.
    if (chooser.isLoaded())
        forms::Unload(chooser);
}

void frmQuorrel2::McToolBar6_Click()
{
    // Saves first, so that the list file holds what the rows show before it is copied.
    UpdateList(false);
    frmQuorrel4 chooser(*this, memory_);
    chooser.copytosw = QStringLiteral("x");
    // Keeps the part after the last slash. Without a slash lastIndexOf gives -1, mid starts at 0,
    // and the whole name is kept.
    chooser.Text1->setText(browsefile.mid(browsefile.lastIndexOf(QLatin1Char('/')) + 1));
    chooser.setLeft(Left() + 1500);
    chooser.setTop(Top() + 500);
    chooser.Show(forms::vbModal, this);
    if (chooser.isLoaded())
        forms::Unload(chooser);
}

// ---- F1, F2, F4 --------------------------------------------------------------------------------

void frmQuorrel2::Form_KeyDown(int& KeyCode, int Shift)
{
    try {
        // With no address box in focus this is 999, beyond zz, and the key is left alone.
        const int t = textind;
        if (t < 0 || t > zz)
            return;
        if (KeyCode == forms::vbKeyF1) {
            // Zero swallows the key, so the focused box does not act on it as well.
            KeyCode = 0;
            if (t == zz)
                return;
            // Both rows are read before either is written; otherwise the second write would copy
            // back what the first had just put there.
            RowValues a = row(t), b = row(t + 1);
            // The address may have been typed since the tip was last set, so the tip is renewed as
            // the row moves.
            a.tooltip = a.address;
            setRow(t, b);
            setRow(t + 1, a);
            // Looks three rows ahead and scrolls by 600 once that row lies below the window.
            // Subtracting the panel's top turns the window's height into a panel position: 7800
            // with the top at -600 gives 8400.
            if (t + 3 <= zz && Text1(t + 3).Top() > Height() - Picture1->Top() &&
                VScroll1->Value() + 600 <= VScroll1->Max())
                scrollTo(VScroll1->Value() + 600);
            if (t + 1 == zz)
                scrollTo(VScroll1->Max());
            Text1(t + 1).SetFocus();
            // Set again after SetFocus because the LostFocus handler puts 999 here; pressing F1
            // repeatedly must keep carrying the same row.
            textind = t + 1;
        } else if (KeyCode == forms::vbKeyF2) {
            KeyCode = 0;
            if (t == 0)
                return;
            RowValues a = row(t), b = row(t - 1);
            a.tooltip = a.address;
            setRow(t, b);
            setRow(t - 1, a);
            // Adding the panel's top, which is negative when scrolled, gives the row's place in
            // the window. Above the bar's top edge means out of sight.
            if (Text1(t - 1).Top() + Picture1->Top() < VScroll1->Top() &&
                VScroll1->Value() - 600 >= 0)
                scrollTo(VScroll1->Value() - 600);
            // The row is about to become row 0, so the panel goes right back to the top.
            if (t == 1) {
                Picture1->setTop(0);
                VScroll1->setValue(0);
            }
            Text1(t - 1).SetFocus();
            textind = t - 1;
        } else if (KeyCode == forms::vbKeyF4) {
            KeyCode = 0;
            // Each row takes the values of the one below, from t downwards, so none is overwritten
            // before it has been copied. The loop stops at zz - 1 because it reads row i + 1; with
            // t at zz it does not run.
            for (int i = t; i <= zz - 1; ++i)
                setRow(i, row(i + 1));
            Text1(zz).setText(QString());
            Text1(t).SetFocus();
            textind = t;
        }
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

// Shows the same form again for as long as it closes with "Again". The string passed here must be
// the one given to the editor's constructor, or a switch of lists would go unnoticed.
void ShowPlayListEditor(frmQuorrel2& editor, QString& locksw, forms::Form* owner)
{
    for (;;) {
        showQuorrelDialog(editor, owner);
        if (locksw != QStringLiteral("Again"))
            return;
        // Cleared before the next showing, so that simply closing the editor then ends the loop.
        locksw.clear();
    }
}

void RunPlayListSetup(frmQuorrel2& editor, QString& locksw, const QString& timersec,
                      const std::function<bool()>& cycling,
                      const std::function<void()>& restartCycling, forms::Form* owner)
{
    ShowPlayListEditor(editor, locksw, owner);
    // Read after the editor has closed, when a save may have set it; this too must be the editor's
    // own string. Both callbacks are tested first because calling an empty std::function throws.
    if (timersec == QStringLiteral("Stop") && cycling && cycling() && restartCycling)
        restartCycling();
}

} // namespace setup
