#include "main/profiles/animation_string.h"

#include <QUrl>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/gdi/picture.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"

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

void LoadPictureSlideshow(frmBrowse& f, const QString& text)
{
    if (text.isEmpty() || text.section(QLatin1Char(';'), 0, 0).isEmpty())
        return;
    const PlayerAnimation a = ReadAnimationForPlayer(text, f.session.core.DataFolder);
    bool ok = false;
    const int ms = a.interval.trimmed().toInt(&ok);
    if (ok && ms >= 1 && ms <= 1000)
        vb::resumeNext([&] { f.Timer1->setInterval(ms); });
    if (!a.singlePicture.isEmpty()) {
        // An animated picture animates by itself on a page of its own.
        f.gifname = a.singlePicture;
        f.AnimationFrameCount = 7;
        const QString src = QUrl::fromLocalFile(a.singlePicture).toString(QUrl::FullyEncoded);
        vb::writeLines(f.BusyPicturePage(),
                       {QStringLiteral("<html><body style=\"margin:0;overflow:hidden\">"),
                        QStringLiteral("<img src=\"%1\">").arg(src.toHtmlEscaped()),
                        QStringLiteral("</body></html>")});
        return;
    }
    if (a.frames.isEmpty())
        return;
    f.gifname.clear();
    int n = 0;
    for (const QString& frame : a.frames) {
        vb::resumeNext([&] {
            if (!f.ipic2.Exists(n))
                f.ipic2.Load(n);
            f.ipic2(n).setPicture(gdi::LoadPicture(frame));
        });
        ++n;
    }
    f.AnimationFrameCount = n;
    f.BusyFrame = 0;
}

} // namespace tavrin
