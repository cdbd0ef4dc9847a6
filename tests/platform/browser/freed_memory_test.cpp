// Memory the process frees in large blocks (a view's surfaces): kept for reuse while a keep
// lives, handed back to the system once the last keep goes. Kept in its own test program: it
// reads the process's own memory and page faults.
#include "platform/browser/warm_memory.h"
#include "platform/browser/web_runtime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Resident memory of the process, in bytes.
long long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

long pageFaults()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

// Three surfaces of a full-screen view's size (2546 x 1118 x 4 bytes), written through.
constexpr std::size_t kSurface = 2546u * 1118u * 4u;
constexpr int kSurfaces = 3;
constexpr long long kAll = static_cast<long long>(kSurface) * kSurfaces;

std::vector<void*> makeSurfaces()
{
    std::vector<void*> blocks;
    for (int i = 0; i < kSurfaces; ++i) {
        blocks.push_back(std::malloc(kSurface));
        std::memset(blocks.back(), 0x5a, kSurface);
    }
    return blocks;
}

void freeSurfaces(std::vector<void*>& blocks)
{
    for (void* b : blocks)
        std::free(b);
    blocks.clear();
}

void turnEventLoop()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(FreedMemory, SurfacesFreedWhileKeptAreReusedAndHandedBackWhenTheLastKeepGoes)
{
#ifndef __GLIBC__
    GTEST_SKIP() << "the allocator's settings are glibc's";
#endif
    browser::prepareWebEngineProcess();
    auto first = std::make_unique<browser::FreedMemoryKeep>();
    auto second = std::make_unique<browser::FreedMemoryKeep>();
    EXPECT_TRUE(browser::freedMemoryKept());

    std::vector<void*> blocks = makeSurfaces();
    freeSurfaces(blocks);
    const long long kept = residentBytes();
    // A trim asked for meanwhile (as after every load) waits for the keeps.
    browser::returnFreedMemoryLater();
    turnEventLoop();
    EXPECT_GT(residentBytes(), kept - kAll / 4);

    // The next surfaces take the freed memory: hardly a page is new to the process.
    const long faults = pageFaults();
    blocks = makeSurfaces();
    EXPECT_LT(pageFaults() - faults, kAll / sysconf(_SC_PAGESIZE) / 10);
    freeSurfaces(blocks);

    second.reset();
    EXPECT_TRUE(browser::freedMemoryKept());
    turnEventLoop();
    EXPECT_GT(residentBytes(), kept - kAll / 4);

    // The last keep gone, what lies free goes back to the system.
    first.reset();
    EXPECT_FALSE(browser::freedMemoryKept());
    turnEventLoop();
    EXPECT_LT(residentBytes(), kept - kAll / 2);
}

// A burst of allocations on this thread, each written through, as a new window's build makes
// them; the page faults it cost this thread.
long faultsOfABurst(std::vector<void*>& blocks, std::size_t bytes)
{
    constexpr std::size_t kBlock = 16 * 1024;
    const long before = pageFaults();
    for (std::size_t n = 0; n < bytes; n += kBlock) {
        blocks.push_back(std::malloc(kBlock));
        std::memset(blocks.back(), 0x5a, kBlock);
    }
    return pageFaults() - before;
}

TEST(FreedMemory, MemoryWrittenAheadSparesTheNextBurstItsPageFaultsAndIsNotKept)
{
#ifndef __GLIBC__
    GTEST_SKIP() << "the allocator's settings are glibc's";
#endif
    browser::prepareWebEngineProcess();
    constexpr std::size_t kBurst = 6u << 20;
    const long pages = long(kBurst) / sysconf(_SC_PAGESIZE);
    std::vector<void*> blocks;

    // Cold: the heap handed back what lay free, and the burst meets pages new to the process.
    browser::returnFreedMemoryLater();
    turnEventLoop();
    const long long start = residentBytes();
    EXPECT_GT(faultsOfABurst(blocks, kBurst), pages / 2);
    freeSurfaces(blocks);
    browser::returnFreedMemoryLater();
    turnEventLoop();

    // Written ahead by the helper: the same burst takes pages already written.
    browser::warmMemoryAhead(kBurst + (1u << 20));
    ASSERT_TRUE(browser::waitForWarmMemory(10000));
    EXPECT_LT(faultsOfABurst(blocks, kBurst), pages / 10);
    freeSurfaces(blocks);

    // Written ahead and never used: the trim after the quiet spell hands it back as before.
    browser::returnFreedMemoryLater();
    turnEventLoop();
    browser::warmMemoryAhead(16u << 20);
    ASSERT_TRUE(browser::waitForWarmMemory(10000));
    EXPECT_GT(residentBytes(), start + (8ll << 20));
    browser::returnFreedMemoryLater();
    turnEventLoop();
    EXPECT_LT(residentBytes(), start + (4ll << 20));
}

TEST(FreedMemory, TakingMemoryToWriteAheadCostsTheCallerFewFaultsOfItsOwn)
{
#ifndef __GLIBC__
    GTEST_SKIP() << "the allocator's settings are glibc's";
#endif
    // The request of a new window takes the memory on the page's own path: taking 8 MB must not
    // cost the calling thread a fault per 64 KB (each piece taken from a cold heap writes the
    // header of what follows it into a new page).
    browser::prepareWebEngineProcess();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        browser::returnFreedMemoryLater();
        turnEventLoop();
        const long before = pageFaults();
        browser::warmMemoryAhead(8u << 20);
        EXPECT_LT(pageFaults() - before, 40);
        ASSERT_TRUE(browser::waitForWarmMemory(10000));
    }
}

} // namespace
