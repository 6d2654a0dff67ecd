// Reduced systems in the KENO-type window: names put in order, info lines, the check, the
// placeholder mapping and the command "&System verwenden".
#include "core/globals.h"
#include "platform/codec1252.h"
#include "platform/fileerror.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "selection/frmKenoType.h"
#include "selection/modSysteme.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>

using namespace auswahl;

using testenv::zahlenVon;

namespace {

// Each test writes small system files into ordner_, runs one step on them (naming, info lines,
// check, placeholder mapping or the whole command) and compares names, message boxes and the bytes
// of the list TippDatei. SetUp creates the folder and an empty list, so every test begins without
// systems and without rows. Answers to message boxes have to be queued before the call that shows
// them, and a test with several runs clears the boxes between them, because it counts and indexes
// them from the start.
class SystemeTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ordner_ = path("Systeme");
        QDir().mkpath(ordner_);
        TippDatei = path("TIPPS/liste.KENO");
        testenv::writeFile(TippDatei, {});
    }
    void datei(const QString& name, const QString& text = QStringLiteral("1 2\r\n"))
    {
        // Written as code page 1252 bytes, not UTF-8. The default text serves the tests in which
        // only the file name matters.
        testenv::writeFile(ordner_ + QLatin1Char('/') + name, platform::toCp1252(text));
    }
    // Sorted by name, so expected lists have to follow that order: 05_05_00048.TXT stands before
    // 2_12_7.TXT because '0' sorts before '2'.
    QStringList dateien() const { return QDir(ordner_).entryList(QDir::Files, QDir::Name); }
    void vorbelegen(int n)
    {
        // All n records are the same row 1 2 3, so a test knows exactly what stood in the list
        // before a system was applied.
        std::vector<TippSatz> v(static_cast<size_t>(n), testenv::makeTipp({1, 2, 3}));
        testenv::writeFile(TippDatei, serialize(v));
    }
    // A system of rows "a b c" for placeholders 1..nn, rows lines.
    static QString system(int rows, int nn)
    {
        QString t;
        // With nn = 5 the rows begin 1,2,5 then 2,3,4 then 3,4,5. Row 0 ends in nn so that the
        // highest placeholder occurs even in a system of one row; the check compares it with the
        // file name.
        for (int r = 0; r < rows; ++r)
            t += QStringLiteral("%1,%2,%3\r\n").arg(r % nn + 1).arg((r + 1) % nn + 1).arg(r == 0 ? nn : (r + 2) % nn + 1);
        return t;
    }
    void verwenden(const QString& name, const std::vector<int>& wahl, SystemUi ui = {})
    {
        // ui is a copy, so the catcher for the status text can be added without touching the
        // caller's object. A test that sets its own status callback keeps it.
        if (!ui.status)
            ui.status = [this](const QString& s) { status_ = s; };
        System_verwenden(ordner_, name, wahl, TippDatei, ui);
    }
    QString ordner_;
    QString status_;
};

} // namespace

TEST_F(SystemeTest, NamesArePaddedWithoutReplacingAnyFile)
{
    datei(QStringLiteral("5_5_48.txt"));
    datei(QStringLiteral("03_05_00010.TXT"));
    datei(QStringLiteral("02_12_00007.TXT"));
    // The middle number of the name selects the list: 5_5_48.txt is padded to 2, 2 and 5 digits
    // and listed for 5, while 02_12_00007.TXT is left out.
    EXPECT_EQ(Systemliste_vorbereiten(ordner_, 5),
              (QStringList{QStringLiteral("03_05_00010.TXT"), QStringLiteral("05_05_00048.TXT")}));

    datei(QStringLiteral("2_12_8.TXT"));
    datei(QStringLiteral("04_12_00010_alt.TXT"));
    datei(QStringLiteral("2_12_7.TXT"));                         // its normal name is taken
    datei(QStringLiteral("3_12_9.txt"));
    datei(QStringLiteral("03_12_00009.Txt"));                    // the same name in other letters
    Systemliste_vorbereiten(ordner_, 12);
    // 2_12_8.TXT is padded and 04_12_00010_alt.TXT loses its tail. 2_12_7.TXT and 3_12_9.txt keep
    // their short names, since renaming them would overwrite the file that already has the normal
    // name. Eight files went in and eight remain.
    EXPECT_EQ(dateien(), (QStringList{QStringLiteral("02_12_00007.TXT"), QStringLiteral("02_12_00008.TXT"),
                                      QStringLiteral("03_05_00010.TXT"), QStringLiteral("03_12_00009.TXT"),
                                      QStringLiteral("04_12_00010.TXT"), QStringLiteral("05_05_00048.TXT"),
                                      QStringLiteral("2_12_7.TXT"), QStringLiteral("3_12_9.txt")}));
    EXPECT_EQ(QDir(ordner_).entryList({QStringLiteral("*_12_*.TXT")}, QDir::Files, QDir::Name | QDir::IgnoreCase).size(), 6);
}

