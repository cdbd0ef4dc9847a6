#pragma once

#include <cstddef>

namespace browser {

// ---- memory written ahead
// The first write to a page the process has not touched yet costs a fault, and on a virtual
// machine far more than the clearing of the page: about 15 us a page here, where copying the
// same 4 KB between pages already written costs 0.1 us. A new window takes some 10 MB of such
// pages on the main thread (its form and bars, its page view's first frame, the engine's page),
// and the page's load waits for the main thread meanwhile.
//
// warmMemoryAhead(bytes) takes that much of the calling thread's heap in pieces (64 KB first,
// each next one twice the last, up to 1 MB: few pieces, since each costs the caller a fault of
// its own, and the first back in use within a ms) and hands them to a helper thread, which writes
// into every page and frees each piece as soon as it is written. The calling thread's next
// allocations then land on pages already written. Nothing is kept: what the burst does not take
// lies free in the heap, and the trim after a quiet spell (returnFreedMemoryLater) hands it back as
// before. A call while pieces are still being written adds to them; bytes of 0 does nothing. It
// does nothing either unless the heap keeps what is freed at its top (prepareWebEngineProcess()
// sets that up, unless the environment's MALLOC_MMAP_THRESHOLD_ or MALLOC_TRIM_THRESHOLD_ says
// otherwise): the pages written would otherwise go back to the system as each piece is freed.
void warmMemoryAhead(std::size_t bytes);
// Called by prepareWebEngineProcess().
void setHeapKeepsFreedBlocks(bool keeps);

// Waits until the helper has freed every piece it was given; false after timeoutMs. For tests.
bool waitForWarmMemory(int timeoutMs);

} // namespace browser
