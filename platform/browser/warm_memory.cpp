#include "platform/browser/warm_memory.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace browser {

namespace {

// The first piece is small enough to be back in the heap well within a ms of the request. Later
// pieces grow to the largest: each piece taken costs the calling thread a fault of its own (the
// heap writes the header of what follows it into a page not touched yet) and now and then a call
// to grow the heap, 3.4 ms a window in 64 KB pieces; by the time the later ones are written, the
// first are back in use. Every piece comes from the heap: this runs only while the bound for
// blocks mapped on their own is far above them (setHeapKeepsFreedBlocks).
constexpr std::size_t kPiece = 64 * 1024;
constexpr std::size_t kLargestPiece = 1024 * 1024;

struct Piece {
    void* at;
    std::size_t size;
};

bool heapKeepsFreedBlocks = false;

class Writer {
public:
    void give(std::deque<Piece> pieces)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const Piece& p : pieces)
                queue_.push_back(p);
            if (!started_) {
                started_ = true;
                // The helper lives as long as the process: it waits for work and holds nothing.
                std::thread([this] { run(); }).detach();
            }
        }
        wake_.notify_one();
    }

    bool waitUntilIdle(int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [this] { return queue_.empty() && busy_ == 0; });
    }

private:
    void run()
    {
        const long page = ::sysconf(_SC_PAGESIZE) > 0 ? ::sysconf(_SC_PAGESIZE) : 4096;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !queue_.empty(); });
            const Piece piece = queue_.front();
            queue_.pop_front();
            ++busy_;
            lock.unlock();
            // The piece is this thread's alone until it is freed: a plain write a page.
            auto* bytes = static_cast<volatile char*>(piece.at);
            for (std::size_t i = 0; i < piece.size; i += std::size_t(page))
                bytes[i] = 0;
            // Freed from here, the piece goes back to the heap of the thread that took it.
            std::free(piece.at);
            lock.lock();
            --busy_;
            if (queue_.empty() && busy_ == 0)
                idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Piece> queue_;
    int busy_ = 0;
    bool started_ = false;
};

Writer& writer()
{
    // Never destroyed: the detached helper may still be waiting on it as the process ends.
    static Writer* w = new Writer;
    return *w;
}

} // namespace

void setHeapKeepsFreedBlocks(bool keeps)
{
    heapKeepsFreedBlocks = keeps;
}

void warmMemoryAhead(std::size_t bytes)
{
    // Where the heap gives its free top back at once, the pages written would go back with it.
    if (!heapKeepsFreedBlocks)
        return;
    std::deque<Piece> pieces;
    std::size_t size = kPiece;
    for (std::size_t n = 0; n < bytes; n += size, size = std::min(2 * size, kLargestPiece))
        if (void* p = std::malloc(size))
            pieces.push_back({p, size});
    if (!pieces.empty())
        writer().give(std::move(pieces));
}

bool waitForWarmMemory(int timeoutMs)
{
    return writer().waitUntilIdle(timeoutMs);
}

} // namespace browser
