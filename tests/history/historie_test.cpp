/*
 * Checks the draw history against files on disk: counting repeated numbers, the next date,
 * splitting pasted numbers, and saving, correcting and deleting draws. KENO.dat holds the draws in
 * drawing order and KENOsort.dat the same draws sorted, so an edit has to reach both files or
 * neither. HistorieDateien writes a matching pair before its tests from the members keno and sort,
 * and unveraendert() compares the disk with these members. Failures come from platform settings
 * that outlive a single call and must be set back. The last test kills a forked child during a
 * save and lets Main mend the files in the parent.
 */
#include "core/modMain_ui.h"
#include "core/modSchreibprobe.h"
#include "core/modZiehungen.h"
#include "history/modHistorie.h"
#include "platform/atomicfile.h"
#include "platform/fileerror.h"
#include "platform/msgbox.h"
#include "platform/singleinstance.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace historie;

namespace {

using Zahlen = std::array<int, 20>;

ZiehungsSatz draw(const char* datum, const Zahlen& z) { return testenv::makeZiehung(datum, z); }

// Gives twenty consecutive numbers: ab(40) is 40 to 59. The start must not exceed 51, because 51 +
// 19 = 70 is the highest number a draw may hold.
Zahlen ab(int start)
{
    Zahlen z{};
    for (int i = 0; i < 20; ++i)
        z[static_cast<size_t>(i)] = start + i;
    return z;
}

// A is out of order, so its two stored forms differ: 5 stands first in KENO.dat, 1 in
// KENOsort.dat.
const Zahlen A = {5, 1, 70, 12, 33, 2, 64, 65, 9, 18, 27, 36, 45, 54, 63, 8, 17, 26, 44, 53};
// B is already ascending, so both files hold the same record for it.
const Zahlen B = {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60};

} // namespace

class HistorieStatistik : public ProgramFolderTest {};

TEST_F(HistorieStatistik, RepeatsPerDrawAndClasses)
{
    // A against itself: 20 repeats; B after A shares 9, 12, 18, 27, 33, 36, 45, 54.
    ZiehungsSatz kaputt = draw("04.01.2024", ab(1));
    kaputt.z[0] = 0;     // damaged: 0, above 70, a number twice
    kaputt.z[1] = 200;
    kaputt.z[2] = 5;
    // Each entry of anzahl belongs to one draw and counts its numbers that also occur in the draw
    // before it. A record is 30 bytes, 10 for the date and 20 for the numbers, so seven extra
    // bytes at the end cannot make a fifth draw.
    const std::vector<ZiehungsSatz> d = {draw("01.01.2024", A), draw("02.01.2024", A), draw("03.01.2024", B), kaputt};
    // A torn last record is no draw.
    const QString datei = testenv::writeFile(path("DAT/KENO.dat"), serialize(d) + QByteArray(7, '\1'));
    std::vector<ZiehungsSatz> gelesen;
    const Wiederholungen w = Load_Statistik(datei, &gelesen);
    EXPECT_TRUE(gelesen == d);
    ASSERT_EQ(w.anzahl.size(), 4u);
    // The first draw has nothing before it. Its 0 is only a placeholder and is not counted as a
    // draw without repeats, which is why klassen[0] stays 0 below.
    EXPECT_EQ(w.anzahl[0], 0);
    EXPECT_EQ(w.anzahl[1], 20);
    EXPECT_EQ(w.anzahl[2], 8);
    // 3, 6, 9, 12, 15, 18 of B among 4..20 (and 5): 6, 9, 12, 15, 18
    EXPECT_EQ(w.anzahl[3], 5);
    // klassen is indexed by the number of repeats and counts the draws that had it: 20, 8 and 5
    // occurred once each.
    EXPECT_EQ(w.klassen[20], 1);
    EXPECT_EQ(w.klassen[8], 1);
    EXPECT_EQ(w.klassen[5], 1);
    EXPECT_EQ(w.klassen[0], 0);
    EXPECT_TRUE(Load_Statistik(testenv::writeFile(path("DAT/eine.dat"), serialize({draw("01.01.2024", A)}))).anzahl
                == std::vector<uint8_t>{0});
    // gelesen still holds the four draws read above, so finding it empty afterwards proves that a
    // missing file clears the list. Reading must not create the file either.
    EXPECT_TRUE(Load_Statistik(path("DAT/fehlt.dat"), &gelesen).anzahl.empty());
    EXPECT_TRUE(gelesen.empty());
    EXPECT_FALSE(QFileInfo::exists(path("DAT/fehlt.dat")));

    // Many draws, read in several blocks: each draw against the one before, also across
    // the blocks' seams, as counted number by number.
    std::vector<ZiehungsSatz> viele;
    // The start runs from 1 to 51, so no number passes 70. Successive starts such as 1 and 8 share
    // the numbers 8 to 20, which makes 13 repeats; at the wrap from 50 (i = 7) to 6 (i = 8) there
    // are none.
    for (int i = 0; i < 10000; ++i)
        viele.push_back(draw("01.01.2024", ab(1 + (i * 7) % 51)));
    const Wiederholungen v = Load_Statistik(testenv::writeFile(path("DAT/viele.dat"), serialize(viele)));
    ASSERT_EQ(v.anzahl.size(), viele.size());
    std::array<int32_t, 21> klassen{};
    // Counting starts at the second draw, as the first has no predecessor and belongs to no class.
    for (size_t k = 1; k < viele.size(); ++k) {
        int r = 0;
        for (uint8_t a : viele[k].z)
            r += std::count(viele[k - 1].z.begin(), viele[k - 1].z.end(), a) > 0;
        ASSERT_EQ(v.anzahl[k], r) << k;
        ++klassen[static_cast<size_t>(r)];
    }
    EXPECT_EQ(v.klassen, klassen);
}

