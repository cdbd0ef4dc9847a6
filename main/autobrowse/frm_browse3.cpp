/*
 * Edits one AutoBrowse list: a small pointer file per user names the list, loading spreads its
 * header over the settings and its lines over the address rows, and Update gathers both and writes
 * them back. New and Open do not reload in place. They rewrite the pointer file, put "Again" in
 * the owner's redraw flag and unload, and the loop in OpenAutoBrowseSetup then loads the same form
 * object afresh. Since that object lives on between rounds, loading has to reset what belongs to
 * the former list. Short-lived "x" switches tell the shared open and save methods who called them.
 */
#include "main/autobrowse/frm_browse3.h"

#include <algorithm>
#include <memory>

#include "controls/lists/autobrowse_list.h"
#include "controls/lists/media_pages.h"
#include "main/autobrowse/auto_browse.h"
#include "main/autobrowse/frm_browse11.h"
#include "main/autobrowse/frm_browse12.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/profiles/profile_switch.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/colors.h"
#include "platform/forms/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/text_file.h"

namespace tavrin {

using lists::listField;

namespace {

// "Again" in the owner's redraw flag asks the setup loop to open the editor once more: the flag
// alone, the window not frozen.
constexpr RedrawLock::Options kEditAgain{.take = RedrawLock::Take::Seize, .freeze = false};

// A check box value from a list field: "1" checks it, anything else leaves it clear.
int checkValue(const QString& text)
{
    const auto n = vb::parseNumber(text);
    return n && *n == 1 ? forms::vbChecked : forms::vbUnchecked;
}

} // namespace

frmBrowse3::frmBrowse3(frmBrowse& o) : owner(o), session(o.session)
{
    Load.connect([this] { LoadAutoBrowseList(); });
    Resize.connect([this] { Form_Resize(); });
    KeyDown.connect([this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); });
}

// The file named here holds the path of the current list, not the list itself. NewList and
// OpenList write it and LoadAutoBrowseList reads it, which is how a choice reaches the next round
// of the editor.
QString frmBrowse3::DefaultListPointerFile() const
{
    return session.core.DataFolder + QStringLiteral("/DefaultBrowseAuto") +
           session.core.CurrentUser + QStringLiteral(".txt");
}

// ---- design ---------------------------------------------------------------------------------

