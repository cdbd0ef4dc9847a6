#include "platform/forms/folder_list_box.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace forms {

namespace {

// Absolute, with "/" separators and no trailing separator (except the root itself).
QString normalFolder(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir(p).absolutePath());
}

} // namespace

FolderListBox::FolderListBox(ControlHost& host) : Control(host)
{
    setDefaultColors(vbWindowBackground, vbWindowText);
    attachWidget(new QListWidget(host.hostWidget()));
    path_ = normalFolder(QDir::currentPath());
}

QListWidget* FolderListBox::list() const
{
    return static_cast<QListWidget*>(widget());
}

void FolderListBox::setPath(const QString& path)
{
    const QString p = normalFolder(path);
    if (!QFileInfo(p).isDir())
        throw Error(76, QStringLiteral("Path not found"));
    if (p == path_) {
        fill();
        return;
    }
    path_ = p;
    fill();
    pathChanged();
}

} // namespace forms
