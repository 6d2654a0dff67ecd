/*
 * Covers the draw history in its two record files, KENO.dat in drawing order and KENOsort.dat with
 * each draw ascending, and in the matching texts keno.txt and KENOsort.txt. SetUp stores two draws
 * in both record files and keeps their bytes; the tests then import, export, count or rebuild and
 * compare whole files, after a failure against those kept bytes. The routines return their
 * messages instead of showing them, which the fixture's helpers check at each call before passing
 * the result to the display helper. Statistics are left in globals, so a count must overwrite what
 * the one before it left there.
 */
#include "core/globals.h"
#include "core/modSchreibprobe.h"
#include "core/modZiehungen.h"
#include "core/ziehungen_ui.h"
#include "platform/fileerror.h"
#include "platform/msgbox.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

using Zahlen = std::array<int, 20>;

// A record as KENO.dat holds it: the numbers stay in the order given, which is the order of
// drawing.
ZiehungsSatz draw(const char* datum, const Zahlen& z) { return testenv::makeZiehung(datum, z); }

// The same draw as KENOsort.dat holds it. The array is passed by value, so the caller's constant
// keeps its order.
ZiehungsSatz sortedDraw(const char* datum, Zahlen z)
{
    std::sort(z.begin(), z.end());
    return draw(datum, z);
}

// The numbers as text fields separated by sep.
QByteArray fields(const Zahlen& z, const char* sep = " ")
{
    // The separator stands before each number, so the result can follow a date directly: "3 2
    // 2024" + fields(C) begins "3 2 2024 70 69". Numbers are not padded to two digits.
    QByteArray out;
    for (int v : z) {
        out += sep;
        out += QByteArray::number(v);
    }
    return out;
}

// Four draws of twenty different numbers in 1..70. A, C and D are out of order, so a missed sort
// shows.
const Zahlen A = {5, 1, 70, 12, 33, 2, 64, 65, 9, 18, 27, 36, 45, 54, 63, 8, 17, 26, 44, 53};
// Already ascending, so this draw looks the same in both record files. It holds neither 5 nor 70,
// which the statistics tests rely on.
const Zahlen B = {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60};
const Zahlen C = {70, 69, 68, 67, 66, 65, 64, 63, 62, 61, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const Zahlen D = {11, 22, 33, 44, 55, 66, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 1, 2, 3, 4};

class ZiehungenTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class comes first, as the files below are written into the program folder it
        // prepares.
        ProgramFolderTest::SetUp();
        stored = {draw("01.02.2024", A), draw("02.02.2024", B)};
        storedSorted = {sortedDraw("01.02.2024", A), sortedDraw("02.02.2024", B)};
        testenv::writeFile(path("KENO.dat"), serialize(stored));
        testenv::writeFile(path("KENOsort.dat"), serialize(storedSorted));
        // Read back from the disk, so later comparisons are between file contents only.
        datBefore = testenv::readFile(path("KENO.dat"));
        sortBefore = testenv::readFile(path("KENOsort.dat"));
    }
    void TearDown() override
    {
        // The probe outlives a test object, so a test that ended early must not leave it set.
        setSchreibprobe({});
        ProgramFolderTest::TearDown();
    }
    void expectUnchanged()
    {
        EXPECT_EQ(testenv::readFile(path("KENO.dat")), datBefore);
        EXPECT_EQ(testenv::readFile(path("KENOsort.dat")), sortBefore);
    }
    QStringList folderEntries() const
    {
        QStringList l = QDir(folder_).entryList(QDir::Files | QDir::Hidden);
        // Capital letters sort before small ones, so "keno_bw.txt" comes last in the expected
        // lists.
        l.sort();
        return l;
    }
    // The routines show nothing themselves: each runs here as the windows run it, its message
    // shown through the one helper the windows use, and gives what the tests compare.
    static int importieren(const QString& datei)
    {
        // Counting from here lets a test make several calls: only a message shown by the routine
        // itself would change the number.
        const size_t vorher = platform::shownMessages().size();
        const ErgebnisMit<ZiehungsImport> r = Ziehungen_Importieren(datei);
        EXPECT_EQ(platform::shownMessages().size(), vorher);
        ZiehungsImportMeldungZeigen(r);
        // The number of draws added. 0 means the import ran but found nothing new, and -1 stands
        // for a failure.
        return r.istOk() ? r->neu : -1;
    }
    static bool exportieren(int sortiert)
    {
        const size_t vorher = platform::shownMessages().size();
        // 0 takes the draws in drawing order, another value the sorted ones; the tests pass 1 here
        // and -1 when they rebuild a record file.
        const Ergebnis e = Ziehungen_Exportieren(sortiert);
        EXPECT_EQ(platform::shownMessages().size(), vorher);
        ZiehungsFehlerZeigen(e);
        return e.istOk();
    }
    static bool statistikLaden()
    {
        const size_t vorher = platform::shownMessages().size();
        const ErgebnisMit<StatistikStand> s = Statistik_Laden();
        EXPECT_EQ(platform::shownMessages().size(), vorher);
        ZiehungsFehlerZeigen(s);
        // Writing the sorted text has a result of its own, since it can fail while the statistics
        // succeed.
        ZiehungsFehlerZeigen(s->kenoSortTxt);
        return s.istOk();
    }
    static bool datDateiErstellen(int sortiert)
    {
        const size_t vorher = platform::shownMessages().size();
        const Ergebnis e = DatDatei_Erstellen(sortiert);
        EXPECT_EQ(platform::shownMessages().size(), vorher);
        DatDateiFehlerZeigen(e);
        return e.istOk();
    }
    const platform::MessageRequest& onlyMessage()
    {
        // The reference returned must stay valid even when no message was shown, as the caller
        // goes on after the failed expectation.
        static platform::MessageRequest none;
        EXPECT_EQ(platform::shownMessages().size(), 1u);
        return platform::shownMessages().empty() ? none : platform::shownMessages().back().request;
    }

    std::vector<ZiehungsSatz> stored, storedSorted;
    QByteArray datBefore, sortBefore;
};

} // namespace

