#include "tests/e2e/support/screen_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "tests/e2e/support/desktop.h"

namespace e2e {

namespace {

QByteArray readPicture(const QImage& picture, int scale, const QStringList& options);

// What the reader made of a picture, by the picture's pixels and the way it was read: a test
// that waits on words reads the same screen again and again, and each reading takes a good
// part of a second.
QByteArray ocr(const QImage& picture, int scale, const QStringList& options)
{
    if (!haveOcr() || picture.isNull())
        return {};
    static QHash<QByteArray, QByteArray> read;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(
        QByteArrayView(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
    hash.addData(QStringLiteral("%1x%2 %3 %4")
                     .arg(picture.width())
                     .arg(picture.height())
                     .arg(scale)
                     .arg(options.join(QLatin1Char(' ')))
                     .toUtf8());
    const QByteArray key = hash.result();
    const auto known = read.constFind(key);
    if (known != read.constEnd())
        return *known;
    QElapsedTimer clock;
    clock.start();
    const QByteArray text = readPicture(picture, scale, options);
    noteTime("reading text off the screen", clock.elapsed());
    // A reading that failed is tried again next time.
    if (!text.isEmpty())
        read.insert(key, text);
    return text;
}

QByteArray readPicture(const QImage& picture, int scale, const QStringList& options)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/e2e-ocr-XXXXXX.png"));
    if (!file.open())
        return {};
    picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8)
        .save(file.fileName(), "PNG");
    QProcess p;
    // One thread: the cores belong to the programs under test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("tesseract"),
            QStringList{file.fileName(), QStringLiteral("stdout")} + options);
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return p.readAllStandardOutput();
}

} // namespace

bool haveOcr()
{
    return !QStandardPaths::findExecutable(QStringLiteral("tesseract")).isEmpty();
}

QString readText(const QImage& picture, int scale)
{
    return QString::fromUtf8(ocr(picture, scale, {QStringLiteral("--psm"), QStringLiteral("6")}))
        .simplified();
}

QList<std::pair<QString, QRect>> readWords(const QImage& picture, QPoint origin, int scale)
{
    QList<std::pair<QString, QRect>> out;
    const QByteArray tsv =
        ocr(picture, scale, {QStringLiteral("--psm"), QStringLiteral("11"), QStringLiteral("tsv")});
    // level page_num block_num par_num line_num word_num left top width height conf text
    for (const QString& line : QString::fromUtf8(tsv).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 12 || f[0] != QStringLiteral("5") || f[11].trimmed().isEmpty())
            continue;
        const QRect r(f[6].toInt() / scale, f[7].toInt() / scale, f[8].toInt() / scale,
                      f[9].toInt() / scale);
        out << std::pair{f[11].trimmed(), r.translated(origin)};
    }
    return out;
}

} // namespace e2e
