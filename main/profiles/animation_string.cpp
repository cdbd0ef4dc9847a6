/*
 * Builds the animation text and takes it apart in two ways. The editor's reading keeps empty
 * fields as rows, while the player's yields one single picture or a run of frames that ends at the
 * first empty field.
 */
#include "main/profiles/animation_string.h"

namespace tavrin {

QString BuildAnimationString(const QString& interval, const QStringList& rows)
{
    QString s = interval + QLatin1Char(';');
    for (int i = 0; i < rows.size() && i < kAnimationRows; ++i) {
        if (rows[i].isEmpty())
            break;
        s += rows[i] + QLatin1Char(';');
    }
    return s;
}

std::optional<EditorAnimation> ReadAnimationForEditor(const QString& text)
{
    int at = text.indexOf(QLatin1Char(';'));
    if (at < 0)
        return std::nullopt;
    EditorAnimation a;
    a.interval = text.left(at);
    for (int row = 0; row < kAnimationRows; ++row) {
        // A row counts once its closing ";" is found: "4;a;b" gives the row a and leaves b out.
        const int next = text.indexOf(QLatin1Char(';'), at + 1);
        if (next < 0)
            break;
        a.rows << text.mid(at + 1, next - at - 1);
        at = next;
    }
    return a;
}

PlayerAnimation ReadAnimationForPlayer(const QString& text, const QString& dataFolder)
{
    PlayerAnimation a;
    const QStringList fields = text.split(QLatin1Char(';'));
    a.interval = fields.value(0);
    if (fields.size() < 3)
        return a;
    // "4;a.gif;" splits into 4, a.gif and an empty field, so it is a single picture; "4;a;b;"
    // gives the frames a and b.
    if (!fields[1].isEmpty() && fields[2].isEmpty()) {
        QString name = fields[1];
        const bool full = name.mid(1, 2) == QLatin1String(":\\") ||
                          name.startsWith(QLatin1String("\\\\")) ||
                          name.startsWith(QLatin1Char('/'));
        a.singlePicture = full ? name : dataFolder + QLatin1Char('/') + name;
        return a;
    }
    for (int i = 1; i < fields.size() && a.frames.size() < kAnimationRows; ++i) {
        if (fields[i].isEmpty())
            break;
        a.frames << fields[i];
    }
    return a;
}

} // namespace tavrin
