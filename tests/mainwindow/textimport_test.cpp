// Text export and import of tip lists and the system import.
#include "core/modGrid.h"
#include "core/modTippliste.h"
#include "core/tippzeile.h"
#include "mainwindow/modTextExport.h"
#include "mainwindow/modTextImport.h"
#include "platform/codec1252.h"
#include "support/testenv.h"

#include <QDir>
#include <set>

using namespace tipplisten;

namespace {

TippSatz tipp(std::initializer_list<int> numbers, const char* slip = "12345", int stake = 200)
{
    return testenv::makeTipp(numbers, slip, stake);
}

} // namespace

TEST(TextImport, LineNormalisation)
{
    struct Case { const char* line; QStringList fields; };
    const Case cases[] = {
        {"3; 7;12 ;  45", {"3", "7", "12", "45"}},
        {"  01 02\t03  ", {"01", "02", "03"}},
        {"1.2:3>4<5|6_7/8-9", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"5,,,6,,,", {"5", "6"}},
        {"\t1,2", {"", "1", "2"}},           // only blanks are trimmed; the TAB leads
        {"Reihe 1: 3, 4", {"Reihe", "1", "3", "4"}},
        {"8", {"8"}},
        {"", {""}},
        {" ;;; ", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalisiereZeile(QString::fromLatin1(c.line)), c.fields) << c.line;
    EXPECT_EQ(NormalisiereZeile("1-2-3-4-5-6-7-8-9-10-11").size(), 11);
    EXPECT_EQ(FeldWert("007"), 7);
    EXPECT_EQ(FeldWert("12abc"), 12);
    EXPECT_EQ(FeldWert("abc"), 0);
    EXPECT_EQ(FeldWert(""), 0);
    EXPECT_GT(FeldWert("99999999999999999999"), 70);
}

class TextFiles : public ProgramFolderTest {};

TEST_F(TextFiles, ExportAndImportRoundTripWithBothSeparators)
{
    const QString list = testenv::writeFile(path("TIPPS/Liste.KENO"),
        serialize({tipp({5, 17, 3}), tipp({9}), tipp({}), tipp({0, 70, 0, 1})}));
    struct Case { QChar sep; QByteArray text; };
    for (const Case& c : {Case{',', "05,17,03\r\n70,01\r\n"}, Case{' ', "05 17 03\r\n70 01\r\n"}}) {
        const QString txt = path("Textdateien/Liste.TXT");
        QDir().mkpath(path("Textdateien"));
        const ErgebnisMit<TextExport> e = TippListeAlsText(list, txt, c.sep);
        ASSERT_EQ(e.status(), Ergebnis::Ok);
        EXPECT_EQ(e->records, 4);
        EXPECT_EQ(e->lines, 2);
        EXPECT_EQ(testenv::readFile(txt), c.text);

        const QString back = path("TIPPS/Back.KENO");
        QFile::remove(back);
        const ErgebnisMit<TippImport> i = TextAlsTippliste(txt, back, 5);
        ASSERT_EQ(i.status(), Ergebnis::Ok);
        EXPECT_EQ(i->records, 2);
        const auto recs = readAllTipps(back);
        EXPECT_EQ(testenv::zahlenVon(recs), (std::vector<std::vector<int>>{{5, 17, 3}, {70, 1}}));
        for (const TippSatz& t : recs) {
            EXPECT_EQ(t.scheinNrText(), recs[0].scheinNrText());   // one slip
            EXPECT_EQ(t.einsatz, 100);
        }
        EXPECT_NE(recs[0].scheinNrText(), "00000");
    }
    EXPECT_EQ(testenv::readFile(list).size(), 4 * 17);     // the list is only read
}

TEST_F(TextFiles, ImportKeepsEachNumberOnceSkipsLinesWithoutTipsOfAnyLineEndAndRefusesNumbersAbove70)
{
    // Windows-1252 text around the numbers, CR LF, LF and a lone CR as line ends.
    const QString src = testenv::writeFile(path("in.txt"),
        "Tipps f\xfcr \x80 5\r\n1-2-3-4-5-6-7-8-9-10-11\r\n8\r\n\r\nMeine Tipps: Woche eins\r\n"
        "4,4,9\n3; 7;12 ;  45\rx 9 x 9 10\r\n ;;; \r\n 02 70 ");
    const QString target = path("TIPPS/in.KENO");
    QDir().mkpath(path("TIPPS"));
    const ErgebnisMit<TippImport> r = TextAlsTippliste(src, target, 5);
    ASSERT_EQ(r.status(), Ergebnis::Ok);
    const auto recs = readAllTipps(target);
    // Text reads as 0, and a repeated number is kept once, the fields after it moving up.
    EXPECT_EQ(testenv::zahlenVon(recs), (std::vector<std::vector<int>>{{4, 9}, {3, 7, 12, 45}, {9, 10}, {2, 70}}));
    EXPECT_EQ(recs[2].z, (std::array<uint8_t, 10>{0, 9, 0, 10}));
    EXPECT_EQ(r->records, 4);
    // A title with one number ("Tipps für € 5"), eleven numbers, one number, a line of words;
    // empty lines are not counted.
    EXPECT_EQ(r->uebersprungen, 4);
    EXPECT_TRUE(TipplistePruefen(target).istOk());   // "Öffnen" takes the list as it is

    testenv::writeFile(src, "1,2\r\n5,71\r\n");
    QFile::remove(target);
    const ErgebnisMit<TippImport> zuGross = TextAlsTippliste(src, target, 5);
    EXPECT_EQ(zuGross.status(), Ergebnis::Fehler);
    EXPECT_TRUE(zuGross->datenfehler);
    EXPECT_FALSE(QFile::exists(target));

    // A cancel leaves no list behind either.
    testenv::writeFile(src, "1,2\r\n3,4\r\n");
    EXPECT_EQ(TextAlsTippliste(src, target, 5, [](qint64, qint64) { return false; }).status(),
              Ergebnis::Abgebrochen);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QDir(path("TIPPS")).entryList(QDir::Files), QStringList());

    // A file without tips gives an empty list, not rows without numbers.
    testenv::writeFile(src, "Meine Tipps\r\nnichts\r\n");
    ASSERT_EQ(TextAlsTippliste(src, target, 5).status(), Ergebnis::Ok);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(testenv::readFile(target).size(), 0);
}

