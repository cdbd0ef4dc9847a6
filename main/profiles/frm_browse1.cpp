/*
 * Drives the setup window in which user profiles are added, changed and removed. A click in the
 * list loads a profile file into the controls; adding and updating turn the controls back into the
 * same numbered header lines, then write the marker files and the profile list. LoadSetupWindow
 * returns the form to its defaults and ends each successful change, so what is needed from the
 * controls must be saved before it. The startup profile's name in holdstart, the picture names in
 * txt and a few "x" switches carry state between these steps.
 */
#include "main/profiles/frm_browse1.h"

#include "controls/common/theme_state.h"
#include "main/colours/profile_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/core/window_idioms.h"
#include "main/desktop/busy_pointer.h"
#include "main/favorites/favorites_import.h"
#include "main/favorites/import_commands.h"
#include "main/profiles/profile_files.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

bool boxTicked(const forms::CheckBox& box)
{
    return box.Value() == 1; // a greyed box counts as off
}

QString yn(bool on)
{
    return on ? QStringLiteral("x") : QStringLiteral("n");
}

// An empty field is stored as "!", which loading turns back into an empty box.
QString orNotSet(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("!") : text;
}

QString withoutMarks(QString text)
{
    return text.remove(QLatin1Char('!'));
}

} // namespace

frmBrowse1::frmBrowse1(TavrinSession& s) : session(s) {}

frmBrowse1::~frmBrowse1() = default;

std::array<forms::TextBox*, 10> frmBrowse1::pictureBoxes()
{
    return {&*Text4, &*Text5,  &*Text6,  &*Text7,  &*Text8,
            &*Text9, &*Text10, &*Text11, &*Text12, &*Text13};
}

std::array<forms::CommandButton*, 11> frmBrowse1::colourButtons()
{
    return {&*cmd1, &*cmd2, &*cmd3, &*cmd4,  &*cmd5, &*cmd6,
            &*cmd7, &*cmd8, &*cmd9, &*cmd10, &*cmd11};
}

std::array<std::pair<forms::OptionButton*, const char*>, 10> frmBrowse1::iconSets()
{
    return {{{&*Option18, "d2"},
             {&*Option19, "d3"},
             {&*Option20, "d4"},
             {&*Option21, "d5"},
             {&*Option22, "d6"},
             {&*Option23, "d7"},
             {&*Option24, "d8"},
             {&*Option25, "d9"},
             {&*Option7, "d"},
             {&*Option8, "m"}}};
}

void frmBrowse1::wire()
{
    Command1->Click.connect([this] { UpdateProfile(); });
    Command2->Click.connect([this] { AddProfile(); });
    Command3->Click.connect([this] { RemoveProfile(); });
    Command26->Click.connect([this] { LoadSetupWindow(); });
    Command4->Click.connect([this] { forms::Unload(*this); });
    Command17->Click.connect([this] { ImportIEFavoritesIntoProfile(*this); });
    List1->Click.connect([this] {
        if (List1->ListIndex() >= 0)
            LoadProfileIntoForm(List1->List(List1->ListIndex()));
    });
    Text16->Click.connect([this] { CycleWebTabsLocation(); });
    Text24->Click.connect([this] { CyclePointer(); });
    Check1->Click.connect([this] { StartupBox_Click(); });
    Check19->Click.connect([this] { lfavsw = QStringLiteral("x"); });
    // The press comes before the click, so ResetProfileFont can set fontReset in time for
    // ChooseProfileFont to skip its dialog. Button 0 is the toolbar font, 1 the favorites font.
    for (int i = 0; i <= 1; ++i) {
        Command29(i).MouseDown.connect(
            [this, i](int, int shift, double, double) { ResetProfileFont(i, shift); });
        Command29(i).Click.connect([this, i] { ChooseProfileFont(i); });
    }
}

