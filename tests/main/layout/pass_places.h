#pragma once

// Where a layout pass leaves every control of a window: its place and visibility as the program
// sees them, and its widget's geometry and visibility as drawn. Two readings compare control by
// control, so a test can tell which controls a further pass still moves.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/shapes.h"

namespace layout_test {

struct ControlPlace {
    double left = 0, top = 0, width = 0, height = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // lines only
    bool visible = false;
    const void* container = nullptr;
    bool hasWidget = false;
    QRect geometry;
    bool widgetHidden = true;

    bool operator==(const ControlPlace&) const = default;
};

inline QString describe(const ControlPlace& p)
{
    QString s = QStringLiteral("(%1, %2, %3, %4) %5")
                    .arg(p.left)
                    .arg(p.top)
                    .arg(p.width)
                    .arg(p.height)
                    .arg(p.visible ? QStringLiteral("shown") : QStringLiteral("hidden"));
    if (p.x1 || p.y1 || p.x2 || p.y2)
        s += QStringLiteral(" line %1,%2-%3,%4").arg(p.x1).arg(p.y1).arg(p.x2).arg(p.y2);
    if (p.hasWidget)
        s += QStringLiteral(" widget %1,%2 %3x%4%5")
                 .arg(p.geometry.x())
                 .arg(p.geometry.y())
                 .arg(p.geometry.width())
                 .arg(p.geometry.height())
                 .arg(p.widgetHidden ? QStringLiteral(" hidden") : QString());
    return s;
}

using PlaceMap = std::map<QString, ControlPlace>;

inline PlaceMap placesOf(const forms::Form& f)
{
    PlaceMap m;
    for (forms::ControlBase* c : f.Controls()) {
        auto* ctl = dynamic_cast<forms::Control*>(c);
        if (!ctl)
            continue;
        ControlPlace p;
        p.left = ctl->Left();
        p.top = ctl->Top();
        p.width = ctl->Width();
        p.height = ctl->Height();
        p.visible = ctl->Visible();
        p.container = ctl->Container();
        if (auto* line = dynamic_cast<forms::Line*>(ctl)) {
            p.x1 = line->X1();
            p.y1 = line->Y1();
            p.x2 = line->X2();
            p.y2 = line->Y2();
        }
        if (QWidget* w = ctl->widget()) {
            p.hasWidget = true;
            p.geometry = w->geometry();
            p.widgetHidden = w->isHidden();
        }
        m[QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index())] = p;
    }
    return m;
}

// The controls whose readings differ, each with both readings; empty when none does.
inline QStringList movedBetween(const PlaceMap& before, const PlaceMap& after)
{
    QStringList moved;
    for (const auto& [name, p] : after) {
        auto it = before.find(name);
        if (it == before.end())
            moved << name + QStringLiteral(": made by the later pass");
        else if (!(it->second == p))
            moved << name + QStringLiteral(": ") + describe(it->second) + QStringLiteral(" -> ") +
                         describe(p);
    }
    for (const auto& [name, p] : before)
        if (!after.count(name))
            moved << name + QStringLiteral(": gone after the later pass");
    return moved;
}

} // namespace layout_test
