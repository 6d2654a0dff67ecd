// The grid's data layer without a window: slip numbers, row delete, last draw, checks.
#include "core/modGrid.h"
#include "support/testenv.h"

#include <cstring>

#include <QDir>
#include <QFileInfo>
#include <set>
#include <csignal>
#include <sys/resource.h>

using namespace grid;

namespace {

QStringList scheinNummern(const QString& pfad)
{
    QStringList out;
    for (const TippSatz& t : readAllTipps(pfad))
        out << t.scheinNrText();
    return out;
}

using GridModul = ProgramFolderTest;

} // namespace

TEST_F(GridModul, SlipNumbersStayUniqueAndNeverHangWhenAllAreUsed)
{
    ScheinNrVorrat v;
    std::mt19937 zufall(7);
    for (int n = 1; n <= ScheinNrVorrat::Hoechste; ++n)
        if (n != 4711)
            v.belegen(n);
    EXPECT_EQ(v.ziehen(zufall), 4711);          // the one free number
    EXPECT_EQ(v.frei(), 0);
    const int wieder = v.ziehen(zufall);        // all used: one is reused, no endless search
    EXPECT_GE(wieder, 1);
    EXPECT_LE(wieder, ScheinNrVorrat::Hoechste);

    // Built from a file in one pass: numbers already in the list are never drawn again.
    std::vector<TippSatz> recs;
    for (int n = 1; n <= 99990; ++n)
        recs.push_back(testenv::makeTipp({1, 2}, QString::number(n).rightJustified(5, '0').toLatin1().constData()));
    const QString pfad = testenv::writeFile(path("TIPPS/voll.KENO"), serialize(recs));
    ScheinNrVorrat ausDatei;
    ASSERT_TRUE(ausDatei.aufbauen(pfad));
    std::set<int> gezogen;
    for (int i = 0; i < 9; ++i)
        gezogen.insert(ausDatei.ziehen(zufall));
    EXPECT_EQ(gezogen, (std::set<int>{99991, 99992, 99993, 99994, 99995, 99996, 99997, 99998, 99999}));
}

TEST_F(GridModul, RowDeleteRestampsSlipsAndReplacesTheListSafely)
{
    struct Fall {
        qint64 zeile;
        int tippsJeSchein;
        QStringList erwartet;
    };
    // Seven rows on slips of five; each row carries its own number so the re-stamp shows.
    const QStringList alt = {"00001", "00002", "00003", "00004", "00005", "00006", "00007"};
    const Fall faelle[] = {
        {3, 5, {"00001", "00001", "00001", "00001", "00001", "00007"}},
        {1, 5, {"00002", "00002", "00002", "00002", "00002", "00007"}},
        {99, 5, {"00001", "00001", "00001", "00001", "00001", "00006", "00006"}},   // nothing deleted
        {7, 6, {"00001", "00001", "00001", "00001", "00001", "00001"}},
    };
    for (const Fall& f : faelle) {
        std::vector<TippSatz> recs;
        for (int i = 0; i < 7; ++i)
            recs.push_back(testenv::makeTipp({i + 1, 70 - i}, alt[i].toLatin1().constData(), 200));
        // A torn trailing record is neither shown nor kept.
        const QString pfad = testenv::writeFile(path("TIPPS/l.KENO"), serialize(recs) + QByteArray(5, 'x'));
        ASSERT_TRUE(zeileLoeschen(pfad, f.zeile, f.tippsJeSchein).istOk()) << f.zeile;
        EXPECT_EQ(scheinNummern(pfad), f.erwartet) << f.zeile;
        const auto neu = readAllTipps(pfad);
        EXPECT_EQ(QFileInfo(pfad).size(), static_cast<qint64>(neu.size()) * 17);
        for (size_t j = 0, quelle = 0; j < neu.size(); ++j, ++quelle) {
            if (static_cast<qint64>(quelle) + 1 == f.zeile)
                ++quelle;
            EXPECT_EQ(neu[j].z, recs[quelle].z);
            EXPECT_EQ(neu[j].einsatz, 200);
        }
        EXPECT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), QStringList{"l.KENO"});   // no work file left
    }
    // A list over several blocks of the delete: the slips are stamped on across their seams.
    QByteArray lang;
    const int kLang = 40000;
    for (int i = 0; i < kLang; ++i) {
        TippSatz t = testenv::makeTipp({i % 70 + 1}, QString::number(i % 99999 + 1).rightJustified(5, '0').toLatin1().constData());
        char b[TippSatz::Size];
        t.toBytes(b);
        lang.append(b, TippSatz::Size);
    }
    for (const qint64 zeile : {qint64{1}, qint64{16384}, qint64{16385}, qint64{kLang}}) {
        const QString pfad = testenv::writeFile(path("TIPPS/lang.KENO"), lang);
        ASSERT_TRUE(zeileLoeschen(pfad, zeile, 3).istOk()) << zeile;
        QByteArray erwartet = lang;
        erwartet.remove((zeile - 1) * TippSatz::Size, TippSatz::Size);
        for (qint64 i = 0; i < erwartet.size() / TippSatz::Size; ++i)
            if (i % 3)
                std::memcpy(erwartet.data() + i * TippSatz::Size + 10, erwartet.constData() + (i - i % 3) * TippSatz::Size + 10, 5);
        EXPECT_TRUE(testenv::readFile(pfad) == erwartet) << zeile;
    }
    EXPECT_TRUE(zeileLoeschen(path("TIPPS/fehlt.KENO"), 1, 5).istFehler());
    EXPECT_FALSE(QFileInfo::exists(path("TIPPS/fehlt.KENO")));
}

