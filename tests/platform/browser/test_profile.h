#pragma once

#include "platform/browser/web_runtime.h"

#include <QTemporaryDir>

namespace browser_test {

// One profile for the whole run of a test program, in a folder of its own.
inline QWebEngineProfile* testProfile()
{
    static QTemporaryDir dir;
    return browser::profileFor(dir.path());
}

} // namespace browser_test
