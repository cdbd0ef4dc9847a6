#include "main/desktop/image_viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/page_commands.h"
#include "platform/dialogs/dialogs.h"
#include "platform/shell/process.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

const QString kViewerHint = QStringLiteral(
    "<li> Clicking the SIZE button makes image smaller to larger. Shift-SIZE reverses "
    "width/height.");

QString sizeAttributes(QSize s, const char* tail)
{
    return QStringLiteral("width=") + QString::number(s.width()) + QStringLiteral(" height=") +
           QString::number(s.height()) + QString::fromLatin1(tail);
}

bool swapped(const TavrinSession& s)
{
    return s.core.ImageViewSwapped == QLatin1String("x");
}

} // namespace

QSize ImageViewSize(int index, bool swap)
{
    static const QSize sizes[] = {{400, 300}, {640, 480}, {800, 600}, {1024, 768}, {1152, 864}};
    if (index < 0 || index > 4)
        return {};
    const QSize s = sizes[index];
    return swap ? s.transposed() : s;
}

bool OpensInBrowser(const QString& fileName)
{
    static const QStringList kinds = {"DOC", "TXT", "HTM", "HTML", "XML", "PPT", "XLS",
                                      "CSV", "PDF", "RTF", "URL",  "JPG", "GIF", "BMP"};
    const QString name = QFileInfo(fileName).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && kinds.contains(name.mid(dot + 1).toUpper());
}

QString ImageViewPagePath(const QString& dataFolder, const QString& picture)
{
    QString name = picture;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.left(dot);
    return dataFolder + QLatin1Char('/') + QString::fromLatin1(kViewerPagePrefix) + name +
           QStringLiteral(".htm");
}

QString ImageViewPictureSource(const QString& picture)
{
    // The page names the picture by its own file address, encoded, so that a quote, "<" or "#"
    // in its name can never end the attribute early. The data folder's scheme, which reaches no
    // file outside the folder, shares that one picture with the page as it serves it: a page
    // kept past this process (a home page, a favorite) still shows its own picture, and names
    // no share that only this process handed out.
    return QString::fromLatin1(QUrl::fromLocalFile(picture).toEncoded(QUrl::FullyEncoded));
}

QStringList ImageViewPageLines(const QString& source, int index, bool swap)
{
    QStringList lines{QStringLiteral("<html>")};
    const QSize size = ImageViewSize(index, swap);
    if (size.isValid())
        lines << QStringLiteral("<img src='") + source + QStringLiteral("'   ") +
                     sizeAttributes(size, "  /></td>");
    lines << kViewerHint;
    return lines;
}

QString WriteImageViewPage(TavrinSession& s, const QString& picture)
{
    const QString page = ImageViewPagePath(s.core.DataFolder, picture);
    const QString source = ImageViewPictureSource(picture);
    if (!vb::writeLines(page, ImageViewPageLines(source, s.core.ImageViewSizeIndex, swapped(s))))
        return {};
    return page;
}

QString OwnViewerPageOf(const QString& dataFolder, const QString& address)
{
    QString path = address;
    const QUrl url(address);
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        path = QUrl::fromPercentEncoding(path.mid(5).toUtf8());
    else if (url.isValid() && url.scheme().size() > 1)
        return {}; // a web address names no file of ours
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo page(path);
    const QString name = page.fileName();
    if (!name.startsWith(QLatin1String(kViewerPagePrefix), Qt::CaseInsensitive) ||
        !name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
        return {};
    if (dataFolder.isEmpty() || QDir::cleanPath(page.absolutePath()) !=
                                    QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath()))
        return {};
    return page.absoluteFilePath();
}

namespace {

// What a viewer page shows: its picture line up to the size (or the whole page when it has no
// such line), so that two pages of one picture at different sizes count as one.
QString viewerPictureOf(const QStringList& lines)
{
    if (lines.size() < 2)
        return lines.join(QLatin1Char('\n'));
    const QString& second = lines.at(1);
    const int at = second.indexOf(QLatin1String("width"));
    return at >= 0 ? second.left(at) : second;
}

} // namespace