TEST_F(GridModul, LastDrawTextNeverCreatesTheDrawFile)
{
    std::array<uint8_t, 21> zahlen{};
    const QString fehlt = path("KENO.dat");
    EXPECT_EQ(letzteZiehungText(fehlt, &zahlen), "FEHLER!");
    EXPECT_FALSE(QFileInfo::exists(fehlt));
    testenv::writeFile(fehlt, {});
    EXPECT_EQ(letzteZiehungText(fehlt, &zahlen), "FEHLER!");

    ZiehungsSatz a, b;
    a.setDatum("01.02.2024");
    b.setDatum("02.02.2024");
    for (int i = 0; i < 20; ++i) {
        a.z[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
        b.z[static_cast<size_t>(i)] = static_cast<uint8_t>(70 - i);
    }
    testenv::writeFile(fehlt, serialize(std::vector<ZiehungsSatz>{a, b}) + QByteArray(12, '\0'));
    EXPECT_EQ(letzteZiehungText(fehlt, &zahlen),
              "(02.02.2024) 70 69 68 67 66 65 64 63 62 61 60 59 58 57 56 55 54 53 52 51");
    EXPECT_EQ(zahlen[1], 70);
    EXPECT_EQ(zahlen[20], 51);

    // A last record that is no draw: the text and the numbers stay as they were.
    const std::pair<int, int> schaeden[] = {{0, 0}, {19, 71}, {5, 255}, {3, 70}};   // slot, value
    for (const auto& [slot, wert] : schaeden) {
        SCOPED_TRACE(wert);
        ZiehungsSatz kaputt = b;
        kaputt.z[static_cast<size_t>(slot)] = static_cast<uint8_t>(wert);
        testenv::writeFile(fehlt, serialize(std::vector<ZiehungsSatz>{a, kaputt}));
        std::array<uint8_t, 21> vorher{};
        vorher[1] = 42;
        zahlen = vorher;
        EXPECT_EQ(letzteZiehungText(fehlt, &zahlen), "FEHLER!");
        EXPECT_EQ(zahlen, vorher);
    }
}

TEST_F(GridModul, TypedNumbersAreChecked)
{
    const TippSatz reihe = testenv::makeTipp({7, 0, 33});
    struct Fall {
        int spalte;
        QString eingabe;
        QString titel;   // "" = accepted
    };
    const Fall faelle[] = {
        {SpZ1 + 1, "", ""},
        {SpZ1 + 1, "12", ""},
        {SpZ1, "7", ""},                                    // its own cell does not count
        {SpZ1 + 1, "0", "Eingabefehler: Zahl unzulässig"},
        {SpZ1 + 1, "07", "Eingabefehler: Zahl doppelt"},
        {SpZ1 + 1, "33", "Eingabefehler: Zahl doppelt"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zahlPruefen(reihe, f.spalte, f.eingabe).titel, f.titel) << f.eingabe.toStdString();
    EXPECT_EQ(zahlPruefen(reihe, SpZ1 + 1, "07").text,
              "07 existiert bereits in dieser Tippreihe\r\nDie Eingabe wird gelöscht!");
    EXPECT_TRUE(zahlZuGross("71"));
    EXPECT_FALSE(zahlZuGross("70"));
}

TEST_F(GridModul, ARowAddedGoesAfterRowsAnotherWindowAppended)
{
    for (const bool vorhanden : {true, false}) {
        SCOPED_TRACE(vorhanden);
        const QString pfad = path(vorhanden ? "Da.KENO" : "Neu.KENO");
        if (vorhanden)
            testenv::writeFile(pfad, serialize(std::vector<TippSatz>{testenv::makeTipp({1, 2}, "00011")}));
        TippListe liste;
        ASSERT_TRUE(liste.oeffnen(pfad).istOk());
        liste.zeile(1);
        // Meanwhile another window appends to the same file.
        {
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write(serialize(std::vector<TippSatz>{testenv::makeTipp({3, 4}, "00022"), testenv::makeTipp({5, 6}, "00022")}));
        }
        ASSERT_TRUE(liste.anhaengen(testenv::makeTipp({7, 8}, "00033")).istOk());
        auto soll = std::vector<std::vector<int>>{{3, 4}, {5, 6}, {7, 8}};
        if (vorhanden)
            soll.insert(soll.begin(), {1, 2});
        EXPECT_EQ(testenv::zahlenVon(readAllTipps(pfad)), soll);
        EXPECT_EQ(liste.anzahl(), static_cast<qint64>(soll.size()));
        EXPECT_EQ(liste.zeile(liste.anzahl() - 1).z[0], 5);
    }
}

TEST(GridSchein, SlipNumberFieldsReadAsTheirLeadingNumber)
{
    // Fields of digits, blanks and zero bytes are read from the bytes; the rest as text.
    struct Fall {
        QByteArray feld;
        const char* anzeige;
    };
    const Fall faelle[] = {
        {"00042", "00042"}, {"42   ", "00042"}, {"  42 ", "00042"}, {"1 2 3", "00001"},
        {"+0001", "00001"}, {"-0012", "-00012"}, {"- 5  ", "00000"}, {"+-5  ", "00000"},
        {QByteArray(5, '\0'), "00000"}, {QByteArray("7\0\0\0\0", 5), "00007"}, {"     ", "00000"},
        {"1e2  ", "00100"}, {"2.6  ", "00003"}, {"abcde", "00000"},
        {"9E99 ", "99999"}, {"-9E99", "-99999"}, {"1E308", "99999"},   // held to five digits
    };
    for (const Fall& f : faelle) {
        TippSatz t;
        std::copy_n(f.feld.constData(), 5, t.scheinNr.begin());
        EXPECT_EQ(scheinNrAnzeige(t), f.anzeige) << f.feld.toStdString();
    }
}

namespace {

// A write beyond the process's file size limit fails on a real file (EFBIG), as one on a full
// disk does: the limit stands in for the disk that cannot take the bytes.
class Groessengrenze {
public:
    explicit Groessengrenze(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &alt_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit neu{bytes, alt_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Groessengrenze()
    {
        setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit alt_{};
    void (*signal_)(int) = nullptr;
};

} // namespace

TEST_F(GridModul, AWriteThatFailsLeavesTheListAsItWas)
{
    std::vector<TippSatz> recs;
    for (int i = 0; i < 240; ++i)
        recs.push_back(testenv::makeTipp({i % 70 + 1, 70 - i % 69}, "00011"));
    struct Fall {
        const char* was;
        rlim_t grenze;       // where the file system stops taking bytes
        bool anhaengen;      // append a row, else change a number of row 3
    };
    const Fall faelle[] = {
        {"append on a full disk", 240 * 17 + 10, true},
        {"edit that cannot be written", 17, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString pfad = testenv::writeFile(path("L.KENO"), serialize(recs));
        const QByteArray vorher = testenv::readFile(pfad);
        {
            TippListe liste;
            ASSERT_TRUE(liste.oeffnen(pfad).istOk());
            EXPECT_EQ(liste.zeile(3).z[0], 3);
            ErgebnisMit<int> e;
            {
                Groessengrenze grenze(f.grenze);
                e = f.anhaengen ? liste.anhaengen(testenv::makeTipp({1, 2}, "00022")) : liste.zahlSetzen(3, 1, 9);
            }
            EXPECT_TRUE(e.istFehler());
            EXPECT_FALSE(e.grund.isEmpty());
            EXPECT_EQ(liste.anzahl(), 240);
            EXPECT_EQ(liste.zeile(3).z[0], 3);
        }   // closed: nothing left to be written
        EXPECT_EQ(testenv::readFile(pfad), vorher);
    }
}

TEST_F(GridModul, EveryRowOfASlipKeepsTheSlipsNumberPastARecordThatIsNoTip)
{
    // Two slips of five. A record with a number twice (from an older list) is no tip: the grid
    // leaves it as it is, and the rows below it still take the number of their slip.
    struct Fall {
        const char* name;
        int keinTipp;          // the row that is no tip
        const char* ersteNr;   // slip number of row 1 on disk
    };
    const Fall faelle[] = {
        {"second row", 2, "57555"},
        {"first row", 1, "     "},
        {"last row", 5, "57555"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<TippSatz> recs;
        for (int n = 1; n <= 10; ++n) {
            TippSatz t = n == f.keinTipp ? testenv::makeTipp({3, 3, 9}, "     ")
                                         : testenv::makeTipp({n, n + 10}, n == 1 ? f.ersteNr : "     ");
            recs.push_back(t);
        }
        const QString pfad = testenv::writeFile(path("TIPPS/alt.KENO"), serialize(recs));
        {
            TippListe liste;
            liste.setTippsJeSchein(5);
            ASSERT_TRUE(liste.oeffnen(pfad).istOk());
            for (int n = 1; n <= 10; ++n)
                liste.zeile(n);
        }
        const QStringList nr = scheinNummern(pfad);
        QString schein1;
        for (int n = 1; n <= 5; ++n) {
            if (n == f.keinTipp) {
                EXPECT_EQ(nr[n - 1], QStringLiteral("     ")) << "row " << n;   // left as it was
                continue;
            }
            if (schein1.isEmpty())
                schein1 = nr[n - 1];
            EXPECT_EQ(nr[n - 1], schein1) << "row " << n;
        }
        if (QByteArray(f.ersteNr).trimmed().size() > 0) {
            EXPECT_EQ(schein1, QStringLiteral("57555"));
        }
        EXPECT_NE(schein1.toInt(), 0);
        for (int n = 6; n <= 10; ++n)
            EXPECT_EQ(nr[n - 1], nr[5]) << "row " << n;
        EXPECT_NE(nr[5], schein1);
        EXPECT_NE(nr[5].toInt(), 0);
    }
}