TEST_F(ZiehungenTest, ImportAppendsTheDrawsAfterTheStoredLastOne)
{
    // Only what follows the stored last draw, 02.02.2024, is taken. The fields may be parted by
    // blanks, tabs or both, a 24th field is ignored, and blank lines are passed over. The second
    // line for 03.02. is dropped because that date has just been imported.
    const QByteArray text = "01 02 2024" + fields(A) + "\r\n"               // before the stored last draw
                            + "2\t2\t2024" + fields(B, "\t ") + "\r\n"      // the stored last draw
                            + "3 2 2024 999999" + fields(C) + "\r\n"        // 24 fields
                            + "3 2 2024" + fields(D) + "\r\n"               // date of the draw just imported
                            + "   \r\n"
                            + "4  2  2024" + fields(C).replace(" 70 69", " 69 70") + "\n";
    testenv::writeFile(path("keno_bw.txt"), text);

    // The archive itself does not exist; the text of the same name beside it is what gets read.
    EXPECT_EQ(importieren(path("keno_bw.zip")), 2);
    EXPECT_TRUE(platform::shownMessages().empty());
    // The numbers of C with the first two swapped. Sorted, both days are equal, yet the import
    // accepts them: two days count as identical only if the drawing order matches too.
    Zahlen c2 = C;
    std::swap(c2[0], c2[1]);
    // The record has the date as ten characters, so "3 2 2024" is stored as 03.02.2024.
    EXPECT_EQ(testenv::readFile(path("KENO.dat")),
              datBefore + serialize({draw("03.02.2024", C), draw("04.02.2024", c2)}));
    EXPECT_EQ(testenv::readFile(path("KENOsort.dat")),
              sortBefore + serialize({sortedDraw("03.02.2024", C), sortedDraw("04.02.2024", C)}));
    // The text forms lag behind until the caller writes them: a mark says so.
    EXPECT_EQ(folderEntries(), QStringList({"KENO.dat", "KENOsort.dat", "Ziehungstexte.veraltet", "keno_bw.txt"}));
    // Record 3 byte for byte: the date, then the numbers as bytes in drawing order.
    EXPECT_EQ(testenv::readFile(path("KENO.dat")).mid(60, 30),
              QByteArray("03.02.2024\x46\x45\x44\x43\x42\x41\x40\x3f\x3e\x3d\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a", 30));
}

TEST_F(ZiehungenTest, ImportOfNothingNewTellsWhy)
{
    // The first text lacks the stored last date, so there may be a gap and the user gets a
    // warning. The second has that date but nothing after it, which is merely information.
    struct Case {
        QByteArray text;
        QString says;
        int flags;
    } cases[] = {
        {"05 02 2024" + fields(C) + "\r\n", "Das Datum der zuletzt gespeicherten Ziehung (02.02.2024) kommt in der Importdatei nicht vor.",
         vbExclamation},
        {"01 02 2024" + fields(A) + "\r\n02 02 2024" + fields(B) + "\r\n", "Die Importdatei enthält keine Ziehung nach dem 02.02.2024.",
         vbInformation},
    };
    for (const Case& k : cases) {
        // Each round must begin without messages, as onlyMessage() expects exactly one.
        platform::clearMessages();
        testenv::writeFile(path("neu.txt"), k.text);
        // Neither case is a failure, hence 0 and not -1.
        EXPECT_EQ(importieren(path("neu.txt")), 0);
        EXPECT_TRUE(onlyMessage().text.startsWith(k.says)) << onlyMessage().text.toStdString();
        EXPECT_EQ(onlyMessage().flags, k.flags);
        EXPECT_EQ(onlyMessage().title, "Ziehungszahlen aktualisieren");
        expectUnchanged();
    }
}