TEST_F(TextFiles, ImportGivesEveryRowTheSlipNumberOfItsSlip)
{
    QByteArray text = "Titel\r\n";
    for (int i = 1; i <= 12; ++i)
        text += QByteArray::number(i) + "," + QByteArray::number(i + 20) + "\r\n";
    const QString src = testenv::writeFile(path("slips.txt"), text);
    QDir().mkpath(path("TIPPS"));
    for (const int tippsJeSchein : {5, 3, 1}) {
        SCOPED_TRACE(tippsJeSchein);
        const QString target = path("TIPPS/slips.KENO");
        QFile::remove(target);
        ASSERT_EQ(TextAlsTippliste(src, target, tippsJeSchein).status(), Ergebnis::Ok);
        const auto recs = readAllTipps(target);
        ASSERT_EQ(recs.size(), 12u);
        std::set<QString> slips;
        for (size_t i = 0; i < recs.size(); ++i) {
            const auto zeile = static_cast<qint64>(i) + 1;
            const QString nr = recs[i].scheinNrText();
            if (grid::ersteZeileDesScheins(zeile, tippsJeSchein)) {
                EXPECT_TRUE(slips.insert(nr).second) << "slip number twice: " << nr.toStdString();
                const int wert = nr.toInt();
                EXPECT_TRUE(nr.size() == 5 && wert >= 1 && wert <= grid::ScheinNrVorrat::Hoechste) << nr.toStdString();
            } else {
                EXPECT_EQ(nr, recs[i - 1].scheinNrText()) << "row " << zeile;
            }
        }
        EXPECT_EQ(static_cast<qint64>(slips.size()), grid::scheinDerZeile(12, tippsJeSchein));
    }
}