TEST(HistorieEingabe, NextDate)
{
    // The current day is passed in, so the result does not depend on when the test runs. It is the
    // answer only where the last date is empty or unreadable; otherwise the day after the last
    // draw counts, across month ends, leap days and padding blanks.
    const QDate heute(2026, 12, 13);
    const struct {
        const char* letztes;
        const char* erwartet;
    } faelle[] = {
        {"31.12.2024", "01.01.2025"}, {"28.02.2024", "29.02.2024"}, {"29.02.2024", "01.03.2024"},
        {"28.02.2025", "01.03.2025"}, {"1.1.2024  ", "02.01.2024"}, {"", "13.12.2026"}, {"xx.yy.zzzz", "13.12.2026"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(naechstesDatum(QString::fromLatin1(f.letztes), heute), QString::fromLatin1(f.erwartet)) << f.letztes;
}

TEST(HistorieEingabe, PasteNormalisedAndSplit)
{
    // A run of separators becomes one blank, and blanks at either end vanish.
    EXPECT_EQ(normalisiereEinfuegung(QStringLiteral("  1-2;3.\t4__5\r\n6  ")), QStringLiteral("1 2 3 4 5 6"));
    QString zwanzig;
    // Builds "3-6;9", a tab, "12;15-18" and so on. The last number also gets a separator, the ';'
    // after 60, which must not lead to an empty 21st part.
    for (int i = 1; i <= 20; ++i)
        zwanzig += QString::number(i * 3) + (i % 3 == 0 ? QStringLiteral("\t") : i % 2 ? QStringLiteral("-") : QStringLiteral(";"));
    const auto teile = zerlegeEinfuegung(normalisiereEinfuegung(zwanzig));
    ASSERT_TRUE(teile.has_value());
    EXPECT_EQ((*teile)[0], QStringLiteral("3"));
    EXPECT_EQ((*teile)[19], QStringLiteral("60"));
    // Each line breaks a single rule: count, range, form or uniqueness. One bad entry discards the
    // whole paste, so the caller gets no partial list.
    const char* falsch[] = {
        "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19",          // 19
        "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21",    // 21
        "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 71",       // 71
        "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 x",        // no number
        "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 19",       // twice
    };
    for (const char* f : falsch)
        EXPECT_FALSE(zerlegeEinfuegung(QString::fromLatin1(f)).has_value()) << f;
}

// Starts each test with A as draw 1 and B as draw 2. keno and sort are the expected contents, not
// a copy read from disk: a test that changes them has to call schreiben() before unveraendert()
// can hold.
class HistorieDateien : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        keno = {draw("01.02.2024", A), draw("02.02.2024", B)};
        sort = {sortiert(keno[0]), sortiert(keno[1])};
        schreiben();
    }
    void TearDown() override
    {
        // Set back here and not at the end of a test, so that it also happens when an ASSERT ends
        // the test early.
        platform::setDiskSpaceForTests(-1);
        ProgramFolderTest::TearDown();
    }
    void schreiben()
    {
        testenv::writeFile(path("KENO.dat"), serialize(keno));
        testenv::writeFile(path("KENOsort.dat"), serialize(sort));
    }
    void unveraendert()
    {
        EXPECT_EQ(readAllZiehungen(path("KENO.dat")), keno);
        EXPECT_EQ(readAllZiehungen(path("KENOsort.dat")), sort);
    }
    std::vector<ZiehungsSatz> keno, sort;
};

