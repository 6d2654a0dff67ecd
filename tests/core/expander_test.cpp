/*
 * Tests the unpacking of the twelve bank archives below the program folder, both one at a time
 * through Bank_Expandieren and as the whole start-up run through Banken_Entpacken. Archives are
 * built byte by byte with archiveBytes(), or by hand where they must be malformed, and put where
 * allBanks() says. The tests then compare the bank folders, the return value and EXPANDER.LOG. A
 * fixed clock, set before each test and taken away after it, makes the log lines predictable to
 * the character.
 */
#include "core/modExpander.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

struct ArchEntry {
    QByteArray name;
    QByteArray data;
};

// The value is signed so that the malformed archives can carry negative counts and lengths; -1
// becomes four FF bytes.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

QByteArray le16(qint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<qint16>(v, b.data());
    return b;
}

// Layout: a 32-bit entry count, then for each entry a 16-bit name length, the name, a 32-bit data
// length and the data, all little-endian. One entry "OK.TXT" with "gut" takes 4 + 2 + 6 + 4 + 3 =
// 19 bytes.
QByteArray archiveBytes(const std::vector<ArchEntry>& entries)
{
    QByteArray out = le32(static_cast<qint32>(entries.size()));
    for (const ArchEntry& e : entries)
        out += le16(static_cast<qint16>(e.name.size())) + e.name + le32(static_cast<qint32>(e.data.size())) + e.data;
    return out;
}

// The date shows up in the log's title and the time in its lines. As this clock stands still, the
// logged duration is 0 seconds.
QDateTime fixedClock()
{
    return QDateTime(QDate(2026, 12, 10), QTime(8, 15, 30));
}

struct Bank {
    QString folder;   // below the program folder
    QString name;
};

// Group by group with four banks each, the order in which the log names them. Bank j of group g is
// at g * 4 + j, so index 5 is Systeme/Profi/Bank1/ProBank1.dat.
std::vector<Bank> allBanks()
{
    std::vector<Bank> banks;
    const char* groups[][2] = {{"Garantie", "Bank"}, {"Profi", "ProBank"}, {"Diagonal", "DiagonalBank"}};
    for (auto& g : groups)
        for (int j = 0; j < 4; ++j)
            banks.push_back({QStringLiteral("Systeme/%1/Bank%2").arg(QLatin1String(g[0])).arg(j),
                             QStringLiteral("%1%2.dat").arg(QLatin1String(g[1])).arg(j)});
    return banks;
}

QStringList logLines(const QString& file)
{
    QString text = QString::fromLatin1(testenv::readFile(file));
    EXPECT_TRUE(text.endsWith(QLatin1String("\r\n")));
    // Without the last line end removed, split() would add an empty line and the counts would be
    // one too high.
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

QStringList filesIn(const QString& dir)
{
    QStringList files = QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot);
    // Sorted again with the plain string order, because expected lists are sorted the same way and
    // QDir's own order may treat letter case differently. Folders are not listed.
    files.sort();
    return files;
}

} // namespace

class ExpanderTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        setExpanderClock(fixedClock);
    }
    void TearDown() override
    {
        // Taken back before the base class cleans up, so no later test runs with the fixed time.
        setExpanderClock(nullptr);
        ProgramFolderTest::TearDown();
    }
    QString bankPath(const Bank& b) const { return path(b.folder + QLatin1Char('/') + b.name); }
    QString log() const { return path(QStringLiteral("EXPANDER.LOG")); }
};