TEST_F(SystemeTest, InfoLines)
{
    // The three parts of the name become type, chosen numbers and rows; leading zeros of the row
    // count go and a dot groups the thousands, 01234 to 1.234.
    const QStringList z = SystemInfo(QStringLiteral("05_12_01234.TXT"));
    EXPECT_EQ(z, (QStringList{QStringLiteral("Keno-Typ:        05"), QStringLiteral("Wahlzahlen:      12"),
                              QStringLiteral("Tipps:        1.234")}));
    // Equal width keeps the values flush right below each other: 9 + 8 + 2, 11 + 6 + 2 and 6 + 8 +
    // 5 characters all make 19.
    for (const QString& s : z)
        EXPECT_EQ(s.size(), 19);
}

TEST_F(SystemeTest, CheckResults)
{
    // The name states what the text must hold: 03_12_00004 asks for 4 rows and 12 as the highest
    // placeholder. It is the highest, not the count of different ones: 1 2 12 and 3 4 5 hold only
    // six, yet just the row count is faulted. In the fifth case 2024 counts as a placeholder and
    // exceeds 12; in the last, 12 System, 1 2 12 and 3 make the three rows.
    struct Fall {
        const char* name;
        QString text;
        const char* befund;
    } faelle[] = {
        {"03_12_00004.TXT", QStringLiteral("Kopf\r\n1 2 12\r\n3;4; 5\r\n6/7:8\r\n9-10_11\r\n"), "Datei korrekt"},
        {"03_12_00005.TXT", QStringLiteral("1 2 12\r\n3 4 5\r\n"), "falsche Anzahl der Tippreihen"},
        {"03_12_00002.TXT", QStringLiteral("1 2 11\r\n3 4 5\r\n"), "falsche Anzahl der Systemplatzhalter"},
        {"03_12_00003.TXT", QStringLiteral("1 2 11\r\n3 4 5\r\n"), "falsche Anzahl der Systemplatzhalter und Systemreihen"},
        // the check stops at the first empty line; a heading that starts with a digit is a row
        {"03_12_00003.TXT", QStringLiteral("2024 System\r\n1 2 12\r\n3\r\n\r\n4 5 6\r\n"), "falsche Anzahl der Systemplatzhalter"},
        {"03_12_00003.TXT", QStringLiteral("12 System\r\n1 2 12\r\n3\r\n\r\n4 5 6\r\n"), "Datei korrekt"},
    };
    for (const Fall& f : faelle) {
        // Several cases share a file name, so each text has to be written right before its own
        // check.
        datei(QString::fromLatin1(f.name), f.text);
        EXPECT_EQ(Check_SystemDatei(QString::fromLatin1(f.name), ordner_ + QLatin1Char('/') + QString::fromLatin1(f.name)),
                  QString::fromUtf8(f.befund))
            << f.name << " " << f.text.toStdString();
    }
}