TEST_F(HistorieDateien, SaveWritesBothFilesAndReplacesOnSecondStore)
{
    // After sorting, 1 to 18 take the indexes 0 to 17, 33 takes 18 and 70 takes 19, while KENO.dat
    // keeps 70 in front.
    const Zahlen neu = {70, 1, 33, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    ASSERT_TRUE(Save_Ziehung(3, QStringLiteral("03.02.2024"), neu).istOk());
    const QByteArray dat = testenv::readFile(path("KENO.dat"));
    // Three records of 30 bytes. The third begins at byte 60 with its date, and its numbers follow
    // from byte 70, one byte each.
    ASSERT_EQ(dat.size(), 90);
    EXPECT_EQ(dat.mid(60, 10), QByteArray("03.02.2024"));
    EXPECT_EQ(static_cast<uint8_t>(dat[70]), 70);
    EXPECT_EQ(static_cast<uint8_t>(dat[71]), 1);
    const auto s = readAllZiehungen(path("KENOsort.dat"));
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[2].z[0], 1);
    EXPECT_EQ(s[2].z[18], 33);
    EXPECT_EQ(s[2].z[19], 70);
    // stored again under the same number: replaced, not appended
    ASSERT_TRUE(Save_Ziehung(3, QStringLiteral("03.02.2024"), ab(40)).istOk());
    EXPECT_EQ(readAllZiehungen(path("KENO.dat")).size(), 3u);
    EXPECT_EQ(readAllZiehungen(path("KENOsort.dat"))[2].z[0], 40);
}

TEST_F(HistorieDateien, SaveRefusesFilesOutOfStepAndDuplicates)
{
    // KENO.dat now holds two draws and KENOsort.dat one. Appending to both would put draw 3 at
    // different positions, so the save is refused and the reason gives the file with its count.
    sort.pop_back();
    schreiben();
    const Aenderung a = Save_Ziehung(3, QStringLiteral("03.02.2024"), ab(1));
    EXPECT_FALSE(a.istOk());
    EXPECT_TRUE(a.grund.contains(QStringLiteral("KENOsort.dat 1"))) << a.grund.toStdString();
    unveraendert();
    // The files are brought into step again, so the next refusal can only come from the number 1
    // standing twice.
    sort.push_back(sortiert(keno[1]));
    schreiben();
    Zahlen doppelt = ab(1);
    doppelt[19] = 1;
    EXPECT_FALSE(Save_Ziehung(3, QStringLiteral("03.02.2024"), doppelt).istOk());
    unveraendert();
}

TEST_F(HistorieDateien, FullDiskChangesNeitherFile)
{
    // Even the deletion, which only makes the files shorter, has to fail when space is short.
    platform::setDiskSpaceForTests(40);
    EXPECT_FALSE(Save_Ziehung(3, QStringLiteral("03.02.2024"), ab(1)).istOk());
    EXPECT_FALSE(Delete_LastRecord().istOk());
    EXPECT_FALSE(Zelle_Korrigieren(false, 1, 5, QStringLiteral("4")).istOk());
    unveraendert();
}