void frmBrowse3::design()
{
    setBorderStyle(forms::vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    // The form must see keys before the focused text box does, or F1, F2 and F4 would not reach
    // Form_KeyDown while an address is being typed.
    setKeyPreview(true);
    setStartUpPosition(1);
    Move(0, 0, 11985, 7800);
    Picture1->Move(0, 0, 9495, 7695);
    Picture1->setBorderStyle(0);
    designRows();
    designSettings();
    // A scroll bar of the usual width; Form_Resize stands it at the canvas's right edge.
    VScroll1->setWidth(255);
    // Change covers a settled value and Scroll the dragging of the thumb, so the canvas follows in
    // both cases. A value of 600 puts the canvas at -600, which lifts the rows by that much.
    VScroll1->Change.connect([this] { Picture1->setTop(-VScroll1->Value()); });
    VScroll1->Scroll.connect([this] { Picture1->setTop(-VScroll1->Value()); });
}

void frmBrowse3::designRows()
{
    auto onPanel = [this](forms::Label& l, const char* caption, double x, double y, double w,
                          double h) {
        // The label goes into the canvas before it is moved, so its coordinates count from the
        // canvas and it scrolls along with the rows.
        l.setContainer(*Picture1);
        l.Move(x, y, w, h);
        l.setCaption(QString::fromUtf8(caption));
        l.setWordWrap(true);
    };
    onPanel(*Label11, "Auto Browse Setup", 120, 60, 2400, 255);
    Label11->setFontBold(true);
    Label11->setForeColor(0x000000FF);
    lists::EditorRows::designHeadings(*Picture1, *Label1, *Label2, *Label3, *Label4, *Label6,
                                      *Label10);

    // Rows 0 and 1 are part of the design; BuildAddressRows makes the others from them.
    rows_.designFirstRows(*Picture1);
    rows_.keepScrollChecksApart();
    // textind is the row whose address box has the focus, and the row the function keys act on.
    // 999 means no address box has it; Form_KeyDown does nothing for an index past the last row.
    Text1.GotFocus.connect([this](int k) { textind = k; });
    Text1.LostFocus.connect([this](int) { textind = 999; });
}

// The settings column right of the canvas: wide enough that each caption shows whole in this
// platform's fonts (two or three lines beside a box), its last button above the window's foot.
void frmBrowse3::designSettings()
{
    // The column runs from 9840 to 11895, within the form's width of 11985. Captions beside a box
    // start at 10320 and have 1575 left for their text.
    constexpr double left = 9840, width = 2055, right = left + width;
    constexpr double beside = left + 480, besideWidth = right - beside;
    Label5->Move(left, 60, width, 1035);
    Label5->setWordWrap(true);
    Label5->setCaption(QStringLiteral("To adjust Web Address order, click on box then press F1 to "
                                      "move down, or F2 to move up, or F4 to delete."));
    auto side = [](forms::Label& l, const char* caption, double x, double y, double w, double h) {
        l.Move(x, y, w, h);
        l.setCaption(QString::fromUtf8(caption));
        l.setWordWrap(true);
    };
    side(*Label7, "Start/End Scroll Delay Seconds", beside, 1140, besideWidth, 390);
    Text4->Move(left, 1140, 375, 285);
    Text4->setText(QStringLiteral("3"));
    Text4->setToolTipText(QStringLiteral(
        "This is the time delay the web page will start scrolling after web page loaded - or - "
        "when done scrolling before going on to next web page."));
    Check3->Move(left, 1590, width, 390);
    Check3->setCaption(QStringLiteral("ScrollBars Off When AutoBrowse On"));
    Check3->setToolTipText(QStringLiteral("Turns off scrollbars when turning on AutoBrowse"));
    Check4->Move(left, 2040, width, 390);
    Check4->setCaption(QStringLiteral("Special AutoBrowse Mode When in Popup Browser"));
    // Hidden, but still in use: loading sets it from the header and saving writes it back, so a
    // list's special popup setting can survive an edit. It shares its place with Text7, which is
    // the visible control there.
    Check4->setVisible(false);
    side(*Label9, "Enter Nbr of Web Address Boxes(25 to 100) ", left, 2040, width, 255);
    Label9->setVisible(false);
    Text5->Move(left, 2040, 375, 285);
    Text5->setText(QStringLiteral("100"));
    // Also hidden at the same place. Its text still goes into the header as the number of address
    // boxes when the list is saved.
    Text5->setVisible(false);
    side(*Label12, "Offset Scroll Speed When in Popup Browser", beside, 2040, besideWidth, 585);
    Text7->Move(left, 2040, 375, 285);
    Text7->setToolTipText(
        QStringLiteral("Adds this value to scroll speed when in popup browser to scroll slower."));
    side(*Label13, "Default Display Time", beside, 2700, besideWidth, 285);
    Label13->setToolTipText(QStringLiteral(
        "Specify this as the default display time if none specified for a web address entered."));
    Text8->Move(left, 2700, 375, 285);
    Text8->setText(QStringLiteral("1"));
    Text8->setToolTipText(lists::displayTimeTip());
    side(*Label14, "Default Picture/Video Size", beside, 3060, besideWidth, 390);
    Text9->Move(left, 3060, 375, 285);
    Text9->setToolTipText(QStringLiteral(
        "Specify this as the default picture/video size if none specified for a .jpg or video web "
        "address entered."));
    side(*Label15, "Picture Effects", left, 3540, width, 255);
    Combo1->Move(left, 3780, width, 285);
    Combo1->AddItem(QStringLiteral("None"));
    Combo1->AddItem(QStringLiteral("Random Effects"));
    for (const QString& e : lists::transitionEffectNames())
        Combo1->AddItem(e);
    // This choice stands until a loaded header brings an effect of its own.
    Combo1->setText(QStringLiteral("Random Effects"));
    Combo1->setToolTipText(QStringLiteral(
        "Select Picture Load effects when AutoBrowsing picture files. Must have Enable Page "
        "Transitions enabled in Internet Options."));
    side(*Label16, "DaisyChain File", left, 4140, width, 255);
    // The box ends at 11355 and the "<---" button starts at 11460, so the two share the line with
    // a gap of 105.
    Text10->Move(left, 4380, width - 540, 285);
    Text10->setToolTipText(
        QStringLiteral("Name of AutoBrowse List to run after current file list gets to end. Use "
                       "this to daisy chain AutoBrowse Lists."));

    const struct {
        forms::CommandButton* button;
        const char* caption;
        const char* tip;
        double x, y, w, h;
    } buttons[] = {
        {&*Command2, "<---",
         "Select a AutoBrowse List to be daisy chained to current AutoBrowse List.", right - 435,
         4380, 435, 285},
        {&*Command3, "Select Files", "Select files to insert into Web Address's boxes.", left, 4800,
         width, 330},
        {&*Command1, "Update", "Click to save changes.", left, 5220, width, 375},
        {&*Command4, "New AB List", "Click to create a New AutoBrowse List of web address's.", left,
         5670, width, 375},
        {&*Command5, "Open AB List", "Click to open another AutoBrowse List of web address's.",
         left, 6120, width, 375},
        {&*Command6, "Select AB List Startup",
         "Click to select which AutoBrowse list starts when starting AutoBrowse.", left, 6570,
         width, 375},
        {&*Command7, "Copy List To", "Copy AutoBrowse list to another location. ", left, 7020,
         width, 330},
    };
    for (const auto& b : buttons) {
        b.button->setCaption(QString::fromUtf8(b.caption));
        b.button->setToolTipText(QString::fromUtf8(b.tip));
        b.button->Move(b.x, b.y, b.w, b.h);
    }
    Command1->Click.connect([this] { SaveAutoBrowseList(); });
    Command2->Click.connect([this] { PickChainList(); });
    Command3->Click.connect([this] { SelectFiles(); });
    Command4->Click.connect([this] { NewList(); });
    Command5->Click.connect([this] { OpenList(); });
    Command6->Click.connect([this] { SelectStartup(); });
    Command7->Click.connect([this] { CopyListTo(); });
}

void frmBrowse3::BuildAddressRows()
{
    // The last row exists only once all rows have been built, so a second call leaves the rows,
    // their tab order and the canvas height alone.
    if (Text1.Exists(Rows - 1))
        return;
    // Tab order runs through the cells of row 0, then row 1 and so on, and only then through the
    // settings. Rows 0 and 1 come from the design, so they are numbered here but not added.
    int tab = 10;
    for (int k = 0; k < Rows; ++k) {
        if (k >= 2)
            rows_.addRow(k);
        for (forms::Control* c : rows_.cells(k))
            c->setTabIndex(tab++);
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &*Text5, &*Text4, &*Check3, &*Check4, &*Text7, &*Text8, &*Text9, &*Combo1, &*Text10,
             &*Command2, &*Command3, &*Command1, &*Command4, &*Command5, &*Command6, &*Command7})
        c->setTabIndex(tab++);
    zz = Rows - 1;
    // The canvas ends 75 below the last address box. Form_Resize works out the scroll range from
    // this height, so it has to be set after the rows are in place.
    Picture1->setHeight(Text1(zz).Top() + Text1(zz).Height() + 75);
}

