#pragma once

#include <QFile>
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Names that hold what no text file should: a FIFO nobody writes to, a device that never ends.
// A program that reads them the plain way waits for good or fills its memory; these helpers let
// a test that proves it does not still end when it does.
namespace test_support {

// Makes a FIFO at path; false when the system refuses.
inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// While it lives, opens the FIFO for writing once its time is up, so that a read stuck in its
// open (the fault a test looks for) comes back and the test fails instead of hanging.
class FifoUnblocker {
public:
    FifoUnblocker(QString fifo, std::chrono::seconds after = std::chrono::seconds(10))
        : fifo_(std::move(fifo)), thread_([this, after] {
              const auto until = std::chrono::steady_clock::now() + after;
              while (!done_ && std::chrono::steady_clock::now() < until)
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              if (done_)
                  return;
              fired_ = true;
              const int fd =
                  ::open(QFile::encodeName(fifo_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    ~FifoUnblocker()
    {
        done_ = true;
        thread_.join();
    }
    // Whether a read was still stuck when the time was up.
    bool fired() const { return fired_; }

private:
    QString fifo_;
    std::atomic<bool> done_{false};
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

// While it lives, the process may take only `extra` more bytes of address space than it holds
// now, so that a read that grows without end fails at once rather than taking the machine's
// memory.
class MemoryCap {
public:
    explicit MemoryCap(rlim_t extra)
    {
        ok_ = ::getrlimit(RLIMIT_AS, &saved_) == 0;
        unsigned long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            ok_ = ok_ && std::fscanf(statm, "%lu", &pages) == 1;
            std::fclose(statm);
        } else {
            ok_ = false;
        }
        if (ok_) {
            rlimit capped = saved_;
            capped.rlim_cur = std::min<rlim_t>(
                saved_.rlim_max, rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + extra);
            ok_ = ::setrlimit(RLIMIT_AS, &capped) == 0;
        }
    }
    ~MemoryCap()
    {
        if (ok_)
            ::setrlimit(RLIMIT_AS, &saved_);
    }

private:
    rlimit saved_{};
    bool ok_ = false;
};

} // namespace test_support
