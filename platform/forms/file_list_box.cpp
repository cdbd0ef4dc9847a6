#include "platform/forms/file_list_box.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <algorithm>

namespace forms {

namespace {

bool hasWildcards(const QString& s)
{
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}

} // namespace

bool matchesFilePattern(const QString& name, const QString& patterns)
{
    const QStringList parts = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString p : parts) {
        p = p.trimmed();
        if (p.isEmpty())
            continue;
        // "*.*" takes names without a dot too, as it always has.
        if (p == QLatin1String("*.*") || p == QLatin1String("*"))
            return true;
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(name).hasMatch())
            return true;
    }
    return false;
}

FileListBox::FileListBox(ControlHost& host) : FolderListBox(host)
{
    QListWidget* l = list();
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
        if (changingByCode())
            return;
        listIndex_ = row;
        Click.raise();
    });
    fill();
}

void FileListBox::setPattern(const QString& pattern)
{
    if (pattern == pattern_)
        return;
    pattern_ = pattern;
    fill();
    PatternChange.raise();
}

QString FileListBox::FileName() const
{
    return List(listIndex_);
}

void FileListBox::setFileName(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = n.lastIndexOf(QLatin1Char('/'));
    QString leaf = n;
    if (slash >= 0) {
        setPath(slash == 0 ? QStringLiteral("/") : n.left(slash));
        leaf = n.mid(slash + 1);
    }
    if (leaf.isEmpty())
        return;
    if (hasWildcards(leaf)) {
        setPattern(leaf);
        return;
    }
    for (int i = 0; i < files_.size(); ++i) {
        if (files_.at(i).compare(leaf, Qt::CaseInsensitive) == 0) {
            setListIndex(i);
            return;
        }
    }
}

QString FileListBox::List(int i) const
{
    return i >= 0 && i < files_.size() ? files_.at(i) : QString();
}

void FileListBox::setListIndex(int i)
{
    if (i < -1 || i >= ListCount())
        throw Error(380, QStringLiteral("Invalid property value"));
    if (i == listIndex_)
        return;
    listIndex_ = i;
    {
        ByCode byCode(*this);
        list()->setCurrentRow(i);
    }
    Click.raise();
}

bool FileListBox::Selected(int i) const
{
    QListWidgetItem* it = list()->item(i);
    return it && it->isSelected();
}

void FileListBox::setSelected(int i, bool v)
{
    QListWidgetItem* it = list()->item(i);
    if (!it)
        throw Error(380, QStringLiteral("Invalid property value"));
    ByCode byCode(*this);
    it->setSelected(v);
}

void FileListBox::setMultiSelect(int v)
{
    multiSelect_ = v;
    list()->setSelectionMode(v == 1   ? QAbstractItemView::MultiSelection
                             : v == 2 ? QAbstractItemView::ExtendedSelection
                                      : QAbstractItemView::SingleSelection);
}

void FileListBox::setHidden(bool v)
{
    if (v == hidden_)
        return;
    hidden_ = v;
    fill();
}

void FileListBox::fill()
{
    QDir::Filters filters = QDir::Files;
    if (hidden_)
        filters |= QDir::Hidden;
    const QStringList all = QDir(path_).entryList(filters, QDir::Name | QDir::IgnoreCase);
    files_.clear();
    for (const QString& n : all) {
        if (matchesFilePattern(n, pattern_))
            files_ << n;
    }
    listIndex_ = -1;
    ByCode byCode(*this);
    list()->clear();
    list()->addItems(files_);
}

} // namespace forms
