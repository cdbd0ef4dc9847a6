#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/win/types.h"

class QPrinter;

namespace dialogs {

// ---- message box ------------------------------------------------------------------------------
// Buttons (low 3 bits), icon, default button and modality, added together as the programs do.
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;
constexpr int vbDefaultButton4 = 768;
constexpr int vbApplicationModal = 0;
constexpr int vbSystemModal = 4096;
constexpr int vbMsgBoxSetForeground = 0x10000;

// The button pressed.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

struct MsgBoxRequest {
    QString prompt;
    int style = vbOKOnly;
    QString title; // already defaulted to the program's name
    // Shown without waiting, a window of its own with an OK button; the answer is vbOK at once.
    bool modeless = false;
};

// The answer a box gives when it is closed without a choice (Cancel, else No, else Abort or OK).
int refusalAnswer(int style);

// ---- input box --------------------------------------------------------------------------------
struct InputBoxRequest {
    QString prompt;
    QString title; // already defaulted to the program's name
    QString defaultText;
    int xTwips = -1; // screen position of the box's top-left corner; -1 = centred
    int yTwips = -1;
};

struct InputBoxResult {
    bool cancelled = true;
    QString text;
};

// ---- common dialogs ---------------------------------------------------------------------------
// File dialog flags.
constexpr int cdlOFNReadOnly = 0x1;
constexpr int cdlOFNOverwritePrompt = 0x2;
constexpr int cdlOFNHideReadOnly = 0x4;
constexpr int cdlOFNNoChangeDir = 0x8;
constexpr int cdlOFNNoValidate = 0x100;
constexpr int cdlOFNAllowMultiselect = 0x200;
constexpr int cdlOFNPathMustExist = 0x800;
constexpr int cdlOFNFileMustExist = 0x1000;
constexpr int cdlOFNCreatePrompt = 0x2000;
constexpr int cdlOFNExplorer = 0x80000;
// An open dialog that chooses an existing folder instead of a file (fileName is the folder).
constexpr int cdlOFNPickFolder = 0x40000000;
// Colour dialog flags.
constexpr int cdlCCRGBInit = 0x1;
constexpr int cdlCCFullOpen = 0x2;
constexpr int cdlCCPreventFullOpen = 0x4;
// Font dialog flags.
constexpr int cdlCFScreenFonts = 0x1;
constexpr int cdlCFPrinterFonts = 0x2;
constexpr int cdlCFBoth = 0x3;
constexpr int cdlCFEffects = 0x100;
// Print dialog flags.
constexpr int cdlPDAllPages = 0x0;
constexpr int cdlPDSelection = 0x1;
constexpr int cdlPDPageNums = 0x2;
constexpr int cdlPDNoSelection = 0x4;
constexpr int cdlPDNoPageNums = 0x8;
constexpr int cdlPDPrintToFile = 0x20;

// One entry of a filter in the "Text (*.txt)|*.txt|" form: the text shown and its patterns.
struct FileFilter {
    QString description;
    QStringList patterns;
    bool operator==(const FileFilter&) const = default;
};
// Splits "description|patterns|description|patterns|..." (the final "|" is optional). Patterns
// are separated by ";" and empty ones (as in ";Quorrel*.txt") are dropped; an entry without
// patterns matches every file.
QList<FileFilter> parseFilter(const QString& filter);
// The same filter in Qt's form, one "description (pattern pattern)" per entry.
QStringList qtNameFilters(const QList<FileFilter>& filters);

struct FileDialogRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    QString title;
    QString filter;      // "Text (*.txt)|*.txt|" form
    int filterIndex = 1; // 1-based; 0 counts as 1
    QString initDir;
    QString fileName;
    QString defaultExt;
    int flags = 0;
};

struct FileDialogResult {
    bool cancelled = true;
    QString fileName;      // full path
    QStringList fileNames; // with cdlOFNAllowMultiselect
    int filterIndex = 1;
};

struct ColorDialogRequest {
    win::ColorValue color = 0;
    int flags = 0;
    QString title;
};

struct ColorDialogResult {
    bool cancelled = true;
    win::ColorValue color = 0;
};

struct FontChoice {
    QString name;
    double size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    win::ColorValue color = 0;
    bool operator==(const FontChoice&) const = default;
};

struct FontDialogRequest {
    FontChoice font;
    int flags = 0;
    QString title;
};

struct FontDialogResult {
    bool cancelled = true;
    FontChoice font;
};

struct PrintDialogRequest {
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;
    int minPage = 0;
    int maxPage = 0;
    int flags = 0;
    QPrinter* printer = nullptr; // set up by the dialog when given
};

struct PrintDialogResult {
    bool cancelled = true;
    int copies = 1;
    bool pageRange = false; // false = all pages
    int fromPage = 0;
    int toPage = 0;
    QString printerName;
    QString outputFile; // when printing to a file
};

struct PageSetupRequest {
    QPrinter* printer = nullptr; // set up by the dialog when given
};

struct PageSetupResult {
    bool cancelled = true;
    bool landscape = false;
    QString paperName;
    double leftMm = 0, topMm = 0, rightMm = 0, bottomMm = 0;
};

// ---- who shows them ---------------------------------------------------------------------------
// Shows the dialogs: the real one on Qt widgets, or a scripted double in tests.
class Provider {
public:
    virtual ~Provider() = default;
    virtual int msgBox(const MsgBoxRequest& request) = 0;
    virtual InputBoxResult inputBox(const InputBoxRequest& request) = 0;
    virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;
    virtual ColorDialogResult colorDialog(const ColorDialogRequest& request) = 0;
    virtual FontDialogResult fontDialog(const FontDialogRequest& request) = 0;
    virtual PrintDialogResult printDialog(const PrintDialogRequest& request) = 0;
    virtual PageSetupResult pageSetupDialog(const PageSetupRequest& request) = 0;
};

// The provider in force (the real dialogs unless a test installed another).
Provider& provider();
// Installs a provider (nullptr = the real dialogs again); returns the previous one.
Provider* setProvider(Provider* p);
// The real dialogs on Qt widgets.
Provider& realDialogs();

// ---- the calls the programs make --------------------------------------------------------------
// Shows a message box and returns the button pressed. An empty title is the program's name.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
// Shows a note (a message box with an OK button and the style's icon) and goes on at once: the
// note stays until the user closes it, holding no window of the program. For a note about a
// window that is going away, which a box of that window's would hide with it.
void Note(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
// Shows an input box; Cancel gives "" (like an empty answer). x and y in twips, -1 = centred.
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString(), int xTwips = -1, int yTwips = -1);
// The same, for the callers that must tell Cancel from an empty answer.
InputBoxResult InputBoxEx(const QString& prompt, const QString& title = QString(),
                          const QString& defaultText = QString(), int xTwips = -1, int yTwips = -1);

} // namespace dialogs