// Empties the form and gives the boxes their starting values, then reads the list. It also runs
// after a profile was added, updated or removed, so its text and ticks do not carry over into the
// next one.
void frmBrowse1::LoadSetupWindow()
{
    lfavsw.clear();
    for (forms::TextBox* t : {&*Text1, &*Text2, &*Text3, &*Text15, &*Text17, &*Text18, &*Text19,
                              &*Text20, &*Text14, &*Text26, &*Text21, &*Text22})
        t->setText(QString());
    for (int i = 0; i <= 20; ++i)
        Text25(i).setText(QString());
    for (auto* t : pictureBoxes())
        t->setText(QString());
    Text23(0).setText(QStringLiteral("4"));
    Text23(1).setText(QStringLiteral("1"));
    Text27(0).setText(DefaultToolbarFont());
    Text27(1).setText(DefaultFavoritesFont());
    const std::pair<forms::CheckBox*, int> defaults[] = {
        {&*Check1, 0},    {&*Check24, 0}, {&*Check2, 1},    {&Check15(0), 0}, {&Check15(1), 1},
        {&Check15(2), 0}, {&*Check18, 0}, {&*Check19, 0},   {&*Check20, 0},   {&*Check27, 0},
        {&*Check29, 0},   {&*Check30, 1}, {&*Check31, 0},   {&*Check4, 0},    {&*Check5, 0},
        {&*Check28, 0},   {&*Check6, 0},  {&*Check12, 1},   {&*Check9, 1},    {&*Check11, 1},
        {&*Check21, 0},   {&*Check7, 0},  {&Check26(2), 0}, {&*Check10, 0},   {&*Check13, 0},
        {&*Check17, 0},   {&*Check25, 1}, {&*Check14, 0},   {&*Check8, 0},    {&Check26(0), 0},
        {&Check26(1), 0}, {&*Check16, 0}, {&*Check3, 0},    {&*Check22, 0}};
    for (const auto& [box, value] : defaults)
        box->setValue(value);
    Text16->setText(QStringLiteral("B1"));
    Text24->setText(QString());
    Option1->setValue(true);
    Option3->setValue(true);
    Option12->setValue(true);
    Option5->setValue(true);
    Option23->setValue(true);
    // Previews: the first picture row shows the picture pane's default picture.
    imgview->setPicture(QImage());
    vb::resumeNext([&] { img1->setPicture(session.mainWindow().Picture6(6).Picture()); });
    const auto previews = picturePreviews();
    for (std::size_t i = 1; i < previews.size(); ++i)
        previews[i]->setPicture(QImage());
    // The square-button colours and the button pictures start as the main window has them.
    LoadButtonsPage();
    for (int i = 1; i <= 25; ++i)
        if (txt[std::size_t(i)].isEmpty())
            txt[std::size_t(i)] = QStringLiteral("!");
    vb::resumeNext([&] { LoadUrlAliasList(); });
    // Comes after the defaults: ReadProfileList ticks Check24 and Check31 but does not untick
    // them, and defaults set later would lose what the list says.
    ReadProfileList();
}

// Fills List1 from a file that mixes profile names with setting lines. Settings go to their boxes,
// the name marked "^x" goes to holdstart, and the names become entries.
void frmBrowse1::ReadProfileList()
{
    List1->Clear();
    // Qualified with the namespace, because the member of the same name hides the free function.
    const tavrin::ProfileList list = tavrin::ReadProfileList(session.core.DataFolder);
    for (int i = 0; i < list.lines.size(); ++i) {
        QString line = list.lines[i];
        if (line.startsWith(QLatin1String("ASK")))
            Check24->setValue(1);
        if (line == QLatin1String("ASKN") || line == QLatin1String("N"))
            Check31->setValue(1);
        // "Work^x" gives holdstart "Work". The mark comes off before the entry is added, because
        // the entry's text is used as the profile name for loading and removing.
        if (line.contains(QLatin1String("^x"))) {
            line.remove(QStringLiteral("^x"));
            holdstart = line;
        }
        if (!IsProfileSettingLine(line) && !line.isEmpty())
            List1->AddItem(line);
    }
    // An "x" here tells AddProfile that the list had no line, so that the profile added next
    // becomes the startup and current one.
    newaddsw = list.anyLine ? QString() : QStringLiteral("x");
}

// Names must match in full and in case. Without a match the selection stays; of two equal names
// the last one ends up selected.
void frmBrowse1::SelectProfile(const QString& name)
{
    for (int i = 0; i < List1->ListCount(); ++i)
        if (List1->List(i) == name)
            List1->setListIndex(i);
}