// The mark that the text forms lag behind is written before the draw files change: an edit
// whose mark cannot be written is refused with the reason, and the draw files stay as they
// were (a start after a crash would not know that keno.txt must follow them).
TEST_F(HistorieDateien, AnEditWhoseMarkCannotBeWrittenChangesNothing)
{
    // Only the rename of the mark fails. The draw files could still be replaced, so an edit that
    // touched them before the mark would show up in unveraendert().
    platform::setRenameFailureForTests(QStringLiteral("Ziehungstexte.veraltet"));
    // The edits are wrapped in functions so that they run inside the loop, one after the other,
    // and not while the table is built.
    const std::pair<const char*, std::function<Aenderung()>> aenderungen[] = {
        {"new draw", [] { return Save_Ziehung(3, QStringLiteral("03.02.2024"), ab(1)); }},
        {"correction", [] { return Zelle_Korrigieren(false, 1, 5, QStringLiteral("4")); }},
        {"delete", [] { return Delete_LastRecord(); }},
    };
    for (const auto& [name, aenderung] : aenderungen) {
        SCOPED_TRACE(name);
        const Aenderung a = aenderung();
        EXPECT_FALSE(a.istOk());
        EXPECT_TRUE(a.grund.contains("Ziehungstexte.veraltet")) << a.grund.toStdString();
        unveraendert();
        // QDir::Hidden is needed to find leftovers whose names begin with a dot.
        EXPECT_TRUE(QDir(folder_).entryList({"*~", "*.journal", "*.veraltet"}, QDir::Files | QDir::Hidden).isEmpty());
    }
    // The loop uses EXPECT only, so this line is reached after a failed check too. An ASSERT there
    // would leave the failure switched on for later tests.
    platform::setRenameFailureForTests(QString());
}

// The arguments are the view shown (true for sorted), the draw counted from 1, the column and the
// new text. Column 3 is the date and columns 5 to 24 are the numbers, so column 5 means z[0] of
// the view shown.
TEST_F(HistorieDateien, CorrectionReachesBothFiles)
{
    // drawing order shown: position 1 of draw 1 (5) becomes 4; KENOsort.dat stays ascending
    ASSERT_TRUE(Zelle_Korrigieren(false, 1, 5, QStringLiteral("4")).istOk());
    auto k = readAllZiehungen(path("KENO.dat"));
    auto s = readAllZiehungen(path("KENOsort.dat"));
    EXPECT_EQ(k[0].z[0], 4);
    EXPECT_TRUE(std::is_sorted(s[0].z.begin(), s[0].z.end()));
    EXPECT_EQ(s[0], sortiert(k[0]));
    // sorted order shown: the 3 (first of draw 2) becomes 70, the last place after sorting
    ASSERT_TRUE(Zelle_Korrigieren(true, 2, 5, QStringLiteral("70")).istOk());
    k = readAllZiehungen(path("KENO.dat"));
    s = readAllZiehungen(path("KENOsort.dat"));
    EXPECT_EQ(k[1].z[0], 70);
    EXPECT_EQ(s[1].z[19], 70);
    EXPECT_EQ(s[1], sortiert(k[1]));
    // the date: d.m.yyyy stored as dd.mm.yyyy in both
    ASSERT_TRUE(Zelle_Korrigieren(true, 1, 3, QStringLiteral("1.1.2024")).istOk());
    EXPECT_EQ(readAllZiehungen(path("KENO.dat"))[0].datumText(), QStringLiteral("01.01.2024"));
    EXPECT_EQ(readAllZiehungen(path("KENOsort.dat"))[0].datumText(), QStringLiteral("01.01.2024"));
}

TEST_F(HistorieDateien, CorrectionRefusals)
{
    // A holds 70 as its third number, hence the refusal of a second one. Column 24 is the last
    // number. Where meldung is nullptr, only the refusal itself is checked and not its wording.
    const struct {
        int spalte;
        const char* text;
        const char* meldung;
    } faelle[] = {
        {5, "71", "Die Zahl in Spalte 5 liegt nicht zwischen 1 und 70.Bitte korregieren Sie die Eingabe"},
        {24, "0", "Die Zahl in Spalte 24 liegt nicht zwischen 1 und 70.Bitte korregieren Sie die Eingabe"},
        {5, "70", "Die Zahl 70 ist in dieser Ziehung schon enthalten.Bitte korregieren Sie die Eingabe"},
        {3, "31.02.2024", nullptr},
        {3, "morgen", nullptr},
    };
    for (const auto& f : faelle) {
        const Aenderung a = Zelle_Korrigieren(false, 1, f.spalte, QString::fromLatin1(f.text));
        EXPECT_FALSE(a.istOk()) << f.text;
        EXPECT_EQ(*a, QStringLiteral("Eingabefehler"));
        if (f.meldung) {
            EXPECT_EQ(a.grund, QString::fromLatin1(f.meldung));
        }
    }
    unveraendert();
}

