/*
 * Shows a web page's message boxes and waits for each answer in a nested event loop, so the caller
 * gets it as a plain return value. One guard object, shared by all boxes that are up, filters the
 * application's events: input outside the boxes is dropped, and closing another window is put off.
 * Such a close rejects the boxes, lets their loops unwind, and is carried out on a later turn of
 * the event loop. A separate gate counts boxes that follow each other quickly; it relies on next()
 * being asked before a box and answered() being told after it, both with times of the same clock.
 */
#include "platform/browser/page_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace browser {

// Once stopped_ is set, nothing here clears it, so every later ask is refused.
PageDialogGate::Ask PageDialogGate::next(qint64 msNow)
{
    if (stopped_)
        return Ask::Refuse;
    // The gap runs from the end of the last box, so the time a box stays open does not count.
    // Boxes following within kInARowMs (inclusive) count 1, 2, 3; one millisecond more starts
    // again at 1, as does a negative lastEnd_.
    inARow_ = lastEnd_ >= 0 && msNow - lastEnd_ <= kInARowMs ? inARow_ + 1 : 1;
    return inARow_ >= kOfferStopAt ? Ask::ShowWithStop : Ask::Show;
}

void PageDialogGate::answered(qint64 msNow, bool stop)
{
    lastEnd_ = msNow;
    stopped_ = stopped_ || stop;
}

// Milliseconds since the first call, good only for measuring gaps between its own values.
qint64 pageDialogClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

namespace {

// While a box is up: input for any other window is dropped (as a modal box would), and a close
// request for another window is held until the boxes have returned.
class BoxGuard : public QObject {
public:
    QList<QPointer<QDialog>> boxes;
    QPointer<QWidget> closeAsked;
    bool closeHeld = false;

    // Qt hands input to the native window first and then to the widget, so both forms of a box
    // must be recognised or its own clicks and keys would be dropped.
    bool inBox(QObject* o) const
    {
        for (const QPointer<QDialog>& b : boxes) {
            if (!b)
                continue;
            if (auto* w = qobject_cast<QWidget*>(o); w && (w == b || b->isAncestorOf(w)))
                return true;
            if (auto* win = qobject_cast<QWindow*>(o); win && win == b->windowHandle())
                return true;
        }
        return false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Close: {
            // A tool tip or menu that goes is no request of the user's.
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !w->isWindow() || inBox(w) || w->windowType() == Qt::Popup ||
                w->windowType() == Qt::ToolTip || w->windowType() == Qt::SplashScreen)
                return false;
            e->ignore();
            closeAsked = w;
            closeHeld = true;
            // Every box is rejected, not just the top one: nested loops return from the inside
            // out, and one left open would keep the close waiting.
            for (const QPointer<QDialog>& b : boxes)
                if (b)
                    b->reject();
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return !inBox(o);
        default:
            return false;
        }
    }
};

// Never deleted, so it outlasts every box and filter call.
BoxGuard& guard()
{
    static auto* g = new BoxGuard;
    return *g;
}

void closeHeldWindow()
{
    BoxGuard& g = guard();
    const QPointer<QWidget> w = std::exchange(g.closeAsked, nullptr);
    // Boxes asked for until the window is closed are refused: a loop of boxes cannot refill the
    // time between the last box and the close.
    if (w)
        w->close();
    // Cleared even if the window is gone or declines to close; otherwise runPageDialog would
    // refuse all later boxes.
    g.closeHeld = false;
}

} // namespace

// The newest box that still exists, or null when none is up.
QDialog* shownPageDialog()
{
    const auto& boxes = guard().boxes;
    for (auto it = boxes.crbegin(); it != boxes.crend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

PageDialogAnswer runPageDialog(QWidget* parent, PageDialogKind kind, const QString& title,
                               const QString& message, const QString& defaultText, bool offerStop)
{
    BoxGuard& g = guard();
    if (g.closeHeld || !QApplication::instance() || QCoreApplication::closingDown())
        return {};
    QPointer<QWidget> owner = parent ? parent->window() : nullptr;
    // No parent: the owner's window may go while the box is up (its children would take the box
    // with them); the box stands over it as its transient.
    QDialog box;
    box.setObjectName(QStringLiteral("pageDialog"));
    box.setWindowTitle(title);
    box.setWindowModality(Qt::NonModal);
    auto* layout = new QVBoxLayout(&box);
    auto* text = new QLabel(message, &box);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    QLineEdit* entry = nullptr;
    if (kind == PageDialogKind::Prompt) {
        entry = new QLineEdit(defaultText, &box);
        entry->setObjectName(QStringLiteral("answer"));
        layout->addWidget(entry);
    }
    QCheckBox* stop = nullptr;
    if (offerStop) {
        stop = new QCheckBox(QString::fromLatin1(kStopPageDialogsText), &box);
        stop->setObjectName(QStringLiteral("stopDialogs"));
        layout->addWidget(stop);
    }
    auto* buttons = new QDialogButtonBox(kind == PageDialogKind::Alert
                                             ? QDialogButtonBox::Ok
                                             : QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);

    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &box, &QDialog::reject);
    if (owner)
        QObject::connect(owner, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A box opened while another is up shares the filter already installed.
    if (g.boxes.isEmpty())
        qApp->installEventFilter(&g);
    g.boxes.append(&box);
    // Creates the native window early, so that windowHandle() exists and the transient parent is
    // set before the box is shown.
    box.winId();
    if (owner && owner->windowHandle() && box.windowHandle())
        box.windowHandle()->setTransientParent(owner->windowHandle());
    box.show();
    box.raise();
    box.activateWindow();
    if (entry)
        entry->setFocus();
    loop.exec();
    g.boxes.removeAll(&box);
    g.boxes.removeAll(nullptr);
    if (g.boxes.isEmpty()) {
        qApp->removeEventFilter(&g);
        // Deferred so that the window is not closed from inside this call, whose callers may still
        // be using it.
        if (g.closeHeld)
            QTimer::singleShot(0, qApp, closeHeldWindow);
    }

    PageDialogAnswer answer;
    // An alert has nothing to decline, so it counts as accepted however it ended. If the owner's
    // destruction ended the loop, the result is still Rejected for the other kinds.
    answer.accepted = kind == PageDialogKind::Alert || box.result() == QDialog::Accepted;
    if (entry && answer.accepted)
        answer.text = entry->text();
    answer.stop = stop && stop->isChecked();
    // An outer box may have been accepted while an inner one kept its loop from returning; a held
    // close still turns that into a refusal.
    if (g.closeHeld)
        answer.accepted = kind == PageDialogKind::Alert;
    return answer;
}

} // namespace browser