// Shows the named profile in the form: fonts from their own file, most settings from the header
// lines, four boxes from marker files. If the profile file cannot be read, it ends with the name,
// startup box and fonts set.
void frmBrowse1::LoadProfileIntoForm(const QString& name)
{
    const BusyPointer busy(*this, session);
    const QString d = session.core.DataFolder;
    const auto fonts = vb::readLines(FontSettingsFile(d, name));
    const auto font = [&](int i, const QString& fallback) {
        return fonts && i < fonts->size() && !fonts->at(i).isEmpty() ? fonts->at(i) : fallback;
    };
    Text27(0).setText(font(0, DefaultToolbarFont()));
    Text27(1).setText(font(1, DefaultFavoritesFont()));
    // Emptied first because the loop over the pages fills just as many boxes as the profile has
    // addresses; a shorter profile would otherwise show pages of the one before.
    for (int i = 0; i <= 20; ++i)
        Text25(i).setText(QString());
    Text1->setText(name);
    Check1->setValue(name == holdstart ? 1 : 0);

    const auto data = ReadProfileFile(UserProfileFile(d, name));
    if (!data)
        return;
    const ProfileFileData& h = *data;
    Text2->setText(withoutLeadingBlanks(withoutMarks(h.line(1))));
    Text3->setText(withoutLeadingBlanks(withoutMarks(h.line(2))));
    // A tab left at the start page shows an empty box. The address itself keeps its letters:
    // the path of an address can depend on case, and the next update stores what is shown.
    const QString startPage = StartPageFile(d);
    const QStringList pages = Text3->Text().split(QStringLiteral("::"));
    // A saved line has "::" after each of its 21 addresses, so the split leaves an empty piece at
    // index 21, which the limit keeps out.
    for (int k = 0; k <= 20 && k < pages.size(); ++k)
        Text25(k).setText(QString(pages[k]).remove(startPage, Qt::CaseInsensitive));
    Check2->setValue(h.line(3).left(1) == QLatin1String("m") ? 1 : 0);
    Text24->setText(h.line(3).mid(2, 1));
    const QString line4 = h.line(4);
    const QStringList f4 =
        line4.contains(QLatin1Char(',')) ? line4.split(QLatin1Char(',')) : QStringList{line4};
    const auto part = [&](int i) { return i < f4.size() ? withoutMarks(f4[i]) : QString(); };
    Text17->setText(part(0));
    Image(12).setPicture(QImage());
    if (!part(0).isEmpty()) {
        // A path such as "C:\wall.jpg" or "/home/wall.jpg" is used as it is, while "wall.jpg" is
        // looked for in the data folder.
        const QString wall =
            part(0).mid(1, 2) == QLatin1String(":\\") || part(0).startsWith(QLatin1Char('/'))
                ? part(0)
                : d + QLatin1Char('/') + part(0);
        ShowButtonPicture(12, wall);
    }
    Text18->setText(part(1));
    Text19->setText(part(2));
    Text20->setText(part(3));
    Text14->setText(part(4));
    Text26->setText(part(5));
    holdcolr = h.line(5);
    holdtcolr = h.line(6);
    Text21->setText(withoutMarks(h.line(7)));
    // The prefix "ins" shares the line with the mode code: "inst2" ticks Check4 and leaves "t2",
    // which chooses Option13. It must be cut off before the comparison below, which wants the
    // whole code.
    QString mode = h.line(8);
    Check4->setValue(mode.contains(QLatin1String("ins")) ? 1 : 0);
    if (mode.contains(QLatin1String("ins")))
        mode = mode.mid(3);
    // Both "s" and "o" choose Option10, which BuildHeader writes back as "s". A code missing from
    // this table leaves the option that was chosen before.
    const std::pair<const char*, forms::OptionButton*> modes[] = {
        {"i", &*Option9},   {"s", &*Option10},  {"o", &*Option10},  {"t", &*Option12},
        {"t2", &*Option13}, {"t3", &*Option14}, {"t4", &*Option15}, {"i2", &*Option17}};
    for (const auto& [code, option] : modes)
        if (mode == QLatin1String(code))
            option->setValue(true);
    const QString pictures = h.line(9);
    if (pictures == QLatin1String("d") || pictures == QLatin1String("d2"))
        Option1->setValue(true);
    if (pictures == QLatin1String("m") || pictures == QLatin1String("m2"))
        Option2->setValue(true);
    Check3->setValue(pictures == QLatin1String("d2") || pictures == QLatin1String("m2") ? 1 : 0);
    imgview->setPicture(QImage());
    const auto boxes = pictureBoxes();
    for (int i = 0; i < 10; ++i)
        boxes[std::size_t(i)]->setText(withoutMarks(h.line(10 + i)));
    (h.line(20) == QLatin1String("d") ? Option3 : Option4)->setValue(true);
    Text22->setText(withoutMarks(h.line(21)));
    const QString colours = h.line(22);
    (colours == QLatin1String("d")   ? Option5
     : colours == QLatin1String("w") ? Option16
                                     : Option6)
        ->setValue(true);
    const auto buttons = colourButtons();
    for (int i = 0; i < 11; ++i) {
        bool ok = false;
        // Colours are stored as signed 32-bit numbers: -2147483643 becomes 0x80000005 through the
        // cast to quint32. A line that is not a number leaves the button's colour alone.
        const qint64 v = h.line(23 + i).trimmed().toLongLong(&ok);
        if (ok)
            buttons[std::size_t(i)]->setBackColor(win::ColorValue(quint32(v)));
    }
    bool chosen = false;
    for (auto& [option, code] : iconSets())
        if (h.line(34) == QLatin1String(code) && QLatin1String(code) != QLatin1String("m")) {
            option->setValue(true);
            chosen = true;
        }
    if (!chosen)
        Option8->setValue(true);
    const int icons[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17};
    for (int i = 0; i < 16; ++i) {
        txt[std::size_t(icons[i])] = h.line(35 + i);
        ShowButtonPicture(icons[i], h.line(35 + i));
    }
    ReadProfileIcons(name);

    // Line 51: every box it or a marker file sets is cleared first.
    for (forms::CheckBox* b :
         {&*Check5,  &*Check6,    &*Check7,    &*Check8,    &*Check9,    &*Check10,   &*Check11,
          &*Check12, &*Check13,   &*Check14,   &*Check16,   &*Check17,   &*Check18,   &*Check19,
          &*Check20, &*Check21,   &*Check22,   &*Check25,   &*Check27,   &*Check28,   &*Check29,
          &*Check30, &Check15(0), &Check15(1), &Check15(2), &Check26(0), &Check26(1), &Check26(2)})
        b->setValue(0);
    Text16->setText(QString());
    const ProfileOptions o{h.line(51)};
    // Positions count from 1 in steps of two, a character and its comma: Check10 is the sixth
    // value BuildOptionsLine writes, so it stands at 11. Check6 is written at 3 and 5 and read at
    // 3.
    const std::pair<int, forms::CheckBox*> flags[] = {
        {1, &*Check5},   {3, &*Check6},     {7, &*Check8},   {9, &*Check9},   {11, &*Check10},
        {13, &*Check11}, {15, &*Check12},   {17, &*Check13}, {19, &*Check14}, {23, &*Check16},
        {25, &*Check17}, {27, &*Check18},   {29, &*Check19}, {33, &*Check21}, {35, &*Check22},
        {39, &*Check25}, {41, &Check26(0)}, {43, &*Check27}, {45, &*Check28}};
    for (const auto& [position, box] : flags)
        if (o.on(position))
            box->setValue(1);
    // Two boxes can share one character. At 21, "x" is Check15(0) alone, "z" Check15(1) alone and
    // "y" both; at 31, "b" is Check20 alone, "z" Check29 alone and "a" both.
    const QChar at21 = o.at(21), at31 = o.at(31), at37 = o.at(37);
    Check15(0).setValue(at21 == QLatin1Char('x') || at21 == QLatin1Char('y') ? 1 : 0);
    Check15(1).setValue(at21 == QLatin1Char('y') || at21 == QLatin1Char('z') ? 1 : 0);
    Check20->setValue(at31 == QLatin1Char('a') || at31 == QLatin1Char('b') ? 1 : 0);
    Check29->setValue(
        at31 == QLatin1Char('a') || at31 == QLatin1Char('y') || at31 == QLatin1Char('z') ? 1 : 0);
    Check30->setValue(at37 == QLatin1Char('y') || at37 == QLatin1Char('z') ? 1 : 0);
    const QString code = o.webTabCode();
    Text16->setText(code == QLatin1String("n1") ? QString() : code);
    // 23 values of two characters fill positions 1 to 46, the tabs code 47 and 48, and a comma 49,
    // so the favorites user starts at 50. A "!" there means none.
    Text15->setText(o.at(50) == QLatin1Char('!') ? QString() : o.favoritesUser());
    if (o.hasTabCount())
        Text23(1).setText(o.tabCountText());
    Text23(0).setText(QStringLiteral("4"));

    Check15(2).setValue(ProfileMarkerOn(d, QStringLiteral("NoAlter"), name) ? 1 : 0);
    Check26(1).setValue(ProfileMarkerOn(d, QStringLiteral("QvSilent"), name) ? 1 : 0);
    Check26(2).setValue(ProfileMarkerOn(d, QStringLiteral("QvNavTab"), name) ? 1 : 0);
    Check7->setValue(ProfileMarkerOn(d, QStringLiteral("QvPopupRes"), name) ? 1 : 0);
    // The themed controls were repainted one by one while they were filled: one redraw, with
    // the window locked, shows them together.
    if (WindowsXPC1.EngineStarted) {
        win::LockWindowUpdate(hWnd());
        Refresh();
        win::LockWindowUpdate(0);
    }
}

