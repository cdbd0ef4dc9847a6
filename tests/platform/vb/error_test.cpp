// The trace of swallowed failures: what resumeNext records of each exception it swallows, which
// of them count as programming errors, where the trace goes, and how the test main judges them.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <any>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "tests/support/qstring_print.h"
#include "tests/support/swallowed_failures.h"

namespace {

// Takes the failures over from the test main's listener for the life of the object.
class Captured {
public:
    Captured() { previous_ = vb::setSwallowedFailureListener(&Captured::take); }
    ~Captured() { vb::setSwallowedFailureListener(previous_); }
    // One list for all Captured objects, because take is static and has no object to write to. It
    // outlives them, so a test has to clear it before it counts what was recorded.
    static std::vector<vb::SwallowedFailure>& failures()
    {
        static std::vector<vb::SwallowedFailure> list;
        return list;
    }

private:
    static void take(const vb::SwallowedFailure& f) { failures().push_back(f); }
    vb::SwallowedFailureListener previous_ = nullptr;
};

// One failure and what its record must say. The thrower is a plain function pointer, so its lambda
// may capture nothing; number is 0 for an exception that carries none.
struct ThrowCase {
    const char* name;
    void (*thrower)();
    int number;
    bool programming;
    const char* description; // a piece of it
};

// An exception that is no vb::Error but still has a number. The record must join both bases: the
// number comes from errorNumber(), the description from the text given to std::runtime_error.
class ForeignNumbered : public std::runtime_error, public vb::NumberedError {
public:
    explicit ForeignNumbered(int n) : std::runtime_error("element missing"), n_(n) {}
    int errorNumber() const noexcept override { return n_; }

private:
    int n_;
};

} // namespace

TEST(SwallowedTrace, EachKindOfFailureIsRecordedAndJudged)
{
    // A number alone does not decide the judgement: 340 is a programming error and 380 is not, 13
    // is and 6 is not. Without a number the type decides: std::out_of_range counts, a plain
    // std::runtime_error does not, and a thrown int does.
    const ThrowCase cases[] = {
        {"file not found", [] { throw vb::Error(vb::errFileNotFound); }, 53, false,
         "File not found"},
        {"path access", [] { throw vb::Error(vb::errPathAccess); }, 75, false, "Path/File"},
        {"overflow of a conversion", [] { (void)vb::CInt(1e9); }, 6, false, "Overflow"},
        {"type mismatch", [] { (void)vb::CInt(QStringLiteral("abc")); }, 13, true, "Type"},
        {"subscript", [] { throw vb::Error(vb::errSubscript); }, 9, true, "Subscript"},
        {"missing control-array element", [] { throw ForeignNumbered(340); }, 340, true,
         "element missing"},
        {"numbered but harmless", [] { throw ForeignNumbered(380); }, 380, false, "missing"},
        {"std::out_of_range", [] { (void)std::vector<int>{}.at(3); }, 0, true, "std::out_of_range"},
        {"std::invalid_argument", [] { throw std::invalid_argument("bad"); }, 0, true,
         "std::invalid_argument: bad"},
        {"empty optional", [] { (void)std::optional<int>{}.value(); }, 0, true,
         "bad_optional_access"},
        {"any_cast", [] { (void)std::any_cast<int>(std::any{}); }, 0, true, "bad_any_cast"},
        {"runtime_error", [] { throw std::runtime_error("disk gone"); }, 0, false,
         "std::runtime_error: disk gone"},
        {"not an exception class", [] { throw 42; }, 0, true, "unknown type"},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Captured capture;
        Captured::failures().clear();
        // The resumeNext call must stay on the very next line, since the recorded place is
        // compared with this number. Even a comment put between the two would make the test fail.
        const int line = __LINE__ + 1;
        EXPECT_FALSE(vb::resumeNext(c.thrower));
        // Stops the test here if nothing was recorded, as front() needs an element.
        ASSERT_EQ(Captured::failures().size(), 1u);
        const vb::SwallowedFailure& f = Captured::failures().front();
        EXPECT_EQ(f.number, c.number);
        EXPECT_EQ(f.programming, c.programming);
        EXPECT_TRUE(f.description.contains(QLatin1String(c.description)))
            << f.description.toStdString();
        // The place is the step's, not the runtime's.
        EXPECT_EQ(int(f.where.line()), line);
        EXPECT_TRUE(QString::fromUtf8(f.where.file_name()).endsWith("error_test.cpp"));
    }
    // A step that completes records nothing.
    Captured capture;
    Captured::failures().clear();
    EXPECT_TRUE(vb::resumeNext([] {}));
    EXPECT_TRUE(Captured::failures().empty());
}

