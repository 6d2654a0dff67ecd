// The slip model of the print dialog: a list divided into slips, the rows of a slip read when
// it is shown, the editing rules, the stake flags, the participation flags, the choices kept
// per state, and the save-back that writes a slip's rows in place.
#include "core/basINI.h"
#include "platform/profile.h"
#include "slips/modScheinModell.h"
#include "support/dateistoerung.h"
#include "support/testenv.h"

#include <QFile>
#include <cerrno>
#include <QFileInfo>

using namespace scheine;

namespace {

using Klick = ScheinModell::Klick;

std::bitset<71> bits(std::initializer_list<int> zahlen)
{
    std::bitset<71> b;
    for (int z : zahlen)
        b.set(static_cast<size_t>(z));
    return b;
}

class Scheinmodell : public ProgramFolderTest {
protected:
    // Row r (from 1) of n: the numbers r and r + 1 (as far as they are numbers), slip number r,
    // stake 100 + r.
    QString liste(int n, const QString& name = QStringLiteral("TIPPS/Liste.KENO"))
    {
        std::vector<TippSatz> rows;
        for (int r = 1; r <= n; ++r) {
            TippSatz t = testenv::makeTipp({(r - 1) % 69 + 1, (r - 1) % 69 + 2});
            t.setScheinNr(QString::number(r));
            t.einsatz = static_cast<int16_t>(100 + r);
            rows.push_back(t);
        }
        return testenv::writeFile(path(name), serialize(rows));
    }
};

TEST_F(Scheinmodell, ElevenRowsOfFiveMakeThreeSlipsAndTheLastHoldsRowElevenInFieldZero)
{
    ScheinModell m;
    ASSERT_TRUE(m.oeffnen(liste(11), 5));
    EXPECT_EQ(m.AnzahlReihen(), 11);
    EXPECT_EQ(m.AnzahlScheine(), 3);
    EXPECT_EQ(m.schein(), 1);
    EXPECT_EQ(m.feldText(4), "5 6");

    ASSERT_TRUE(m.Schein_anzeigen(3));
    EXPECT_EQ(m.ErsteReihe(), 11);
    EXPECT_TRUE(m.belegt(0));
    EXPECT_EQ(m.satz(0), 11);
    EXPECT_EQ(m.feldText(0), "11 12");
    EXPECT_EQ(m.typ(0), 2);
    for (int f = 1; f < 5; ++f) {
        EXPECT_FALSE(m.belegt(f)) << f;
        EXPECT_EQ(m.feldText(f), "") << f;
        EXPECT_EQ(m.typ(f), 0) << f;
    }
}

TEST_F(Scheinmodell, CountsFollowTheRowsPerSlipAndTheFileLength)
{
    struct Fall {
        int zeilen;
        int tippsJeSchein;
        int rest;   // bytes of a torn last record
        qint64 scheine;
    };
    for (const Fall& c : {Fall{0, 5, 0, 0}, Fall{1, 5, 0, 1}, Fall{10, 5, 0, 2}, Fall{12, 6, 16, 2}, Fall{17, 8, 0, 3},
                          Fall{9, 8, 9, 2}}) {
        QByteArray daten = testenv::readFile(liste(c.zeilen));
        daten.append(c.rest, '\x07');
        const QString p = testenv::writeFile(path(QStringLiteral("TIPPS/Liste.KENO")), daten);
        ScheinModell m;
        ASSERT_TRUE(m.oeffnen(p, c.tippsJeSchein));
        EXPECT_EQ(m.AnzahlReihen(), c.zeilen) << c.zeilen << "/" << c.tippsJeSchein;
        EXPECT_EQ(m.AnzahlScheine(), c.scheine) << c.zeilen << "/" << c.tippsJeSchein;
        EXPECT_EQ(m.schein(), c.zeilen > 0 ? 1 : 0);
    }
}

TEST_F(Scheinmodell, AMissingListReadsAsEmptyAndIsNotCreated)
{
    ScheinModell m;
    const QString p = path(QStringLiteral("TIPPS/Fehlt.KENO"));
    EXPECT_TRUE(m.oeffnen(p, 5));
    EXPECT_EQ(m.AnzahlScheine(), 0);
    EXPECT_FALSE(m.druckbar());
    EXPECT_TRUE(m.Schein_speichern());
    EXPECT_FALSE(QFileInfo::exists(p));
}

TEST_F(Scheinmodell, SlotsThatAreNoNumbersMarkNothing)
{
    std::vector<TippSatz> rows = {testenv::makeTipp({}), testenv::makeTipp({70, 71, 200, 5, 5, 255})};
    ScheinModell m;
    ASSERT_TRUE(m.oeffnen(testenv::writeFile(path(QStringLiteral("TIPPS/X.KENO")), serialize(rows)), 5));
    EXPECT_TRUE(m.belegt(0));                    // a row without numbers: its field, no marks
    EXPECT_EQ(m.anzahl(0), 0);
    EXPECT_EQ(m.zahlen(1), bits({5, 70}));       // 70 is a number, 71 and above are not
    EXPECT_EQ(m.typ(1), 2);
}

TEST_F(Scheinmodell, EditingFollowsTheRulesOfATip)
{
    // Field 0: a tip of two; field 1: of ten; field 2: a row of one number; fields 3, 4: none.
    std::vector<TippSatz> rows = {testenv::makeTipp({3, 9}), testenv::makeTipp({1, 2, 3, 4, 5, 6, 7, 8, 9, 70}),
                                  testenv::makeTipp({40})};
    const QString p = testenv::writeFile(path(QStringLiteral("TIPPS/E.KENO")), serialize(rows));
    struct Fall {
        const char* was;
        int feld;
        int zahl;
        Klick ergebnis;
        std::bitset<71> danach;
        int typ;
    };
    const Fall faelle[] = {
        {"one of a tip's two numbers", 0, 3, Klick::Verweigert, bits({3, 9}), 2},
        {"a third number", 0, 50, Klick::Umgeschaltet, bits({3, 9, 50}), 3},
        {"an eleventh number", 1, 33, Klick::ZuViele, bits({1, 2, 3, 4, 5, 6, 7, 8, 9, 70}), 10},
        {"one of ten, 70 among them", 1, 70, Klick::Umgeschaltet, bits({1, 2, 3, 4, 5, 6, 7, 8, 9}), 9},
        {"a second number to a row of one", 2, 41, Klick::Umgeschaltet, bits({40, 41}), 2},
        {"the only number of a row", 2, 40, Klick::Verweigert, bits({40}), 0},
        {"a field without a row", 3, 12, Klick::Verweigert, bits({}), 0},
    };
    for (const Fall& c : faelle) {
        ScheinModell m;
        ASSERT_TRUE(m.oeffnen(p, 5));
        EXPECT_FALSE(m.Geaendert());
        EXPECT_EQ(m.zahlKlick(c.feld, c.zahl), c.ergebnis) << c.was;
        EXPECT_EQ(m.zahlen(c.feld), c.danach) << c.was;
        EXPECT_EQ(m.typ(c.feld), c.typ) << c.was;
        EXPECT_TRUE(m.Geaendert()) << c.was;   // every click counts, also a refused one
    }
}

TEST_F(Scheinmodell, ShowingASlipDropsUnsavedEditsAndKeepsTheStakes)
{
    ScheinModell m;
    ASSERT_TRUE(m.oeffnen(liste(10), 5));
    m.zahlKlick(0, 30);
    m.einsatzKlick(1, 2);
    ASSERT_TRUE(m.Schein_anzeigen(1));
    EXPECT_FALSE(m.Geaendert());
    EXPECT_EQ(m.feldText(0), "1 2");
    EXPECT_EQ(m.einsatz(1), 2);   // stakes belong to the field, not to the slip
}

TEST_F(Scheinmodell, StakesPerFieldAndTheirFlags)
{
    ScheinModell m;
    ASSERT_TRUE(m.oeffnen(liste(7), 5));
    EXPECT_EQ(m.EinzelEinsatz_Kennung(), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    m.einsatzKlick(1, 0);
    m.einsatzKlick(1, 2);   // "5" in field 2 clears its "1"
    EXPECT_EQ(m.einsatz(1), 2);
    EXPECT_EQ(m.EinzelEinsatz_Kennung().split(',').indexOf("1"), 6);
    m.einsatzKlick(1, 2);   // a click on the chosen one clears it
    EXPECT_EQ(m.einsatz(1), -1);
    m.einsatzWaehlen(0, 3);
    m.einsatzWaehlen(0, 3);   // choosing does not take back
    EXPECT_EQ(m.einsatz(0), 3);
    m.einsatzLoeschen(0);
    EXPECT_EQ(m.einsatz(0), -1);

    // From the setting: four flags a field; a field without its four keeps its stake.
    m.einsatzWaehlen(4, 1);
    m.einsatzFlagsSetzen("0,1,0,0, 0,0,0,1,0,0,0,0,0,0,0,0,0,1");
    EXPECT_EQ(m.einsatz(0), 1);
    EXPECT_EQ(m.einsatz(1), 3);
    EXPECT_EQ(m.einsatz(2), -1);
    EXPECT_EQ(m.einsatz(3), -1);
    EXPECT_EQ(m.einsatz(4), 1);

    // Slip 2 holds rows 6 and 7 only: the empty fields lose their stakes.
    ASSERT_TRUE(m.Schein_anzeigen(2));
    m.einsatzOhneTippLoeschen();
    EXPECT_EQ(m.einsatz(0), 1);
    EXPECT_EQ(m.einsatz(1), 3);
    EXPECT_EQ(m.einsatz(4), -1);
    EXPECT_EQ(m.EinzelEinsatz_Kennung(), "0,1,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST_F(Scheinmodell, StakeFlagsAndParticipationChoicesAreKeptInTheSettings)
{
    const QString ini = path(QStringLiteral("Quotara.ini"));
    ASSERT_TRUE(EinsatzFlagsSchreiben(ini, "0,0,1,0"));
    EXPECT_EQ(EinsatzFlagsLesen(ini), "0,0,1,0");
    EXPECT_EQ(ReadINI("schein", "EINSATZ", "", ini), "0,0,1,0");

    const QString land = path(QStringLiteral("INI/NRW.ini"));
    Teilnahme t = TeilnahmeLesen(land);   // nothing stored: the first options
    EXPECT_EQ(t.anzahl, 0);
    EXPECT_EQ(t.plus5, 0);
    EXPECT_EQ(t.einsatz, 0);
    ASSERT_TRUE(TeilnahmeSchreiben(land, "ANZAHL", 9));
    ASSERT_TRUE(TeilnahmeSchreiben(land, "EINSATZ", 2));
    platform::WritePrivateProfileString("TEILNAHME", "PLUS5", "7", land);
    t = TeilnahmeLesen(land);
    EXPECT_EQ(t.anzahl, 9);
    EXPECT_EQ(t.einsatz, 2);
    EXPECT_EQ(t.plus5, -1);   // names no option
}

TEST(ScheinKennungen, ParticipationFlagsNameTheChosenOptionOfEachGroup)
{
    EXPECT_EQ(Teilnahme_Kennung(0, 2, 6), "1,0,0,0,1,0,0,0,0,0,0,0,1,0,0,0,0");
    EXPECT_EQ(Teilnahme_Kennung(1, 0, 10), "0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,1");
    EXPECT_EQ(Teilnahme_Kennung(-1, -1, -1), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

// What a slip lacks for the print: a draw option always, a stake for each field with a tip.
TEST(ScheinKennungen, MissingDrawsAndStakesAreNamed)
{
    const std::vector<QString> felder = {"3 17", "5", "", "1 2 3 4"};   // tips in fields 1 and 4
    const QString alles = Teilnahme_Kennung(0, 1, 3);
    struct Fall {
        const char* name;
        QString teilnahme;
        QString einsatzFlags;
        bool jeFeld;
        const char* fehlt;
    };
    const Fall faelle[] = {
        {"one stake, all there", alles, "", false, ""},
        {"no draw option", Teilnahme_Kennung(0, 1, -1), "", false, "Auf Schein 7 fehlt die Anzahl der Ziehungen."},
        {"no stake", Teilnahme_Kennung(0, -1, 3), "", false, "Auf Schein 7 fehlt der KENO-Einsatz."},
        {"neither", Teilnahme_Kennung(-1, -1, -1), "", false,
         "Auf Schein 7 fehlen die Anzahl der Ziehungen und der KENO-Einsatz."},
        // Per field: the one-set stake does not count, fields without a tip need none.
        {"per field, all there", Teilnahme_Kennung(0, -1, 3), "0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,1", true, ""},
        {"per field, one missing", alles, "0,1,0,0,1,0,0,0,0,0,0,0,0,0,0,0", true,
         "Auf Schein 7 fehlt der Einsatz für Tippfeld 4."},
        {"per field, none", Teilnahme_Kennung(0, 1, -1), "", true,
         "Auf Schein 7 fehlen die Anzahl der Ziehungen und der Einsatz für die Tippfelder 1 und 4."},
    };
    for (const Fall& c : faelle) {
        const Ergebnis e = FehlendeAngaben("7", felder, c.teilnahme, c.einsatzFlags, c.jeFeld);
        EXPECT_EQ(e.istOk(), *c.fehlt == 0) << c.name;
        EXPECT_EQ(e.grund, QString::fromUtf8(c.fehlt)) << c.name;
    }
    EXPECT_EQ(FehlendeAngaben("1", {"1 2", "3 4", "5 6"}, alles, "", true).grund,
              "Auf Schein 1 fehlt der Einsatz für die Tippfelder 1, 2 und 3.");
}

// ---------------------------------------------------------------------- save-back

class ScheinSpeichern : public Scheinmodell {
protected:
    // 12 rows; slip 2 (rows 6 to 10) holds: row 6 "7 3 5" unsorted, row 7 a tip of two,
    // row 8 a tip of three, row 9 one number, row 10 a tip of ten. Each row its own slip
    // number and stake.
    void SetUp() override
    {
        Scheinmodell::SetUp();
        for (int r = 1; r <= 12; ++r) {
            TippSatz t = testenv::makeTipp({r, r + 20});
            switch (r) {
            case 6: t = testenv::makeTipp({7, 3, 5}); break;
            case 7: t = testenv::makeTipp({60, 61}); break;
            case 8: t = testenv::makeTipp({1, 2, 3}); break;
            case 9: t = testenv::makeTipp({44}); break;
            case 10: t = testenv::makeTipp({10, 20, 30, 40, 50, 60, 70, 1, 2, 3}); break;
            default: break;
            }
            t.setScheinNr(QStringLiteral("%1").arg(r * 111, 5, 10, QLatin1Char('0')));
            t.einsatz = static_cast<int16_t>(r * 100);
            vorher_.push_back(t);
        }
        pfad_ = testenv::writeFile(path(QStringLiteral("TIPPS/abc.KENO")), serialize(vorher_));
    }
    std::vector<TippSatz> vorher_;
    QString pfad_;
};

TEST_F(ScheinSpeichern, WritesTheSlipsRowsInPlaceAndTouchesNothingElse)
{
    ScheinModell m;
    ASSERT_TRUE(m.oeffnen(pfad_, 5));
    ASSERT_TRUE(m.Schein_anzeigen(2));
    EXPECT_EQ(m.zahlKlick(1, 9), Klick::Umgeschaltet);   // row 7: 60 61 9
    EXPECT_EQ(m.zahlKlick(2, 2), Klick::Umgeschaltet);   // row 8: 1 3
    ASSERT_TRUE(m.Geaendert());
    ASSERT_TRUE(m.Schein_speichern());
    EXPECT_FALSE(m.Geaendert());

    std::vector<TippSatz> erwartet = vorher_;
    auto zahlen = [](TippSatz& t, std::initializer_list<int> z) {
        t.z.fill(0);
        size_t i = 0;
        for (int n : z)
            t.z[i++] = static_cast<uint8_t>(n);
    };
    zahlen(erwartet[5], {3, 5, 7});                                  // ascending
    zahlen(erwartet[6], {9, 60, 61});
    zahlen(erwartet[7], {1, 3});
    zahlen(erwartet[9], {1, 2, 3, 10, 20, 30, 40, 50, 60, 70});
    const std::vector<TippSatz> nachher = readAllTipps(pfad_);
    ASSERT_EQ(nachher.size(), erwartet.size());   // no row lost, none doubled
    for (size_t i = 0; i < nachher.size(); ++i)
        EXPECT_EQ(nachher[i], erwartet[i]) << "row " << i + 1;   // slip numbers and stakes kept, row 9 as it was
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("TIPPS/abc.tmp"))));

    // What was written is what the slip shows again.
    ASSERT_TRUE(m.Schein_anzeigen(2));
    EXPECT_EQ(m.feldText(1), "9 60 61");
    EXPECT_EQ(m.feldText(3), "44");
}

TEST_F(ScheinSpeichern, TheLastShortSlipWritesOnlyItsOwnRows)
{
    ScheinModell m;
    ASSERT_TRUE(m.oeffnen(pfad_, 5));
    ASSERT_TRUE(m.Schein_anzeigen(3));   // rows 11 and 12
    m.zahlKlick(1, 70);
    ASSERT_TRUE(m.Schein_speichern());
    const std::vector<TippSatz> nachher = readAllTipps(pfad_);
    ASSERT_EQ(nachher.size(), 12u);
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ(nachher[i], vorher_[i]) << "row " << i + 1;
    EXPECT_EQ(nachher[11].z[2], 70);
    EXPECT_EQ(nachher[11].scheinNrText(), vorher_[11].scheinNrText());
}

TEST_F(ScheinSpeichern, AFailedWriteIsReportedAndTheEditsStay)
{
    ScheinModell m;
    ASSERT_TRUE(m.oeffnen(pfad_, 5));
    m.zahlKlick(0, 69);
    ASSERT_TRUE(QFile::remove(pfad_));
    const Ergebnis e = m.Schein_speichern();
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(e.grund.contains("abc.KENO")) << e.grund.toStdString();
    EXPECT_TRUE(m.Geaendert());
    EXPECT_TRUE(m.zahlen(0).test(69));
    EXPECT_FALSE(QFileInfo::exists(pfad_));   // not created anew from one slip
}

// A disk that fails while the slip is written back: afterwards the list holds the slip as it
// was or as edited, whole, and a failure says which; no failure is reported for a slip that
// was written, and no record is left cut.
TEST_F(ScheinSpeichern, AFailingDiskLeavesTheOldSlipOrTheNewOneAndTheMessageSaysWhich)
{
    using A = testenv::Dateistoerung::Antwort;
    enum Stand { Alt, Neu, Beschaedigt };
    struct Fall {
        const char* name;
        testenv::Dateistoerung::Plan plan;
        int schliessen;   // errno of the first close after the writes
        Stand erwartet;
    };
    const Fall faelle[] = {
        {"a short write into row 7, then a full disk",
         [](int nr, long long) { return nr == 1 ? A::kurz(17 + 9) : nr == 2 ? A::scheitert(ENOSPC) : A::normal(); }, 0, Alt},
        {"one I/O error", [](int nr, long long) { return nr == 1 ? A::scheitert(EIO) : A::normal(); }, 0, Alt},
        {"the close reports a lost write", {}, EIO, Alt},
        {"a disk that takes the bytes in pieces", [](int, long long len) { return A::kurz((len + 1) / 2); }, 0, Neu},
        {"a disk full for the old bytes as well",
         [](int nr, long long) { return nr == 1 ? A::kurz(17 + 9) : A::scheitert(ENOSPC); }, 0, Beschaedigt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testenv::writeFile(pfad_, serialize(vorher_));
        ScheinModell m;
        ASSERT_TRUE(m.oeffnen(pfad_, 5));
        ASSERT_TRUE(m.Schein_anzeigen(2));   // rows 6 to 10
        m.zahlKlick(1, 9);                  // row 7: 60 61 9
        m.zahlKlick(2, 2);                  // row 8: 1 3
        Ergebnis e;
        {
            const testenv::Dateistoerung stoerung(pfad_, f.plan, f.schliessen);
            e = m.Schein_speichern();
        }
        const QByteArray alt = serialize(vorher_);
        const QByteArray nachher = testenv::readFile(pfad_);
        ASSERT_EQ(nachher.size(), alt.size());
        if (f.erwartet == Neu) {
            EXPECT_TRUE(e) << e.grund.toStdString();
            EXPECT_FALSE(m.Geaendert());
            EXPECT_EQ(readAllTipps(pfad_)[6].z[0], 9);
            continue;
        }
        ASSERT_TRUE(e.istFehler());
        EXPECT_TRUE(m.Geaendert());   // the edits stay in the slip shown
        EXPECT_TRUE(e.grund.contains("abc.KENO")) << e.grund.toStdString();
        if (f.erwartet == Alt) {
            EXPECT_EQ(nachher, alt);
            EXPECT_TRUE(e.grund.contains("wie er vorher war")) << e.grund.toStdString();
        } else {
            EXPECT_TRUE(e.grund.contains("Reihen 6 bis 10")) << e.grund.toStdString();
            EXPECT_TRUE(e.grund.contains("beschädigt")) << e.grund.toStdString();
        }
        // Rows outside the slip are never touched.
        EXPECT_EQ(nachher.left(5 * TippSatz::Size), alt.left(5 * TippSatz::Size));
        EXPECT_EQ(nachher.mid(10 * TippSatz::Size), alt.mid(10 * TippSatz::Size));
    }
}

} // namespace
