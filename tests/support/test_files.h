#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "tests/support/temp_env.h"

// Small file helpers for tests that check what code wrote to disk.
namespace test_support {

// A fresh empty folder per test (the temporary environment's own root also holds the XDG
// folders, which would otherwise show up in folder listings).
class Workspace {
public:
    Workspace() { QDir(env_.root()).mkdir("w"); }
    QString root() const { return env_.path("w"); }
    QString path(const QString& relative) const { return env_.path("w/" + relative); }

private:
    TempEnv env_;
};

// The whole content of a file, or "<missing>" when it cannot be read, so that a missing file
// never passes for an empty one.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces a file's content, for a test to check with ASSERT_TRUE: fails with the path when the
// file cannot be written in full.
[[nodiscard]] inline ::testing::AssertionResult writeFile(const QString& path,
                                                          const QByteArray& data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return ::testing::AssertionFailure()
               << "cannot write " << path.toStdString() << ": " << f.errorString().toStdString();
    if (f.write(data) != data.size())
        return ::testing::AssertionFailure() << "short write to " << path.toStdString();
    return ::testing::AssertionSuccess();
}

// Every entry of a folder, hidden ones included, by name (to see that no temporary file was
// left behind).
inline QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace test_support