TEST_F(ZiehungenTest, FaultyImportNamesCauseAndLineAndChangesNothing)
{
    // The stored last draw has to be in the text, or the import would stop before it reaches the
    // faulty line.
    const QByteArray mark = "02 02 2024" + fields(B) + "\r\n";
    // A valid new draw ahead of the fault: it must be thrown away as well, not stored halfway.
    const QByteArray good = "03 02 2024" + fields(C) + "\r\n";
    Zahlen bad = D;
    // The first value above the range of 1..70.
    bad[7] = 71;
    Zahlen twice = D;
    // The last number repeats the first one, 11.
    twice[19] = 11;
    struct Case {
        QByteArray text;
        QString says;
    } cases[] = {
        {mark + good + "04 02 2024" + fields(C) + "\r\n",
         "In der Importdatei sind die Ziehungszahlen von zwei\r\naufeinanderfolgenden Ziehungstagen identisch.\r\n"
         "Da dies jedoch als nahezu unmöglich anzusehen ist,\r\nwird der Zahlenimport abgebrochen und der ursprüngliche\r\n"
         "Zustand der Ziehungsdaten wiederhergestellt."},
        {mark + good + "04 02 2024" + fields(bad) + "\r\n", "Zeile 3 der Importdatei enthält die ungültige Ziehungszahl \"71\""},
        {mark + good + "\r\n04 02 2024" + fields(D).replace(" 63", " 6x") + "\r\n",
         "Zeile 4 der Importdatei enthält die ungültige Ziehungszahl \"6x\""},
        {mark + good + "04 02 2024" + fields(twice) + "\r\n", "In Zeile 3 der Importdatei kommt die Zahl 11 mehrfach vor."},
        {mark + good + "04 02 2024" + fields(D).chopped(2) + "\r\n", "Zeile 3 der Importdatei hat 22 Felder"},
        {mark + good + "30 02 2024" + fields(D) + "\r\n", "Zeile 3 der Importdatei beginnt mit keinem gültigen Datum (\"30 02 2024\")."},
        {mark + good + "4 2 20245" + fields(D) + "\r\n", "Zeile 3 der Importdatei beginnt mit keinem gültigen Datum"},
    };
    for (const Case& k : cases) {
        platform::clearMessages();
        testenv::writeFile(path("keno_bw.txt"), k.text);
        EXPECT_EQ(importieren(path("keno_bw.txt")), -1);
        const platform::MessageRequest& m = onlyMessage();
        EXPECT_TRUE(m.text.startsWith(k.says)) << m.text.toStdString();
        EXPECT_EQ(m.flags, 16);
        EXPECT_EQ(m.title, "Fehler in der Download-Datei");
        expectUnchanged();
    }
}

TEST_F(ZiehungenTest, FailureWhileReplacingLeavesBothFilesAsTheyWere)
{
    // One valid new draw, so whatever fails below is the doing of the probe.
    testenv::writeFile(path("keno_bw.txt"), "02 02 2024" + fields(B) + "\r\n03 02 2024" + fields(C) + "\r\n");
    // The second place lies between the two renames, when KENO.dat has already been replaced and
    // has to be put back.
    for (const char* where : {"Ziehungsdateien", "KENOsort.dat"}) {
        SCOPED_TRACE(where);
        platform::clearMessages();
        setSchreibprobe([where](const char* stelle) { return QByteArray(stelle) == where; });
        EXPECT_EQ(importieren(path("keno_bw.txt")), -1);
        EXPECT_EQ(onlyMessage().title, "Fehler beim Speichern der Ziehungsdaten");
        expectUnchanged();
        // Neither a work file nor the mark for outdated texts may remain after the failure.
        EXPECT_EQ(folderEntries(), QStringList({"KENO.dat", "KENOsort.dat", "keno_bw.txt"}));
    }
}