TEST_F(TextFiles, SystemImportNamesFileByKeptRowsAndWritesThemNormalised)
{
    QDir().mkpath(path("Systeme"));
    const QString work = path("Systeme/SYS.TXT");
    struct Case { QByteArray source; Ergebnis::Art status; QString name; QByteArray content; };
    const Case cases[] = {
        {"1,2,3\r\n2,3,4\r\n1,3,4\r\n", Ergebnis::Ok, "03_04_00003.TXT", "1,2,3\r\n2,3,4\r\n1,3,4\r\n"},
        // a heading, a trailing empty line and a one-field line are not rows and not counted
        {"System 4 aus 5\r\n01 02 03 04\r\n2;3;4;5\r\n9\r\n\r\n", Ergebnis::Ok, "04_05_00002.TXT",
         "01,02,03,04\r\n2,3,4,5\r\n"},
        {"1 2 3\r\n2 3 5\r\n", Ergebnis::Fehler, {}, {}},      // 4 is missing: a data error
        {"1,2,71\r\n", Ergebnis::Fehler, {}, {}},             // not a placeholder: a data error
        {"", Ergebnis::Ok, "00_00_00000.TXT", ""},
    };
    for (const Case& c : cases) {
        const QString src = testenv::writeFile(path("sys.txt"), c.source);
        const ErgebnisMit<SystemImport> r = TextAlsSystem(src, work);
        ASSERT_EQ(r.status(), c.status) << c.source.constData();
        EXPECT_EQ(r->datenfehler, c.status == Ergebnis::Fehler) << c.source.constData();
        if (c.status != Ergebnis::Ok) {
            EXPECT_FALSE(QFile::exists(work));
            continue;
        }
        EXPECT_EQ(SystemDateiName(r->tt, r->nn, r->rows), c.name);
        EXPECT_EQ(testenv::readFile(work), c.content);
    }
    EXPECT_EQ(SystemDateiName(10, 70, 123456), "10_70_123456.TXT");
    // The work file never is the file being read.
    const QString same = testenv::writeFile(path("Systeme/SYS.TXT"), "1,2\r\n");
    const ErgebnisMit<SystemImport> selbst = TextAlsSystem(same, same);
    EXPECT_EQ(selbst.status(), Ergebnis::Fehler);
    EXPECT_FALSE(selbst->datenfehler);
    EXPECT_EQ(testenv::readFile(same), "1,2\r\n");
}