QString frmBrowse1::BuildOptionsLine()
{
    QString line;
    const auto item = [&](const QString& v) { line += v + QLatin1Char(','); };
    const bool titleOff = boxTicked(*Check6);
    item(yn(boxTicked(*Check5)));
    item(yn(titleOff));
    item(yn(titleOff));
    item(yn(boxTicked(*Check8)));
    item(yn(boxTicked(*Check9)));
    item(yn(boxTicked(*Check10)));
    item(yn(boxTicked(*Check11)));
    item(yn(boxTicked(*Check12)));
    item(yn(boxTicked(*Check13)));
    item(yn(boxTicked(*Check14)));
    const bool full = boxTicked(Check15(0)), autoHide = boxTicked(Check15(1));
    item(full && autoHide ? QStringLiteral("y")
         : full           ? QStringLiteral("x")
         : autoHide       ? QStringLiteral("z")
                          : QStringLiteral("n"));
    item(yn(boxTicked(*Check16)));
    item(yn(boxTicked(*Check17)));
    item(yn(boxTicked(*Check18)));
    item(yn(boxTicked(*Check19)));
    const bool ie = boxTicked(*Check20), startup = boxTicked(*Check29);
    item(ie && startup ? QStringLiteral("a")
         : ie          ? QStringLiteral("b")
         : startup     ? QStringLiteral("z")
                       : QStringLiteral("n"));
    item(yn(boxTicked(*Check21)));
    item(yn(boxTicked(*Check22)));
    item(boxTicked(*Check30) ? QStringLiteral("z") : QStringLiteral("n"));
    item(yn(boxTicked(*Check25)));
    item(yn(boxTicked(Check26(0))));
    item(yn(boxTicked(*Check27)));
    item(yn(boxTicked(*Check28)));
    // Has to be two characters, "n1" for an empty box or a code such as "B1", because the
    // favorites user must start at position 50.
    line += Text16->Text().isEmpty() ? QStringLiteral("n1") : Text16->Text();
    line += QLatin1Char(',');
    // The width digit follows the favorites user directly.
    line += orNotSet(Text15->Text()) + Text23(0).Text();
    bool ok = false;
    const double tabs = Text23(1).Text().trimmed().toDouble(&ok);
    // A count above 0 and below 21 is added behind "&&", as in "&&5"; otherwise the line ends at
    // the width digit.
    if (ok && tabs > 0 && tabs < 21)
        line += QStringLiteral("&&") + Text23(1).Text();
    // A side effect of building the line: for the current profile the session's site icon setting
    // follows Check18 before the caller has written the file.
    if (Text1->Text() == session.core.CurrentUser)
        session.profiles.FavoritesSiteIcons = boxTicked(*Check18) ? QStringLiteral("x") : QString();
    return line;
}