void frmBrowse3::Form_Resize()
{
    step([&] {
        // With the canvas 9495 wide and the bar 255, the bar stands at 9440 and ends at 9695,
        // short of the settings column at 9840.
        VScroll1->Move(Picture1->Width() - VScroll1->Width() + 200, 0, VScroll1->Width(),
                       ScaleHeight());
        // The range is the part of the canvas that does not fit: a canvas of 30000 in a window of
        // 7000 gives 23000. When everything fits it is 0, since a negative maximum would make the
        // clamp in scrollTo invalid.
        VScroll1->setMax(std::max(0, int(Picture1->Height() - ScaleHeight())));
        VScroll1->setLargeChange(std::max(1, int(ScaleHeight())));
        if (Text1.Exists(1))
            VScroll1->setSmallChange(int(Text1(1).Height() + 75));
    });
}

// Values beyond either end stop at that end. The canvas is placed here as well, so its position is
// right even when setting the value raises no Change event, as with an unchanged value.
void frmBrowse3::scrollTo(int value)
{
    VScroll1->setValue(std::clamp(value, 0, VScroll1->Max()));
    Picture1->setTop(-VScroll1->Value());
}

// ---- loading --------------------------------------------------------------------------------

void frmBrowse3::LoadAutoBrowseList()
{
    textind = 999;
    step([&] { setIcon(owner.Icon()); });
    step([&] {
        if (is(session.profiles.ButtonFaceColors, "x"))
            for (forms::CommandButton* b : {&*Command1, &*Command2, &*Command3, &*Command4,
                                            &*Command5, &*Command6, &*Command7})
                b->setBackColor(forms::vbButtonFace);
        // Rows built later copy these from rows 0 and 1.
        for (forms::CheckBox* c :
             {&*Check3, &*Check4, &Check1(0), &Check1(1), &Check2(0), &Check2(1)}) {
            c->setBackColor(owner.BackColor());
            c->setForeColor(owner.Label2->ForeColor());
        }
    });

    const QString user = session.core.CurrentUser;
    // A pointer file that gives nothing counts as empty, and the user's own list is taken: for
    // user ANN that is BrowseAutoANN.txt in the data folder. browsefile is also the path Update
    // writes to, so it must be set even when no such list exists yet.
    browsefile = lists::readPointerFile(DefaultListPointerFile()).value_or(QString());
    if (browsefile.isEmpty()) {
        setCaption(session.profiles.ProfileTitle +
                   QStringLiteral("       AutoBrowse List = BrowseAuto") + user +
                   QStringLiteral(".txt"));
        browsefile =
            session.core.DataFolder + QStringLiteral("/BrowseAuto") + user + QStringLiteral(".txt");
    } else {
        setCaption(session.profiles.ProfileTitle + QStringLiteral("       AutoBrowse List = ") +
                   browsefile);
    }

    // The form object is reused when the user switches lists. Without this, the extra lines of the
    // former list would be written to the end of the new one on Update.
    surplus_.clear();
    const auto list = lists::readList(browsefile);
    // Without a readable list the rows are still built, so addresses can be typed in and Update
    // can create the file.
    if (!list) {
        BuildAddressRows();
        return;
    }
    QStringList lines = list->entryLines;
    // Only a first line without "Delay" makes a legacy list; it holds the interval of all its
    // addresses.
    const bool legacy = !list->hasHeader && !lines.isEmpty();
    if (legacy) {
        Text4->setText(lines.takeFirst());
    } else if (list->hasHeader) {
        const lists::ListHeader& h = list->header;
        using F = lists::HeaderField;
        Text4->setText(h.delay);
        if (h.layout == lists::HeaderLayout::Companion) {
            Check4->setValue(forms::vbUnchecked);
            Text7->setText(QString());
            if (h.has(F::DefaultTime))
                Text8->setText(h.defaultTime);
            if (h.has(F::DefaultSize))
                Text9->setText(h.defaultSize);
            if (h.has(F::DaisyChain))
                Text10->setText(h.daisyChain);
            if (h.has(F::Effect))
                Combo1->setText(h.effect);
            // In this layout only an explicit "0" clears the box: an empty or unknown value checks
            // it. checkValue alone would leave it clear in those cases.
            const bool known =
                h.scrollbarsOff == QLatin1String("0") || h.scrollbarsOff == QLatin1String("1");
            Check3->setValue(known ? checkValue(h.scrollbarsOff) : forms::vbChecked);
        } else {
            // In this layout a field the header lacks leaves its control untouched, so values such
            // as the display time of 1 from the design are not wiped by a shorter header.
            if (h.has(F::ScrollbarsOff))
                Check3->setValue(checkValue(h.scrollbarsOff));
            if (h.has(F::SpecialPopup))
                Check4->setValue(checkValue(h.specialPopup));
            if (h.has(F::PopupSpeedOffset))
                Text7->setText(h.popupSpeedOffset);
            if (h.has(F::DefaultTime))
                Text8->setText(h.defaultTime);
            if (h.has(F::DefaultSize))
                Text9->setText(h.defaultSize);
            if (h.has(F::DaisyChain))
                Text10->setText(h.daisyChain);
            if (h.has(F::Effect))
                Combo1->setText(h.effect);
        }
    }
    Text5->setText(QStringLiteral("100"));
    // The rows must exist before the loop below, which writes to rows up to Rows - 1.
    BuildAddressRows();

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lists::caretForm(lines[i]);
        // Lines past the last row are kept in caret form, in their order, for SaveAutoBrowseList
        // to put after the rows.
        if (i >= Rows) {
            surplus_ << line;
            continue;
        }
        // The row follows the line's position, so an empty line leaves its row blank instead of
        // drawing later addresses up.
        const int k = int(i);
        if (!line.contains(QLatin1Char('^'))) {
            // An address alone: a legacy list gives it the list's interval.
            if (line.isEmpty())
                continue;
            Text1(k).setText(line);
            Text1(k).setToolTipText(line);
            if (legacy)
                Text2(k).setText(Text4->Text());
            continue;
        }
        // The fields go to the address, Text2, Check1, Text3, Check2 and Text6 in that order. A
        // short line sets only what it has: "a.htm^5^1" fills the address and 5, checks Check1 and
        // leaves the other three cells as they are.
        const QStringList f = line.split(QLatin1Char('^'));
        Text1(k).setText(f.value(0));
        Text1(k).setToolTipText(f.value(0));
        if (f.size() > 1)
            Text2(k).setText(f[1]);
        if (f.size() > 2)
            Check1(k).setValue(checkValue(f[2]));
        if (f.size() > 3)
            Text3(k).setText(f[3]);
        if (f.size() > 4)
            Check2(k).setValue(checkValue(f[4]));
        if (f.size() > 5)
            Text6(k).setText(f[5]);
    }
    // The interval now sits in the rows, so Text4 goes back to its meaning as scroll delay. A
    // legacy list with first line "5" ends with 5 beside each address, 3 as the delay and 2 as the
    // default display time.
    if (legacy) {
        Text4->setText(QStringLiteral("3"));
        Text8->setText(QStringLiteral("2"));
    }
    if (!surplus_.isEmpty())
        dialogs::MsgBox(QStringLiteral("This AutoBrowse List holds %1 Web Address's. Only the "
                                       "first %2 are shown here; Update keeps the others after "
                                       "them.")
                            .arg(lines.size())
                            .arg(Rows),
                        dialogs::vbInformation, session.profiles.ProfileTitle);
}