QString KeepImageViewPage(const QString& generated)
{
    const QFileInfo file(generated);
    const QString name = file.fileName();
    if (!name.startsWith(QLatin1String("Z_")) || !file.isFile())
        return {};
    const auto mine = vb::readLines(generated);
    if (!mine)
        return {};
    const QString folder = file.absolutePath() + QLatin1Char('/');
    const QString base = name.mid(2);
    const QString stem = base.left(base.lastIndexOf(QLatin1Char('.')));
    const QString suffix = base.mid(stem.size());
    // A page kept before under the same name may show another picture of that name (from
    // another folder) for another home page or favorite: it is never overwritten. A page of the
    // same picture is the same page and takes this one's size.
    for (int n = 1; n < 1000; ++n) {
        const QString kept = folder + (n == 1 ? base
                                              : stem + QStringLiteral(" (") + QString::number(n) +
                                                    QLatin1Char(')') + suffix);
        if (!QFileInfo::exists(kept))
            return vb::Name(generated, kept) ? kept : QString();
        const auto theirs = vb::readLines(kept);
        if (!theirs || viewerPictureOf(*theirs) != viewerPictureOf(*mine))
            continue;
        QFile source(generated);
        if (!source.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = source.readAll();
        source.close();
        if (!vb::replaceFile(kept, bytes))
            return {};
        QFile::remove(generated);
        return kept;
    }
    return {};
}

bool ResizeImageViewPage(TavrinSession& s, const QString& address, int index)
{
    const QString page = OwnViewerPageOf(s.core.DataFolder, address);
    if (page.isEmpty())
        return false;
    const auto lines = vb::readLines(page);
    if (!lines || lines->size() < 2)
        return false; // an unreadable page is left as it is
    QString second = lines->at(1);
    const QSize size = ImageViewSize(index, swapped(s));
    if (size.isValid()) {
        const int at = second.indexOf(QLatin1String("width"));
        second = (at >= 0 ? second.left(at) : second) + sizeAttributes(size, " /></td>");
    }
    if (!vb::writeLines(page, {lines->at(0), second, kViewerHint}))
        return false;
    s.core.ImageViewSizeIndex = index;
    return true;
}

void OpenFile(frmBrowse& f)
{
    QString path;
    vb::resumeNext([&] {
        forms::CommonDialog& dlg = *f.CommonDialog1;
        dlg.CancelError = false;
        dlg.Filter = QStringLiteral("All Files (*.*)|*.*|");
        dlg.FilterIndex = 1;
        dlg.FileName.clear();
        dlg.ShowOpen();
        path = dlg.FileName;
    });
    if (path.isEmpty())
        return;
    if (!OpensInBrowser(path)) {
        shell::shellExecute(path);
        return;
    }
    bool left = false;
    if (f.offsw != QLatin1String("x")) {
        if (f.srchsw == QLatin1String("b") &&
            (f.favsw == QLatin1String("x") || f.favsw1 == QLatin1String("x"))) {
            const QString answer = dialogs::InputBox(
                QStringLiteral("Open in Browser on Left or Right??\r\n\r\nEnter 1 for left, 2 for "
                               "right."),
                QStringLiteral("Tavrin"));
            if (answer != QLatin1String("1") && answer != QLatin1String("2"))
                return;
            left = answer == QLatin1String("1");
        }
        if (QFileInfo(path).suffix().toUpper() == QLatin1String("JPG")) {
            const QString page = WriteImageViewPage(f.session, path);
            if (page.isEmpty())
                return;
            path = page;
        }
    }
    if (left) {
        f.WebBrowser2->Navigate2(path);
    } else {
        f.addr = f.Combo1->Text();
        if (browser::WebBrowser* b = f.TabBrowser(f.websw))
            b->Navigate2(path);
    }
    if (f.mnusthist->Checked())
        return;
    frmBrowse& first = f.session.mainWindow();
    bool known = false;
    for (int i = 0; i < first.List1(1).ListCount(); ++i)
        if (first.List1(1).List(i).compare(path, Qt::CaseInsensitive) == 0)
            known = true;
    if (!known)
        f.List1(1).AddItem(path);
    vb::resumeNext([&] { f.AddToAddressList(path); });
}

void frmBrowse::OpenFile()
{
    tavrin::OpenFile(*this);
}

} // namespace tavrin