TEST_F(HistorieDateien, DeleteLastShortensBoth)
{
    ASSERT_TRUE(Delete_LastRecord().istOk());
    ASSERT_TRUE(Delete_LastRecord().istOk());
    EXPECT_EQ(testenv::readFile(path("KENO.dat")).size(), 0);
    EXPECT_EQ(testenv::readFile(path("KENOsort.dat")).size(), 0);
}

// A history edit killed (SIGKILL) at either rename of the two files, or after them before the
// text forms were written: the next start puts the old contents back or keeps the new ones,
// both files agree, the text forms follow them, nothing is left behind, and the next draw is
// stored as usual.
TEST_F(HistorieDateien, AKillDuringAnEditIsMendedAtTheNextStart)
{
    const struct {
        const char* stelle;   // the rename it is killed at; nullptr: after the edit
        size_t ziehungen;     // draws held after the next start
    } faelle[] = {{"KENO.dat", 2}, {"KENOsort.dat", 2}, {nullptr, 3}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.stelle ? f.stelle : "after the edit");
        // The pass before may have left three draws behind, so the files and their text forms go
        // back to two before each kill.
        schreiben();
        testenv::writeFile(path("keno.txt"), ZiehungenAlsText(keno));
        testenv::writeFile(path("KENOsort.txt"), ZiehungenAlsText(sort));
        // SIGKILL cannot be caught and runs no cleanup, so it needs a process of its own. The
        // child works in the same folder, but the probe it sets exists only in its own memory.
        const pid_t kind = ::fork();
        ASSERT_NE(kind, -1);
        if (kind == 0) {
            const char* stelle = f.stelle;
            // The probe is called with the file name before that file is renamed. Returning false
            // lets the save carry on.
            setSchreibprobe([stelle](const char* s) {
                if (stelle && std::strcmp(s, stelle) == 0)
                    ::kill(::getpid(), SIGKILL);
                return false;
            });
            Save_Ziehung(3, QStringLiteral("03.02.2024"), ab(1));
            ::kill(::getpid(), SIGKILL);   // before the window wrote the text forms
        }
        // Waiting ensures that the child is gone before its files are read. The signal check rules
        // out that it ended in some other way.
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        // Both kills give the same status, so it cannot tell where the child stopped. Here the
        // counts do: KENO.dat is already replaced and KENOsort.dat is not.
        if (f.stelle && std::strcmp(f.stelle, "KENOsort.dat") == 0) {   // cut between the two renames
            ASSERT_EQ(readAllZiehungen(path("KENO.dat")).size(), 3u);
            ASSERT_EQ(readAllZiehungen(path("KENOsort.dat")).size(), 2u);
        }

        platform::clearMessages();
        // Main plays the next start and mends the files before it returns. The messages were
        // cleared just before, so the list shows what this start reported: the mending is silent.
        ASSERT_EQ(Main({}, [] { return new QWidget; }), -1);
        EXPECT_TRUE(platform::shownMessages().empty());
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        // The next pass calls Main again in this same process, so the lock and the windows of this
        // start have to go first.
        platform::releaseInstanceLock();
        const auto k = readAllZiehungen(path("KENO.dat"));
        const auto s = readAllZiehungen(path("KENOsort.dat"));
        EXPECT_EQ(k.size(), f.ziehungen);
        EXPECT_EQ(s.size(), f.ziehungen);
        if (f.ziehungen == 2)
            unveraendert();
        // In the last case the child died with two draws in the text forms and three in the draw
        // files, so the start had to write the texts anew.
        EXPECT_EQ(testenv::readFile(path("keno.txt")), ZiehungenAlsText(k));
        EXPECT_EQ(testenv::readFile(path("KENOsort.txt")), ZiehungenAlsText(s));
        EXPECT_TRUE(QDir(folder_).entryList({"*~", "*.journal", "*.veraltet"}, QDir::Files | QDir::Hidden).isEmpty());

        const Aenderung a = Save_Ziehung(f.ziehungen + 1, QStringLiteral("04.02.2024"), ab(30));
        ASSERT_TRUE(a.istOk()) << a.grund.toStdString();
        EXPECT_EQ(readAllZiehungen(path("KENO.dat")).size(), f.ziehungen + 1);
        EXPECT_EQ(readAllZiehungen(path("KENOsort.dat")).size(), f.ziehungen + 1);
    }
}