// ---- saving ---------------------------------------------------------------------------------

bool frmBrowse3::SaveAutoBrowseList()
{
    // The delay has to be a number from 1 to 59. Empty text, "abc", "0" and "60" all become "1",
    // and since the box itself is changed the user sees the value that is saved.
    const auto delay = vb::parseNumber(Text4->Text());
    if (Text4->Text().isEmpty() || !delay || *delay < 1 || *delay > 59)
        Text4->setText(QStringLiteral("1"));
    if (Text8->Text().isEmpty())
        Text8->setText(QStringLiteral("1"));

    lists::ListHeader header;
    // The layout follows from the path being written, not from the layout the list had when it was
    // read.
    header.layout = lists::layoutForPath(browsefile);
    header.delay = listField(Text4->Text());
    header.addressBoxes = listField(Text5->Text());
    header.scrollbarsOff = QString::number(Check3->Value() == forms::vbChecked ? 1 : 0);
    header.specialPopup = QString::number(Check4->Value() == forms::vbChecked ? 1 : 0);
    header.popupSpeedOffset = listField(Text7->Text());
    header.defaultTime = listField(Text8->Text());
    header.defaultSize = listField(Text9->Text());
    header.daisyChain = listField(Text10->Text());
    header.effect = listField(Combo1->Text());

    // The rows are gathered and tested before the surplus is added; otherwise the surplus alone
    // would count as a filled list and the file would be rewritten without its first part.
    QList<lists::ListEntry> entries = rows_.entries(zz);
    // With no address in the rows the list stays as it is, surplus or not.
    if (entries.isEmpty())
        return false;
    for (const QString& line : surplus_)
        entries << lists::ListEntry::parse(line);
    const vb::FileResult r = lists::writeList(browsefile, header, entries);
    // On failure the editor keeps its contents and stays open, so the user can try again.
    if (!r) {
        dialogs::MsgBox(QStringLiteral("The AutoBrowse List could not be saved: ") + r.error,
                        dialogs::vbExclamation, session.profiles.ProfileTitle);
        return false;
    }
    // savesw "x" comes from CopyListTo, where saving is only a step before the copy. It silences
    // the success message but not the failure message above.
    if (!is(savesw, "x"))
        dialogs::MsgBox(QStringLiteral("Update Complete"), dialogs::vbOKOnly,
                        session.profiles.ProfileTitle);
    return true;
}

