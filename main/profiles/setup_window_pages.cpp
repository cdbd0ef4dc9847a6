// The small handlers of the setup window's pages: file choosers and previews, the sound tests,
// the Buttons/Icons page and the URL aliases.

#include <QFileInfo>

#include "main/browsing/url_aliases.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/frm_browse5.h"
#include "main/profiles/profile_files.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/picture.h"
#include "platform/media/sound.h"
#include "platform/shell/icons.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// Shows the picture of a path in a preview: an empty path empties it, a path that cannot be
// loaded leaves the last picture.
void preview(forms::Image& image, const QString& path)
{
    if (path.isEmpty()) {
        image.setPicture(QImage());
        return;
    }
    const QImage img = PictureInFile(path);
    if (!img.isNull())
        image.setPicture(img);
}

// The square-button colour that the main window saved for each colour button.
constexpr int kSavedColour[] = {0, 1, 2, 5, 6, 9, 7, 8, 4, 3, 11, 10};
// The built-in picture (main window's img1) of each button-picture row 1..25.
constexpr int kBuiltInPicture[] = {-1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, -1,
                                   11, 12, 13, 14, 15, 19, 20, 21, 16, 17, 18, 22, 23};
constexpr int kFavoritesRow = 7;

} // namespace

// Connects each control's event to its handler and has to run once per window, since a second call
// would connect the handlers again and each click would act twice. Handlers that need a number or
// a control capture their own copy of it, because the loop variables are gone by the time a click
// arrives.
void frmBrowse1::wirePages()
{
    SSTab1->Click.connect([this] {
        // The page still visible is the one being left, because ShowPage has not run yet for this
        // click. With no page visible, 0 is taken.
        const int previous = [this] {
            for (int i = 0; i <= 5; ++i)
                if (Page.Exists(i) && Page(i).Visible())
                    return i;
            return 0;
        }();
        // Tabs count from 1 and pages from 0, so the third tab gives page 2; no selected tab gives
        // page 0.
        const int now = SSTab1->SelectedItem() ? SSTab1->SelectedItem()->Index() - 1 : 0;
        ShowPage(now);
        // The alias box takes the focus only on arrival at page 5, so a second click on the same
        // tab does not pull the focus away from another control.
        if (now == 5 && previous != 5)
            vb::resumeNext([&] { Text28(0).SetFocus(); });
    });
    Label17(0).Click.connect([this] { CycleWebTabsLocation(); });
    Label19->Click.connect([this] { CyclePointer(); });

    // Wallpaper.
    Command18->Click.connect([this] {
        // ChoosePictureFile answers through sel; empty means nothing was chosen, and the old path
        // stays.
        ChoosePictureFile();
        if (sel.isEmpty())
            return;
        Text17->setText(sel);
        preview(Image(12), sel);
    });
    // This handler only empties the picture. A path typed by hand is not loaded here, which is why
    // the chooser above calls preview itself.
    Text17->Change.connect([this] {
        if (Text17->Text().isEmpty())
            Image(12).setPicture(QImage());
    });

    // Pictures.
    const auto boxes = pictureBoxes();
    const auto choosers = pictureChoosers();
    const auto previews = picturePreviews();
    // The three arrays run in step: entry i of each belongs to the same picture setting, so their
    // orders must stay equal.
    for (std::size_t i = 0; i < 10; ++i) {
        forms::TextBox* box = boxes[i];
        forms::Image* img = previews[i];
        choosers[i]->Click.connect([this, box] {
            ChoosePictureFile();
            if (!sel.isEmpty())
                box->setText(sel);
        });
        // The preview hangs on the box's text, so the chooser above only has to set the text.
        box->Change.connect([box, img] { preview(*img, box->Text()); });
        // A click copies the small preview into the shared imgview; the first row also brings
        // imgview to the front.
        img->Click.connect([this, img, i] {
            imgview->setPicture(img->Picture());
            if (i == 0)
                imgview->ZOrder(0);
        });
    }
    imgview->Click.connect([this] { imgview->setPicture(QImage()); });

    // Sounds.
    const std::tuple<forms::TextBox*, forms::CommandButton*, forms::CommandButton*> sounds[] = {
        {&*Text18, &*Command19, &*Command20},
        {&*Text19, &*Command21, &*Command22},
        {&*Text20, &*Command23, &*Command24},
        {&*Text14, &*Command15, &*Command16},
        {&*Text26, &*Command28, &*Command27}};
    for (const auto& [box, chooser, test] : sounds) {
        // A structured binding cannot be captured by a lambda before C++20, so the pointer is
        // copied to a plain variable first.
        forms::TextBox* b = box;
        chooser->Click.connect([this, b] { ChooseSound(*b); });
        test->Click.connect([this, b] { TestSound(*b); });
    }
    Command25->Click.connect([this] { OpenAnimationEditor(); });

    // Buttons/Icons.
    const auto buttons = colourButtons();
    for (int n = 1; n <= 11; ++n) {
        // The buttons are numbered from 1 but stored from 0, so button 1 is entry 0.
        buttons[std::size_t(n - 1)]->Click.connect([this, n] { ChooseButtonColour(n); });
        cmddef(n).Click.connect([this, n] { DefaultButtonColour(n); });
    }
    for (int row = 1; row <= 25; ++row) {
        // Row 12 has no built-in picture (its table entry is -1), so it gets no handlers here.
        if (row == 12)
            continue;
        Image(row).Click.connect([this, row] { ChooseButtonPicture(row); });
        cmddf(row).Click.connect([this, row] { DefaultButtonPicture(row); });
    }
    for (auto& [option, code] : iconSets()) {
        forms::OptionButton* o = option;
        o->Click.connect([this, o] { IconSet_Click(*o); });
    }

    // URL aliases.
    Command30->Click.connect([this] { AddUrlAlias_Click(); });
    Command32->Click.connect([this] { RemoveUrlAlias_Click(); });
    // Copies the clicked alias and its address into the two boxes and puts the caret behind the
    // alias, ready for editing.
    ListView1->ItemClick.connect([this](forms::ListItem& item) {
        Text28(0).setText(item.Text());
        Text28(1).setText(item.SubItems(1));
        vb::resumeNext([&] { Text28(0).SetFocus(); });
        Text28(0).setSelStart(int(Text28(0).Text().size()));
    });
}

