#include "platform/nacherstemframe_ui.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

// Nothing runs before the window's first paint; then the steps run in order, each in a pass
// of the event loop of its own (a timer of no interval counts the passes between them).
TEST(NachErstemFrame, StepsRunAfterTheFirstPaintEachInAPassOfItsOwn)
{
    QWidget fenster;
    fenster.resize(200, 100);
    int durchlaeufe = 0;
    QTimer zaehler;
    zaehler.setInterval(0);
    QObject::connect(&zaehler, &QTimer::timeout, [&] { ++durchlaeufe; });
    zaehler.start();
    std::vector<std::pair<int, int>> gelaufen;   // step, passes counted when it ran
    platform::nachErstemFrame(&fenster, 4, [&](int i) { gelaufen.emplace_back(i, durchlaeufe); });
    QTest::qWait(30);
    EXPECT_TRUE(gelaufen.empty());
    fenster.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gelaufen.size() == 4; }));
    for (size_t k = 0; k < gelaufen.size(); ++k) {
        EXPECT_EQ(gelaufen[k].first, static_cast<int>(k));
        if (k > 0) {
            EXPECT_GT(gelaufen[k].second, gelaufen[k - 1].second) << k;
        }
    }
    fenster.update();
    QTest::qWait(30);
    EXPECT_EQ(gelaufen.size(), 4u);   // a later paint starts nothing
}

// A window closed and deleted between two steps ends them.
TEST(NachErstemFrame, TheWindowsEndEndsTheSteps)
{
    auto* fenster = new QWidget;
    fenster->resize(200, 100);
    int gelaufen = 0;
    platform::nachErstemFrame(fenster, 3, [&](int i) {
        ++gelaufen;
        if (i == 0)
            fenster->deleteLater();
    });
    fenster->show();
    QPointer<QWidget> da(fenster);
    ASSERT_TRUE(QTest::qWaitFor([&] { return da.isNull(); }));
    QTest::qWait(30);
    EXPECT_EQ(gelaufen, 1);
}