QString frmBrowse1::homePagesLine(bool adding)
{
    const QString startPage = StartPageFile(session.core.DataFolder);
    bool any = false;
    for (int i = 0; i <= 20; ++i) {
        const QString t = Text25(i).Text();
        any = any || !(t.isEmpty() || t == QLatin1String(" "));
    }
    // A new profile without any address gets the mark instead; an update with the same empty boxes
    // writes the start page 21 times.
    if (adding && !any)
        return QStringLiteral("!");
    QString line;
    for (int i = 0; i <= 20; ++i) {
        const QString t = Text25(i).Text();
        line += (t.isEmpty() || t == QLatin1String(" ") ? startPage : t) + QStringLiteral("::");
    }
    return line;
}

QStringList frmBrowse1::BuildHeader(bool adding)
{
    for (forms::TextBox* t : {&*Text2, &*Text14, &*Text15, &*Text17, &*Text18, &*Text19, &*Text20,
                              &*Text21, &*Text22, &*Text26})
        if (t->Text().isEmpty())
            t->setText(QStringLiteral("!"));
    for (auto* t : pictureBoxes())
        if (t->Text().isEmpty())
            t->setText(QStringLiteral("!"));

    QStringList h;
    h << Text2->Text();
    h << homePagesLine(adding);
    h << (boxTicked(*Check2) ? QStringLiteral("m,") : QStringLiteral("n,")) + Text24->Text();
    h << QStringList{Text17->Text(), Text18->Text(), Text19->Text(),
                     Text20->Text(), Text14->Text(), Text26->Text()}
             .join(QLatin1Char(','));
    h << QString() << QString(); // lines 5 and 6: the caller's
    h << Text21->Text();
    QString mode = boxTicked(*Check4) ? QStringLiteral("ins") : QString();
    const std::pair<forms::OptionButton*, const char*> modes[] = {
        {&*Option9, "i"},   {&*Option10, "s"},  {&*Option12, "t"}, {&*Option13, "t2"},
        {&*Option14, "t3"}, {&*Option15, "t4"}, {&*Option17, "i2"}};
    for (const auto& [option, code] : modes)
        if (option->Value())
            mode += QLatin1String(code);
    h << mode;
    const bool noPics = boxTicked(*Check3);
    h << (Option2->Value() ? (noPics ? QStringLiteral("m2") : QStringLiteral("m"))
                           : (noPics ? QStringLiteral("d2") : QStringLiteral("d")));
    for (auto* t : pictureBoxes())
        h << t->Text();
    h << (Option3->Value() ? QStringLiteral("d") : QStringLiteral("m"));
    h << Text22->Text();
    h << (Option5->Value()    ? QStringLiteral("d")
          : Option16->Value() ? QStringLiteral("w")
                              : QStringLiteral("m"));
    for (auto* b : colourButtons())
        h << NumericPrintForm(qint32(b->BackColor()));
    QString set = QStringLiteral("m");
    for (auto& [option, code] : iconSets())
        if (option->Value())
            set = QString::fromLatin1(code);
    h << set;
    const int icons[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17};
    for (int i : icons)
        h << (txt[std::size_t(i)].isEmpty() ? QStringLiteral("!") : txt[std::size_t(i)]);
    h << BuildOptionsLine();
    return h;
}

