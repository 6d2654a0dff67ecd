/*
 * Checks the string, number, file and layout helpers against tables of inputs and exact results,
 * where a row mostly pins one edge case. Tests that touch files use a fixture whose path() gives
 * names below a test folder. Shell actions and beeps are recorded, and the tests read these
 * records back; one test switches the shell recording off to reach a real trash folder. The layout
 * test reads its results from global variables, which a further call overwrites.
 */
#include "core/clsNewString.h"
#include "core/globals.h"
#include "core/modDateien.h"
#include "core/modSubroutinen.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>

class HelpersTest : public ProgramFolderTest {};

TEST(NewString, CutsAtDelimitersAndCounts)
{
    const clsNewString s;
    struct Case { QString got; const char* expected; };
    // The third argument picks the overload: a number counts characters, a text is a delimiter.
    // With the flag set, LeftStr keeps just the first character of the delimiter (abc:), and
    // without it RightStr drops just that one (:def). RightStr cuts at the last slash of a path. A
    // missing delimiter gives an empty text, never the whole input. MidStr positions start at 1,
    // so 3 in abcdef gives cdef, while 0 and -1 give nothing.
    const Case cases[] = {
        {s.LeftStr("abc::def", "::", false), "abc"},
        {s.LeftStr("abc::def", "::", true), "abc:"},
        {s.LeftStr("abc", "x", false), ""},
        {s.LeftStr("abc", 2, false), "ab"},
        {s.LeftStr("abc", 10, false), "abc"},
        {s.LeftStr("a3b", "3", false), "a"},            // digits in a text are a delimiter
        {s.RightStr("C:/TIPPS/Liste.KENO", "/", false), "Liste.KENO"},
        {s.RightStr("abc::def", "::", false), ":def"},
        {s.RightStr("abc::def", "::", true), "::def"},
        {s.RightStr("Liste(12)", "(", true), "(12)"},
        {s.RightStr("abc", "x", true), ""},
        {s.RightStr("abc", 2, false), "bc"},
        {s.RightStr("abc", 10, false), "abc"},
        {s.MidStr("a[b]c", "[", "]", false), "b"},
        {s.MidStr("a[b]c", "[", "]", true), "[b]"},
        {s.MidStr("x=5;y=6", "=", ";", false), "5"},
        {s.MidStr("x=5;y=6", "=", false), "5;y=6"},
        {s.MidStr("x=5;y=6", "#", ";", false), ""},
        {s.MidStr("abcdef", 3, false), "cdef"},
        {s.MidStr("abcdef", 2, "e", false), "bcd"},
        {s.MidStr("abcdef", 0, false), ""},
        {s.MidStr("abcdef", -1, "e", false), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got.toStdString(), c.expected);
}

TEST(Val, ReadsTheLeadingNumber)
{
    struct Case { const char* text; double value; };
    // Leading blanks and tabs are skipped, and reading stops at the first character that no longer
    // fits. An exponent without digits is ignored, so 2e is 2. The comma is no decimal sign here:
    // 1,5 gives 1.
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"12abc", 12}, {"  7", 7}, {"\t-3.5x", -3.5}, {"+4", 4},
        {"1.5e2", 150}, {"2e", 2}, {".5", 0.5}, {"-", 0}, {"x1", 0}, {"1,5", 1}, {"05", 5},
        {"00000", 0}, {"1 2", 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
    EXPECT_EQ(ValInt16("2.5"), 2);       // half to even
    EXPECT_EQ(ValInt16("3.5"), 4);
    // Too large a value stops at the upper limit; cutting it to 16 bits would give -31073.
    EXPECT_EQ(ValInt16("99999"), 32767);
}

TEST(KeyAsciiFilter, DropsAndBeepsWhatIsNoDigit)
{
    struct Case { int key, low, high, x1, x2; bool passes; };
    // low and high are digit values, not character codes: with 1 to 9 the key '0' is refused. x1
    // and x2 are further key codes let through, which is why the blank passes only in the row that
    // names 32.
    const Case cases[] = {
        {'7', 0, 9, 8, 8, true}, {8, 0, 9, 8, 8, true}, {'a', 0, 9, 8, 8, false},
        {'-', 0, 9, 8, 8, false}, {' ', 0, 9, 8, 8, false}, {' ', 0, 9, 32, 8, true},
        {'0', 1, 9, 8, 8, false}, {'9', 1, 9, 8, 8, true},
    };
    for (const Case& c : cases) {
        // The record grows from call to call, so it is emptied for each row to make the count
        // below belong to one key.
        platform::playedSounds().clear();
        // The filter sets its argument to 0 when it refuses a key, so it gets a copy and the row
        // keeps the original for comparison.
        int key = c.key;
        const int result = KeyAsciiFilter(key, c.low, c.high, c.x1, c.x2);
        EXPECT_EQ(result, key);
        EXPECT_EQ(key, c.passes ? c.key : 0) << c.key;
        EXPECT_EQ(platform::playedSounds().size(), c.passes ? 0 : 1) << c.key;
    }
}

TEST(GetStepByDigits, ChoosesByDigitCount)
{
    // One digit gives step 1, two to four give 10, five and six 100, seven and eight 1000. The
    // result for -1 is 10, as if the sign counted as a digit.
    const std::pair<long long, int> cases[] = {
        {0, 1}, {9, 1}, {-1, 10}, {10, 10}, {999, 10}, {1000, 10}, {9999, 10}, {10000, 100},
        {999999, 100}, {1000000, 1000}, {99999999, 1000}};
    for (const auto& [n, step] : cases)
        EXPECT_EQ(GetStepByDigits(n), step) << n;
}

TEST(GetTippName, FileTitleWithoutKenoExtension)
{
    // The name is what follows the last slash, so a bare file name without a slash gives an empty
    // text. The extension is matched in upper case only, and a doubled one goes completely.
    EXPECT_EQ(GetTippName("/home/x/TIPPS/Test.KENO"), "Test");
    EXPECT_EQ(GetTippName("Test.KENO"), "");
    EXPECT_EQ(GetTippName("/a/Test.keno"), "Test.keno");
    EXPECT_EQ(GetTippName("/a/A.KENO.KENO"), "A");
    EXPECT_EQ(GetTippName("/a.KENO/b"), "b");
}

TEST_F(HelpersTest, FileExistsLengthAndWholeRead)
{
    // These are Windows-1252 bytes, seven in all. The literal is split because the e after \xDF
    // would otherwise be read as another hex digit.
    testenv::writeFile(path("a.txt"), "Gr\xFC\xDF" "e\r\n");
    QDir(folder_).mkdir("Ordner");
    EXPECT_TRUE(FileExists(path("a.txt")));
    EXPECT_FALSE(FileExists(path("Ordner")));
    EXPECT_FALSE(FileExists(path("b.txt")));
    EXPECT_FALSE(FileExists(""));
    // Wildcards are accepted, and *.TXT finds a.txt because case is ignored.
    EXPECT_TRUE(FileExists(path("*.TXT")));
    EXPECT_FALSE(FileExists(path("*.dat")));
    EXPECT_EQ(GetFileLen(path("a.txt")), 7);
    // -1 tells a missing file or a folder from an empty file, whose length is 0.
    EXPECT_EQ(GetFileLen(path("b.txt")), -1);
    EXPECT_EQ(GetFileLen(path("Ordner")), -1);
    EXPECT_EQ(ReadWholeFile(path("a.txt")), QString::fromUtf8("Grüße\r\n"));
    EXPECT_EQ(ReadWholeFile(path("b.txt")), "");
    // Reading a missing file must not create it.
    EXPECT_FALSE(QFile::exists(path("b.txt")));
}

TEST(AddDoubleNull, EndsInExactlyTwoZeros)
{
    // Built from a QChar because a plain literal would end at the zero character.
    const QString nul(QChar(u'\0'));
    const std::pair<QString, QString> cases[] = {
        {"a.KENO", "a.KENO" + nul + nul}, {"a" + nul, "a" + nul + nul},
        {"a" + nul + nul, "a" + nul + nul}, {"", nul + nul}};
    for (const auto& [in, out] : cases) {
        QString text = in;
        // The result is returned and also written back to the argument, so both are compared.
        EXPECT_EQ(AddDoubleNull(text), out);
        EXPECT_EQ(text, out);
    }
}

TEST_F(HelpersTest, GetFreeFileNameCountsTheFileNamesNumberOnly)
{
    // The folder name carries a number too, so a search through the whole path instead of the file
    // name would count up the wrong one.
    const QString a = path("A(1)");
    QDir(folder_).mkdir("A(1)");
    testenv::writeFile(a + "/Liste.KENO", "");
    EXPECT_EQ(GetFreeFileName(a + "/Liste.KENO"), a + "/Liste(1).KENO");
    testenv::writeFile(a + "/Liste(1).KENO", "");
    testenv::writeFile(a + "/Liste(2).KENO", "");
    EXPECT_EQ(GetFreeFileName(a + "/Liste.KENO"), a + "/Liste(3).KENO");
    EXPECT_EQ(GetFreeFileName(a + "/Liste(1).KENO"), a + "/Liste(3).KENO");
    EXPECT_EQ(GetFreeFileName(a + "/Liste(7).KENO"), a + "/Liste(8).KENO");   // never the name passed in
    // Brackets without a number are dropped and counting starts at 1; as 1 and 2 are taken, the
    // result is 3. A number too large to convert is treated the same way below.
    EXPECT_EQ(GetFreeFileName(a + "/Liste(Kopie).KENO"), a + "/Liste(3).KENO");
    EXPECT_EQ(GetFreeFileName(a + "/Neu(Kopie).KENO"), a + "/Neu(1).KENO");
    EXPECT_EQ(GetFreeFileName(a + "/Neu).KENO"), a + "/Neu)(1).KENO");       // no "(" in the name
    EXPECT_EQ(GetFreeFileName(a + "/Neu(99999999999999999999999).KENO"), a + "/Neu(1).KENO");
}

TEST_F(HelpersTest, AnzTxtRowsCountsLines)
{
    struct Case { QByteArray data; int mode; qint64 rows; };
    // In mode 0 a rest without CR LF counts as one more line, so "a" has one line and an empty
    // file none.
    const Case cases[] = {
        {"a\r\nb\r\n", 0, 2}, {"a\r\nb", 0, 2}, {"a", 0, 1}, {"", 0, 0}, {"\r\n", 0, 1},
        {"a\nb\n", 0, 1},          // CR LF pairs only; a lone LF ends no line
        {"a\rb\r\n", 2, 2},         // blocks count every CR
        {"a\r\nb\r\n", 1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnzTxtRows(testenv::writeFile(path("t.txt"), c.data), c.mode), c.rows) << c.data.toStdString();
    EXPECT_EQ(AnzTxtRows(path("missing.txt")), 0);

    // Larger than 1 MiB: counted in blocks; CR LF pairs across block borders are not split.
    QByteArray big;
    // A line has 101 bytes, an odd length, so the CR LF pairs keep shifting against blocks of an
    // even size.
    const QByteArray line = QByteArray(99, 'x') + "\r\n";
    while (big.size() < 1100 * 1024)
        big += line;
    const qint64 lines = big.size() / line.size();
    EXPECT_EQ(AnzTxtRows(testenv::writeFile(path("big.txt"), big), 0), lines);
    EXPECT_EQ(AnzTxtRows(path("big.txt"), 1), lines);
    // The unfinished rest after the last block must still add one line.
    EXPECT_EQ(AnzTxtRows(testenv::writeFile(path("big2.txt"), big + "tail"), 0), lines + 1);
}

TEST_F(HelpersTest, DeleteToRecycleBinAndDateiOeffnen)
{
    testenv::writeFile(path("weg.KENO"), "x");
    testenv::writeFile(path("fort.dat"), "x");
    EXPECT_EQ(DeleteToRecycleBin(path("weg.KENO"), true, false), 0);
    EXPECT_EQ(DeleteToRecycleBin(path("fort.dat"), false, false), 0);
    EXPECT_NE(DeleteToRecycleBin(path("fehlt.dat"), false, false), 0);
    EXPECT_FALSE(QFile::exists(path("fort.dat")));
    // ASSERT stops the test here, since the next lines would index an empty list.
    ASSERT_EQ(platform::shellCalls().size(), 1u);   // only the undoable delete goes through the shell
    EXPECT_EQ(platform::shellCalls()[0].verb, "trash");
    EXPECT_EQ(platform::shellCalls()[0].target, path("weg.KENO"));

    // Recording only notes the call, so opening succeeds although this test writes no such file.
    EXPECT_TRUE(DateiOeffnen(path("Report/x.htm")));
    ASSERT_EQ(platform::shellCalls().size(), 2u);
    EXPECT_EQ(platform::shellCalls()[1].verb, "open");
    EXPECT_EQ(platform::shellCalls()[1].target, path("Report/x.htm"));
}

TEST_F(HelpersTest, RealTrashMovesTheFileAway)
{
    // The freedesktop trash below a private XDG_DATA_HOME, also where that folder does not
    // exist yet (a user who never ran a desktop program).
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    QDir(folder_).mkdir("xdg");
    for (const QString datenOrdner : {"xdg", "neu/share"}) {
        SCOPED_TRACE(datenOrdner.toStdString());
        qputenv("XDG_DATA_HOME", path(datenOrdner).toUtf8());
        platform::setShellRecording(false);
        testenv::writeFile(path("Liste.KENO"), "x");
        EXPECT_EQ(DeleteToRecycleBin(path("Liste.KENO"), true, false), 0);
        // Switched on again before the checks, so that later deletes and opens are only recorded.
        platform::setShellRecording(true);
        EXPECT_FALSE(QFile::exists(path("Liste.KENO")));
        EXPECT_TRUE(QFile::exists(path(datenOrdner + "/Trash/files/Liste.KENO")));
        EXPECT_TRUE(QFile::exists(path(datenOrdner + "/Trash/info/Liste.KENO.trashinfo")));
    }
    // A null value means the variable was not set, which differs from set but empty; each state is
    // restored as it was.
    if (oldHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldHome);
}

TEST(Arbeitsbereich, FromTwipsMeasures)
{
    ArbeitsbereichMasse m;
    m.clientWidth = 12000; m.clientHeight = 8000; m.toolBarTop = 0; m.toolBarHeight = 600;
    m.statusBarHeight = 300; m.windowTop = 1000; m.windowLeft = 2000; m.gridWidth = 5000;
    m.menuBarVisible = true; m.gridVisible = true;
    Arbeitsbereich_berechnen(m);
    EXPECT_EQ(FensterBreite, 12000);
    // The height is 8000 less tool bar and status bar: 8000 - 600 - 300.
    EXPECT_EQ(FensterHoehe, 7100);
    EXPECT_EQ(FensterTop, 0 + 600 + 450 + 1000 + 300);
    EXPECT_EQ(FensterLeft, 2120);
    EXPECT_EQ(InnenTop, FensterTop + 60);
    EXPECT_EQ(InnenHoehe, 7040);
    EXPECT_EQ(RechtsLeft, 5000 + 2120 + 120);
    EXPECT_EQ(RechtsBreite, 12000 - 5120);

    // Kept in a local because the next call overwrites the global.
    const int topWithMenu = FensterTop;
    m.menuBarVisible = false;
    m.gridVisible = false;
    // The fraction must not move the result: 2000.4 still gives 2120. The grid width stays at 5000
    // but no longer counts once the grid is hidden.
    m.windowLeft = 2000.4;
    Arbeitsbereich_berechnen(m);
    EXPECT_EQ(FensterTop, topWithMenu - 300);
    EXPECT_EQ(FensterLeft, 2120);
    EXPECT_EQ(RechtsLeft, FensterLeft);
    EXPECT_EQ(RechtsBreite, FensterBreite);
}