void frmBrowse1::ChoosePictureFile()
{
    // Cleared first, so that an empty sel afterwards tells the callers that the dialog was
    // cancelled or failed.
    sel.clear();
    vb::resumeNext([&] {
        forms::CommonDialog& dlg = *session.mainWindow().CommonDialog1;
        dlg.CancelError = true;
        dlg.Filter = QStringLiteral("All Files (*.*)|*.*|PictureFiles (*.bmp;*.ico;*.jpg;*.gif)|"
                                    "*.bmp;*.ico;*.jpg;*.gif|");
        // Filters count from 1, so 2 opens the dialog on the picture files.
        dlg.FilterIndex = 2;
        // The dialog object belongs to the main window and is used again by other choosers, so a
        // name left from an earlier use is removed.
        dlg.FileName.clear();
        if (dlg.ShowOpen() == 0)
            sel = dlg.FileName;
    });
}

void frmBrowse1::ChooseSound(forms::TextBox& box)
{
    // sel is shared with ChoosePictureFile; without this, a cancelled dialog could put an earlier
    // picture's path into the sound box.
    sel.clear();
    vb::resumeNext([&] {
        forms::CommonDialog& dlg = *session.mainWindow().CommonDialog1;
        dlg.CancelError = true;
        dlg.Filter = QStringLiteral("SoundFiles (*.wav)|*.wav|");
        dlg.FilterIndex = 1;
        dlg.FileName.clear();
        if (dlg.ShowOpen() == 0)
            sel = dlg.FileName;
    });
    if (!sel.isEmpty())
        box.setText(sel);
}

void frmBrowse1::TestSound(const forms::TextBox& box)
{
    const QString name = box.Text();
    // A bare name is looked for in the data folder; a full path is played as it stands.
    const bool full = name.mid(1, 2) == QLatin1String(":\\") || name.startsWith(QLatin1Char('/'));
    // "C:\ding.wav" has ":\" at positions 1 and 2 and is used unchanged; "ding.wav" becomes the
    // data folder, "/" and "ding.wav".
    const QString path = full ? name : session.core.DataFolder + QLatin1Char('/') + name;
    media::playSound(path, media::SoundFlags::DefaultWhenMissing);
}

