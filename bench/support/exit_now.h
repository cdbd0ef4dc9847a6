#pragma once

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace bench_support {

// What was measured is printed and the engine's shutdown is not needed: the run ends at once,
// but first takes away its throw-away folders (profiles and their caches among them), which no
// destructor would remove then.
[[noreturn]] inline void exitLeavingNoFolders(std::initializer_list<QTemporaryDir*> folders,
                                              int code = 0)
{
    std::fflush(stdout);
    for (QTemporaryDir* d : folders)
        if (d)
            d->remove();
    std::_Exit(code);
}

} // namespace bench_support
