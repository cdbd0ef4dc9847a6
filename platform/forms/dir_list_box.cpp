#include "platform/forms/dir_list_box.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace forms {

DirListBox::DirListBox(ControlHost& host) : FolderListBox(host)
{
    QListWidget* l = list();
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
        if (changingByCode() || row < 0)
            return;
        listIndex_ = indexOfRow(row);
        Click.raise();
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this](QListWidgetItem* item) {
        const int index = indexOfRow(list()->row(item));
        const QString target = List(index);
        if (!target.isEmpty() && target != path_)
            setPath(target);
    });
    fill();
}

QString DirListBox::List(int i) const
{
    if (i >= 0)
        return i < subdirs_.size() ? subdirs_.at(i) : QString();
    if (i == -1)
        return path_;
    const int up = -i - 2; // 0 = parent
    const int at = int(ancestors_.size()) - 1 - up;
    return at >= 0 ? ancestors_.at(at) : QString();
}

void DirListBox::setListIndex(int i)
{
    if (i < -int(ancestors_.size()) - 1 || i >= ListCount())
        throw Error(380, QStringLiteral("Invalid property value"));
    if (i == listIndex_)
        return;
    listIndex_ = i;
    {
        ByCode byCode(*this);
        list()->setCurrentRow(rowOf(i));
    }
    Click.raise();
}

void DirListBox::fill()
{
    ancestors_.clear();
    for (QDir d(path_); d.cdUp();)
        ancestors_.prepend(d.absolutePath());
    subdirs_.clear();
    const QStringList names =
        QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& n : names)
        subdirs_ << QDir(path_).filePath(n);
    listIndex_ = -1;

    ByCode byCode(*this);
    QListWidget* l = list();
    l->clear();
    int depth = 0;
    for (const QString& a : ancestors_) {
        const QString name = a == QLatin1String("/") ? a : QFileInfo(a).fileName();
        l->addItem(QString(depth++ * 2, QLatin1Char(' ')) + name);
    }
    l->addItem(QString(depth * 2, QLatin1Char(' ')) +
               (path_ == QLatin1String("/") ? path_ : QFileInfo(path_).fileName()));
    for (const QString& n : names)
        l->addItem(QString((depth + 1) * 2, QLatin1Char(' ')) + n);
    l->setCurrentRow(rowOf(-1));
}

} // namespace forms