TEST_F(ZiehungenTest, BothFilesAreOnTheDiskBeforeEitherReplacesItsOriginal)
{
    testenv::writeFile(path("keno_bw.txt"), "02 02 2024" + fields(B) + "\r\n03 02 2024" + fields(C) + "\r\n");
    // Three records of 30 bytes in each file, where there were two.
    const QByteArray datAfter = datBefore + serialize({draw("03.02.2024", C)});
    const QByteArray sortAfter = sortBefore + serialize({sortedDraw("03.02.2024", C)});

    // The disk takes KENO.dat's new content but not KENOsort.dat's: neither is replaced.
    platform::setDiskSpaceForTests(datAfter.size() + 10);
    EXPECT_EQ(importieren(path("keno_bw.txt")), -1);
    // The limit is lifted right after the import, before later steps have to write.
    platform::setDiskSpaceForTests(-1);
    EXPECT_EQ(onlyMessage().title, "Fehler beim Speichern der Ziehungsdaten");
    EXPECT_TRUE(onlyMessage().text.contains("nicht genügend Speicherplatz")) << onlyMessage().text.toStdString();
    expectUnchanged();
    EXPECT_EQ(folderEntries(), QStringList({"KENO.dat", "KENOsort.dat", "keno_bw.txt"}));

    // Between the two renames KENOsort.dat's new content is complete in its work file.
    platform::clearMessages();
    // Stays -1 if no work file is found, and the comparison below then fails.
    qint64 imArbeitsfile = -1;
    // The probe lets every step succeed here. It only serves to look into the folder at the moment
    // between the renames.
    setSchreibprobe([&](const char* stelle) {
        // Other steps call the probe as well, under other names, and are passed over.
        if (QByteArray(stelle) == "KENOsort.dat")
            for (const QFileInfo& f : QDir(folder_).entryInfoList({"KENOsort.dat.~*~"}, QDir::Files | QDir::Hidden))
                imArbeitsfile = std::max(imArbeitsfile, f.size());   // (the old content's second name is smaller)
        return false;
    });
    EXPECT_EQ(importieren(path("keno_bw.txt")), 1);
    // 90 bytes: the new content is fully written before KENO.dat is replaced.
    EXPECT_EQ(imArbeitsfile, sortAfter.size());

    // A cut right there leaves KENOsort.dat a draw short; the next import makes it whole.
    setSchreibprobe({});
    // Stages the cut: KENO.dat ends at 03.02., KENOsort.dat still at 02.02.
    testenv::writeFile(path("KENOsort.dat"), sortBefore);
    testenv::writeFile(path("keno_bw.txt"), "03 02 2024" + fields(C) + "\r\n04 02 2024" + fields(D) + "\r\n");
    // Only 04.02. counts as new, although KENOsort.dat receives two draws.
    EXPECT_EQ(importieren(path("keno_bw.txt")), 1);
    EXPECT_EQ(testenv::readFile(path("KENO.dat")), datAfter + serialize({draw("04.02.2024", D)}));
    EXPECT_EQ(testenv::readFile(path("KENOsort.dat")), sortAfter + serialize({sortedDraw("04.02.2024", D)}));
}

TEST_F(ZiehungenTest, ImportIntoAnEmptyHistoryStartsAtTheFirstDraw)
{
    // With no stored draw there is no date to look for in the text, so every draw counts as new.
    testenv::writeFile(path("KENO.dat"), QByteArray());
    testenv::writeFile(path("KENOsort.dat"), QByteArray());
    // The heading line has to be passed over without being taken for a faulty draw.
    testenv::writeFile(path("keno.txt"), "Tag\tMonat\tJahr\tZahl1\r\n1\t2\t2024"
                                             + fields(A, "\t") + "\r\n2\t2\t2024" + fields(B, "\t") + "\r\n");
    // No draw text beside the archive: the history text of the program folder is read.
    EXPECT_EQ(importieren(path("fehlt.zip")), 2);
    // The two draws are those of SetUp, so the files must come out with the same bytes as there.
    EXPECT_EQ(testenv::readFile(path("KENO.dat")), datBefore);
    EXPECT_EQ(testenv::readFile(path("KENOsort.dat")), sortBefore);
}

TEST_F(ZiehungenTest, ImportOfAnUnreadableDrawTextSaysSo)
{
    // Neither a draw text beside the archive nor a history text to fall back on.
    EXPECT_EQ(importieren(path("keno_bw.zip")), -1);
    // The message names the history text, the last one tried, and not the archive that was asked
    // for.
    EXPECT_TRUE(onlyMessage().text.startsWith("Die Importdatei " + path("keno.txt") + " konnte nicht gelesen werden."))
        << onlyMessage().text.toStdString();
    EXPECT_EQ(onlyMessage().title, "Fehler in der Download-Datei");
    expectUnchanged();
    EXPECT_EQ(folderEntries(), QStringList({"KENO.dat", "KENOsort.dat"}));
}

TEST_F(ZiehungenTest, ImportRefusesWithoutARecordFile)
{
    QFile::remove(path("KENOsort.dat"));
    testenv::writeFile(path("keno_bw.txt"), "02 02 2024" + fields(B) + "\r\n03 02 2024" + fields(C) + "\r\n");
    // Called directly, to see the result and the silence of the routine before a helper shows
    // anything.
    const ErgebnisMit<ZiehungsImport> r = Ziehungen_Importieren(path("keno_bw.txt"));
    EXPECT_TRUE(r.istFehler());
    EXPECT_EQ(r.grund, "Die Ziehungszahlen konten nicht aktualisiert werden.\r\n"
                       "Die Datei KENOsort.dat konnte nicht gefunden werden.");
    EXPECT_EQ(r.titel, "Fehlende Programm-Datei");
    EXPECT_TRUE(platform::shownMessages().empty());
    EXPECT_EQ(importieren(path("keno_bw.txt")), -1);
    // The same refusal through the helper: the text of the result reaches the user unchanged.
    EXPECT_EQ(onlyMessage().text, "Die Ziehungszahlen konten nicht aktualisiert werden.\r\n"
                                  "Die Datei KENOsort.dat konnte nicht gefunden werden.");
    EXPECT_EQ(onlyMessage().title, "Fehlende Programm-Datei");
    EXPECT_TRUE(onlyMessage().plainSystemBox);
    // A missing record file is refused, not replaced by a new empty one.
    EXPECT_FALSE(QFile::exists(path("KENOsort.dat")));
    // The file that is there stays as it was too, so the pair does not drift apart.
    EXPECT_EQ(testenv::readFile(path("KENO.dat")), datBefore);
}