// ---- switching lists ------------------------------------------------------------------------

void frmBrowse3::NewList()
{
    const QString name = dialogs::InputBox(
        QStringLiteral("Enter a name for this New AutoBrowse List"), QStringLiteral("Tavrin"));
    if (name.isEmpty())
        return;
    // The name becomes part of a file path, so it is tested before the path is put together.
    if (!lists::isSafeFileNamePart(name)) {
        dialogs::MsgBox(QStringLiteral("A list name cannot hold \\, /, :, \"..\" or control "
                                       "characters."),
                        dialogs::vbExclamation, QStringLiteral("Tavrin"));
        return;
    }
    // Only the pointer changes here; no list file is created until Update. The name is put in
    // capitals, so "news" leads to BrowseAutoNEWS.txt, and if that file already exists it is
    // opened for editing.
    const vb::FileResult r = lists::writePointerFile(
        DefaultListPointerFile(),
        session.core.DataFolder + QStringLiteral("/BrowseAuto") + name.toUpper() + ".txt");
    if (!r) {
        dialogs::MsgBox(QStringLiteral("The new list could not be made current: ") + r.error,
                        dialogs::vbExclamation, QStringLiteral("Tavrin"));
        return;
    }
    // The flag must be set before the unload: unloading ends the modal Show in
    // OpenAutoBrowseSetup, which then looks at the flag to decide whether to load the editor
    // again.
    RedrawLock::hold(owner, "Again", kEditAgain);
    forms::Unload(*this);
}

