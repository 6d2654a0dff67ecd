/*
 * Drives one Gewinnermittlung object through load, evaluate, report and detail, and checks what it
 * allows after each step. The fixture writes draws and lists into the test's program folder.
 * Ziehungen_laden and Tipp_laden take them in, gewaehlt turns chosen rows into draws for
 * Gewinne_ermitteln, and the report texts, typPruefen and GewinneTyp_erstellen build on that
 * result. The order matters: a new list or summeVerwerfen drops the evaluation, and a new
 * evaluation drops the detail.
 */
#include "winnings/modGewinnermittlung.h"

#include "core/modSchreibprobe.h"
#include "core/modTippliste.h"
#include "support/testenv.h"
#include "winnings/gewinne_referenz.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

using namespace gewinne;

namespace {

using testenv::makeTipp;

class GewinnermittlungTest : public ProgramFolderTest {
protected:
    // n draws, the i-th dated (i).01.2020 and holding the numbers i .. i+19.
    QString ziehungenSchreiben(int n)
    {
        // The file name is fixed, so a second call replaces the earlier draws on disk; the object
        // under test sees them only after another Ziehungen_laden.
        return testenv::writeFile(path(QStringLiteral("KENOsort.dat")), serialize(fortlaufendeZiehungen(n)));
    }
    // Calls without a name write the same Test.KENO again, so a test that needs two lists side by
    // side must pass a name.
    QString liste(const std::vector<TippSatz>& rows, const QString& name = QStringLiteral("TIPPS/Test.KENO"))
    {
        return testenv::writeFile(path(name), serialize(rows));
    }
    // Draws 1..30 and the list of the window tests: types 2, 10, 3 and 8 against draw 30 (30..49).
    void geladen(Gewinnermittlung& g)
    {
        // ASSERT_TRUE leaves only this helper, which must therefore return void; the calling test
        // goes on after a failure here.
        ASSERT_TRUE(g.Ziehungen_laden(ziehungenSchreiben(30)).istOk());
        // Hits against draw 30: the type 2 row has 2, the type 10 row 10, the rows of type 3 and
        // type 8 none.
        ASSERT_TRUE(g.Tipp_laden(liste({makeTipp({30, 31}), makeTipp({30, 31, 32, 33, 34, 35, 36, 37, 38, 39}),
                                        makeTipp({1, 2, 3}), makeTipp({60, 61, 62, 63, 64, 65, 66, 67})}))
                        .istOk());
    }
};

TEST_F(GewinnermittlungTest, WhatTheButtonsMayDo)
{
    Gewinnermittlung g;
    EXPECT_FALSE(g.auswertbar());
    // No draw file: loaded, but none to evaluate; nothing is created.
    const ErgebnisMit<int64_t> keine = g.Ziehungen_laden(path(QStringLiteral("KENOsort.dat")));
    EXPECT_TRUE(keine.istOk());
    EXPECT_EQ(*keine, 0);
    EXPECT_TRUE(g.ZiehungenGeladen());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("KENOsort.dat"))));
    ASSERT_TRUE(g.Tipp_laden(liste({makeTipp({1, 2})})).istOk());
    // A loaded list is not enough: with 0 draws there is still nothing to evaluate.
    EXPECT_FALSE(g.auswertbar());

    const ErgebnisMit<int64_t> n = g.Ziehungen_laden(ziehungenSchreiben(5));
    EXPECT_EQ(*n, 5);
    ASSERT_EQ(g.ziehungen().size(), 5u);
    EXPECT_EQ(g.ziehungen()[4].datumText().trimmed(), QStringLiteral("05.01.2020"));
    EXPECT_TRUE(g.auswertbar());
    EXPECT_FALSE(g.berichtbar());
    // No row is chosen, so the current row 5 stands in and one draw is evaluated.
    g.Gewinne_ermitteln(g.gewaehlt({}, 5));
    EXPECT_TRUE(g.berichtbar());
    g.summeVerwerfen();   // the draws shown again
    EXPECT_FALSE(g.berichtbar());
    g.Gewinne_ermitteln(g.gewaehlt({}, 5));
    ASSERT_TRUE(g.Tipp_laden(QString()).istOk());   // a cancelled dialog: no list
    EXPECT_FALSE(g.berichtbar());
    EXPECT_FALSE(g.auswertbar());
    EXPECT_EQ(g.TippPfad(), QString());
    EXPECT_EQ(g.AnzTippreihen(), 0);
}

