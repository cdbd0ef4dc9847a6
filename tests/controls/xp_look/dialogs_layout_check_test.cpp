// The layout check of the dialogs the programs show (message boxes with each set of buttons, the
// input box, the file dialogs and the colour dialog): each as the real provider builds it, over a
// form in the default look and in each of the four XP looks, with every control inside the
// dialog, every button's caption and icon inside the button, and every column of a file list
// inside the list.
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "controls/xp_look/dialog_theming.h"
#include "controls/xp_look/windows_xpc.h"
#include "platform/dialogs/dialog_hook.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/gdi/colors.h"
#include "platform/vb/clock.h"
#include "platform/win/sys_colors.h"
#include "tests/support/layout_check.h"
#include "tests/support/temp_env.h"

namespace {

class frmDialogOwner : public forms::Form {
protected:
    void design() override { Move(0, 0, 500 * 15, 400 * 15); }
};

QString widgetText(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    return QString::fromLatin1(w->metaObject()->className());
}

// How many pixels of a themed button's caption and icon are missing from the themed face: the
// plain style's drawing of them, on the face colour, is what a person must see. A pixel counts
// as shown when the themed face has it within a pixel of its place (an icon's scaling may round
// a pixel either way); a twentieth may differ.
int themedLabelPixelsLost(QPushButton* b)
{
    const QRgb face = gdi::pixelOf(win::GetSysColor(win::COLOR_BTNFACE));
    QImage plain(b->size(), QImage::Format_ARGB32_Premultiplied);
    plain.fill(QColor::fromRgb(face));
    {
        QPainter p(&plain);
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        b->style()->drawControl(QStyle::CE_PushButtonLabel, &opt, &p, b);
    }
    const QImage themed = b->grab().toImage().convertToFormat(plain.format());
    const auto near = [](QRgb x, QRgb y) {
        return std::abs(qRed(x) - qRed(y)) <= 24 && std::abs(qGreen(x) - qGreen(y)) <= 24 &&
               std::abs(qBlue(x) - qBlue(y)) <= 24;
    };
    int drawn = 0, lost = 0;
    for (int y = 4; y < plain.height() - 4; ++y)
        for (int x = 4; x < plain.width() - 4; ++x) {
            const QRgb want = plain.pixel(x, y);
            if (near(want, face))
                continue;
            ++drawn;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = near(themed.pixel(x + dx, y + dy), want);
            lost += found ? 0 : 1;
        }
    return lost > drawn / 20 ? lost : 0;
}

// The faults of a shown dialog.
QStringList dialogFaults(QWidget* dialog)
{
    QStringList out;
    const QRect inside = dialog->rect().adjusted(-1, -1, 1, 1);
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dialog) || w->width() <= 0 || w->height() <= 0 || w->isWindow())
            continue;
        const QRect onDialog(w->mapTo(dialog, QPoint(0, 0)), w->size());
        if (!inside.contains(onDialog))
            out << QStringLiteral("%1 lies at %2, outside the dialog's %3")
                       .arg(widgetText(w), test_support::layoutRectText(onDialog),
                            test_support::layoutRectText(dialog->rect()));
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            // The style's own room for the caption, with the icon beside it.
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            opt.icon = b->icon();
            opt.iconSize = b->iconSize();
            const QRect area = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            const QFontMetrics fm(b->font());
            int need = fm.horizontalAdvance(QString(b->text()).remove(QLatin1Char('&')));
            if (!b->icon().isNull())
                need += b->iconSize().width() + 4;
            const int high = std::max(fm.height(), b->icon().isNull() ? 0 : b->iconSize().height());
            if (need > area.width() + 1 || high > area.height() + 1)
                out << QStringLiteral("button \"%1\" needs %2x%3 pixels, has %4x%5")
                           .arg(b->text())
                           .arg(need)
                           .arg(high)
                           .arg(area.width())
                           .arg(area.height());
        }
        if (auto* b = qobject_cast<QPushButton*>(w); b && controls::xp::DialogEngineCount(dialog))
            if (const int lost = themedLabelPixelsLost(b))
                out << QStringLiteral("button \"%1\": %2 pixels of its caption and icon are not "
                                      "where the plain button draws them")
                           .arg(b->text())
                           .arg(lost);
        // A file list shows every column whole: Name, Size, Type and Date Modified.
        if (auto* tree = qobject_cast<QTreeView*>(w)) {
            const QHeaderView* h = tree->header();
            int right = 0;
            for (int i = 0; i < h->count(); ++i)
                if (!h->isSectionHidden(i))
                    right = std::max(right, h->sectionViewportPosition(i) + h->sectionSize(i));
            if (right > tree->viewport()->width() + 1)
                out << QStringLiteral("the file list's columns need %1 pixels, the list shows %2")
                           .arg(right)
                           .arg(tree->viewport()->width());
            // Each column after the name is as wide as its widest entry ("plain text
            // document", the date and time): the name takes what is left.
            for (int i = 1; i < h->count(); ++i)
                if (!h->isSectionHidden(i) &&
                    static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(i) >
                        h->sectionSize(i) + 1)
                    out << QStringLiteral("the file list's column \"%1\" needs %2 pixels, has %3")
                               .arg(tree->model()->headerData(i, Qt::Horizontal).toString())
                               .arg(static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(i))
                               .arg(h->sectionSize(i));
        }
    }
    return out;
}