TEST_F(SystemeTest, PlaceholdersTakeTheChosenNumbersInListOrder)
{
    // Index 0 is a filler, so placeholder n reads wahl[n] directly: 1 gives 7, 2 gives 3, 5 gives
    // 60.
    const std::vector<int> wahl{0, 7, 3, 44, 12, 60};
    datei(QStringLiteral("x.txt"), QStringLiteral("5 1 2\r\n1, 0 ;3\r\nText 1 2\r\n7\r\n1 2 3 4 5 1 2 3 4 5 1 2\r\n4  /  5\r\n"));
    const ErgebnisMit<Systemzeilen> z = SystemZeilenBilden(*SystemLesen(ordner_ + QStringLiteral("/x.txt")), wahl);
    ASSERT_TRUE(z.istOk());
    // 5 1 2 becomes 60 7 3. The text line and the lone 7 give no record, and the 7 is no error
    // although only five numbers are chosen. The row of twelve placeholders is cut to the ten
    // slots of a record.
    EXPECT_EQ(zahlenVon(z->saetze), (std::vector<std::vector<int>>{{60, 7, 3}, {7, 44}, {7, 3, 44, 12, 60, 7, 3, 44, 12, 60}, {12, 60}}));
    EXPECT_EQ(z->saetze[1].z[1], 0);       // placeholder 0 leaves its slot empty
    EXPECT_EQ(z->saetze[1].z[2], 44);
    EXPECT_EQ(z->saetze[0].einsatz, 100);
    EXPECT_EQ(z->saetze[0].scheinNrText(), QStringLiteral("00000"));
    EXPECT_EQ(z->langeZeilen, (std::vector<qint64>{5}));

    // a placeholder beyond the chosen numbers: no record at all, the line named
    datei(QStringLiteral("y.txt"), QStringLiteral("1 2\r\n\r\n5 6\r\n"));
    const ErgebnisMit<Systemzeilen> f = SystemZeilenBilden(*SystemLesen(ordner_ + QStringLiteral("/y.txt")), wahl);
    EXPECT_TRUE(f.istFehler());
    EXPECT_TRUE(f->saetze.empty());
    EXPECT_TRUE(f.grund.contains(QStringLiteral("Zeile 3"))) << f.grund.toStdString();

    // a placeholder that is no whole number 1..N, with numbers chosen or none
    for (const auto& [text, gewaehlt] : std::vector<std::pair<QString, std::vector<int>>>{
             {QStringLiteral("1 2\r\n3 0.3\r\n"), wahl},
             {QStringLiteral("1 2\r\n0.5 3\r\n"), wahl},
             {QStringLiteral("1 2\r\n2.5 3\r\n"), wahl},
             {QStringLiteral("0.3 1\r\n"), {}},
             {QStringLiteral("1 2\r\n"), {}}}) {
        // The last case shows that with nothing chosen even placeholder 1 is out of range.
        SCOPED_TRACE(text.toStdString());
        datei(QStringLiteral("z.txt"), text);
        const ErgebnisMit<Systemzeilen> g = SystemZeilenBilden(*SystemLesen(ordner_ + QStringLiteral("/z.txt")), gewaehlt);
        EXPECT_TRUE(g.istFehler());
        EXPECT_TRUE(g->saetze.empty());
        EXPECT_TRUE(g.grund.contains(QStringLiteral("Platzhalter"))) << g.grund.toStdString();
    }
}

TEST_F(SystemeTest, ApplyAppendsOrDeletesAndReports)
{
    const std::vector<int> wahl{0, 7, 3, 44, 12, 60};
    // 48 rows with highest placeholder 5 match the name, so the check lets the file through to the
    // question.
    datei(QStringLiteral("03_05_00048.TXT"), system(48, 5));
    vorbelegen(20);
    bool freigegeben = false;
    SystemUi ui;
    ui.freigeben = [&] { freigegeben = true; };
    QString neuerName;
    ui.umbenannt = [&](const QString& n) { neuerName = n; };
    // Answers are used in the order queued: first the question whether to append or delete, then
    // the info box.
    platform::queueMessageAnswer(6);       // "&Anhängen"
    platform::queueMessageAnswer(1, true); // info box, "nicht mehr anzeigen" ticked
    verwenden(QStringLiteral("03_05_00048.TXT"), wahl, ui);
    // The command renames the file to a small .txt ending and reports it through umbenannt; the
    // later calls therefore use the new name.
    EXPECT_EQ(neuerName, QStringLiteral("03_05_00048.txt"));
    EXPECT_TRUE(QFile::exists(ordner_ + QStringLiteral("/03_05_00048.txt")));
    const auto r = readAllTipps(TippDatei);
    // 20 old rows plus 48 new ones.
    ASSERT_EQ(r.size(), 68u);
    // Index 20 is the first appended record: system row 1,2,5 mapped to 7, 3 and 60.
    EXPECT_EQ(zahlenVon(r)[20], (std::vector<int>{7, 3, 60}));
    EXPECT_EQ(status_, QStringLiteral("Status: 68 Tippreihen"));
    ASSERT_EQ(platform::shownMessages().size(), 2u);
    EXPECT_EQ(platform::shownMessages()[1].request.text, QStringLiteral("Es wurden 48 Tippreihen zur aktuellen Tippdatei hinzugefügt."));
    EXPECT_EQ(platform::shownMessages()[1].request.title, QStringLiteral("Garantiesystem verwenden"));
    EXPECT_EQ(platform::shownMessages()[1].request.checkBoxText, QStringLiteral("Diese Info künftig nicht mehr anzeigen"));
    // The ticked box is stored as No in the ini file, which the next run depends on.
    EXPECT_EQ(platform::GetPrivateProfileString(QStringLiteral("Programm"), QStringLiteral("Systemauswahl_melden"), QString(), IniDatei),
              QStringLiteral("No"));
    // Appending leaves the list open in its user; freigeben is called for deleting only.
    EXPECT_FALSE(freigegeben);

    // "&Löschen": the list released and emptied first; "No" keeps the info box away
    platform::clearMessages();
    platform::queueMessageAnswer(7);
    verwenden(QStringLiteral("03_05_00048.txt"), wahl, ui);
    EXPECT_TRUE(freigegeben);
    // Only the 48 rows of the system remain, the 68 from before are gone.
    EXPECT_EQ(readAllTipps(TippDatei).size(), 48u);
    EXPECT_EQ(platform::shownMessages().size(), 1u);

    // another spelling of "No" brings the box back
    platform::WritePrivateProfileString(QStringLiteral("Programm"), QStringLiteral("Systemauswahl_melden"), QStringLiteral("no"), IniDatei);
    platform::clearMessages();
    platform::queueMessageAnswer(6);
    verwenden(QStringLiteral("03_05_00048.txt"), wahl, ui);
    ASSERT_EQ(platform::shownMessages().size(), 2u);
    EXPECT_EQ(platform::shownMessages()[1].request.title, QStringLiteral("Garantiesystem verwenden"));
}

