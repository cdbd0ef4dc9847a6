#pragma once

// The busy animation of a profile as one line of text: "interval;picture 1;...;picture n;"
// (n from 0 to 20). It lives in line 21 of the profile, in the setup window's Text22 and as the
// first line of an animation file; the editor and the main window take it apart in their own
// ways.

#include <QString>
#include <QStringList>
#include <optional>

namespace tavrin {

class frmBrowse;

constexpr int kAnimationRows = 20;

// The editor's string: the interval, then the rows up to the first empty one, each followed
// by ";".
QString BuildAnimationString(const QString& interval, const QStringList& rows);

struct EditorAnimation {
    QString interval;
    QStringList rows; // one per field followed by ";" (empty fields kept), at most 20
};
// The editor's reading: nothing without a ";"; text after the last ";" is not a row.
std::optional<EditorAnimation> ReadAnimationForEditor(const QString& text);

struct PlayerAnimation {
    QString interval;      // the first field, unchecked
    QString singlePicture; // one animated picture shown on its own page (path rule applied)
    QStringList frames;    // otherwise the frames, up to the first empty field, at most 20
};
// The main window's reading. Fewer than three fields: only the interval.
PlayerAnimation ReadAnimationForPlayer(const QString& text, const QString& dataFolder);

} // namespace tavrin