void frmBrowse1::OpenAnimationEditor()
{
    vb::resumeNext([&] {
        frmBrowse& main = session.mainWindow();
        auto editor = std::make_unique<frmBrowse5>(session, *this);
        // Loaded before it is shown, so that the main window's colours are in place when it
        // appears. Show is modal and returns after closing, so the local pointer may own the
        // window.
        forms::Load(*editor);
        editor->Frame1->setBackColor(main.BackColor());
        editor->Label1->setBackColor(main.Label2->BackColor());
        editor->Label3->setBackColor(main.Label2->BackColor());
        editor->Show(forms::vbModal);
    });
}

// ---- Buttons/Icons

void frmBrowse1::LoadButtonsPage()
{
    // Fills the page through the same method as the "default" buttons, so both give the same
    // colours.
    for (int n = 1; n <= 11; ++n)
        DefaultButtonColour(n);
    frmBrowse& main = session.mainWindow();
    for (int row = 1; row <= 25; ++row) {
        if (row == 12)
            continue;
        // Each row has its own resumeNext, so a picture that fails does not keep the later rows
        // from loading. Row 18, for example, shows img1(19). The paths in txt are not touched.
        vb::resumeNext([&] { Image(row).setPicture(main.img1(kBuiltInPicture[row]).Picture()); });
    }
}

void frmBrowse1::DefaultButtonColour(int n)
{
    vb::resumeNext([&] {
        bool ok = false;
        // Button 5 reads saved colour 9 (kSavedColour[5]) but is itself entry 4 of
        // colourButtons(). Text that is not a number leaves the button's colour as it was.
        const qint64 v =
            session.mainWindow().SavedButtonBackColor[std::size_t(kSavedColour[n])].toLongLong(&ok);
        if (ok)
            colourButtons()[std::size_t(n - 1)]->setBackColor(win::ColorValue(quint32(v)));
    });
}

void frmBrowse1::ChooseButtonColour(int n)
{
    vb::resumeNext([&] {
        forms::CommonDialog& dlg = *session.mainWindow().CommonDialog1;
        dlg.CancelError = true;
        dlg.Flags = 2; // the custom-colour part open
        if (dlg.ShowColor() == 0)
            colourButtons()[std::size_t(n - 1)]->setBackColor(dlg.Color);
    });
}

void frmBrowse1::ChooseButtonPicture(int row)
{
    ChoosePictureFile();
    if (sel.isEmpty())
        return;
    QImage img;
    // Icon files go through the shell's icon loader, other pictures through PictureInFile;
    // upper-casing makes ".ico" and ".Ico" count alike.
    if (sel.toUpper().contains(QLatin1String(".ICO")))
        img = shell::fileIconImage(sel, shell::IconSize::Large);
    else
        img = PictureInFile(sel);
    if (!img.isNull())
        Image(row).setPicture(img);
    txt[std::size_t(row)] = sel;
    // Only the Favorites row raises this flag; DefaultButtonPicture raises it for the same row.
    if (row == kFavoritesRow)
        session.profiles.FavoriteIconsChanged = QStringLiteral("x");
}

// Shows a stored value in a row without changing txt. "!" stands for the row's built-in picture,
// other values are file paths. False means that nothing was shown and the row keeps its picture.
bool frmBrowse1::ShowButtonPicture(int row, const QString& value)
{
    QImage img;
    if (value == QLatin1String("!")) {
        // Row 12's table entry is -1, which is no valid index into img1.
        if (row == 12)
            return false;
        vb::resumeNext([&] { img = session.mainWindow().img1(kBuiltInPicture[row]).Picture(); });
    } else if (value.toUpper().contains(QLatin1String(".ICO"))) {
        img = shell::fileIconImage(value, shell::IconSize::Large);
    } else {
        img = PictureInFile(value);
    }
    // Only a file that gives no picture counts as a failure; "!" succeeds even when the built-in
    // picture is empty.
    if (img.isNull() && value != QLatin1String("!"))
        return false;
    Image(row).setPicture(img);
    return true;
}