// The presence of a marker file is the setting: a ticked box writes the file, an unticked one
// deletes it if it is there. LoadProfileIntoForm asks for the same four words.
void frmBrowse1::writeMarkers(const QString& name)
{
    const QString d = session.core.DataFolder;
    const struct {
        const char* word;
        const char* content;
        bool on;
    } markers[] = {{"NoAlter", "x", boxTicked(Check15(2))},
                   {"QvSilent", "silent", boxTicked(Check26(1))},
                   {"QvNavTab", "navtab", boxTicked(Check26(2))},
                   {"QvPopupRes", "res", boxTicked(*Check7)}};
    for (const auto& m : markers) {
        const QString path = ProfileMarkerFile(d, QString::fromLatin1(m.word), name);
        if (m.on)
            vb::writeLines(path, {QString::fromLatin1(m.content)});
        else if (vb::GetAttr(path))
            vb::Kill(path);
    }
}

// Saves picture slots 18 to 25, which are not part of the header; the end at 26 is not included.
void frmBrowse1::writeIcons(const QString& name)
{
    const vb::FileResult r = vb::writeLines(ProfileIconsFile(session.core.DataFolder, name),
                                            QStringList(txt.begin() + 18, txt.begin() + 26));
    if (!r)
        dialogs::MsgBox(QStringLiteral("The profile's icons could not be saved (") + r.error +
                        QStringLiteral(")"));
}

// Replaces the whole list, so callers pass lines they have just read from the file with their
// change applied.
bool frmBrowse1::writeList(const QStringList& lines)
{
    const vb::FileResult r = WriteProfileList(session.core.DataFolder, lines);
    if (!r)
        dialogs::MsgBox(QStringLiteral("The profile list could not be saved (") + r.error +
                        QStringLiteral(")"));
    return bool(r);
}

// The last step of adding and updating. It reads the list again, so the caller's own change must
// already be written, or it would be lost here.
void frmBrowse1::startupBookkeeping(const QString& name, bool updating)
{
    const QStringList lines = tavrin::ReadProfileList(session.core.DataFolder).lines;
    // holdstart still names the old startup profile here. With the box ticked for another one, the
    // mark moves to that name; otherwise the list gets the states of Check24 and Check31.
    if (boxTicked(*Check1) && holdstart != name) {
        holdstart = name;
        writeList(ProfileListMarked(lines, name));
    } else {
        writeList(ProfileListWithSetting(lines, boxTicked(*Check24), boxTicked(*Check31)));
        if (updating && name == session.core.CurrentUser)
            session.core.RequestedProfile = name;
    }
    // Resets the controls, so this comes after the last read of a box.
    LoadSetupWindow();
}

