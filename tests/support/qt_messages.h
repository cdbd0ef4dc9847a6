#pragma once

#include <QString>

namespace test_support {

// Qt warnings and errors fail the running test unless it said it expects them. Call this with a
// piece of the expected message text before the code that prints it; each call allows any number
// of matching messages until the test ends.
void expectQtMessage(const QString& fragment);

// Installed once by the test main.
void installQtMessageGuard();

// Forgets the expectations of the previous test; the test main calls it between tests.
void resetQtMessageExpectations();

} // namespace test_support