void frmBrowse1::ReadProfileIcons(const QString& name)
{
    const auto lines = vb::readLines(ProfileIconsFile(session.core.DataFolder, name));
    if (!lines)
        return;
    for (int i = 0; i < 8; ++i) {
        const int row = 18 + i;
        if (i >= lines->size()) {
            if (i < 7)
                return;
            continue;
        }
        // Stored before the picture is tried, so the row keeps its path even when the file cannot
        // be shown.
        txt[std::size_t(row)] = lines->at(i);
        if (!ShowButtonPicture(row, lines->at(i)) && i < 7)
            return;
    }
}

void frmBrowse1::DefaultButtonPicture(int row)
{
    // The marker that ShowButtonPicture reads back as the built-in picture.
    txt[std::size_t(row)] = QStringLiteral("!");
    vb::resumeNext(
        [&] { Image(row).setPicture(session.mainWindow().img1(kBuiltInPicture[row]).Picture()); });
    if (row == kFavoritesRow)
        session.profiles.FavoriteIconsChanged = QStringLiteral("x");
}

void frmBrowse1::IconSet_Click(forms::OptionButton& chosen)
{
    // Only a button that is now on may clear others; one being switched off must not.
    if (!chosen.Value())
        return;
    // The seven in the frame and the three beside it are one choice.
    const bool inFrame = chosen.Container() == static_cast<forms::ControlHost*>(&*Frame5);
    for (auto& [option, code] : iconSets()) {
        const bool optionInFrame =
            option->Container() == static_cast<forms::ControlHost*>(&*Frame5);
        // Option buttons in the same container already exclude each other, so only those on the
        // other side of the frame are cleared by hand.
        if (option != &chosen && optionInFrame != inFrame)
            option->setValue(false);
    }
}

// ---- URL Alias

void frmBrowse1::LoadUrlAliasList()
{
    vb::resumeNext([&] {
        forms::ListItemCollection& items = ListView1->ListItems();
        items.Clear();
        ListView1->setSorted(false);
        for (const auto& [alias, address] : ReadUrlAliases(session.core.DataFolder)) {
            // The key only has to be unique; the list takes no key that reads as a number
            // ("1" followed by the alias "23"), so such an alias is listed without one.
            QString key = QString::number(items.Count() + 1) + alias;
            bool numeric = false;
            key.toDouble(&numeric);
            if (numeric)
                key.clear();
            forms::ListItem& item = items.Add(0, key, alias);
            item.setSubItems(1, address);
        }
        // Shown in alphabetical order, nothing selected.
        ListView1->setSorted(true);
        ListView1->setSelectedItem(nullptr);
    });
}

namespace {

void focusAtEnd(forms::TextBox& box)
{
    // Only the focus call is guarded, so the caret is still set when the focus is refused.
    vb::resumeNext([&] { box.SetFocus(); });
    box.setSelStart(int(box.Text().size()));
}

// A file that cannot be written keeps its old lines; the user hears why.
bool reportAliasFailure(const vb::FileResult& r)
{
    // Returns true on failure, so that callers can stop on it.
    if (!r)
        dialogs::MsgBox(QStringLiteral("The URL alias list could not be saved: ") + r.error,
                        dialogs::vbExclamation, QStringLiteral("Tavrin"));
    return !r;
}

} // namespace

void frmBrowse1::AddUrlAlias_Click()
{
    const QString alias = Text28(0).Text();
    const QString address = Text28(1).Text();
    if (alias.isEmpty() || address.isEmpty())
        return;
    // On failure the boxes keep their text, and the user can try again without retyping.
    if (reportAliasFailure(AddUrlAlias(session.core.DataFolder, alias, address)))
        return;
    Text28(0).setText(QString());
    Text28(1).setText(QString());
    // Read again from the file, so the list shows what was really stored.
    LoadUrlAliasList();
    focusAtEnd(Text28(0));
}

void frmBrowse1::RemoveUrlAlias_Click()
{
    // LoadUrlAliasList leaves nothing selected, so each removal needs a new choice in the list.
    forms::ListItem* item = ListView1->SelectedItem();
    if (!item)
        return;
    // Alias and address are both passed, so the entry is named by the pair and not by its alias
    // alone.
    if (reportAliasFailure(
            RemoveUrlAlias(session.core.DataFolder, item->Text(), item->SubItems(1))))
        return;
    Text28(0).setText(QString());
    Text28(1).setText(QString());
    LoadUrlAliasList();
    focusAtEnd(Text28(0));
}

} // namespace tavrin