TEST_F(ExpanderTest, FirstStartUnpacksEveryBankAndLogsThreePasses)
{
    const auto banks = allBanks();
    // Binary content with line ends and zero bytes, an empty entry, an umlaut in a name.
    const QByteArray a("0 1 2\r\n3 4 5\r\n");
    // The length is given because the leading zero byte would otherwise end the string at once.
    const QByteArray b("\x00\x01\r\n\xFF", 5);
    // The bank's index is added to A.TXT, so contents unpacked into the wrong folder would be
    // noticed.
    for (size_t i = 0; i < banks.size(); ++i)
        testenv::writeFile(bankPath(banks[i]), archiveBytes({{"A.TXT", a + QByteArray::number(int(i))},
                                                             {"B.TXT", b},
                                                             {"C\xFC.TXT", QByteArray()}}));

    Banken_Entpacken({});

    for (size_t i = 0; i < banks.size(); ++i) {
        const QString dir = path(banks[i].folder);
        EXPECT_EQ(testenv::readFile(dir + QStringLiteral("/A.TXT")), a + QByteArray::number(int(i)));
        EXPECT_EQ(testenv::readFile(dir + QStringLiteral("/B.TXT")), b);
        // After a successful unpacking the archive is kept under the ending ".da0"; the ".dat"
        // must be gone from the folder.
        const QString da0 = QString(banks[i].name).replace(QStringLiteral(".dat"), QStringLiteral(".da0"));
        QStringList expected{QStringLiteral("A.TXT"), QStringLiteral("B.TXT"), QString::fromUtf8("Cü.TXT"), da0};
        expected.sort();
        EXPECT_EQ(filesIn(dir).join(u'|').toStdString(), expected.join(u'|').toStdString());
    }

    const QStringList lines = logLines(log());
    // Three heading lines, 3 groups * 3 passes * 4 banks = 36 lines, and three closing lines.
    ASSERT_EQ(lines.size(), 3 + 36 + 3);
    const QString ruler(49, QLatin1Char('='));
    EXPECT_EQ(lines[0], ruler);
    EXPECT_EQ(lines[1], QStringLiteral("===== 10.12.2026 entpacke Garantie-Systeme ======"));
    EXPECT_EQ(lines[1].size(), 49);
    EXPECT_EQ(lines[2], ruler);
    int line = 3;
    // All three passes of a group come before the next group. The first pass renames the archives,
    // so the two later ones report them missing.
    for (int g = 0; g < 3; ++g) {
        for (int pass = 0; pass < 3; ++pass) {
            for (int j = 0; j < 4; ++j, ++line) {
                const QString name = banks[size_t(g * 4 + j)].name;
                if (pass == 0) {
                    const QString text = QStringLiteral("entpacke ") + name + QStringLiteral(" OK");
                    // Text is padded to 41 characters and the time adds 8, the width of the ruler:
                    // "entpacke Bank0.dat OK" has 21 and gets 20 spaces.
                    EXPECT_EQ(lines[line], text + QString(41 - text.size(), QLatin1Char(' ')) + QStringLiteral("08:15:30"));
                    EXPECT_EQ(lines[line].size(), 49);
                } else {
                    EXPECT_EQ(lines[line], QStringLiteral("Archiv ") + name + QStringLiteral(" fehlt."));
                }
            }
        }
    }
    // The longest name: the time starts in column 42.
    EXPECT_EQ(lines[3 + 2 * 12 + 3], QStringLiteral("entpacke DiagonalBank3.dat OK            08:15:30"));
    EXPECT_EQ(lines[39], ruler);
    EXPECT_EQ(lines[40], QStringLiteral("Entpack-Dauer: 0 Sec.                    08:15:30"));
    EXPECT_EQ(lines[41], ruler);
}

TEST_F(ExpanderTest, LaterStartsFindNothingUntilAnArchiveIsPutBack)
{
    const auto banks = allBanks();
    testenv::writeFile(bankPath(banks[5]), archiveBytes({{"X.TXT", "alt"}}));
    Banken_Entpacken({});
    const QString dir = path(banks[5].folder);
    const QByteArray da0 = testenv::readFile(dir + QStringLiteral("/ProBank1.da0"));

    Banken_Entpacken({});
    const QStringList lines = logLines(log());
    // Still 42 lines after the second run, so each run starts the log anew instead of appending.
    ASSERT_EQ(lines.size(), 42);
    for (int i = 3; i < 39; ++i)
        EXPECT_TRUE(lines[i].startsWith(QLatin1String("Archiv ")) && lines[i].endsWith(QLatin1String(" fehlt."))) << i;
    EXPECT_EQ(testenv::readFile(dir + QStringLiteral("/ProBank1.da0")), da0);

    // A packed archive put back is unpacked again over the existing files and replaces
    // the old ".da0".
    const QByteArray fresh = archiveBytes({{"X.TXT", "neu"}});
    testenv::writeFile(bankPath(banks[5]), fresh);
    Banken_Entpacken({});
    EXPECT_EQ(testenv::readFile(dir + QStringLiteral("/X.TXT")), "neu");
    EXPECT_EQ(testenv::readFile(dir + QStringLiteral("/ProBank1.da0")), fresh);
    EXPECT_FALSE(QFile::exists(bankPath(banks[5])));
}

