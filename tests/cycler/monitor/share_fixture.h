#pragma once

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Real files of a shared folder for the tests: modes, links, FIFOs and other accounts.
namespace monitor_test {

inline struct stat statOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// A file only its owner may read, outside the share.
inline QString makePrivateFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// Lets other accounts pass through a folder (the temporary folders are 700).
inline void opened(const QString& folder)
{
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0711), 0);
}

// While it lives, the process acts as another account (root only; the saved identity stays root,
// so the destructor can come back).
class AsAccount {
public:
    AsAccount(uid_t uid, gid_t gid)
    {
        EXPECT_EQ(::setegid(gid), 0);
        EXPECT_EQ(::seteuid(uid), 0);
    }
    ~AsAccount()
    {
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    AsAccount(const AsAccount&) = delete;
    AsAccount& operator=(const AsAccount&) = delete;
};

// A reader that waits on a FIFO would hang the test: after a few seconds this opens the FIFO's
// other end, which lets such a reader go, and records that it had to.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString& path) : path_(QFile::encodeName(path))
    {
        thread_ = std::thread([this] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!done_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            while (!done_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    unblocked_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~FifoWatchdog()
    {
        done_ = true;
        thread_.join();
    }
    bool hadToUnblock() const { return unblocked_; }

private:
    QByteArray path_;
    std::atomic<bool> done_{false};
    std::atomic<bool> unblocked_{false};
    std::thread thread_;
};

} // namespace monitor_test
