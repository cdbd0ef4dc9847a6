/*
 * Counts activities in a serial, calls the one listener after each, and keeps the set of quiet
 * timer keys.
 */
#include "platform/vb/activity.h"

#include <unordered_set>

namespace vb {

namespace {

std::uint64_t g_serial = 0;
std::function<void()>& listener()
{
    static std::function<void()> fn;
    return fn;
}
std::unordered_set<const void*>& quietTimers()
{
    static std::unordered_set<const void*> keys;
    return keys;
}

} // namespace

std::uint64_t activitySerial()
{
    return g_serial;
}

void noteActivity()
{
    ++g_serial;
    if (listener())
        listener()();
}

void setActivityListener(std::function<void()> fn)
{
    listener() = std::move(fn);
}

void setQuietTimer(const void* key, bool quiet)
{
    // Keys are only compared, never dereferenced. A mark stays until it is erased, so a new timer
    // at a reused address would inherit it.
    if (quiet)
        quietTimers().insert(key);
    else
        quietTimers().erase(key);
}

bool isQuietTimer(const void* key)
{
    return !quietTimers().empty() && quietTimers().count(key) != 0;
}

} // namespace vb