TEST_F(ZiehungenTest, ExportWritesBothTextFormsByteForByte)
{
    // Both exports begin with this line. Fields are parted by tabs, and lines end with CR LF.
    const QByteArray header = "Tag\tMonat\tJahr\tZahl1\tZahl2\tZahl3\tZahl4\tZahl5\tZahl6\tZahl7\tZahl8\tZahl9\tZahl10"
                              "\tZahl11\tZahl12\tZahl13\tZahl14\tZahl15\tZahl16\tZahl17\tZahl18\tZahl19\tZahl20\r\n";
    ASSERT_TRUE(exportieren(0));
    // Day, month and numbers have at least two digits, so 5 becomes "05".
    EXPECT_EQ(testenv::readFile(path("keno.txt")),
              header + "01\t02\t2024\t05\t01\t70\t12\t33\t02\t64\t65\t09\t18\t27\t36\t45\t54\t63\t08\t17\t26\t44\t53\r\n"
                       "02\t02\t2024\t03\t06\t09\t12\t15\t18\t21\t24\t27\t30\t33\t36\t39\t42\t45\t48\t51\t54\t57\t60\r\n");
    ASSERT_TRUE(exportieren(1));
    EXPECT_EQ(testenv::readFile(path("KENOsort.txt")),
              header + "01\t02\t2024\t01\t02\t05\t08\t09\t12\t17\t18\t26\t27\t33\t36\t44\t45\t53\t54\t63\t64\t65\t70\r\n"
                       "02\t02\t2024\t03\t06\t09\t12\t15\t18\t21\t24\t27\t30\t33\t36\t39\t42\t45\t48\t51\t54\t57\t60\r\n");

    // With its record file missing the export refuses and the history text stays.
    QFile::remove(path("KENO.dat"));
    EXPECT_FALSE(exportieren(0));
    // The text of the earlier export survives, as the refusal comes before it is replaced.
    EXPECT_TRUE(testenv::readFile(path("keno.txt")).startsWith(header + "01\t02\t2024"));
    EXPECT_FALSE(QFile::exists(path("KENO.dat")));
    // The helper has passed the result on for display, and still nothing appears: this refusal is
    // silent.
    EXPECT_TRUE(platform::shownMessages().empty());
}

// Dates in their usual form and in others, numbers of one, two and three digits: each line as
// its fields give it, the date's parts to two and four digits.
TEST_F(ZiehungenTest, ExportFormsEveryDateAndNumberAsItsFieldsGiveIt)
{
    struct Fall {
        const char* datum;   // ten bytes
        int zahl;            // the first number; the others are those of B
        const char* zeile;   // the line's start up to the second number
    };
    // Padding only adds zeros: year 25 becomes "0025" and not 2025, and 100 or 255 keep three
    // digits. The export does not check the range either, so 0 is written as "00".
    const Fall faelle[] = {
        {"31.12.2024", 0, "31\t12\t2024\t00\t06"},
        {"01.01.0001", 9, "01\t01\t0001\t09\t06"},
        {"29.02.2024", 10, "29\t02\t2024\t10\t06"},
        {"05.06.2025", 99, "05\t06\t2025\t99\t06"},
        {"05.06.2025", 100, "05\t06\t2025\t100\t06"},
        {"05.06.2025", 255, "05\t06\t2025\t255\t06"},
        {"5.6.2025  ", 7, "05\t06\t2025\t07\t06"},
        {"5.6.25\0\0\0\0", 7, "05\t06\t0025\t07\t06"},
        {" 5.06.2025", 70, "05\t06\t2025\t70\t06"},
    };
    std::vector<ZiehungsSatz> draws;
    QByteArray erwartet;
    for (const Fall& f : faelle) {
        ZiehungsSatz z = draw("", B);
        // Copied as ten raw bytes, because text handling would stop at the first zero byte of a
        // short date.
        std::memcpy(z.datum.data(), f.datum, 10);
        z.z[0] = static_cast<uint8_t>(f.zahl);
        draws.push_back(z);
        erwartet += QByteArray(f.zeile) + "\t09\t12\t15\t18\t21\t24\t27\t30\t33\t36\t39\t42\t45\t48\t51\t54\t57\t60\r\n";
    }
    testenv::writeFile(path("KENO.dat"), serialize(draws));
    ASSERT_TRUE(exportieren(0));
    const QByteArray text = testenv::readFile(path("keno.txt"));
    ASSERT_TRUE(text.startsWith("Tag\tMonat\tJahr\tZahl1\t"));
    // Everything behind the first line end, so the heading is not compared a second time.
    EXPECT_EQ(text.mid(text.indexOf("\r\n") + 2), erwartet);
}

