// Every window of the program fits the screen: its whole frame, title bar and borders included,
// lies inside the screen's available area. The test runs on offscreen screens of 1280 x 1024
// and 1024 x 768 (CMake's runs Fenstergeometrie_1280x1024 and _1024x768 set the screen through
// QT_QPA_PLATFORM and name it in QUOTARA_BILDSCHIRM); the ordinary run skips it.
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "platform/modal_ui.h"
#include "selection/frmGruppenspiel.h"
#include "selection/frmKenoType.h"
#include "support/hauptfenster.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QLayout>
#include <QTest>

#include <functional>

namespace {

class Fenstergeometrie : public HauptfensterTest {};

QString text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

TEST_F(Fenstergeometrie, EveryWindowsFrameLiesInsideTheAvailableArea)
{
    const QString bildschirm = qEnvironmentVariable("QUOTARA_BILDSCHIRM");
    if (bildschirm.isEmpty())
        GTEST_SKIP() << "runs on the screens of the runs Fenstergeometrie_1280x1024 and Fenstergeometrie_1024x768";
    const QRect verfuegbar = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(QStringLiteral("%1x%2").arg(verfuegbar.width()).arg(verfuegbar.height()), bildschirm);

    WahlFlags.fill(0);
    QStringList zahlen;
    for (int z = 1; z <= 12; ++z) {
        WahlFlags[static_cast<size_t>(z)] = 1;
        zahlen << QStringLiteral("%1").arg(z, 2, 10, QLatin1Char('0'));
    }
    WahlFlags[0] = 12;
    WahlzahlenText = zahlen.join(QLatin1Char(' '));
    auto w = fenster(tippliste(QStringLiteral("liste.KENO"), {testenv::makeTipp({1, 2, 3, 4, 5})}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(verfuegbar.contains(w->frameGeometry())) << text(w->frameGeometry()).toStdString();
    ASSERT_GT(w->frameGeometry().height(), w->height()) << "the frame is part of the check";

    struct Fall {
        const char* fenster;
        std::function<void()> oeffnen;
    };
    frmMain& m = *w;
    const Fall faelle[] = {
        {"frmZahlenauswahl", [&] { m.mnuEdit_Click(0); }},
        {"FormScheinNrVergabe", [&] { m.mnuEdit_Click(7); }},
        {"frmAuswertung", [&] { m.mnuAnalyse_Click(0); }},
        {"frmTippsummen", [&] { m.mnuAnalyse_Click(1); }},
        {"frmRangfolge", [&] { m.mnuAnalyse_Click(2); }},
        {"frmVorhersage", [&] { m.mnuAnalyse_Click(3); }},
        {"formSystemauswertung", [&] { m.mnuAnalyse_Click(5); }},
        {"frmPrintX", [&] { m.mnuPrint_Click(0); }},
        {"frmPrintersetup", [&] { m.mnuPrint_Click(1); }},
        {"formOnlineTippAbgabe", [&] { m.mnuOTA_Click(1); }},
        {"frmHistory", [&] { m.mnuZiehungen_Click(0); }},
        {"frmGewinne", [&] { m.mnuWin_Click(0); }},
        {"frmOptionen", [&] { m.mnuExtras_Click(0); }},
        {"frmInfo", [&] { m.mnuHelp_Click(5); }},
        {"frmSpielsucht", [&] { m.mnuSpielsucht_Click(); }},
        {"frmKenoType", [&] {
             frmKenoType k(&m);
             platform::execModal(&k);
         }},
        {"frmGruppenspiel", [&] {
             frmGruppenspiel g(&m);
             platform::execModal(&g);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fenster);
        QString gezeigt;
        QRect rahmen, innen;
        QSize platz;
        platform::queueModalHandler([&](QDialog* d) {
            QTest::qWait(50);
            gezeigt = d->objectName();
            rahmen = d->frameGeometry();
            innen = d->geometry();
            if (d->layout())
                platz = d->layout()->totalMinimumSize();
            return 0;
        });
        f.oeffnen();
        platform::clearModals();
        EXPECT_EQ(gezeigt, QString::fromLatin1(f.fenster));
        EXPECT_TRUE(verfuegbar.contains(rahmen)) << text(rahmen).toStdString();
        EXPECT_TRUE(rahmen.contains(innen) && rahmen != innen) << "frame " << text(rahmen).toStdString();
        // what its layout needs fits: no control is cut off or squeezed below its own minimum
        EXPECT_GE(innen.width(), platz.width()) << "needs " << platz.width();
        EXPECT_GE(innen.height(), platz.height()) << "needs " << platz.height();
    }
}
