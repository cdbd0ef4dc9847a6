#pragma once

// The layout check of a shown form: every control a person can see lies inside its form and
// inside the control that holds it, and every caption fits its control, measured with the
// control's own font. Shared by the layout checks of the three programs.

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"

namespace test_support {

// A fault found, as "<form> <control>(<index>): <what>".
struct LayoutFault {
    QString control;
    QString what;
};

// Controls a check leaves out, by "<control>" or "<control>(<index>)", with the reason kept by
// the caller.
using LayoutExceptions = std::function<bool(const QString& control, const QString& what)>;

inline QString layoutControlName(const forms::Control& c)
{
    return c.Index() >= 0 ? QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index()) : c.Name();
}

inline QString layoutRectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether `text` laid out with `flags` in `area` fits it whole.
inline bool layoutTextFits(const QFont& font, const QRect& area, int flags, const QString& text,
                           QString* why)
{
    if (text.trimmed().isEmpty())
        return true;
    if (area.width() <= 0 || area.height() <= 0) {
        *why = QStringLiteral("no room at all for \"%1\"").arg(text);
        return false;
    }
    const QFontMetrics fm(font);
    const QRect need = fm.boundingRect(area, flags, text);
    // A pixel of rounding either way is no cut a person sees.
    if (need.width() > area.width() + 1 || need.height() > area.height() + 1) {
        *why = QStringLiteral("caption \"%1\" needs %2x%3 pixels, has %4x%5")
                   .arg(text)
                   .arg(need.width())
                   .arg(need.height())
                   .arg(area.width())
                   .arg(area.height());
        return false;
    }
    return true;
}

// How a label lays out its caption as it draws it: wrapped at word breaks or on one line, as
// its widget is told, and aligned at the top.
inline int layoutLabelFlags(const forms::Label& l)
{
    const int align = l.Alignment() == 1   ? Qt::AlignRight
                      : l.Alignment() == 2 ? Qt::AlignHCenter
                                           : Qt::AlignLeft;
    const auto* q = qobject_cast<const QLabel*>(l.widget());
    const bool wraps = q ? q->wordWrap() : true;
    return align | Qt::AlignTop | (wraps ? Qt::TextWordWrap : 0) |
           (l.UseMnemonic() ? Qt::TextShowMnemonic : 0);
}

// The box a frame draws its lines around, in its holder's coordinates: under its title, a
// couple of pixels outside the frame's inside.
inline QRect layoutFrameBox(QWidget* frame)
{
    auto* g = qobject_cast<QGroupBox*>(frame);
    if (!g)
        return QRect(frame->pos(), frame->size());
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return g->style()
        ->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, g)
        .adjusted(-2, -2, 2, 2)
        .translated(g->pos());
}

// The controls that stand on the lines of a frame beside them (on the same holder): a control
// partly inside a frame's box and partly outside it sits on a line a person sees drawn through
// it. A control wholly inside the box, or wholly clear of it, is laid out as meant.
inline QList<LayoutFault> layoutFrameLineFaults(forms::Form& form)
{
    QList<LayoutFault> out;
    QWidget* client = form.hostWidget();
    if (!client)
        return out;
    QList<forms::Control*> shown;
    for (forms::ControlBase* base : form.Controls())
        if (auto* c = dynamic_cast<forms::Control*>(base))
            if (QWidget* w = c->widget();
                w && w != client && w->isVisibleTo(client) && w->width() > 0 && w->height() > 0)
                shown << c;
    for (forms::Control* fc : shown) {
        auto* frame = dynamic_cast<forms::Frame*>(fc);
        // A frame with a title draws its box under the title, where the style places it; an
        // untitled frame is a ring the window's own layout draws controls into.
        if (!frame || frame->BorderStyle() == 0 || frame->Caption().isEmpty())
            continue;
        QWidget* fw = frame->widget();
        // The lines themselves are a pixel wide; a pixel of rounding is allowed inside.
        const QRect frameBox = layoutFrameBox(fw);
        for (forms::Control* c : shown) {
            QWidget* w = c->widget();
            // A control the frame holds is measured on the frame, its box where the frame
            // draws it; one beside it on the holder they share.
            const bool held = w->parentWidget() == fw;
            if (c == fc || (!held && w->parentWidget() != fw->parentWidget()))
                continue;
            const QRect box = held ? frameBox.translated(-fw->pos()) : frameBox;
            const QRect inside = box.adjusted(1, 1, -1, -1);
            QRect r(w->pos(), w->size());
            // A label without a background of its own draws only its text: the text is what
            // may not cross a line.
            if (auto* l = dynamic_cast<forms::Label*>(c); l && l->BackStyle() == 0) {
                if (l->Caption().trimmed().isEmpty())
                    continue;
                r = QFontMetrics(w->font())
                        .boundingRect(r, layoutLabelFlags(*l), l->Caption())
                        .intersected(r);
            }
            if (!r.intersects(inside) || inside.contains(r) || r.contains(box))
                continue;
            // A label that covers a stretch of the top line with its own background is the
            // frame's title, as a caption it does not have.
            if (auto* l = dynamic_cast<forms::Label*>(c);
                l && l->BackStyle() != 0 && r.top() < box.top() && r.bottom() < box.bottom() &&
                r.left() > box.left() && r.right() < box.right())
                continue;
            out.append({layoutControlName(*c),
                        QStringLiteral("lies at %1, on the lines of %2's box %3")
                            .arg(layoutRectText(r), layoutControlName(*fc), layoutRectText(box))});
        }
    }
    return out;
}