TEST_F(ZiehungenTest, ExportRefusesADamagedDateAndKeepsTheText)
{
    // A recognisable old text, which has to survive each refused export.
    const QByteArray alt = "Tag\tMonat\tJahr\r\nalter Text\r\n";
    // Line breaks or a tab in the date would tear a line or shift its fields, 31 February does not
    // exist, and "xx" is no number.
    const char* const damaged[] = {"02.02\r\n2024", "2.02.2024\t", "02\n02.2024 ", "31.02.2024", "xx.02.2024"};
    for (const char* datum : damaged) {
        SCOPED_TRACE(datum);
        platform::clearMessages();
        ZiehungsSatz kaputt = draw("", B);
        // Two of these texts have eleven characters; the copy stops at ten so that it does not run
        // into the numbers.
        std::memcpy(kaputt.datum.data(), datum, std::min<size_t>(std::strlen(datum), 10));
        // The damaged draw comes after a sound one, so the message must count from 1 and name draw
        // 2.
        testenv::writeFile(path("KENO.dat"), serialize({stored[0], kaputt}));
        testenv::writeFile(path("keno.txt"), alt);
        EXPECT_FALSE(exportieren(0));
        EXPECT_EQ(testenv::readFile(path("keno.txt")), alt);
        EXPECT_TRUE(onlyMessage().text.startsWith("Die Ziehung Nr. 2 in " + path("KENO.dat")))
            << onlyMessage().text.toStdString();
    }
    // Blanks or zero bytes filling a short date are no damage.
    platform::clearMessages();
    ZiehungsSatz kurz = draw("", B);
    // Eight characters of date, then a zero byte and a blank as filling.
    std::memcpy(kurz.datum.data(), "2.2.2024\0 ", 10);
    testenv::writeFile(path("KENO.dat"), serialize({kurz}));
    EXPECT_TRUE(exportieren(0));
    EXPECT_TRUE(testenv::readFile(path("keno.txt")).endsWith("\r\n02\t02\t2024\t03\t06\t09\t12\t15\t18\t21\t24\t27\t30"
                                                          "\t33\t36\t39\t42\t45\t48\t51\t54\t57\t60\r\n"));
    EXPECT_TRUE(platform::shownMessages().empty());
}

TEST_F(ZiehungenTest, StatisticsCountTheHistoryAndRewriteTheSortedText)
{
    // Changing 60 to 06 puts 6 twice into the second draw, and the line between the draws is
    // blank.
    testenv::writeFile(path("keno.txt"), "Tag\tMonat\tJahr\tZ\r\n"
                                         "01\t02\t2024" + fields(A, "\t") + "\r\n"
                                         "\r\n"
                                         "2\t2\t2024" + fields(B, "\t").replace("\t60", "\t06") + "\r\n");
    // A preset value, so that a date left by another test cannot make the check below pass.
    LetzteZiehungDatum = "alt";
    ASSERT_TRUE(statistikLaden());
    EXPECT_EQ(AnzahlZiehungen, 2);
    // Taken from the fields as they stand, without padding.
    EXPECT_EQ(LetzteZiehungDatum, "2.2.2024");
    EXPECT_EQ(Haeufigkeit[6], 2);    // twice in the second line
    EXPECT_EQ(Haeufigkeit[70], 1);
    EXPECT_EQ(Haeufigkeit[60], 0);
    // Row 0 stays empty so that draw n is found in row n: two draws make three rows.
    ASSERT_EQ(ZiehungsMatrix.size(), 3u);
    EXPECT_EQ(std::count(ZiehungsMatrix[0].begin(), ZiehungsMatrix[0].end(), 1), 0);
    // The matrix only marks whether a number was drawn, so the double 6 gives 19 marks, while the
    // frequency counts it twice.
    EXPECT_EQ(std::count(ZiehungsMatrix[2].begin(), ZiehungsMatrix[2].end(), 1), 19);
    EXPECT_EQ(ZiehungsMatrix[1][64], 1);
    // Rewritten from the text, not from the record files: heading and dates are kept as they are,
    // numbers are not padded, the double 6 appears once, and each draw ends with a tab. The
    // export's form differs in this.
    EXPECT_EQ(testenv::readFile(path("KENOsort.txt")),
              "Tag\tMonat\tJahr\tZ\r\n"
              "01\t02\t2024\t1\t2\t5\t8\t9\t12\t17\t18\t26\t27\t33\t36\t44\t45\t53\t54\t63\t64\t65\t70\t\r\n"
              "2\t2\t2024\t3\t6\t9\t12\t15\t18\t21\t24\t27\t30\t33\t36\t39\t42\t45\t48\t51\t54\t57\t\r\n");
    EXPECT_TRUE(platform::shownMessages().empty());

    // A header only: nothing counted, the last draw's date stays, the sorted text is the header.
    testenv::writeFile(path("keno.txt"), "Tag\tMonat\tJahr\r\n");
    ASSERT_TRUE(statistikLaden());
    EXPECT_EQ(AnzahlZiehungen, 0);
    EXPECT_EQ(Haeufigkeit[6], 0);
    // Only the empty row 0 is left.
    EXPECT_EQ(ZiehungsMatrix.size(), 1u);
    EXPECT_EQ(LetzteZiehungDatum, "2.2.2024");
    EXPECT_EQ(testenv::readFile(path("KENOsort.txt")), "Tag\tMonat\tJahr\r\n");

    // A KENOsort.txt that cannot be written: the statistics count all the same, and a message says so.
    QFile::remove(path("KENOsort.txt"));
    // A folder of that name with another inside it: it can neither be opened as a file nor removed
    // as an empty folder.
    ASSERT_TRUE(QDir().mkpath(path("KENOsort.txt/belegt")));
    testenv::writeFile(path("keno.txt"), "Tag\tMonat\tJahr\r\n01\t02\t2024" + fields(A, "\t") + "\r\n");
    // The call still succeeds; the message comes from the separate result for the sorted text.
    ASSERT_TRUE(statistikLaden());
    EXPECT_EQ(AnzahlZiehungen, 1);
    EXPECT_EQ(onlyMessage().text, "Die Datei " + path("KENOsort.txt") + " konnte nicht geschrieben werden");
    EXPECT_EQ(onlyMessage().title, "Fehler in der Anwendung");
    EXPECT_TRUE(onlyMessage().plainSystemBox);
}