TEST_F(ExpanderTest, AnyArgumentLeavesFoldersAndLogAlone)
{
    const auto banks = allBanks();
    const QByteArray arch = archiveBytes({{"A.TXT", "a"}});
    testenv::writeFile(bankPath(banks[0]), arch);
    testenv::writeFile(log(), "vorher\r\n");

    Banken_Entpacken({QStringLiteral("DATA")});

    EXPECT_EQ(testenv::readFile(log()), "vorher\r\n");
    EXPECT_EQ(filesIn(path(banks[0].folder)), QStringList{QStringLiteral("Bank0.dat")});
    EXPECT_EQ(testenv::readFile(bankPath(banks[0])), arch);
}

TEST_F(ExpanderTest, BrokenOrHostileArchivesFailWithoutWritingAnything)
{
    const QByteArray good = archiveBytes({{"OK.TXT", "gut"}});
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const QByteArray twoEntries = archiveBytes({{"OK.TXT", "gut"}, {"Z.TXT", "zzz"}});
    // Some cases put a good entry before the bad one, so the whole archive has to be checked
    // before the first file is written. The others break one length or count each; mid(4) cuts off
    // the true count so that a false one can be put in front.
    const std::vector<Case> cases = {
        {"parent folder", archiveBytes({{"OK.TXT", "gut"}, {"../../../evil.txt", "x"}})},
        {"sub folder", archiveBytes({{"sub/x.txt", "x"}})},
        {"backslash", archiveBytes({{"..\\evil.txt", "x"}})},
        {"absolute", archiveBytes({{"/tmp/quotara-evil.txt", "x"}})},
        {"dot dot", archiveBytes({{"..", "x"}})},
        {"drive", archiveBytes({{"C:evil.txt", "x"}})},
        {"empty name", archiveBytes({{"", "x"}})},
        {"data beyond end", good.left(good.size() - 1)},
        {"name beyond end", le32(1) + le16(200) + "OK.TXT"},
        {"negative name length", le32(1) + le16(-3) + "OK.TXT" + le32(0)},
        {"negative data length", le32(1) + le16(6) + "OK.TXT" + le32(-1)},
        {"huge data length", le32(1) + le16(6) + "OK.TXT" + le32(0x7FFFFFFF) + "gut"},
        {"count beyond entries", le32(3) + twoEntries.mid(4)},
        {"huge count", le32(0x7FFFFFFF) + good.mid(4)},
        {"no entries", le32(0)},
        {"negative count", le32(-5)},
        {"too short", QByteArray("\x01\x00", 2)},
    };
    const Bank bank = allBanks()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty tree, so that leftovers of one case cannot be taken for
        // files written by the next.
        QDir(path(QStringLiteral("Systeme"))).removeRecursively();
        testenv::writeFile(bankPath(bank), c.bytes);

        // Only a result of 1 or more means success; an archive with no entries fails too.
        EXPECT_LT(Bank_Expandieren(bankPath(bank), path(bank.folder)), 1);
        Banken_Entpacken({});

        const QStringList lines = logLines(log());
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[3], QStringLiteral("entpacke Bank0.dat FEHLER") + QString(16, QLatin1Char(' ')) + QStringLiteral("08:15:30"));
        // Each later pass tries the archive again.
        EXPECT_TRUE(lines[7].startsWith(QLatin1String("entpacke Bank0.dat FEHLER")));
        EXPECT_EQ(filesIn(path(bank.folder)), QStringList{QStringLiteral("Bank0.dat")});
        EXPECT_EQ(testenv::readFile(bankPath(bank)), c.bytes);
        // Catches names that climb one level. The bank folder lies three levels deep, so
        // "../../../evil.txt" would land in the program folder, which the next check covers.
        EXPECT_EQ(QDir(path(QStringLiteral("Systeme/Garantie"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("Bank0")}));
        EXPECT_EQ(filesIn(folder_), (QStringList{QStringLiteral("EXPANDER.LOG")}));
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/quotara-evil.txt")));
}

