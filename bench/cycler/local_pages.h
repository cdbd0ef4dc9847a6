#pragma once

// What the cycling benchmarks share: waiting in the event loop, medians, and the local entries
// they cycle through (three static pages of different weight and a picture).
#include <QColor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace cycle_bench {

inline void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        waitMs(5);
    }
    return true;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Four local entries: three static pages of different weight and a picture.
struct LocalPages {
    QTemporaryDir dir;
    QStringList pages;
    LocalPages()
    {
        const char* colours[] = {"#2a6", "#26a", "#a62"};
        for (int i = 0; i < 3; ++i) {
            QString body;
            for (int p = 0; p < 40 * (i + 1); ++p)
                body +=
                    QString("<p>Paragraph %1 of a page that a display machine shows.</p>").arg(p);
            const QString path = dir.filePath(QString("page%1.htm").arg(i));
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(QString("<html><head><title>Page %1</title></head><body style='margin:0;"
                            "background:%2'>%3</body></html>")
                        .arg(i)
                        .arg(colours[i])
                        .arg(body)
                        .toUtf8());
            pages << path;
        }
        QImage picture(1280, 960, QImage::Format_RGB32);
        picture.fill(QColor(0xcc, 0x22, 0x22));
        picture.save(dir.filePath("picture.jpg"), "JPG");
        pages << dir.filePath("picture.jpg");
    }
    // The list of the four at `display` each, under Quorrel's header or the one given.
    QString list(const QString& display,
                 const QString& header = QStringLiteral("Delay1^100^^^^None")) const
    {
        QString text = header + "\r\n";
        for (const QString& p : pages)
            text += p + "^" + display + "^0^^0^\r\n";
        return text;
    }
};

} // namespace cycle_bench