// A number field counts as Val reads it, whatever its form; a reload after a change counts
// as the start does and leaves KENOsort.txt to the start.
TEST_F(ZiehungenTest, StatisticsReadEveryFormOfANumberAsValDoes)
{
    const QByteArray kopf = "Tag\tMonat\tJahr\r\n";
    // Drops the tab and the 5, so that each case can put its own spelling in that place.
    const QByteArray rest = fields(A, "\t").mid(2);   // A without its first number (5)
    struct Fall {
        const char* feld;
        bool gilt;
    };
    // Val reads as far as a number goes: "5x" gives 5 and "0.5e1" gives 5, while "x5" gives 0. The
    // value must then be whole and within 1..70, which rules out 5.5, 0, 71 and -5.
    for (const Fall& f : {Fall{"5", true}, Fall{"05", true}, Fall{"005", true}, Fall{"5.0", true}, Fall{"+5", true},
                          Fall{"0.5e1", true}, Fall{"5x", true}, Fall{"5.5", false}, Fall{"0", false}, Fall{"x5", false},
                          Fall{"071", false}, Fall{"71", false}, Fall{"-5", false}}) {
        SCOPED_TRACE(f.feld);
        platform::clearMessages();
        // A marker that a reload has to leave alone.
        testenv::writeFile(path("KENOsort.txt"), "vorher");
        // The first draw is valid in every case, so a refused second one leaves a count of 1 and
        // not 0.
        testenv::writeFile(path("keno.txt"), kopf + "01\t02\t2024" + fields(B, "\t") + "\r\n03\t02\t2024\t" + f.feld + rest + "\r\n");
        LetzteZiehungDatum = "alt";
        Statistik_Neu_Laden();
        // A refused line is not reported on this path.
        EXPECT_TRUE(platform::shownMessages().empty());
        EXPECT_EQ(testenv::readFile(path("KENOsort.txt")), "vorher");
        EXPECT_EQ(AnzahlZiehungen, f.gilt ? 2 : 1);
        EXPECT_EQ(LetzteZiehungDatum, f.gilt ? "03.02.2024" : "01.02.2024");
        // B has neither 5 nor 70, so both can come only from the second line.
        EXPECT_EQ(Haeufigkeit[5], f.gilt ? 1 : 0);
        // The 70 stands behind the tested field: when that field is refused, the rest of the line
        // must not be counted either.
        EXPECT_EQ(Haeufigkeit[70], f.gilt ? 1 : 0);
        // The 3 comes from the first draw alone and shows that its count is kept and not doubled.
        EXPECT_EQ(Haeufigkeit[3], 1);
        ASSERT_EQ(ZiehungsMatrix.size(), f.gilt ? 3u : 2u);
        if (f.gilt) {
            EXPECT_EQ(ZiehungsMatrix[2][5], 1);
            EXPECT_EQ(std::count(ZiehungsMatrix[2].begin(), ZiehungsMatrix[2].end(), 1), 20);
        }
    }
}