TEST_F(ExpanderTest, MissingArchiveCountsZero)
{
    // A missing archive gives 0, unlike an entry that cannot be written, which gives -1.
    EXPECT_EQ(Bank_Expandieren(path(QStringLiteral("nichts.dat")), folder_), 0);
}

TEST_F(ExpanderTest, ALinkInTheBankFolderIsReplacedNeverWrittenThrough)
{
    struct Case {
        const char* what;
        QString link;      // name of the link in the bank folder
        bool toFolder;     // the link names a folder outside instead of a file
        bool dangling;     // the link names nothing
    };
    const Case cases[] = {
        {"same name", QStringLiteral("A.TXT"), false, false},
        {"other letter case", QStringLiteral("a.txt"), false, false},
        {"link to a folder", QStringLiteral("A.TXT"), true, false},
        {"dangling link", QStringLiteral("A.TXT"), false, true},
    };
    const Bank bank = allBanks()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path(QStringLiteral("Systeme"))).removeRecursively();
        QDir(path(QStringLiteral("aussen"))).removeRecursively();
        const QString outside = testenv::writeFile(path(QStringLiteral("aussen/ziel.txt")), "fremd");
        // The dangling link points to a file that does not exist; writing through it would create
        // aussen/neu.txt, which the listing of that folder below would show.
        const QString linkTarget = c.toFolder ? path(QStringLiteral("aussen"))
                                   : c.dangling ? path(QStringLiteral("aussen/neu.txt"))
                                                : outside;
        testenv::writeFile(bankPath(bank), archiveBytes({{"A.TXT", "bank"}, {"B.TXT", "b"}}));
        const QString link = path(bank.folder) + QLatin1Char('/') + c.link;
        ASSERT_TRUE(QFile::link(linkTarget, link));

        // Counts the entries unpacked. The archive keeps its ".dat" name here, since the renaming
        // belongs to Banken_Entpacken.
        EXPECT_EQ(Bank_Expandieren(bankPath(bank), path(bank.folder)), 2);

        EXPECT_EQ(testenv::readFile(outside), "fremd");
        EXPECT_EQ(QDir(path(QStringLiteral("aussen"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("ziel.txt")});
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_EQ(testenv::readFile(link), "bank");
        // The file keeps the link's spelling: with a link "a.txt", entry A.TXT ends up as "a.txt"
        // and no second file appears beside it.
        QStringList expected{QStringLiteral("B.TXT"), QStringLiteral("Bank0.dat"), c.link};
        expected.sort();
        EXPECT_EQ(filesIn(path(bank.folder)), expected);
    }
}

TEST_F(ExpanderTest, AnEntryThatCannotBeWrittenLeavesEveryFileAsItWas)
{
    const Bank bank = allBanks()[0];
    testenv::writeFile(path(bank.folder + QStringLiteral("/A.TXT")), "alt");
    // Blocks the third entry, C.TXT, although the letter case differs. A.TXT and B.TXT come before
    // it, so the test shows that their changes do not stay when a later entry fails.
    QDir().mkpath(path(bank.folder + QStringLiteral("/c.txt")));   // a folder of an entry's name
    testenv::writeFile(bankPath(bank), archiveBytes({{"A.TXT", "neu"}, {"B.TXT", "b"}, {"C.TXT", "c"}}));

    EXPECT_EQ(Bank_Expandieren(bankPath(bank), path(bank.folder)), -1);

    EXPECT_EQ(testenv::readFile(path(bank.folder + QStringLiteral("/A.TXT"))), "alt");
    // B.TXT must not be there, and the folder c.txt is missing from the list only because
    // filesIn() shows files alone.
    EXPECT_EQ(filesIn(path(bank.folder)), (QStringList{QStringLiteral("A.TXT"), QStringLiteral("Bank0.dat")}));
    EXPECT_TRUE(QFileInfo(path(bank.folder + QStringLiteral("/c.txt"))).isDir());
}