TEST_F(GewinnermittlungTest, TheChosenDrawsInRecordOrder)
{
    Gewinnermittlung g;
    ASSERT_TRUE(g.Ziehungen_laden(ziehungenSchreiben(30)).istOk());
    ASSERT_TRUE(g.Tipp_laden(liste({makeTipp({30, 31})})).istOk());
    struct Fall {
        std::vector<qint64> zeilen;
        qint64 aktuell;
        const char* zeitraum;
        int64_t anzahl;
    };
    // Rows count from 1, so with 30 draws 31 and 0 fall outside. For {3, 31, 0} only row 3
    // remains, and the text takes the one-day form instead of a range.
    const Fall faelle[] = {
        {{}, 30, "Auswertungstag: 30.01.2020 = 1 Ziehung", 1},   // none chosen: the current one
        {{25, 10}, 25, "Auswertung: 10.01.2020 - 25.01.2020 = 2 Ziehungen", 2},   // newest first
        {{3, 31, 0}, 3, "Auswertungstag: 03.01.2020 = 1 Ziehung", 1},             // rows outside left out
    };
    for (const Fall& f : faelle) {
        const ErgebnisMit<GewinnModell>& m = g.Gewinne_ermitteln(g.gewaehlt(f.zeilen, f.aktuell));
        EXPECT_EQ(m->Zeitraum, QString::fromUtf8(f.zeitraum));
        EXPECT_EQ(m->AnzZiehungen, f.anzahl);
    }
    // Nothing chosen and no valid current row gives an empty selection, not a fallback to some
    // draw.
    EXPECT_TRUE(g.gewaehlt({}, 0).empty());
}

TEST_F(GewinnermittlungTest, WhichTypesHaveADetail)
{
    Gewinnermittlung g;
    geladen(g);
    g.Gewinne_ermitteln(g.gewaehlt({}, 30));
    struct Fall {
        int typ;
        const char* grund;   // "" when the detail can be built
    };
    // Two different refusals: the list has no row of type 4, while it has a type 3 row, {1, 2, 3},
    // that misses 30..49 and wins nothing.
    const Fall faelle[] = {
        {4, "Der Tipp enthält keine Tippreihen des gewählte Keno-Typ 4"},
        {3, "Die Tippreihen des Keno-Typ 3 erbrachten\r\n in den gewählten Ziehungen keine Gewinne."},
        {10, ""},
        {2, ""},
        {8, ""},   // no hit pays for type 8
    };
    for (const Fall& f : faelle) {
        const Ergebnis e = g.typPruefen(f.typ);
        EXPECT_EQ(e.grund, QString::fromUtf8(f.grund)) << f.typ;
        EXPECT_EQ(e.istOk(), *f.grund == '\0') << f.typ;
        if (!e) {
            EXPECT_EQ(e.titel, QStringLiteral("Abbruch der Trefferauswertung für Keno-Typ %1").arg(f.typ));
        }
    }

    QDir().mkpath(path(QStringLiteral("DAT")));
    const ErgebnisMit<TypDetail> d = g.GewinneTyp_erstellen(10, GewinneTypPfad(10));
    ASSERT_TRUE(d.istOk());
    EXPECT_EQ(g.detailTyp(), 10);
    EXPECT_TRUE(g.detailSummenGueltig());
    // The single type 10 row holds 30..39, all within the one evaluated draw, so class 10 counts
    // 1.
    EXPECT_EQ(g.detailSummen()[10], 1);
    EXPECT_EQ(g.detailTitel(10), QStringLiteral("Detail-Trefferauswertung für alle Tippreihen mit Keno-Typ 10 innerhalb Ihrer "
                                              "Tippdatei .../Test.KENO"));
    // A new evaluation, another list or the draws shown again drop the detail.
    g.Gewinne_ermitteln(g.gewaehlt({}, 30));
    EXPECT_EQ(g.detailTyp(), 0);
    // Built again so that summeVerwerfen has a detail to drop; the evaluation above has already
    // cleared the first one.
    g.GewinneTyp_erstellen(10, GewinneTypPfad(10));
    g.summeVerwerfen();
    EXPECT_EQ(g.detailTyp(), 0);
}