TEST_F(ZiehungenTest, StatisticsStopAtAFaultyLineAndKeepTheSortedText)
{
    testenv::writeFile(path("KENOsort.txt"), "vorher");
    Zahlen bad = B;
    // The fifth number is out of range, with valid ones before it that must not be counted.
    bad[4] = 71;
    // A valid draw follows the faulty line, to show that counting stops there and does not merely
    // skip it.
    testenv::writeFile(path("keno.txt"), "Kopf\r\n01\t02\t2024" + fields(A, "\t") + "\r\n02\t02\t2024"
                                             + fields(bad, "\t") + "\r\n03\t02\t2024" + fields(C, "\t") + "\r\n");
    // The load fails, yet the draws before the fault stay counted in the globals.
    EXPECT_FALSE(statistikLaden());
    const platform::MessageRequest& m = onlyMessage();
    EXPECT_EQ(m.text, "Die Datei " + path("keno.txt") + " konnte nicht geladen werden");
    EXPECT_EQ(m.flags, 16);
    EXPECT_EQ(m.title, "Fehler in der Anwendung");
    EXPECT_TRUE(m.plainSystemBox);
    EXPECT_EQ(AnzahlZiehungen, 1);
    // From A alone; C, behind the fault, also has a 70 and would make it 2.
    EXPECT_EQ(Haeufigkeit[70], 1);
    // Both the faulty line and the one after it contain a 3, so 0 shows that neither was counted.
    EXPECT_EQ(Haeufigkeit[3], 0);
    EXPECT_EQ(testenv::readFile(path("KENOsort.txt")), "vorher");

    // A missing history text: the same message, nothing created.
    platform::clearMessages();
    QFile::remove(path("keno.txt"));
    EXPECT_FALSE(statistikLaden());
    EXPECT_EQ(onlyMessage().text, "Die Datei " + path("keno.txt") + " konnte nicht geladen werden");
    // Reading must not leave an empty history text behind.
    EXPECT_FALSE(QFile::exists(path("keno.txt")));
}

TEST_F(ZiehungenTest, RebuildFromTextKeepsTheRecordFileOnFailure)
{
    // Both text forms rebuild their record files, blank lines leaving no gap.
    ASSERT_TRUE(exportieren(0));
    // A line holding just a blank is put between the two draws.
    testenv::writeFile(path("keno.txt"), testenv::readFile(path("keno.txt")).replace("\r\n02\t02", "\r\n \r\n02\t02"));
    // Writes KENOsort.txt from the text, so the sorted rebuild has to read that form, with
    // unpadded numbers and a tab at the end of the line.
    ASSERT_TRUE(statistikLaden());
    // With both record files gone, their content can come only from the texts.
    QFile::remove(path("KENO.dat"));
    QFile::remove(path("KENOsort.dat"));
    ASSERT_TRUE(datDateiErstellen(0));
    ASSERT_TRUE(datDateiErstellen(-1));
    EXPECT_EQ(testenv::readFile(path("KENO.dat")), datBefore);
    EXPECT_EQ(testenv::readFile(path("KENOsort.dat")), sortBefore);

    // A number outside 1..70, or a line that does not start with a date.
    for (const QByteArray& line : {"03\t02\t2024" + fields(C, "\t").replace("\t70", "\t0"), "03\tFeb\t2024" + fields(C, "\t")}) {
        platform::clearMessages();
        // The faulty line is the only draw, so a rebuild that skipped it would leave an empty file
        // instead of failing.
        testenv::writeFile(path("keno.txt"), "Kopf\r\n" + line + "\r\n");
        EXPECT_FALSE(datDateiErstellen(0));
        EXPECT_EQ(onlyMessage().text, "Die Datei " + path("KENO.dat") + " konnte nicht erstellt werden");
        EXPECT_EQ(onlyMessage().title, "Programmfehler");
        // The record file from before is still in place, since a failed rebuild must not replace
        // it.
        EXPECT_EQ(testenv::readFile(path("KENO.dat")), datBefore);
    }
}

TEST_F(ZiehungenTest, ImportReadsADrawTextSavedAsUnicode)
{
    const QString text = QString::fromLatin1("2 2 2024" + fields(B) + "\r\n3 2 2024" + fields(C) + "\r\n");
    // The byte order mark of UTF-16 with the low byte first.
    QByteArray le("\xFF\xFE");
    for (const QChar c : text) {
        // Low byte, then high byte, so "2" becomes 32 00.
        le += static_cast<char>(c.unicode() & 0xFF);
        le += static_cast<char>(c.unicode() >> 8);
    }
    // The same text once as UTF-8 with its mark and once as UTF-16; both must give the same
    // record.
    for (const QByteArray& bytes : {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), le}) {
        // Both files go back to two draws for each round. Otherwise the second round would find
        // 03.02. already stored and import nothing.
        testenv::writeFile(path("KENO.dat"), datBefore);
        testenv::writeFile(path("KENOsort.dat"), sortBefore);
        testenv::writeFile(path("keno_bw.txt"), bytes);
        EXPECT_EQ(importieren(path("keno_bw.zip")), 1);
        EXPECT_EQ(testenv::readFile(path("KENO.dat")), datBefore + serialize({draw("03.02.2024", C)}));
    }
}
