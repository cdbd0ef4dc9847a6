#pragma once

// The boxes a page's script raises (alert, confirm, prompt). A page that raises them in a loop
// must not hold the program: from the third box in a row the box offers to stop the page's
// boxes, and a request to close one of the program's windows while a box is up is never lost.

#include <QString>

class QWidget;
class QDialog;

namespace browser {

inline constexpr char kStopPageDialogsText[] = "Prevent this page from creating additional dialogs";

// One page's boxes: how many came in a row, and whether the user stopped them. A box counts as
// in a row when it is asked for within kInARowMs of the end of the one before (a loop asks for
// the next box at once, however long the user read the last).
class PageDialogGate {
public:
    static constexpr qint64 kInARowMs = 3000;
    static constexpr int kOfferStopAt = 3;
    enum class Ask { Refuse, Show, ShowWithStop };
    // Asked before each box at msNow (a steady clock): refused once the user stopped them.
    Ask next(qint64 msNow);
    // Told when the box has been answered; stop: the user ticked kStopPageDialogsText.
    void answered(qint64 msNow, bool stop);
    // A new document: its boxes start afresh.
    void newPage() { *this = PageDialogGate(); }
    bool stopped() const { return stopped_; }

private:
    int inARow_ = 0;
    qint64 lastEnd_ = -1;
    bool stopped_ = false;
};

enum class PageDialogKind { Alert, Confirm, Prompt };
struct PageDialogAnswer {
    bool accepted = false; // OK (an alert's box closed in any way counts as OK)
    QString text;          // a prompt's answer
    bool stop = false;     // the stop box was ticked
};

// Shows one box over parent's window and waits for the answer. The box is not modal to the
// system: it keeps the input of the other windows away itself, so that a request to close a
// window (its title bar's close button, the window manager, a session's end) still reaches the
// program: every open box is then answered as cancelled, no box is shown until that window has
// been closed, and the window is closed as soon as the boxes' callers have returned.
PageDialogAnswer runPageDialog(QWidget* parent, PageDialogKind kind, const QString& title,
                               const QString& message, const QString& defaultText, bool offerStop);
// The box shown at present (the innermost one), or nullptr (tests).
QDialog* shownPageDialog();
// A steady clock in milliseconds for the gates.
qint64 pageDialogClock();

} // namespace browser