// Creates a profile file from the form and enters it in the list. The file is written first: if
// that fails, the method ends there and the list gains no name without a file.
void frmBrowse1::AddProfile()
{
    const QString name = Text1->Text();
    if (name.isEmpty()) {
        dialogs::MsgBox(QStringLiteral("Must enter User Name"), dialogs::vbOKOnly,
                        QStringLiteral("Tavrin"));
        return;
    }
    if (const QString problem = ProfileNameProblem(name); !problem.isEmpty()) {
        dialogs::MsgBox(problem, dialogs::vbOKOnly, QStringLiteral("Tavrin"));
        return;
    }
    const QString d = session.core.DataFolder;
    const QString path = UserProfileFile(d, name);
    if (vb::FileExists(path)) {
        dialogs::MsgBox(QStringLiteral("User already exists - not added"), dialogs::vbOKOnly,
                        QStringLiteral("Tavrin"));
        return;
    }
    const BusyPointer busy(*this, session);
    QStringList h = BuildHeader(true);
    frmBrowse& main = session.mainWindow();
    win::ColorValue comboBack = 0x80000005, comboFore = 0x80000008;
    vb::resumeNext([&] {
        comboBack = main.Combo1->BackColor() == 0x8000000C ? 0x80000005 : main.Combo1->BackColor();
        comboFore = main.Combo1->ForeColor() == 0x80000000 ? 0x80000008 : main.Combo1->ForeColor();
    });
    bool tabStripBold = false;
    vb::resumeNext([&] { tabStripBold = main.TabStrip1(0).Font().Bold; });
    bool ok = false;
    const qint64 status = session.profiles.StatusTextColor.toLongLong(&ok);
    h[4] =
        QStringList{ColourText(BackColor()),
                    QStringLiteral("  "),
                    ColourText(main.TreeBackColorSetting),
                    ColourText(main.TreeForeColor),
                    ColourText(comboBack),
                    ColourText(comboFore),
                    main.ProgressBackColor.isEmpty() ? QStringLiteral("12632256")
                                                     : main.ProgressBackColor,
                    main.ProgressBarColor.isEmpty() ? QStringLiteral("255") : main.ProgressBarColor,
                    QStringLiteral("  "),
                    yn(main.Label1->Font().Bold),
                    yn(main.Combo1->Font().Bold),
                    yn(tabStripBold),
                    ok ? QString::number(status) : ColourText(0x80000008)}
            .join(QLatin1Char(','));
    h[5] = QStringList{ColourText(Label1->ForeColor()), ColourText(main.picClock->BackColor()),
                       ColourText(main.picClock->ForeColor())}
               .join(QLatin1Char(','));
    const vb::FileResult r = vb::writeLines(path, h);
    if (!r) {
        dialogs::MsgBox(QStringLiteral("The profile could not be written - not added (") + r.error +
                        QStringLiteral(")"));
        return;
    }
    // The icons file is written here just for the "m" set; UpdateProfile writes it whatever set is
    // chosen.
    if (Option8->Value())
        writeIcons(name);
    writeMarkers(name);
    const QStringList lines = tavrin::ReadProfileList(d).lines;
    writeList(ProfileListAppended(lines, name, false));
    if (newaddsw == QLatin1String("x")) {
        Check1->setValue(1);
        session.core.CurrentUser = name;
        session.core.RequestedProfile = name;
        newaddsw.clear();
    }
    startupBookkeeping(name, false);
}

void frmBrowse1::UpdateProfile()
{
    const QString name = Text1->Text();
    // An empty name would rewrite the nameless "Browse.txt" and put an empty name in the list.
    if (name.isEmpty()) {
        dialogs::MsgBox(QStringLiteral("Must enter User Name"), dialogs::vbOKOnly,
                        QStringLiteral("Tavrin"));
        return;
    }
    const QString d = session.core.DataFolder;
    const QString path = UserProfileFile(d, name);
    if (!ProfileNameProblem(name).isEmpty() || !vb::FileExists(path)) {
        dialogs::MsgBox(QStringLiteral("User does not exist - not updated"), dialogs::vbOKOnly,
                        QStringLiteral("Tavrin"));
        return;
    }
    const BusyPointer busy(*this, session);
    auto data = ReadProfileFile(path);
    if (!data) {
        dialogs::MsgBox(QStringLiteral("The profile could not be read - not updated"));
        return;
    }
    const QStringList h = BuildHeader(false);
    for (int n = 1; n <= kProfileHeaderLines; ++n)
        if (n != 5 && n != 6)
            data->setLine(n, h[n - 1]);
    // Lines 5 and 6, the colours, stay as this profile has them.
    data->setLine(5, data->line(5));
    data->setLine(6, data->line(6));
    if (name == session.core.CurrentUser)
        session.profiles.HomePagesLine = h[1];
    const vb::FileResult r = WriteProfileFile(path, *data);
    if (!r) {
        dialogs::MsgBox(QStringLiteral("The profile could not be written - not updated (") +
                        r.error + QStringLiteral(")"));
        return;
    }
    // The current profile's large favorites icons follow the box at once when it was clicked.
    if (name == session.core.CurrentUser && is(lfavsw, "x") && session.hasMainWindow())
        vb::resumeNext([&] { session.mainWindow().mnulfav->setChecked(boxTicked(*Check19)); });
    writeIcons(name);
    writeMarkers(name);
    // A profile missing from the list is listed again, so that it can be chosen and marked.
    const tavrin::ProfileList list = tavrin::ReadProfileList(d);
    if (!list.names.contains(name))
        writeList(ProfileListAppended(list.lines, name, false));
    startupBookkeeping(name, true);
}