// Serves both "Open AB List" and the daisy chain button; com2sw tells which. An empty path or one
// NamesListFile turns down ends it with nothing changed.
void frmBrowse3::OpenList()
{
    QString path;
    step([&] {
        forms::CommonDialog& d = *CommonDialog1;
        if (firstsw.isEmpty()) {
            d.InitDir = session.core.DataFolder + QLatin1Char('/');
            firstsw = QStringLiteral("x");
        }
        PrepareListFileDialog(d);
        d.ShowOpen();
        path = d.FileName;
    });
    if (path.isEmpty() || !NamesListFile(path))
        return;
    // For the daisy chain the path only goes into its box. The pointer file stays as it is and the
    // editor stays open, so the chain takes effect with the next Update.
    if (is(com2sw, "x")) {
        Text10->setText(path);
        return;
    }
    const vb::FileResult r = lists::writePointerFile(DefaultListPointerFile(), path);
    if (!r) {
        dialogs::MsgBox(QStringLiteral("The list could not be made current: ") + r.error,
                        dialogs::vbExclamation, session.profiles.ProfileTitle);
        return;
    }
    RedrawLock::hold(owner, "Again", kEditAgain);
    forms::Unload(*this);
}

// The switch is cleared right after the call. Left set, the next "Open AB List" would fill the
// daisy chain box instead of changing lists.
void frmBrowse3::PickChainList()
{
    com2sw = QStringLiteral("x");
    OpenList();
    com2sw.clear();
}

