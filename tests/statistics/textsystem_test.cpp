/*
 * Converts text files of tips into binary tip lists and compares the result byte for byte with
 * records built by hand. satzBytes supplies the expected record for a line, and
 * Textdatei_konvertieren reads the text, writes the target and returns the number of records.
 * After a failure or a cancel the target must not exist, not even one left from an earlier
 * conversion.
 */
#include "statistics/modTextsystem.h"

#include "support/testenv.h"

#include <QFile>
#include <QFileInfo>

using namespace statistik;

namespace {

// The record bytes the converter writes for a line with these numbers.
QByteArray satzBytes(std::initializer_list<int> zahlen)
{
    // Slots not named keep the default of TippSatz. The index is not checked, so a list may hold
    // at most ten numbers.
    TippSatz t;
    size_t i = 0;
    for (int z : zahlen)
        t.z[i++] = static_cast<uint8_t>(z);
    // toBytes writes into memory it is given, so the buffer needs its full record size beforehand.
    QByteArray b(TippSatz::Size, '\0');
    t.toBytes(b.data());
    return b;
}

class TextsystemTest : public ProgramFolderTest {};

// Anything other than a valid number is skipped without failing the line. In "+5 -3 +70 +71 - +
// 007" the plus is accepted, -3 and 71 drop out, lone signs give nothing and leading zeros do not
// matter, which leaves 5, 70, 7. In "12abc x7 9.5/3" digits count at the start of a word but not
// after a letter, while point and slash separate.
TEST_F(TextsystemTest, LinesBecomeRecordsByteForByte)
{
    struct Fall {
        const char* name;
        QByteArray text;
        std::vector<QByteArray> saetze;
    };
    // Whether a line without numbers makes a record depends on its characters: a comma, semicolon,
    // bar or TAB gives an empty record, blanks alone or nothing at all give none. So five such
    // lines yield three records here.
    const Fall faelle[] = {
        {"own text export", "01,02,03\r\n04,05,06\r\n", {satzBytes({1, 2, 3}), satzBytes({4, 5, 6})}},
        {"CR LF, CR and LF mixed", "1 2\r\n3 4\r5 6\n7 8",
         {satzBytes({1, 2}), satzBytes({3, 4}), satzBytes({5, 6}), satzBytes({7, 8})}},
        {"LF alone ends a line", "10 20\n30 40\n", {satzBytes({10, 20}), satzBytes({30, 40})}},
        {"separators only give an empty record, blanks only none", ",\r\n\t\r\n   \r\n\r\n;|\r\n",
         {satzBytes({}), satzBytes({}), satzBytes({})}},
        {"twelve numbers keep the first ten", "1 2 3 4 5 6 7 8 9 10 11 12\r\n",
         {satzBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})}},
        {"eight numbers then two", "1 2 3 4 5 6 7 8\r\n9 10\r\n",
         {satzBytes({1, 2, 3, 4, 5, 6, 7, 8}), satzBytes({9, 10})}},
        {"signs", "+5 -3 +70 +71 - + 007\r\n", {satzBytes({5, 70, 7})}},
        {"words and out-of-range numbers", "5; 12 : 70 | 71 0 abc\r\n", {satzBytes({5, 12, 70})}},
        {"a heading counts as a number", "Tipp 1: 03 04\r\n", {satzBytes({1, 3, 4})}},
        {"a word begins with a number", "12abc x7 9.5/3\r\n", {satzBytes({12, 9, 5, 3})}},
        {"TAB at both ends and inside", "\t 4\t\t5 \t\r\n", {satzBytes({4, 5})}},
        {"repeated numbers stay", "5 5 7\r\n", {satzBytes({5, 5, 7})}},
        {"long digit runs", "99999999999999999999 3\r\n", {satzBytes({3})}},
        {"five tips and two empty lines", "1 2\r\n\r\n3 4\r\n5 6\r\n\r\n7 8\r\n9 10\r\n",
         {satzBytes({1, 2}), satzBytes({3, 4}), satzBytes({5, 6}), satzBytes({7, 8}), satzBytes({9, 10})}},
        {"one empty line", "\r\n", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // All cases share one text and one target, so each conversion also has to replace the list
        // of the case before.
        const QString text = testenv::writeFile(path(QStringLiteral("TIPPS/sys.TXT")), f.text);
        const ErgebnisMit<qint64> e = Textdatei_konvertieren(text, text + QStringLiteral(".tmp"));
        ASSERT_TRUE(e.istOk()) << e.grund.toStdString();
        // The target is the bare sequence of records with nothing before, between or after them.
        QByteArray erwartet;
        for (const QByteArray& s : f.saetze)
            erwartet += s;
        EXPECT_EQ(testenv::readFile(text + QStringLiteral(".tmp")), erwartet);
        // The returned count is that of records, not of lines. A single empty line succeeds with
        // 0, whereas a file of zero bytes is a failure.
        EXPECT_EQ(*e, static_cast<qint64>(f.saetze.size()));
    }
}

