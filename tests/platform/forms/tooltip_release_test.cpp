// A tooltip closed by a click is deleted a little later, not at the click's next turn; one shown
// again meanwhile replaces it and behaves as any tooltip.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "platform/forms/tooltip_release.h"

namespace {

QWidget* shownTooltip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::ToolTip && w->isVisible() &&
            qstrcmp(w->metaObject()->className(), "QTipLabel") == 0)
            return w;
    return nullptr;
}

// Runs the loop, deferred deletions included, until `done` or `ms` have passed.
bool runUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

struct Tipped {
    QWidget window;
    Tipped()
    {
        forms::releaseClosedTooltipsLater();
        window.resize(200, 100);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QPointer<QWidget> showTip(const QString& text)
    {
        QToolTip::showText(window.mapToGlobal(QPoint(20, 20)), text, &window);
        return shownTooltip();
    }
};

TEST(ClosedTooltip, AClickHidesItAtOnceAndItsWindowIsDeletedLater)
{
    Tipped t;
    const QPointer<QWidget> tip = t.showTip(QStringLiteral("Web 2"));
    ASSERT_TRUE(tip);

    QTest::mousePress(&t.window, Qt::LeftButton, {}, QPoint(20, 20));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(tip) << "deleted at the click's own turn";
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(QToolTip::isVisible());

    // The release asks again; the tooltip still waits for its time.
    QTest::mouseRelease(&t.window, Qt::LeftButton, {}, QPoint(20, 20));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tip);

    EXPECT_TRUE(runUntil([&] { return tip.isNull(); }, 10 * forms::kClosedTooltipKeepMs));
}

TEST(ClosedTooltip, OneShownAgainWhileTheClosedOneWaitsReplacesItAndHidesAsAnyTooltip)
{
    Tipped t;
    const QPointer<QWidget> first = t.showTip(QStringLiteral("Web 1"));
    ASSERT_TRUE(first);
    QTest::mouseClick(&t.window, Qt::LeftButton, {}, QPoint(20, 20));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first);

    const QPointer<QWidget> second = t.showTip(QStringLiteral("Web 2"));
    ASSERT_TRUE(second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first.isNull()) << "the closed tooltip outlived the one that replaced it";
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Web 2"));

    // Qt still knows the new tooltip as its own: hiding tooltips hides it.
    QToolTip::hideText();
    EXPECT_TRUE(runUntil([&] { return second.isNull() || !second->isVisible(); }, 2000));
    EXPECT_TRUE(runUntil([&] { return second.isNull(); }, 10 * forms::kClosedTooltipKeepMs));
}

TEST(ClosedTooltip, OtherWidgetsAreDeletedAtTheirTurnAsBefore)
{
    forms::releaseClosedTooltipsLater();
    QPointer<QWidget> plain = new QWidget;
    QPointer<QWidget> hiddenTipWindow = new QWidget(nullptr, Qt::ToolTip);
    plain->deleteLater();
    hiddenTipWindow->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plain.isNull());
    EXPECT_TRUE(hiddenTipWindow.isNull());
}

} // namespace