TEST_F(SystemeTest, ARefusedFileLeavesTheListUntouched)
{
    const std::vector<int> wahl{0, 7, 3, 44, 12, 60};
    vorbelegen(20);
    const QByteArray vorher = testenv::readFile(TippDatei);

    // the check fails: no question, the plain box with the result as title
    datei(QStringLiteral("03_05_00049.TXT"), system(48, 5));
    verwenden(QStringLiteral("03_05_00049.TXT"), wahl);
    // One box means that the question whether to append or delete was never asked.
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    const platform::MessageRequest& m = platform::shownMessages()[0].request;
    EXPECT_EQ(m.title, QStringLiteral("falsche Anzahl der Tippreihen"));
    EXPECT_EQ(m.text, QStringLiteral("das mitgelieferte System wurde manipuliert!\r\ndas System wird nicht erstellt"));
    EXPECT_EQ(m.flags, 16);
    EXPECT_TRUE(m.plainSystemBox);
    EXPECT_TRUE(QFile::exists(ordner_ + QStringLiteral("/03_05_00049.txt")));   // renamed all the same

    // a placeholder beyond the chosen numbers after an empty line: nothing written
    platform::clearMessages();
    // The check stops at the empty line and sees one row with highest placeholder 5, just as the
    // name says. Only the mapping meets the 6, which exceeds the five chosen numbers, and it does
    // so before the question is asked.
    datei(QStringLiteral("02_05_00001.txt"), QStringLiteral("1 5\r\n\r\n6 2\r\n"));
    verwenden(QStringLiteral("02_05_00001.txt"), wahl);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, QStringLiteral("KENO-Systeme"));
    EXPECT_TRUE(platform::shownMessages()[0].request.text.startsWith(QStringLiteral("Eine fehlerhafte Datei führte zum Abbruch des Systems")));
    EXPECT_EQ(platform::shownMessages()[0].request.flags, 16);
    // Comparing bytes rather than the row count also shows that no old record was altered.
    EXPECT_EQ(testenv::readFile(TippDatei), vorher);
}

// A full disk is named as such, not as a faulty system file; the list ends on a whole record.
TEST_F(SystemeTest, AFullDiskIsNamedAndTheListEndsOnAWholeRecord)
{
    const std::vector<int> wahl{0, 7, 3, 44, 12, 60};
    datei(QStringLiteral("03_05_00048.txt"), system(48, 5));
    for (const bool echt : {true, false}) {
        SCOPED_TRACE(echt ? "the disk runs full while writing" : "too little room from the start");
        vorbelegen(20);
        const QByteArray vorher = testenv::readFile(TippDatei);
        platform::clearMessages();
        platform::queueMessageAnswer(6);   // "&Anhängen"
        {
            // The limit leaves 100 bytes beyond the old list, too few for 48 records, so the write
            // itself fails midway. The second case sets it far out of reach. The inner block lifts
            // the limit before the list is read back.
            const testenv::Dateigrenze grenze(echt ? vorher.size() + 100 : 1LL << 40);
            // The reported free space is faked only in the second case; -1 switches the fake off.
            platform::setDiskSpaceForTests(echt ? -1 : 100);
            verwenden(QStringLiteral("03_05_00048.txt"), wahl);
            platform::setDiskSpaceForTests(-1);
        }
        const QByteArray nachher = testenv::readFile(TippDatei);
        EXPECT_EQ(nachher, vorher);   // the rows begun are cut back
        // The question may come first, so the error is looked for in the last box.
        ASSERT_FALSE(platform::shownMessages().empty());
        const platform::MessageRequest& m = platform::shownMessages().back().request;
        EXPECT_EQ(m.title, QStringLiteral("KENO-Systeme"));
        EXPECT_FALSE(m.text.contains(QStringLiteral("fehlerhafte Datei"))) << m.text.toStdString();
        // A failed write names the last row kept, 20, because the list is back at its old end; a
        // failure foreseen beforehand speaks of the disk space instead.
        EXPECT_TRUE(m.text.contains(echt ? QStringLiteral("Sie endet mit Tippreihe 20.") : QStringLiteral("Speicherplatz")))
            << m.text.toStdString();
    }
}
