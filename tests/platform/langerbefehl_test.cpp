// The long-command runner: lock, progress, Esc, "Abbrechen", the window's abort flag, close
// while busy, hourglass, focus back, and the worker-thread mode.
#include "platform/langerbefehl_ui.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <vector>

namespace {

class Fenster : public QWidget {
public:
    Fenster()
    {
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{eingabe = new QLineEdit, knopf = new QPushButton("Los"),
                                                         abbrechen = new QPushButton("Abbrechen"),
                                                         balken = new QProgressBar, panel = new QLabel})
            l->addWidget(w);
    }
    void closeEvent(QCloseEvent* e) override
    {
        ++schliessversuche;
        QWidget::closeEvent(e);
    }
    QLineEdit* eingabe;
    QPushButton* knopf;
    QPushButton* abbrechen;
    QProgressBar* balken;
    QLabel* panel;
    int schliessversuche = 0;
};

class LangerBefehlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f = std::make_unique<Fenster>();
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    platform::LangerBefehlTeile teile()
    {
        platform::LangerBefehlTeile t;
        t.fenster = f.get();
        t.balken = f->balken;
        t.panel = f->panel;
        t.sperren = {f->eingabe, f->knopf};
        t.abbrechen = f->abbrechen;
        t.fokus = f->eingabe;
        return t;
    }
    // Runs the loop for up to `ms` milliseconds of reports; the number of the last report.
    static int schleife(platform::LangerBefehl& lauf, int ms = 2000)
    {
        QElapsedTimer uhr;
        uhr.start();
        int i = 0;
        while (uhr.elapsed() < ms) {
            if (!lauf(++i, 1000000, QStringLiteral("läuft")))
                return i;
            QThread::usleep(200);
        }
        return -1;
    }
    std::unique_ptr<Fenster> f;
};