// ---- the two dialogs ------------------------------------------------------------------------

void frmBrowse3::giveColours(forms::Form& dialog)
{
    step([&] {
        dialog.setBackColor(owner.BackColor());
        // Only labels are recoloured: the cast gives null for other kinds of control, which keep
        // their own colours.
        for (forms::ControlBase* c : dialog.Controls()) {
            if (auto* l = dynamic_cast<forms::Label*>(c)) {
                l->setBackColor(owner.Label2->BackColor());
                l->setForeColor(owner.Label2->ForeColor());
            }
        }
    });
}

void frmBrowse3::SelectFiles()
{
    // The dialog is loaded first, then placed and coloured, and shown last, so it appears
    // finished. Show is modal and returns once the dialog is closed, so releasing it afterwards is
    // in order.
    auto dialog = std::make_unique<frmBrowse11>(*this);
    forms::Load(*dialog);
    dialog->setLeft(Left() + Width() / 3);
    dialog->setTop(Top() + 500);
    giveColours(*dialog);
    dialog->Show(forms::vbModal, this);
    forms::Release(std::move(dialog));
}

void frmBrowse3::SelectStartup()
{
    auto dialog = std::make_unique<frmBrowse12>(session);
    forms::Load(*dialog);
    // The window and its three row labels take the main window's colours; the heading stays
    // red and bold, and the "<---" buttons keep their own colours.
    step([&] {
        dialog->setBackColor(owner.BackColor());
        for (forms::Label* l : {&*dialog->Label1, &*dialog->Label2, &*dialog->Label3}) {
            l->setBackColor(owner.Label2->BackColor());
            l->setForeColor(owner.Label2->ForeColor());
        }
    });
    dialog->Show(forms::vbModal, this);
    forms::Release(std::move(dialog));
}

void frmBrowse3::CopyListTo()
{
    // Set before the save so that no "Update Complete" comes between the click and the copy
    // dialog, and cleared at the end so that a later Update reports again.
    savesw = QStringLiteral("x");
    SaveAutoBrowseList();
    auto dialog = std::make_unique<frmBrowse11>(*this);
    // Set before the load, so the dialog's load handler already finds it in copy mode.
    dialog->copytosw = QStringLiteral("x");
    forms::Load(*dialog);
    // Keeps the part after the last slash: "/data/BrowseAutoANN.txt" gives "BrowseAutoANN.txt".
    // Without a slash lastIndexOf gives -1, and the whole text is used.
    dialog->Text1->setText(browsefile.mid(browsefile.lastIndexOf(QLatin1Char('/')) + 1));
    dialog->setLeft(Left() + 1500);
    dialog->setTop(Top() + 500);
    giveColours(*dialog);
    dialog->Show(forms::vbModal, this);
    forms::Release(std::move(dialog));
    savesw.clear();
}

// ---- F1, F2, F4 -----------------------------------------------------------------------------