// The faults of a loaded, shown form.
inline QList<LayoutFault> layoutFaults(forms::Form& form)
{
    QList<LayoutFault> out;
    QWidget* client = form.hostWidget();
    if (!client)
        return out;
    // Offscreen a window has a thin frame or none, and its client area is nearly the whole
    // outer size it was given. On a desktop the window manager's frame takes its share of that
    // size (the openbox the outside tests run under: a 19-pixel title bar and 1-pixel edges),
    // so the controls must fit in what is left of the design size.
    QRect inside = client->rect();
    if (form.BorderStyle() != 0 && form.WindowState() == forms::vbNormal && form.window()) {
        const int menu = form.window()->height() - client->height();
        const int outerW = qRound(form.Width() / 15), outerH = qRound(form.Height() / 15);
        inside.setWidth(std::min(inside.width(), outerW - 2));
        inside.setHeight(std::min(inside.height(), outerH - 21 - std::max(0, menu)));
    }
    for (forms::ControlBase* base : form.Controls()) {
        auto* c = dynamic_cast<forms::Control*>(base);
        if (!c)
            continue;
        QWidget* w = c->widget();
        if (!w || w == client || !w->isVisibleTo(client) || w->width() <= 0 || w->height() <= 0)
            continue;
        const QString name = layoutControlName(*c);
        const QRect onForm(w->mapTo(client, QPoint(0, 0)), w->size());
        // A control on a holder that is itself larger than the form (a canvas the form scrolls)
        // is seen through that holder: only its place on the holder counts; the holder is
        // checked, or declared, on its own.
        QWidget* parent = w->parentWidget();
        const bool onCanvas =
            parent && parent != client &&
            !inside.adjusted(-1, -1, 1, 1)
                 .contains(QRect(parent->mapTo(client, QPoint(0, 0)), parent->size()));
        if (!onCanvas && !inside.adjusted(-1, -1, 1, 1).contains(onForm))
            out.append({name, QStringLiteral("lies at %1, outside the form's %2")
                                  .arg(layoutRectText(onForm), layoutRectText(inside))});
        else if (QWidget* holder = w->parentWidget(); holder && holder != client) {
            const QRect inHolder(w->pos(), w->size());
            if (!holder->rect().adjusted(-1, -1, 1, 1).contains(inHolder))
                out.append(
                    {name, QStringLiteral("lies at %1, outside its holder's %2")
                               .arg(layoutRectText(inHolder), layoutRectText(holder->rect()))});
        }
        QString why;
        const QFont font = w->font();
        if (auto* b = dynamic_cast<forms::CommandButton*>(c)) {
            // The frame and the focus mark take a few pixels on each side.
            const QRect area = w->rect().adjusted(4, 3, -4, -3);
            if (b->Style() == 0 &&
                !layoutTextFits(font, area, forms::kButtonCaptionFlags, b->Caption(), &why))
                out.append({name, why});
        } else if (auto* t = dynamic_cast<forms::TwoStateButton*>(c)) {
            if (t->Style() == 0) {
                const int left = qRound(t->CaptionLeft() / 15);
                const QRect area = t->Alignment() == 0
                                       ? w->rect().adjusted(left, 0, 0, 0)
                                       : w->rect().adjusted(0, 0, -(w->width() - left), 0);
                if (!layoutTextFits(font, area, forms::kTwoStateCaptionFlags, t->Caption(), &why))
                    out.append({name, why});
            }
        } else if (auto* l = dynamic_cast<forms::Label*>(c)) {
            // Measured as the label draws it: a caption on one line that runs past the right
            // edge, a wrapped one whose last lines fall below the foot, or a word wider than
            // the box is cut.
            if (!l->AutoSize() &&
                !layoutTextFits(font, w->rect(), layoutLabelFlags(*l), l->Caption(), &why))
                out.append({name, why});
        } else if (auto* fr = dynamic_cast<forms::Frame*>(c)) {
            const QRect area = w->rect().adjusted(8, 0, -8, 0);
            if (!fr->Caption().isEmpty() &&
                QFontMetrics(font).horizontalAdvance(fr->Caption()) > area.width())
                out.append({name, QStringLiteral("frame title \"%1\" is wider than the frame")
                                      .arg(fr->Caption())});
        }
    }
    out.append(layoutFrameLineFaults(form));
    return out;
}

// The faults as lines for a failure message, leaving out the declared exceptions.
inline QStringList layoutFaultLines(const QString& form, const QList<LayoutFault>& faults,
                                    const LayoutExceptions& excepted = {})
{
    QStringList lines;
    for (const LayoutFault& f : faults)
        if (!excepted || !excepted(f.control, f.what))
            lines << QStringLiteral("%1 %2: %3").arg(form, f.control, f.what);
    return lines;
}

} // namespace test_support