TEST_F(LangerBefehlTest, LocksWhileRunningThenUnlocksGivesFocusBackAndEndsHourglassAndBar)
{
    f->eingabe->setFocus();
    f->knopf->setEnabled(true);
    auto* schonAus = new QPushButton("aus", f.get());
    schonAus->setEnabled(false);
    bool gesehen = false;
    {
        auto t = teile();
        t.sperren.push_back(schonAus);
        t.sanduhr = true;
        platform::LangerBefehl lauf(t);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        QTimer::singleShot(0, f.get(), [&] {
            gesehen = true;
            EXPECT_FALSE(f->eingabe->isEnabled());
            EXPECT_FALSE(f->knopf->isEnabled());
            EXPECT_TRUE(f->abbrechen->isEnabled());
        });
        EXPECT_TRUE(lauf(5, 10, QStringLiteral("5 von 10")));   // the first report lets events through
        EXPECT_EQ(f->balken->value(), 5);
        EXPECT_EQ(f->panel->text(), "5 von 10");
        EXPECT_TRUE(lauf(6, 10));                               // no text: the panel keeps its text
        EXPECT_EQ(f->panel->text(), "5 von 10");
    }
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(f->eingabe->isEnabled());
    EXPECT_TRUE(f->knopf->isEnabled());
    EXPECT_FALSE(schonAus->isEnabled());     // what was off before stays off
    EXPECT_EQ(f->balken->value(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f->eingabe->hasFocus());
}

TEST_F(LangerBefehlTest, EndOfDisplayEmptiesThePanelAndBarsOfHugeTotalsStayInRange)
{
    platform::LangerBefehl lauf(teile());
    lauf(3'000'000'000LL, 6'000'000'000LL, QStringLiteral("halb"));
    EXPECT_GT(f->balken->maximum(), 0);
    EXPECT_NEAR(static_cast<double>(f->balken->value()) / f->balken->maximum(), 0.5, 0.01);
    lauf(0, 0);
    EXPECT_EQ(f->panel->text(), "");
    EXPECT_EQ(f->balken->value(), 0);
    // A report into another panel leaves the runner's panel alone.
    QLabel anderes;
    f->panel->setText("bleibt");
    EXPECT_TRUE(lauf.progress(&anderes)(1, 2, QStringLiteral("anders")));
    EXPECT_EQ(anderes.text(), "anders");
    EXPECT_EQ(f->panel->text(), "bleibt");
}

TEST_F(LangerBefehlTest, EscTheCancelButtonAndAbbrechenEachCancel)
{
    struct Fall {
        const char* name;
        std::function<void(platform::LangerBefehl&)> ausloesen;
    };
    const Fall faelle[] = {
        {"Esc", [&](platform::LangerBefehl&) { QCoreApplication::postEvent(f->eingabe, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier)); }},
        {"Abbrechen", [&](platform::LangerBefehl&) { QTimer::singleShot(0, f->abbrechen, [&] { f->abbrechen->click(); }); }},
        {"abbrechen()", [&](platform::LangerBefehl& lauf) { QTimer::singleShot(0, f.get(), [&lauf] { lauf.abbrechen(); }); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        platform::LangerBefehl lauf(teile());
        fall.ausloesen(lauf);
        EXPECT_GT(schleife(lauf), 0);
        EXPECT_TRUE(lauf.abgebrochen());
    }
    // Without any of them the loop runs on.
    platform::LangerBefehl lauf(teile());
    EXPECT_EQ(schleife(lauf, 150), -1);
}

TEST_F(LangerBefehlTest, ReportsReachTheWindowAFrameAfterTheLastOnItsThreadAndFromTheWorker)
{
    // A frame and a bit: far less than the 50 ms a window may stay frozen.
    constexpr int kNachEinemFrame = 20;
    {
        SCOPED_TRACE("window's thread");
        platform::LangerBefehl lauf(teile());
        EXPECT_TRUE(lauf(1, 10));                // the first report lets events through
        bool durch = false;
        QTimer::singleShot(0, f.get(), [&] { durch = true; });
        QThread::msleep(kNachEinemFrame);
        EXPECT_TRUE(lauf(2, 10));
        EXPECT_TRUE(durch);
    }
    {
        SCOPED_TRACE("worker");
        platform::LangerBefehl lauf(teile());
        int wert = 0;
        QString text;
        lauf.imHintergrund([&](const platform::Progress& p) {
            QThread::msleep(kNachEinemFrame);
            p(3, 10, QStringLiteral("drei"));
            // Asked on the window's thread behind the report: it sees what the window shows.
            lauf.rueckfrage([&] {
                wert = f->balken->value();
                text = f->panel->text();
                return 0;
            });
            QThread::msleep(kNachEinemFrame);   // the run goes on for a while
        });
        EXPECT_EQ(wert, 3);
        EXPECT_EQ(text, "drei");
    }
}

// A window shows more of its command's state than bar and panel: on its own thread, whenever a
// report is shown, from the window's thread and from the worker, the last report's state last.
TEST_F(LangerBefehlTest, EveryReportShownAlsoShowsTheWindowsOwnState)
{
    const Qt::HANDLE uiThread = QThread::currentThreadId();
    for (bool worker : {false, true}) {
        SCOPED_TRACE(worker ? "worker" : "window's thread");
        std::atomic<int> stand{0};
        std::vector<int> gezeigt;
        bool aufDemFenster = true;
        auto t = teile();
        t.zeigen = [&] {
            aufDemFenster = aufDemFenster && QThread::currentThreadId() == uiThread;
            gezeigt.push_back(stand);
        };
        platform::LangerBefehl lauf(t);
        const auto arbeit = [&](const platform::Progress& p) {
            stand = 1;
            p(1, 2);
            stand = 2;
            QThread::msleep(20);
            p(2, 2);
        };
        if (worker)
            lauf.imHintergrund(arbeit);
        else
            arbeit(lauf.progress());
        EXPECT_TRUE(aufDemFenster);
        ASSERT_FALSE(gezeigt.empty());
        EXPECT_EQ(gezeigt.back(), 2);
    }
}

TEST(EscSchliesstNicht, EscNeverClosesTheDialogButStillCancelsItsCommand)
{
    for (const bool geschuetzt : {false, true}) {
        SCOPED_TRACE(geschuetzt ? "escSchliesstNicht" : "plain dialog");
        QDialog d;
        auto* eingabe = new QLineEdit(&d);
        if (geschuetzt)
            platform::escSchliesstNicht(&d);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        eingabe->setFocus();
        QTest::keyClick(eingabe, Qt::Key_Escape);
        EXPECT_EQ(d.isVisible(), geschuetzt);
        if (!geschuetzt)
            continue;
        platform::LangerBefehlTeile t;
        t.fenster = &d;
        platform::LangerBefehl lauf(t);
        QTest::keyClick(eingabe, Qt::Key_Escape);
        EXPECT_TRUE(lauf.abgebrochen());
        EXPECT_TRUE(d.isVisible());
    }
}

TEST_F(LangerBefehlTest, ClosingWhileBusyCancelsAndClosesOnlyAfterTheEnd)
{
    bool zuMitten = true;
    {
        platform::LangerBefehl lauf(teile());
        QTimer::singleShot(0, f.get(), [&] { zuMitten = f->close(); });
        EXPECT_GT(schleife(lauf), 0);
        EXPECT_FALSE(zuMitten);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(lauf.schliessenVorgemerkt());
    }
    EXPECT_TRUE(f->isVisible());
    QCoreApplication::processEvents();       // now the window's usual closing path runs
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->schliessversuche, 1);
}

TEST_F(LangerBefehlTest, WorkerThreadShowsProgressReturnsItsResultAndOnlyAbbrechenTakesInput)
{
    const Qt::HANDLE uiThread = QThread::currentThreadId();
    bool gesperrtGesehen = false;
    QTimer::singleShot(120, f.get(), [&] {
        // The window is locked: a click on "Los" (enabled, not in the lock list) does nothing.
        f->knopf->setEnabled(true);
        // Only for this click: the flag lives no longer than this function.
        bool geklickt = false;
        const QMetaObject::Connection c = QObject::connect(f->knopf, &QPushButton::clicked, [&] { geklickt = true; });
        QTest::mouseClick(f->knopf, Qt::LeftButton);
        QObject::disconnect(c);
        gesperrtGesehen = !geklickt;
        EXPECT_EQ(f->panel->text(), "rechne");
        EXPECT_GT(f->balken->value(), 0);
        QTest::mouseClick(f->abbrechen, Qt::LeftButton);
    });
    auto t = teile();
    t.sperren.clear();
    platform::LangerBefehl lauf(t);
    Qt::HANDLE arbeitsThread = nullptr;
    const int schritte = lauf.imHintergrund([&](const platform::Progress& p) {
        arbeitsThread = QThread::currentThreadId();
        int i = 0;
        while (p(++i % 100 + 1, 200, QStringLiteral("rechne")) && i < 100000)
            QThread::msleep(1);
        return i;
    });
    EXPECT_NE(arbeitsThread, uiThread);
    EXPECT_TRUE(gesperrtGesehen);
    EXPECT_LT(schritte, 100000);               // stopped by "Abbrechen"
    EXPECT_TRUE(lauf.abgebrochen());

    // Input reaches the window again after the worker.
    bool geklickt = false;
    QObject::connect(f->knopf, &QPushButton::clicked, [&] { geklickt = true; });
    QTest::mouseClick(f->knopf, Qt::LeftButton);
    EXPECT_TRUE(geklickt);
}

// A worker's texts go to the receiver given, on the window's thread, and not to the runner's
// panel; a report without a text keeps the one shown, a report with max 0 ends it (null).
TEST_F(LangerBefehlTest, AWorkersTextsReachTheirReceiverOnTheWindowsThread)
{
    f->panel->setText(QStringLiteral("vorher"));
    platform::LangerBefehl lauf(teile());
    const Qt::HANDLE ui = QThread::currentThreadId();
    QStringList texte;
    std::atomic<int> gesehen{0};
    bool fremderThread = false;
    const auto warte = [&](int n) {
        for (int ms = 0; gesehen.load() < n && ms < 5000; ++ms)
            QThread::msleep(1);
    };
    lauf.imHintergrund(
        [&](const platform::Progress& p) {
            p(1, 3, QStringLiteral("eins"));
            warte(1);
            p(2, 3);
            p(3, 3, QStringLiteral("drei"));
            warte(2);
            p(3, 3);
            p(0, 0);
        },
        [&](const QString& t) {
            texte << (t.isNull() ? QStringLiteral("(leer)") : t);
            fremderThread |= QThread::currentThreadId() != ui;
            ++gesehen;
        });
    EXPECT_EQ(texte, (QStringList{"eins", "drei", "(leer)"}));
    EXPECT_FALSE(fremderThread);
    EXPECT_EQ(f->panel->text(), QStringLiteral("vorher"));
}

TEST_F(LangerBefehlTest, WorkerThreadPassesAnExceptionOnAndAVoidWorkRuns)
{
    platform::LangerBefehl lauf(teile());
    bool lief = false;
    lauf.imHintergrund([&](const platform::Progress&) { lief = true; });
    EXPECT_TRUE(lief);
    EXPECT_THROW(lauf.imHintergrund([](const platform::Progress&) -> int { throw std::runtime_error("x"); }),
                 std::runtime_error);
}

} // namespace