void frmBrowse3::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    // A copy is needed because moving the focus below fires the LostFocus and GotFocus handlers,
    // which change textind while the step is still at work.
    const int t = textind;
    if (t < 0 || t > zz)
        return;
    if (KeyCode != forms::vbKeyF1 && KeyCode != forms::vbKeyF2 && KeyCode != forms::vbKeyF4)
        return;
    const int key = KeyCode;
    // Clearing the code keeps the text box from acting on the key too. This also holds where
    // nothing can move, such as F1 on the last row.
    KeyCode = 0;
    step([&] {
        if (key == forms::vbKeyF1) {
            if (t == zz)
                return;
            // The whole row is swapped with its neighbour, not just the address, so the times and
            // checks stay with their address.
            const RowValues a = row(t);
            setRow(t, row(t + 1));
            setRow(t + 1, a);
            // Keep the moved row in sight: scroll on once the box three rows down is hidden.
            if (t + 3 <= zz && Text1(t + 3).Top() + Picture1->Top() > ScaleHeight())
                scrollTo(VScroll1->Value() + 600);
            // The focus goes with the moved row, so pressing F1 again carries the same address
            // further down.
            Text1(t + 1).SetFocus();
            textind = t + 1;
        } else if (key == forms::vbKeyF2) {
            if (t == 0)
                return;
            const RowValues a = row(t);
            setRow(t, row(t - 1));
            setRow(t - 1, a);
            // Reaching row 0 scrolls to the very top, so the headings show again. Otherwise a box
            // above the edge brings the canvas down by 600: a box at 1200 on a canvas at -1500
            // lies at -300, and afterwards at 300.
            if (t - 1 == 0)
                scrollTo(0);
            else if (Text1(t - 1).Top() + Picture1->Top() < 0)
                scrollTo(VScroll1->Value() - 600);
            Text1(t - 1).SetFocus();
            textind = t - 1;
        } else {
            // Each later row moves up by one, from the top down so that no row is overwritten
            // before it is copied. With zz at 99 and row 97 deleted, 98 goes to 97 and then 99 to
            // 98.
            for (int i = t; i < zz; ++i)
                setRow(i, row(i + 1));
            Text1(zz).setText(QString());
            Text1(zz).setToolTipText(QString());
            Text1(t).SetFocus();
            textind = t;
        }
    });
}

// ---- opening from the main window -----------------------------------------------------------

void OpenAutoBrowseSetup(frmBrowse& f)
{
    TavrinSession& s = f.session;
    if (!is(s.core.StartupDone, "x"))
        return;
    // The pointer and list file names contain the user, so without a current user a profile is
    // offered and the editor does not open.
    if (s.core.CurrentUser.isEmpty()) {
        OfferProfileCreation(f, QStringLiteral("setup AutoBrowse"), false);
        return;
    }
    // One object serves all rounds of the loop, so its fields, such as the file dialog's
    // first-folder switch, last until the setup is left.
    auto editor = std::make_unique<frmBrowse3>(f);
    for (;;) {
        forms::Load(*editor);
        step([&] {
            // Colours are given anew in each round, after the load. The heading Label11 is not in
            // the list, so it keeps its red.
            editor->setBackColor(f.BackColor());
            editor->Picture1->setBackColor(f.BackColor());
            for (forms::Label* l :
                 {&*editor->Label1, &*editor->Label2, &*editor->Label3, &*editor->Label4,
                  &*editor->Label6, &*editor->Label7, &*editor->Label9, &*editor->Label10,
                  &*editor->Label12, &*editor->Label13, &*editor->Label14, &*editor->Label15,
                  &*editor->Label16}) {
                l->setBackColor(f.Label2->BackColor());
                l->setForeColor(f.Label2->ForeColor());
            }
        });
        editor->Show(forms::vbModal, &f);
        // The editor has been closed by now. Any flag other than "Again" means the user left it
        // rather than switched lists.
        if (!is(f.locksw, "Again"))
            break;
        // The flag is released before the next round. If it stayed, closing the editor normally
        // would look like another switch and the window would keep coming back.
        RedrawLock::letGo(f, "Again", kEditAgain);
    }
    forms::Release(std::move(editor));
}

} // namespace tavrin
