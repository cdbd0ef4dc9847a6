/*
 * Reads, writes, clears and watches the system clipboard through one accessor, whose null result
 * makes a read come back empty and the other calls do nothing.
 */
#include "platform/media/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace media {

namespace {

QClipboard* systemClipboard()
{
    // The cast gives null for a missing application object and for a plain QCoreApplication alike;
    // neither can serve a clipboard.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

} // namespace

QString clipboardText()
{
    QClipboard* c = systemClipboard();
    return c ? c->text(QClipboard::Clipboard) : QString();
}

void setClipboardText(const QString& text)
{
    if (QClipboard* c = systemClipboard())
        c->setText(text, QClipboard::Clipboard);
}

void clearClipboard()
{
    if (QClipboard* c = systemClipboard())
        c->clear(QClipboard::Clipboard);
}

void onNextClipboardChange(QObject* context, std::function<void()> done)
{
    QClipboard* c = systemClipboard();
    if (!c || !done)
        return;
    QObject::connect(
        c, &QClipboard::dataChanged, context, [done = std::move(done)] { done(); },
        Qt::SingleShotConnection);
}

} // namespace media
