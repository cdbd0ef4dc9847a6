#pragma once

#include <QString>

namespace test_support {

// A programming error that a routine swallows (a step or vb::resumeNext that fails on a missing
// control-array element, an index out of range, a type mismatch; a menu item clicked by a name
// the window lacks) fails the running test, as an unexpected Qt warning does, unless the test
// said it expects it. Call this with the error number, and if need be a piece of its
// description, before the code that swallows it; each call allows any number of matching
// failures until the test ends. File and network failures never fail a test.
void expectSwallowedError(int number, const QString& fragment = QString());

// Installed once by the test main, which also turns the trace on (SUITE_TRACE_SWALLOWED=1
// unless it is set already), so every swallowed failure shows in the test's output.
void installSwallowedFailureGuard();

// Forgets the expectations of the previous test; the test main calls it between tests.
void resetSwallowedFailureExpectations();

} // namespace test_support