TEST_F(TextsystemTest, FailuresLeaveNoTipList)
{
    const QString leer = testenv::writeFile(path(QStringLiteral("leer.TXT")), "");
    // A tip list of an earlier conversion of the same file goes first.
    testenv::writeFile(leer + QStringLiteral(".tmp"), satzBytes({1, 2}));
    // The old target has to go even though nothing new takes its place; otherwise a caller could
    // go on evaluating the tips of an earlier text.
    Ergebnis e = Textdatei_konvertieren(leer, leer + QStringLiteral(".tmp"));
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(e.grund.contains(QStringLiteral("enthält keine Zeile"))) << e.grund.toStdString();
    EXPECT_FALSE(QFileInfo::exists(leer + QStringLiteral(".tmp")));

    e = Textdatei_konvertieren(path(QStringLiteral("fehlt.TXT")), path(QStringLiteral("fehlt.TXT.tmp")));
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(e.grund.contains(QStringLiteral("fehlt.TXT"))) << e.grund.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("fehlt.TXT.tmp"))));

    // A target that cannot be written: nothing half-written stays.
    const QString text = testenv::writeFile(path(QStringLiteral("gut.TXT")), "1 2 3\r\n");
    e = Textdatei_konvertieren(text, path(QStringLiteral("gibtsnicht/gut.TXT.tmp")));
    EXPECT_TRUE(e.istFehler());
    EXPECT_FALSE(e.grund.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("gibtsnicht/gut.TXT.tmp"))));
}

TEST_F(TextsystemTest, SecondConversionReplacesTheFirstAndCancelLeavesNothing)
{
    const QString text = testenv::writeFile(path(QStringLiteral("a.TXT")), "1 2 3\r\n4 5 6\r\n");
    const QString tmp = text + QStringLiteral(".tmp");
    ASSERT_TRUE(Textdatei_konvertieren(text, tmp).istOk());
    // The new text is shorter than the first. Were the target overwritten from its start without
    // being cut, the second record, 4 5 6, would still follow.
    testenv::writeFile(text, "7 8\r\n");
    ASSERT_TRUE(Textdatei_konvertieren(text, tmp).istOk());
    EXPECT_EQ(testenv::readFile(tmp), satzBytes({7, 8}));

    QByteArray gross;
    // Each line has 16 bytes, 800,000 in all, enough for the conversion to report progress before
    // it is done and so to be cancelled.
    for (int i = 0; i < 50000; ++i)
        gross += "01,02,03,04,05\r\n";
    testenv::writeFile(text, gross);
    const Ergebnis e = Textdatei_konvertieren(text, tmp, [](qint64, qint64) { return false; });
    EXPECT_TRUE(e.istAbgebrochen());
    // A list from the successful conversion above stood here before, so the cancel removes that
    // one too.
    EXPECT_FALSE(QFileInfo::exists(tmp));
}

} // namespace