TEST_F(GewinnermittlungTest, ReportNameHeaderAndFooters)
{
    Gewinnermittlung g;
    geladen(g);
    g.Gewinne_ermitteln(g.gewaehlt({}, 30));
    EXPECT_EQ(g.ReportDatei(QStringLiteral("/p/Report")), QStringLiteral("/p/Report/Test.htm"));
    EXPECT_EQ(g.summenUntertitel(),
              QStringLiteral("Gewinn-Verteilung nach Keno-Typen für die Tippliste:  .../Test.KENO - 4 Tippreihen"));
    // The date of the report is passed in, which keeps the expected text independent of the day
    // the test runs.
    EXPECT_EQ(g.berichtKopf(QDate(2026, 3, 4)), QStringLiteral("Auswertungstag: 30.01.2020 = 1 Ziehung|>Stand: 04.03.2026"));
    // Types 2 (6,00) and 10 (100.000,00) won; one page holds all nine rows.
    EXPECT_EQ(g.summenFuss(1, 1, 9), QStringLiteral("Einsatz: 1 Ziehungen x 4 Tippreihen = 4,00 Euro - Gewinnsumme: "
                                                   "100.007,00|>Überschuss: 100.003,00"));
    // A page before the last: the balance of the rows written so far.
    EXPECT_EQ(g.summenFuss(1, 2, 9), QStringLiteral(">Zwischensumme: 100.003,00"));
    g.setStatus(QStringLiteral("Gewinnermittlung beendet"));
    EXPECT_EQ(g.detailFuss(2, 2), QStringLiteral("Gewinnermittlung beendet|> Treffer welche einen Gewinn ergeben werden fett "
                                                 "dargestellt."));
    EXPECT_EQ(g.detailFuss(1, 2), QString());

    // Only ".KENO" in these letters leaves the name.
    ASSERT_TRUE(g.Tipp_laden(liste({makeTipp({1, 2})}, QStringLiteral("TIPPS/Tipps.keno"))).istOk());
    EXPECT_EQ(g.ReportDatei(QStringLiteral("R")), QStringLiteral("R/Tipps.keno.htm"));
}

TEST_F(GewinnermittlungTest, AListThatCannotBeTakenLeavesNoneLoaded)
{
    Gewinnermittlung g;
    const QString gut = liste({makeTipp({1, 2}), makeTipp({3, 4})});
    ASSERT_TRUE(g.Tipp_laden(gut).istOk());
    EXPECT_EQ(g.AnzTippreihen(), 2);

    // An old list is converted before it is counted.
    const QByteArray alt = QByteArray("\x01\x02\x03\x00\x00\x00\x00\x00\x00\x00", 10) + QByteArray(10, '\0');
    const QDateTime damals(QDate(2014, 3, 1), QTime(12, 0), Qt::LocalTime);
    const QString altPfad = testenv::writeFile(path(QStringLiteral("TIPPS/Alt.KENO")), alt);
    ASSERT_TRUE(SetFileTimes(altPfad, damals, damals, damals));
    const ErgebnisMit<int64_t> n = g.Tipp_laden(altPfad);
    ASSERT_TRUE(n.istOk());
    // Of the 20 bytes written, the first ten hold the row 1, 2, 3 and the other ten are zero; only
    // the first counts as a row.
    EXPECT_EQ(*n, 1);
    EXPECT_EQ(g.TippPfad(), altPfad);

    // A failed conversion: its reason under its own title, nothing loaded.
    const QString altPfad2 = testenv::writeFile(path(QStringLiteral("TIPPS/Alt2.KENO")), alt);
    // A second old file is needed because altPfad has already been through the conversion.
    ASSERT_TRUE(SetFileTimes(altPfad2, damals, damals, damals));
    setSchreibprobe([](const char* stelle) { return QByteArray(stelle) == "Tippliste"; });
    const ErgebnisMit<int64_t> f = g.Tipp_laden(altPfad2);
    // The probe outlives the call it was set for, so it is cleared before the checks; otherwise
    // later writes would meet it.
    setSchreibprobe({});
    EXPECT_TRUE(f.istFehler());
    EXPECT_EQ(f.titel, QStringLiteral("Fehler beim Konvertieren der Tippliste"));
    EXPECT_EQ(testenv::readFile(altPfad2), alt);
    // altPfad was loaded until now, so the failed load drops the previous list as well.
    EXPECT_EQ(g.TippPfad(), QString());
    EXPECT_EQ(g.AnzTippreihen(), 0);

    // A folder of the list's name.
    const QString ordner = path(QStringLiteral("TIPPS/Gesperrt.KENO"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    // A good list is loaded first; without it the empty path at the end would prove nothing, as
    // the failure above already left none.
    ASSERT_TRUE(g.Tipp_laden(gut).istOk());
    const ErgebnisMit<int64_t> o = g.Tipp_laden(ordner);
    EXPECT_TRUE(o.istFehler());
    EXPECT_TRUE(o.grund.contains(QStringLiteral("Gesperrt.KENO")));
    EXPECT_EQ(g.TippPfad(), QString());
}

TEST_F(GewinnermittlungTest, AListLongerThanMaxTippsLoadIsNotShownRowByRow)
{
    Gewinnermittlung g;
    // The limit is lowered so that a handful of rows reaches it.
    g.setMaxTippsLoad(3);
    // The limit itself is still allowed: 3 rows are not too long, 4 are.
    for (auto [reihen, zuLang] : {std::pair{3, false}, std::pair{4, true}}) {
        ASSERT_TRUE(g.Tipp_laden(liste(std::vector<TippSatz>(static_cast<size_t>(reihen), makeTipp({1, 2})))).istOk());
        EXPECT_EQ(g.zuLang(), zuLang) << reihen;
    }
}

} // namespace
