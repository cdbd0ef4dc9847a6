#pragma once

// Where a program's start spends its main thread's time: SUITE_TRACE_START=<file> has each
// startMark() append "<steady-clock ns> <thread cpu ns> <name>" to that file (the clock the
// first-page report uses), so a run lines the marks up with its own start and the first page.
// With the variable unset a mark costs one test of a flag.

#include <QByteArray>
#include <cstdio>
#include <ctime>

namespace forms {

namespace detail {
inline std::FILE* startMarksFile()
{
    static std::FILE* const out = [] {
        const QByteArray file = qgetenv("SUITE_TRACE_START");
        return file.isEmpty() ? nullptr : std::fopen(file.constData(), "a");
    }();
    return out;
}
} // namespace detail

inline void startMark(const char* name)
{
    std::FILE* out = detail::startMarksFile();
    if (!out)
        return;
    timespec wall{}, cpu{};
    clock_gettime(CLOCK_MONOTONIC, &wall);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    std::fprintf(out, "%lld %lld %s\n",
                 static_cast<long long>(wall.tv_sec) * 1000000000LL + wall.tv_nsec,
                 static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec, name);
    std::fflush(out);
}

} // namespace forms
