#pragma once

#include <QList>
#include <QRect>
#include <QString>

// Controls as assistive technology finds them: a session bus and an accessibility bus of the
// test's own (with the AT-SPI registry), the programs started with their accessibility switched
// on, and a look-up of a control by its role and name in what they expose.
namespace e2e {

// One control a program exposes: its role ("push button", "menu item", "page tab"...), its
// name, and its place on the screen.
struct Accessible {
    QString role;
    QString name;
    QRect rect;
    // Its state: a check mark or a pressed look shown (a menu item, a check box, a tool bar
    // button held down), and whether it takes input now.
    bool checked = false;
    bool enabled = true;
    // What it says of itself besides its name (a status row's text); read by findAccessible.
    QString description;
};

// Starts the buses; the test's environment then names them, so that the
// programs it starts join them. False (with a reason) when they do not come up.
bool startAccessibility(QString* why);
void stopAccessibility();

// The controls now showing in the programs of process `pid` (0: any program) whose role is
// `role` (empty: any) and whose name is `name` (ampersands and surrounding spaces ignored; "*":
// any name, for a box that Qt names by its text), in
// the order of the programs' trees; with `inside`, only those that lie in a control of that
// name (a tool bar, a window). Controls that are hidden or have no size are left out. With `most`,
// the look-up ends once it has found that many.
QList<Accessible> findAccessible(const QString& role, const QString& name, qint64 pid = 0,
                                 const QString& inside = QString(), int most = -1);
// The showing parts (children) of the first control of that role and name, in their order: the
// buttons of a tool bar, the tabs of a tab bar.
QList<Accessible> accessibleParts(const QString& role, const QString& name, qint64 pid = 0);

// Every showing control of the programs of `pid`, one line each ("role 'name' x,y wxh"),
// indented by depth: what a test prints when a look-up fails.
QString accessibleTree(qint64 pid = 0);

} // namespace e2e