TEST_F(TextFiles, UnicodeFilesWithAByteOrderMarkAreReadInTheirEncoding)
{
    // The same lines with every kind of line end, long enough to cross the reader's blocks
    // (a CR LF and a character of several bytes fall on a block boundary somewhere).
    QString text = QString::fromUtf8("Tipps für € 5\r\n1-2-3\r\n\r\n4,4,9\n3; 7;12 ;  45\r");
    QStringList erwartet = {QString::fromUtf8("Tipps für € 5"), "1-2-3", "", "4,4,9", "3; 7;12 ;  45"};
    for (int i = 0; i < 9000; ++i) {
        erwartet << QString::fromUtf8("%1,%2,ä").arg(i % 70 + 1).arg((i + 1) % 70 + 1);
        text += erwartet.last() + QStringLiteral("\r\n");
    }
    text += QStringLiteral(" 02 70 ");
    erwartet << QStringLiteral(" 02 70 ");

    auto utf16 = [&](bool le) {
        QByteArray b = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : text) {
            const char lo = static_cast<char>(c.unicode() & 0xFF), hi = static_cast<char>(c.unicode() >> 8);
            b += le ? QByteArray{&lo, 1} + QByteArray{&hi, 1} : QByteArray{&hi, 1} + QByteArray{&lo, 1};
        }
        return b;
    };
    struct Fall {
        const char* name;
        QByteArray bytes;
    };
    const Fall faelle[] = {
        {"Windows-1252", platform::toCp1252(text)},
        {"UTF-8", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16LE", utf16(true)},
        {"UTF-16BE", utf16(false)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TextZeilenLeser in(testenv::writeFile(path("u.txt"), f.bytes));
        ASSERT_TRUE(in.open());
        QStringList gelesen;
        QString zeile;
        while (in.next(zeile))
            gelesen << zeile;
        EXPECT_FALSE(in.failed());
        ASSERT_EQ(gelesen.size(), erwartet.size());
        EXPECT_EQ(gelesen, erwartet);
    }

    // UTF-8 without the mark stays Windows-1252, as every other file.
    TextZeilenLeser ohne(testenv::writeFile(path("u.txt"), QString::fromUtf8("für").toUtf8()));
    ASSERT_TRUE(ohne.open());
    QString zeile;
    ASSERT_TRUE(ohne.next(zeile));
    EXPECT_EQ(zeile, QString::fromUtf8("fÃ¼r"));

    // A tip list imported from a UTF-16 file.
    QDir().mkpath(path("TIPPS"));
    testenv::writeFile(path("u.txt"), faelle[2].bytes);
    const ErgebnisMit<TippImport> r = TextAlsTippliste(path("u.txt"), path("TIPPS/u.KENO"), 5);
    ASSERT_EQ(r.status(), Ergebnis::Ok);
    EXPECT_EQ(r->records, 9000 + 4);   // the title "Tipps für € 5" holds one number: no tip
}

TEST_F(TextFiles, ALineEndOnTheReadersBlockBoundaryEndsOneLine)
{
    // The reader takes 64 KiB at a time: a CR as the last byte of a block ends one line,
    // whether its LF follows at the start of the next block or not; a line may span blocks.
    const QByteArray lang(64 * 1024 - 1, 'x');
    struct Fall {
        QByteArray bytes;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {lang + "\r\n1,2\r\n", {QString::fromLatin1(lang), "1,2"}},
        {lang + "\r3 4\r\n", {QString::fromLatin1(lang), "3 4"}},
        {lang + "\r\r\n5;6", {QString::fromLatin1(lang), "", "5;6"}},
        {lang + "\r", {QString::fromLatin1(lang)}},
        // Lines longer than several blocks, in both encodings.
        {lang + lang + lang + "\n7,8", {QString::fromLatin1(lang + lang + lang), "7,8"}},
        {"\xEF\xBB\xBF" + lang + lang + "\r\n9 10\r", {QString::fromLatin1(lang + lang), "9 10"}},
    };
    for (const Fall& f : faelle) {
        TextZeilenLeser in(testenv::writeFile(path("b.txt"), f.bytes));
        ASSERT_TRUE(in.open());
        QStringList gelesen;
        QString zeile;
        while (in.next(zeile))
            gelesen << zeile;
        EXPECT_EQ(gelesen, f.zeilen);
        EXPECT_EQ(in.pos(), f.bytes.size());
    }
    QDir().mkpath(path("TIPPS"));
    const ErgebnisMit<TippImport> r = TextAlsTippliste(testenv::writeFile(path("b.txt"), faelle[0].bytes), path("TIPPS/b.KENO"), 5);
    ASSERT_EQ(r.status(), Ergebnis::Ok);
    EXPECT_EQ(testenv::zahlenVon(readAllTipps(path("TIPPS/b.KENO"))), (std::vector<std::vector<int>>{{1, 2}}));
}

TEST_F(TextFiles, ADamagedCharacterAtTheEndOfABlockLosesNoLineEnd)
{
    // The reader takes 64 KiB at a time. A damaged or cut UTF-8 sequence as the last byte of
    // a block with the line end as the first byte of the next: the two rows stay two rows.
    struct Fall {
        const char* name;
        bool bom;
        const char* ende;
        char kaputt;
    };
    const Fall faelle[] = {
        {"UTF-8, LF, invalid byte", true, "\n", '\xFF'},
        {"UTF-8, CR LF, invalid byte", true, "\r\n", '\xFF'},
        {"UTF-8, LF, cut sequence", true, "\n", '\xC3'},
        {"UTF-8, CR LF, cut sequence", true, "\r\n", '\xE2'},
        {"Windows-1252, LF", false, "\n", '\xFF'},
        {"Windows-1252, CR LF", false, "\r\n", '\xC3'},
    };
    QDir().mkpath(path("TIPPS"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QByteArray erste = "4 5 6";
        erste += QByteArray(64 * 1024 - 1 - erste.size(), ' ');   // the damaged byte ends the block
        const QByteArray bytes = (f.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + erste + f.kaputt + f.ende
                                 + "61 62 63" + f.ende;
        QFile::remove(path("TIPPS/k.KENO"));
        const ErgebnisMit<TippImport> r = TextAlsTippliste(testenv::writeFile(path("k.txt"), bytes), path("TIPPS/k.KENO"), 5);
        ASSERT_EQ(r.status(), Ergebnis::Ok);
        EXPECT_EQ(testenv::zahlenVon(readAllTipps(path("TIPPS/k.KENO"))),
                  (std::vector<std::vector<int>>{{4, 5, 6}, {61, 62, 63}}));
    }
}