QStyle::StandardPixmap iconFor(QDialogButtonBox::StandardButton b)
{
    switch (b) {
    case QDialogButtonBox::Yes:
        return QStyle::SP_DialogYesButton;
    case QDialogButtonBox::No:
        return QStyle::SP_DialogNoButton;
    case QDialogButtonBox::Cancel:
    case QDialogButtonBox::Abort:
        return QStyle::SP_DialogCancelButton;
    case QDialogButtonBox::Retry:
    case QDialogButtonBox::Ignore:
        return QStyle::SP_DialogApplyButton;
    default:
        return QStyle::SP_DialogOkButton;
    }
}

// Looks at each real dialog once it is shown, then closes it.
struct DialogWatch {
    QStringList faults;
    QString name;
    int themed = -1;
    int waited = 0;
    dialogs::DialogCreatedHook previous;
    explicit DialogWatch()
    {
        previous = dialogs::setDialogCreatedHook([this](dialogs::BuiltDialog kind, QWidget* d) {
            // A desktop's style gives the buttons of a dialog its icons (a tick on Yes and OK, a
            // cross on No and Cancel); the headless platform gives none. Given here as the
            // desktop gives them, the check sees the buttons a person sees.
            for (QDialogButtonBox* box : d->findChildren<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons())
                    if (b->icon().isNull())
                        b->setIcon(
                            d->style()->standardIcon(iconFor(box->standardButton(b)), nullptr, b));
            if (previous)
                previous(kind, d);
            QPointer<QWidget> dialog(d);
            auto* timer = new QTimer(d);
            timer->setInterval(10);
            QObject::connect(timer, &QTimer::timeout, d, [this, dialog, timer] {
                if (!dialog || !dialog->isVisible())
                    return;
                // A file dialog's list fills from a thread: checked once it holds the file.
                if (auto* tree = dialog->findChild<QTreeView*>();
                    tree && tree->model()->rowCount(tree->rootIndex()) == 0 && ++waited < 500)
                    return;
                timer->stop();
                waited = 0;
                for (int i = 0; i < 5; ++i)
                    QApplication::processEvents();
                themed = controls::xp::DialogEngineCount(dialog);
                for (const QString& line : dialogFaults(dialog))
                    faults << name + QLatin1Char(' ') + line;
                dialog->close();
                if (auto* dlg = qobject_cast<QDialog*>(dialog.data()))
                    dlg->reject();
            });
            timer->start();
        });
    }
    ~DialogWatch() { dialogs::setDialogCreatedHook(previous); }
};

TEST(DialogsLayoutCheck, EveryDialogInEveryLookIsLaidOutWhole)
{
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    const QString folder = env.path("files");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/a rather long file name for the list.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("text");
    file.close();

    QStringList all;
    // 0 is the default look; 1 System, 2 Blue, 3 Olive green, 4 Silver.
    for (int scheme = 0; scheme <= 4; ++scheme) {
        const QString tag = QStringLiteral("[look %1] ").arg(scheme);
        frmDialogOwner owner;
        controls::xp::WindowsXPC xpc(owner);
        xpc.ColorScheme = scheme ? scheme : 2;
        xpc.Common_Dialog = true;
        owner.Show();
        // A dialog stands over the active window; a closed one leaves none active here.
        const auto activate = [&owner] {
            if (QWidget* w = owner.window()) {
                w->activateWindow();
                QApplication::setActiveWindow(w);
            }
        };
        if (scheme)
            xpc.InitSubClassing();
        DialogWatch watch;
        activate();
        dialogs::Provider& real = dialogs::realDialogs();
        const auto expectThemed = [&](const QString& name) {
            activate();
            // Over an XP-look form each dialog wears the look: else the check missed it.
            if (scheme)
                EXPECT_GT(watch.themed, 0) << (tag + name).toStdString() << " was not themed";
            else
                EXPECT_EQ(watch.themed, 0) << (tag + name).toStdString();
            watch.themed = -1;
        };
        const std::pair<int, const char*> boxes[] = {
            {dialogs::vbOKOnly, "OK"},
            {dialogs::vbOKCancel, "OK/Cancel"},
            {dialogs::vbAbortRetryIgnore, "Abort/Retry/Ignore"},
            {dialogs::vbYesNoCancel + dialogs::vbQuestion, "Yes/No/Cancel"},
            {dialogs::vbYesNo + dialogs::vbQuestion, "Yes/No"},
            {dialogs::vbRetryCancel + dialogs::vbExclamation, "Retry/Cancel"}};
        for (const auto& [style, name] : boxes) {
            watch.name = tag + QStringLiteral("message box ") + QLatin1String(name);
            real.msgBox({QStringLiteral("Update this profile?"), style, QStringLiteral("Tavrin")});
            expectThemed(watch.name);
        }
        watch.name = tag + QStringLiteral("input box");
        real.inputBox({QStringLiteral("Type the name of the new profile:"),
                       QStringLiteral("Tavrin"), QStringLiteral("Anna")});
        expectThemed(watch.name);
        dialogs::FileDialogRequest open;
        open.title = QStringLiteral("Open");
        open.filter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*|");
        open.initDir = folder;
        watch.name = tag + QStringLiteral("open file dialog");
        real.fileDialog(open);
        expectThemed(watch.name);
        dialogs::FileDialogRequest save = open;
        save.kind = dialogs::FileDialogRequest::Save;
        save.title = QStringLiteral("Save As");
        watch.name = tag + QStringLiteral("save file dialog");
        real.fileDialog(save);
        expectThemed(watch.name);
        watch.name = tag + QStringLiteral("colour dialog");
        real.colorDialog({0x00FF00, 0, QStringLiteral("Color")});
        expectThemed(watch.name);
        all << watch.faults;
        xpc.EndVorEVASubClassing();
        forms::Unload(owner);
    }
    EXPECT_TRUE(all.isEmpty()) << all.size() << " faults:\n" << all.join('\n').toStdString();
}

} // namespace