TEST(SwallowedTrace, TheLineNamesNumberDescriptionRoutineAndPlace)
{
    // The %1 must come out unchanged. It would be lost if the description were put into the line
    // with arg() and another arg() followed, which would take it for a placeholder.
    vb::SwallowedFailure f{340, QStringLiteral("Menu item 'mnux(0)' doesn't exist %1"), true,
                           vb::SourceLocation::current()};
    const QString line = vb::describeSwallowed(f);
    EXPECT_TRUE(line.startsWith("swallowed programming error: Error 340 (Menu item 'mnux(0)' "
                                "doesn't exist %1) in "))
        << line.toStdString();
    // The location was taken inside the test body, and gtest builds the name of that body's class
    // from the suite and the test.
    EXPECT_TRUE(line.contains("TheLineNamesNumberDescriptionRoutineAndPlace"))
        << line.toStdString();
    // The file is named from the source tree's root.
    EXPECT_TRUE(line.contains(" at tests/platform/vb/error_test.cpp:")) << line.toStdString();
    f.programming = false;
    EXPECT_TRUE(vb::describeSwallowed(f).startsWith("swallowed: Error 340")) << line.toStdString();
}

TEST(SwallowedTrace, TheVariableSendsTheTraceToAFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("trace.txt");
    const QByteArray before = qgetenv("SUITE_TRACE_SWALLOWED");
    qputenv("SUITE_TRACE_SWALLOWED", file.toUtf8());
    vb::resumeNext([] { throw vb::Error(vb::errPathNotFound); });
    vb::recordSwallowed(vb::errFileExists, QStringLiteral("second"));
    // The change must count from the next failure on: the permission error below may not reach the
    // file, which is why exactly two lines are expected. All three are file errors, so the test
    // main's listener lets them pass.
    qputenv("SUITE_TRACE_SWALLOWED", "0");
    vb::resumeNext([] { throw vb::Error(vb::errPermission); });
    qputenv("SUITE_TRACE_SWALLOWED", before);

    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("swallowed: Error 76 (Path not found) in "))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("swallowed: Error 58 (second) in ")) << lines[1].toStdString();
}

// The test main's guard: an unannounced programming error fails the test that swallowed it; a
// file error, or a programming error the test announced, does not.
TEST(SwallowedTrace, AnUnannouncedProgrammingErrorFailsTheTest)
{
    // EXPECT_NONFATAL_FAILURE catches the failure that the listener reports and passes only if
    // there is exactly one, containing the given text. Without it this test itself would fail.
    EXPECT_NONFATAL_FAILURE(vb::resumeNext([] { throw std::out_of_range("past the end"); }),
                            "swallowed programming error: Error 0 (std::out_of_range");
    EXPECT_NONFATAL_FAILURE(vb::recordSwallowed(vb::errNoSuchElement, "Menu item 'mnuq'"),
                            "Menu item 'mnuq'");
    // Left unwrapped on purpose: if a file error were reported as a failure, it would fail this
    // test directly.
    vb::resumeNext([] { throw vb::Error(vb::errFileNotFound); });
}

TEST(SwallowedTrace, AnAnnouncedProgrammingErrorPasses)
{
    // Has to come before the failure it allows. Both number and text must match: 'mnur' below has
    // the same number but another text, and the type mismatch has another number, so both still
    // fail.
    test_support::expectSwallowedError(vb::errNoSuchElement, "mnuq");
    vb::recordSwallowed(vb::errNoSuchElement, QStringLiteral("Menu item 'mnuq' doesn't exist"));
    // The announcement is for that error only.
    EXPECT_NONFATAL_FAILURE(vb::recordSwallowed(vb::errNoSuchElement, "Menu item 'mnur'"), "mnur");
    EXPECT_NONFATAL_FAILURE(vb::resumeNext([] { throw vb::Error(vb::errTypeMismatch); }),
                            "Error 13");
}
