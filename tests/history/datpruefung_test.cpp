// The check of downloaded draw files: what a server may send that must not replace the
// program's own files, and the forms that are fine.
#include "core/modZiehungen.h"
#include "history/modDatPruefung.h"
#include "platform/msgbox.h"
#include "support/draws.h"
#include "support/speicher.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

namespace {

QByteArray satz(const char* datum, std::vector<int> zahlen)
{
    ZiehungsSatz z;
    z.setDatum(QString::fromLatin1(datum));
    for (size_t i = 0; i < 20; ++i)
        z.z[i] = uint8_t(i < zahlen.size() ? zahlen[i] : 0);
    return serialize(std::vector<ZiehungsSatz>{z});
}

std::vector<int> zwanzig(int erste = 1)
{
    std::vector<int> v;
    for (int i = 0; i < 20; ++i)
        v.push_back(erste + i);
    return v;
}

TEST(DatPruefung, RecordFilesNeedWholeRecordsRealDatesAndTwentyNumbers)
{
    std::vector<int> doppelt = zwanzig();
    doppelt[5] = 3;
    std::vector<int> absteigend = zwanzig();
    std::reverse(absteigend.begin(), absteigend.end());
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool sortiert;
        const char* grund;   // "" = valid
    };
    const std::vector<Fall> faelle = {
        {"gut", satz("01.02.2015", zwanzig()) + satz("1.2.2016", zwanzig(5)), false, ""},
        {"Schalttag", satz("29.02.2016", zwanzig()), true, ""},
        {"leer", QByteArray(), false, "leer"},
        {"halber Satz", satz("01.02.2015", zwanzig()).left(29), false, "Vielfaches von 30"},
        {"31. Februar", satz("31.02.2015", zwanzig()), false, "kein gültiges Datum"},
        {"29.2. ohne Schaltjahr", satz("29.02.2015", zwanzig()), false, "kein gültiges Datum"},
        {"Text statt Datum", satz("<html><bod", zwanzig()), false, "kein gültiges Datum"},
        {"Zahl 0", satz("01.02.2015", {1, 2}), false, "die Zahl 0"},
        {"Zahl 71", satz("01.02.2015", zwanzig(52)), false, "die Zahl 71"},
        {"doppelt", satz("01.02.2015", doppelt), false, "mehrfach"},
        {"nicht aufsteigend", satz("01.02.2015", absteigend), true, "nicht aufsteigend"},
        {"Ziehungsfolge", satz("01.02.2015", absteigend), false, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString grund = modDatPruefung::pruefeDatDatei("KENO.dat", f.inhalt, f.sortiert).grund;
        if (*f.grund == 0)
            EXPECT_TRUE(grund.isEmpty()) << grund.toStdString();
        else
            EXPECT_TRUE(grund.contains(QString::fromUtf8(f.grund))) << grund.toStdString();
    }
}

TEST(DatPruefung, TextFormsNeedTheHeadingAndAValidLinePerDraw)
{
    const QByteArray kopf = testenv::drawText({}).trimmed() + "\r\n";
    const QByteArray zeile = "05\t02\t2015\t01\t02\t03\t04\t05\t06\t07\t08\t09\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\r\n";
    struct Fall {
        const char* name;
        QByteArray inhalt;
        const char* grund;
    };
    const std::vector<Fall> faelle = {
        {"erste Form", kopf + zeile, ""},
        {"zweite Form", kopf + "5\t2\t2015\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\t\r\n", ""},
        {"nur LF und Leerzeile", kopf + "\n" + QByteArray(zeile).replace("\r\n", "\n"), ""},
        {"ohne Kopf", zeile, "Kopfzeile"},
        {"HTML", "<html><body>Fehler</body></html>", "Kopfzeile"},
        {"nur Kopf", kopf, "keine Ziehungen"},
        {"22 Felder", kopf + QByteArray(zeile).replace("\t20\r\n", "\r\n"), "23 Felder"},
        {"Datum", kopf + QByteArray(zeile).replace("05\t02", "30\t02"), "gültigen Datum"},
        {"Zahl 71", kopf + QByteArray(zeile).replace("\t20\r\n", "\t71\r\n"), "71"},
        {"doppelt", kopf + QByteArray(zeile).replace("\t20\r\n", "\t19\r\n"), "mehrfach"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString grund = modDatPruefung::pruefeTextForm("keno.txt", f.inhalt).grund;
        if (*f.grund == 0)
            EXPECT_TRUE(grund.isEmpty()) << grund.toStdString();
        else
            EXPECT_TRUE(grund.contains(QString::fromUtf8(f.grund))) << grund.toStdString();
    }
}

TEST(DatPruefung, TheFilesOfOneRunMustHoldTheSameDraws)
{
    const testenv::DrawFiles f = testenv::drawFiles(testenv::ziehungen(10));
    const testenv::DrawFiles kurz = testenv::drawFiles(testenv::ziehungen(9));
    const testenv::DrawFiles anders = testenv::drawFiles(testenv::ziehungen(10, 3));
    modDatPruefung p;
    EXPECT_TRUE(p.pruefe("keno.txt", f.kenoTxt).istOk());
    EXPECT_TRUE(p.pruefe("KENO.dat", f.kenoDat).istOk());
    EXPECT_TRUE(p.pruefe("KENOsort.txt", kurz.sortTxt).grund.contains("passen nicht zusammen"));
    EXPECT_TRUE(p.pruefe("KENOsort.txt", anders.sortTxt).grund.contains("stimmt nicht"));
    EXPECT_TRUE(p.pruefe("KENOsort.txt", f.sortTxt).istOk());
    EXPECT_TRUE(p.pruefe("KENOsort.dat", f.kenoDat).grund.contains("nicht aufsteigend"));
    EXPECT_TRUE(p.pruefe("KENOsort.dat", f.sortDat).istOk());
}

// A file checked while it arrives gets the reason of the whole file, wherever the pieces end:
// inside a record, between CR and LF, in the heading, in a faulty line.
TEST(DatPruefung, PiecesGiveTheReasonOfTheWholeFile)
{
    const testenv::DrawFiles f = testenv::drawFiles(testenv::ziehungen(7));
    QByteArray zahlZuGross = f.sortDat;
    zahlZuGross[30 * 4 + 29] = char(71);
    QByteArray falscheZeile = f.kenoTxt;
    falscheZeile.replace(falscheZeile.lastIndexOf('\t'), 1, " 7\t");
    struct Fall {
        const char* datei;
        QByteArray inhalt;
    };
    const std::vector<Fall> faelle = {
        {"keno.txt", f.kenoTxt},
        {"keno.txt", QByteArray(f.kenoTxt).replace("\r\n", "\n")},
        {"keno.txt", f.kenoTxt.left(f.kenoTxt.size() - 2)},   // last line without its end
        {"keno.txt", f.kenoTxt.left(f.kenoTxt.size() - 1)},   // ... and with a lone CR
        {"keno.txt", falscheZeile},
        {"keno.txt", f.kenoTxt.mid(3)},
        {"keno.txt", f.kenoTxt.left(f.kenoTxt.indexOf('\n') + 1)},
        {"keno.txt", QByteArray()},
        {"KENO.dat", f.kenoDat},
        {"KENO.dat", f.kenoDat.left(f.kenoDat.size() - 1)},
        {"KENO.dat", QByteArray()},
        {"KENOsort.dat", f.kenoDat},
        {"KENOsort.dat", zahlZuGross},
        {"KENOsort.dat", zahlZuGross.left(zahlZuGross.size() - 3)},
    };
    for (const Fall& fall : faelle) {
        modDatPruefung ganz;
        const QString erwartet = ganz.pruefe(fall.datei, fall.inhalt).grund;
        for (const qsizetype stueck : {1, 2, 29, 30, 31, 73, 4096}) {
            SCOPED_TRACE(std::string(fall.datei) + " " + std::to_string(fall.inhalt.size()) + " in Stücken zu "
                         + std::to_string(stueck));
            modDatPruefung p;
            p.beginne(fall.datei);
            for (qsizetype at = 0; at < fall.inhalt.size(); at += stueck)
                p.weiter(fall.inhalt.constData() + at, std::min(stueck, fall.inhalt.size() - at));
            EXPECT_EQ(p.beende().grund, erwartet);
        }
    }
    // The set is compared as the pieces come: a text of the same draws passes, one fewer not.
    modDatPruefung p;
    EXPECT_TRUE(p.pruefe("KENO.dat", f.kenoDat).istOk());
    p.beginne("KENOsort.txt");
    for (char c : f.sortTxt)
        p.weiter(&c, 1);
    EXPECT_TRUE(p.beende().istOk());
    const testenv::DrawFiles kurz = testenv::drawFiles(testenv::ziehungen(6));
    p.beginne("keno.txt");
    p.weiter(kurz.kenoTxt.constData(), kurz.kenoTxt.size());
    EXPECT_TRUE(p.beende().grund.contains("passen nicht zusammen"));
    // The first draw that differs is named, with its date in both files.
    QByteArray anders = f.sortDat;
    std::swap(anders[30 * 2 + 10], anders[30 * 4 + 10]);
    const QString datum = QString::fromLatin1(f.sortDat.mid(30 * 2, 10)).trimmed();
    EXPECT_EQ(p.pruefe("KENOsort.dat", anders).grund,
              QString("Ziehung 3 der Datei KENOsort.dat (%1) stimmt nicht mit KENO.dat (%1) überein.").arg(datum));
}

// The reading thread runs out of memory: the check ends with the reason, naming the file and
// the cause, takes the rest of the file (far more than it keeps waiting) without waiting for
// the thread, and the next check is sound again.
TEST(DatPruefung, AReadingThreadOutOfMemoryGivesItsReasonAndTakesTheRest)
{
    const testenv::DrawFiles f = testenv::drawFiles(testenv::ziehungen(50));
    const QByteArray rest(12 * 1024 * 1024, '\t');
    for (const char* datei : {"keno.txt", "KENO.dat"}) {
        SCOPED_TRACE(datei);
        const QByteArray& inhalt = QByteArray(datei) == "keno.txt" ? f.kenoTxt : f.kenoDat;
        modDatPruefung p;
        QString grund;
        {
            const testenv::KnapperSpeicher knapp;
            p.beginne(datei);
            p.weiter(inhalt.constData(), inhalt.size());
            for (qsizetype at = 0; at < rest.size(); at += 64 * 1024)
                p.weiter(rest.constData() + at, 64 * 1024);
            grund = p.beende().grund;
            EXPECT_TRUE(knapp.verweigert());
        }
        EXPECT_EQ(grund, QString("Die Datei %1 konnte nicht geprüft werden.\r\nEs ist nicht genügend Arbeitsspeicher frei.")
                             .arg(datei));
        p.beginne(datei);
        p.weiter(inhalt.constData(), inhalt.size());
        EXPECT_TRUE(p.beende().istOk());
    }
}

// The kernels chosen for the processor (AVX2 where it has it) read every line and record as
// the plain ones do, and as the general way does (a file fed byte by byte never reaches the
// reading at fixed places): the same reason and the same draws, for sound input and for each
// byte of it spoilt in turn.
TEST(DatPruefung, TheFastKernelsGiveWhatThePlainOnesAndTheGeneralWayGive)
{
    struct Lauf {
        QString grund;
        std::vector<modDatPruefung::Ziehung> ziehungen;
        bool operator==(const Lauf&) const = default;
    };
    const auto pruefe = [](const QByteArray& inhalt, bool text, bool plain) {
        modDatPruefung::setPlainKernelsForTests(plain);
        Lauf l;
        ErgebnisMit<std::vector<modDatPruefung::Ziehung>> r = text ? modDatPruefung::pruefeTextForm("keno.txt", inhalt)
                                                                    : modDatPruefung::pruefeDatDatei("KENOsort.dat", inhalt, true);
        l.grund = r.grund;
        l.ziehungen = std::move(r.wert);
        modDatPruefung::setPlainKernelsForTests(false);
        return l;
    };
    const auto byteweise = [](const QByteArray& inhalt, bool text) {
        modDatPruefung p;
        p.beginne(text ? "keno.txt" : "KENOsort.dat");
        for (char c : inhalt)
            p.weiter(&c, 1);
        return p.beende().grund;
    };
    // The line at p read at fixed places: the same by both kernels; its length (0: not so read).
    const auto zeile = [](const char* p) {
        modDatPruefung::Ziehung schnell, plain;
        const qsizetype l = modDatPruefung::readOwnLineForTests(p, schnell, false);
        EXPECT_EQ(l, modDatPruefung::readOwnLineForTests(p, plain, true)) << std::string(p, 72);
        if (l > 0) {
            EXPECT_EQ(schnell, plain) << std::string(p, 72);
        }
        return l;
    };
    const auto gleich = [&](const QByteArray& inhalt, bool text) {
        const Lauf schnell = pruefe(inhalt, text, false);
        EXPECT_EQ(schnell, pruefe(inhalt, text, true)) << inhalt.toStdString();
        EXPECT_EQ(schnell.grund, byteweise(inhalt, text)) << inhalt.toStdString();
        return schnell.grund.isEmpty();
    };
    const QByteArray kopf = testenv::drawText({}).trimmed() + "\r\n";
    const testenv::DrawFiles f = testenv::drawFiles(testenv::ziehungen(3));
    const QByteArray zeilen = f.sortTxt.mid(f.sortTxt.indexOf('\n') + 1);
    ASSERT_EQ(zeilen.size(), 3 * 72);   // the program's own form, CR LF
    ASSERT_TRUE(gleich(f.sortTxt, true));
    ASSERT_TRUE(gleich(f.sortDat, false));
    ASSERT_EQ(zeile(zeilen.constData() + 72), 72);
    // Every byte of the middle line and of the middle record spoilt with each of these.
    const char ersatz[] = {'\t', ' ', '/', ':', '0', '1', '7', '9', '\r', '\n', '\0', '\x80', '\xff', 'a'};
    int gut = 0;
    for (int i = 72; i < 144; ++i)
        for (char c : ersatz) {
            QByteArray t = zeilen;
            t[i] = c;
            zeile(t.constData() + 72);
            gut += gleich(kopf + t, true);
        }
    const uint8_t werte[] = {0, 1, 9, '.', ' ', '0', '9', 63, 64, 65, 69, 70, 71, 127, 128, 134, 255};
    for (int i = 30; i < 60; ++i)
        for (uint8_t w : werte) {
            QByteArray d = f.sortDat;
            d[i] = char(w);
            gut += gleich(d, false);
        }
    EXPECT_GT(gut, 0);
    // Dates and numbers at their limits, and line ends.
    const QByteArray muster = "05\t02\t2015\t01\t02\t03\t04\t05\t06\t07\t08\t09\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20";
    const auto mit = [&](const char* von, const char* nach) { return QByteArray(muster).replace(von, nach); };
    const std::vector<std::pair<QByteArray, bool>> faelle = {
        {muster + "\r\n", true},
        {muster + "\n", true},
        {muster + "\r\r\n", false},
        {muster + "\t\r\n", true},
        {mit("05\t02\t2015", "29\t02\t2016") + "\r\n", true},
        {mit("05\t02\t2015", "29\t02\t2000") + "\r\n", true},
        {mit("05\t02\t2015", "29\t02\t1900") + "\r\n", false},
        {mit("05\t02\t2015", "31\t04\t2015") + "\r\n", false},
        {mit("05\t02\t2015", "00\t01\t2015") + "\r\n", false},
        {mit("05\t02\t2015", "01\t13\t2015") + "\r\n", false},
        {mit("05\t02\t2015", "01\t01\t0000") + "\r\n", false},
        {mit("05\t02\t2015", "31\t12\t9999") + "\r\n", true},
        {mit("\t01\t", "\t70\t") + "\r\n", true},
        {mit("\t01\t", "\t00\t") + "\r\n", false},
        {mit("\t20", "\t71") + "\r\n", false},
        {mit("\t20", "\t99") + "\r\n", false},
        {mit("\t20", "\t19") + "\r\n", false},
        {mit("\t20", "\t64") + "\r\n", true},
        {mit("\t20", "\t63") + "\r\n", true},
    };
    for (const auto& [z, sollGut] : faelle) {
        SCOPED_TRACE(z.toStdString());
        const QByteArray zwei = z + z;
        const qsizetype l = zeile(zwei.constData());
        EXPECT_EQ(gleich(kopf + zwei, true), sollGut);   // the second line is read at fixed places
        EXPECT_EQ(l > 0, sollGut && z.size() <= 72);
    }
}

class DatPruefungLeser : public ProgramFolderTest {};

// What the check passes, the program reads: the rebuild of KENO.dat and the statistics take
// every text the check lets through, and the check refuses what they cannot read.
TEST_F(DatPruefungLeser, TheCheckPassesWhatTheReadersRead)
{
    const QByteArray kopf = testenv::drawText({}).trimmed() + "\r\n";
    const QByteArray zeile = "05\t02\t2015\t01\t02\t03\t04\t05\t06\t07\t08\t09\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20";
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool lesbar;
    };
    const std::vector<Fall> faelle = {
        {"CR LF", kopf + zeile + "\r\n", true},
        {"Blanks statt TABs, zweite Form", kopf + "5 2 2015 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\t\r\n", true},
        {"CR CR LF", kopf + zeile + "\r\r\n" + zeile + "\r\r\n", false},
        {"Text nach leerem 24. Feld", kopf + zeile + "\t\tnachgereicht\r\n", false},
        {"Seitenvorschub", kopf + zeile + "\f\r\n", false},
        {"24 Zahlen", kopf + zeile + "\t21\r\n", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString grund = modDatPruefung::pruefeTextForm("keno.txt", f.inhalt).grund;
        EXPECT_EQ(grund.isEmpty(), f.lesbar) << grund.toStdString();
        testenv::writeFile(path("keno.txt"), f.inhalt);
        QFile::remove(path("KENO.dat"));
        EXPECT_EQ(DatDatei_Erstellen(0).istOk(), f.lesbar);
        if (f.lesbar) {
            EXPECT_TRUE(Statistik_Laden());
        }
        platform::clearMessages();
    }
}

} // namespace