void frmBrowse1::RemoveProfile()
{
    if (List1->ListIndex() < 0)
        return;
    const QString name = List1->List(List1->ListIndex());
    if (name.isEmpty())
        return;
    if (dialogs::MsgBox(QStringLiteral("Are you sure you want to Remove selected User Profile '") +
                            name + QStringLiteral("' ???"),
                        dialogs::vbYesNo, QStringLiteral("Tavrin")) != dialogs::vbYes)
        return;
    const QString d = session.core.DataFolder;
    // The name comes from the list file and becomes part of a path, so the file is deleted only if
    // the name passes the check; the entry is taken off the list in either case.
    if (ProfileNameProblem(name).isEmpty())
        vb::Kill(UserProfileFile(d, name));
    writeList(ProfileListWithout(tavrin::ReadProfileList(d).lines, name));
    LoadSetupWindow();
}

// Acts on the mouse press, and just for a shift value of exactly 1. It puts the default font in
// the box; the click that follows saves it without a dialog.
void frmBrowse1::ResetProfileFont(int index, int shift)
{
    if (shift != 1)
        return;
    fontReset = true;
    Text27(index).setText(index == 0 ? DefaultToolbarFont() : DefaultFavoritesFont());
}

// Text27 holds name, size, bold and italic joined by "^", such as "Arial^9^False^True". After a
// reset that text is already in place; otherwise the dialog starts from it. Both ways go on to the
// save below.
void frmBrowse1::ChooseProfileFont(int index)
{
    // The font dialog is left in the system's own look.
    if (!controls::themeState().XpColorScheme.isEmpty() && WindowsXPC1.EngineStarted) {
        WindowsXPC1.EndVorEVASubClassing();
        WindowsXPC1.Common_Dialog = false;
        WindowsXPC1.InitSubClassing();
    }
    if (fontReset) {
        fontReset = false;
    } else {
        const QStringList f = Text27(index).Text().split(QLatin1Char('^'));
        dialogs::FontChoice preset;
        if (!f.value(0).isEmpty())
            preset.name = f.value(0);
        bool ok = false;
        const double size = f.value(1).toDouble(&ok);
        if (ok)
            preset.size = size;
        preset.bold = f.value(2).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        preset.italic = f.value(3).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        dialogs::FontDialogRequest request;
        request.font = preset;
        request.flags = 1;
        const dialogs::FontDialogResult chosen = dialogs::provider().fontDialog(request);
        // A cancelled dialog keeps the font it started from, and the text is written back from it
        // all the same.
        const dialogs::FontChoice& font = chosen.cancelled ? preset : chosen.font;
        Text27(index).setText(
            font.name + QLatin1Char('^') + QString::number(font.size) + QLatin1Char('^') +
            (font.bold ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char('^') +
            (font.italic ? QStringLiteral("True") : QStringLiteral("False")));
    }
    // Written for the profile named in "User Name", the one being edited.
    const QString name = Text1->Text();
    if (!ProfileNameProblem(name).isEmpty())
        return;
    // Both fonts are written, whichever was chosen, since LoadProfileIntoForm reads them by line:
    // toolbar first, favorites second.
    const vb::FileResult r = vb::writeLines(FontSettingsFile(session.core.DataFolder, name),
                                            {Text27(0).Text(), Text27(1).Text()});
    if (!r)
        dialogs::MsgBox(QStringLiteral("The fonts could not be saved (") + r.error +
                        QStringLiteral(")"));
}

// Each click moves to the next code, and from B3 back to empty: index 9 gives (9 + 1) % 10 = 0. A
// code outside the cycle stays, in capitals.
void frmBrowse1::CycleWebTabsLocation()
{
    static const QStringList cycle = {QString(),
                                      QStringLiteral("T1"),
                                      QStringLiteral("R1"),
                                      QStringLiteral("B1"),
                                      QStringLiteral("T2"),
                                      QStringLiteral("R2"),
                                      QStringLiteral("B2"),
                                      QStringLiteral("T3"),
                                      QStringLiteral("R3"),
                                      QStringLiteral("B3")};
    const QString now = Text16->Text().toUpper();
    const int at = cycle.indexOf(now);
    Text16->setText(at < 0 ? now : cycle[(at + 1) % cycle.size()]);
}

void frmBrowse1::CyclePointer()
{
    static const QStringList cycle = {QString(),           QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                      QStringLiteral("6")};
    const int at = cycle.indexOf(Text24->Text());
    if (at >= 0)
        Text24->setText(cycle[(at + 1) % cycle.size()]);
}

// The startup profile cannot be unticked; ticking another profile and saving it moves the mark
// instead. Once the box is 1 the condition is false, so a click raised by this change would end
// here.
void frmBrowse1::StartupBox_Click()
{
    if (!holdstart.isEmpty() && Text1->Text() == holdstart && Check1->Value() != 1)
        Check1->setValue(1);
}

} // namespace tavrin
