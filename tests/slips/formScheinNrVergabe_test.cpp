// The slip-number window under offscreen: loading, typing with the corrections, the header
// clicks, the closing question, a cancelled load, the help text and the "Öffnen" of an old list.
#include "slips/formScheinNrVergabe.h"

#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "platform/modal_ui.h"
#include "platform/codec1252.h"
#include "platform/datagrid_ui.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "support/fenster.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// n rows; row r carries the slip number r and the stake 100 * r.
std::vector<TippSatz> zeilen(int n)
{
    // Both numbers stay within 1..70 and always differ, being 5 apart modulo 70: row 1 holds 2 and
    // 7, row 70 holds 1 and 6. The stake is a 16-bit value, so 100 * r is exact only up to row
    // 327; tests that compare stakes have to stay below that.
    std::vector<TippSatz> out;
    for (int r = 1; r <= n; ++r) {
        TippSatz t = testenv::makeTipp({r % 70 + 1, (r + 5) % 70 + 1});
        t.setScheinNr(QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0')));
        t.einsatz = static_cast<int16_t>(100 * r);
        out.push_back(t);
    }
    return out;
}

// The tests write a list to disk, open the real window on it, work its grid and buttons, and read
// the list back to see what was saved. One grid row stands for one slip of five records, so a grid
// row r covers the records from index 5 * (r - 1). TippDatei has to be set before oeffnen, because
// the window loads the list as it is shown.
class ScheinNrFenster : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        InnenTop = 600;
        InnenHoehe = 8000;
        RechtsLeft = 4000;
        RechtsBreite = 11000;
        // The row counts expected below rest on this 5: 12 records make 3 slips, 23 make 5.
        TippsJeSchein = 5;
    }
    QString liste(int n, const QString& name = QStringLiteral("TIPPS/Test.KENO"))
    {
        // Writes the file and returns its path without setting TippDatei; calling it again puts
        // the same list back to its starting state.
        return testenv::writeFile(path(name), serialize(zeilen(n)));
    }
    std::unique_ptr<FormScheinNrVergabe> oeffnen()
    {
        return testenv::gezeigtesFenster<FormScheinNrVergabe>(5);
    }
    static void tippe(FormScheinNrVergabe& w, qint64 zeile, int spalte, const QString& text, bool enter = true)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on and
        // fails at its own comparisons.
        ASSERT_TRUE(w.Grid1()->editCell(zeile, spalte));
        QLineEdit* ed = w.Grid1()->editor();
        ASSERT_NE(ed, nullptr);
        QTest::keyClicks(ed, text);
        // A cell that is full closes its editor by itself, so Enter is sent only while an editor
        // is still open.
        if (enter && w.Grid1()->editor())
            QTest::keyClick(w.Grid1()->editor(), Qt::Key_Return);
    }
    static QString zelle(FormScheinNrVergabe& w, qint64 zeile, int spalte) { return w.Grid1()->cellText(zeile, spalte); }
    // The signal is emitted directly, which spares the test the position of the header on the
    // screen.
    static void klickKopf(FormScheinNrVergabe& w, int spalte) { emit w.Grid1()->HeaderClick(spalte); }
};

} // namespace

TEST_F(ScheinNrFenster, OpensEmptyWithoutAListAndShowsOneRowPerSlipWithOne)
{
    auto w = oeffnen();
    EXPECT_EQ(w->Grid1()->rowCount(), 0);
    EXPECT_EQ(w->Panel(1)->text(), "Dateiname");
    EXPECT_EQ(w->Panel(2)->text(), "Anzahl geladener Tippreihen");
    // Button 3 hands out random numbers, so without slips it has nothing to work on. Button 1
    // saves, 2 opens another list and 4 cancels a load.
    EXPECT_FALSE(w->cmdButton(3)->isEnabled());
    EXPECT_EQ(w->windowTitle().contains("Vergabe der ScheinNr."), true);
    w->close();

    TippDatei = liste(12);
    w = oeffnen();
    platform::DataGrid* g = w->Grid1();
    // 12 records give two full slips and a third with 2 records, whose last one is number 12.
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->columnKey(3), "plus5");
    // each slip shows the values of its last record, as the file holds them
    const std::vector<std::vector<QString>> erwartet = {
        {"1", "", "00005", "500"}, {"2", "", "00010", "1000"}, {"3", "", "00012", "1200"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(zelle(*w, r, c), erwartet[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)]) << r << "/" << c;
    EXPECT_EQ(w->Panel(1)->text(), "Test.KENO");
    EXPECT_EQ(w->Panel(2)->text(), "12");
    EXPECT_EQ(w->Panel(3)->text(), "3");
    EXPECT_TRUE(w->cmdButton(3)->isEnabled());
    EXPECT_FALSE(w->cmdButton(4)->isVisible());
    EXPECT_TRUE(platform::shownMessages().empty());
    // saving at once gives every record of a slip its slip's values
    w->cmdButton(1)->click();
    EXPECT_EQ(w->Panel(4)->text(), "Spielschein-Nummer(n) gespeichert!");
    EXPECT_FALSE(w->cmdButton(1)->isEnabled());
    const auto recs = readAllTipps(TippDatei);
    ASSERT_EQ(recs.size(), 12u);
    // The file holds the number without leading zeros, filled up with blanks to five characters,
    // while the grid shows 00005.
    EXPECT_EQ(recs[0].scheinNrText(), "5    ");
    EXPECT_EQ(recs[10].scheinNrText(), "12   ");
    EXPECT_EQ(recs[10].einsatz, 1200);
}

TEST_F(ScheinNrFenster, AMissingOrEmptyListShowsTippOhneInhaltAndIsNotCreated)
{
    TippDatei = path("TIPPS/fehlt.KENO");
    auto w = oeffnen();
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, "Tipp ohne Inhalt");
    EXPECT_EQ(platform::shownMessages()[0].request.flags, 64);
    // Loading must not create the file it fails to find, or a mistyped name would leave an empty
    // list behind.
    EXPECT_FALSE(QFileInfo::exists(TippDatei));
    EXPECT_EQ(w->Grid1()->rowCount(), 0);
    // Opening another list stays possible, so the window is still of use after the message.
    EXPECT_TRUE(w->cmdButton(2)->isEnabled());
    EXPECT_FALSE(w->cmdButton(3)->isEnabled());
}

TEST_F(ScheinNrFenster, TypingTakesDigitsOnlyCorrectsAndMovesOn)
{
    TippDatei = liste(20);
    auto w = oeffnen();
    ASSERT_EQ(w->Grid1()->rowCount(), 4);
    // A number is padded to five digits and 0 becomes 00001. The stake 250 falls back to 100,
    // while 0100 only loses its zero. The letter in 12a345 is dropped and does not count towards
    // the five digits. Cases with enter = false rely on the full cell closing by itself.
    const struct {
        int zeile, spalte;
        const char* getippt;
        bool enter;
        const char* zeigt;
    } faelle[] = {
        {1, 3, "7", true, "00007"},    {1, 4, "250", true, "100"}, {2, 3, "0", true, "00001"},
        {2, 4, "0100", false, "100"},  {3, 4, "1000", false, "1000"}, {3, 3, "12a345", false, "12345"},
        {4, 4, "500", true, "500"},
    };
    // Emptied here so that only sounds from the typing below are counted.
    platform::playedSounds().clear();
    for (const auto& f : faelle) {
        tippe(*w, f.zeile, f.spalte, QString::fromLatin1(f.getippt), f.enter);
        // a full cell (5 digits, 4 for the stake) moves on by itself, as Enter does
        EXPECT_EQ(w->Grid1()->editState(), 0) << f.getippt;
        EXPECT_EQ(zelle(*w, f.zeile, f.spalte), QString::fromLatin1(f.zeigt)) << f.getippt;
    }
    // Of the odd inputs 250, 0 and the letter a, just one makes a sound.
    EXPECT_EQ(platform::playedSounds(), QStringList{"Beep"});
    EXPECT_EQ(w->Grid1()->currentRow(), 4);   // moved on from the last cell typed in row 3
    EXPECT_TRUE(w->cmdButton(1)->isEnabled());
    // columns 1 and 2 are never edited
    EXPECT_FALSE(w->Grid1()->editCell(1, 1) && w->Grid1()->editState() != 0);
    // Drops any edit left open, so it cannot mix with the save that follows.
    w->Grid1()->endEdit(false);

    w->cmdButton(1)->click();
    const auto recs = readAllTipps(TippDatei);
    // Indexes 0 and 4 belong to slip 1, 12 and 14 to slip 3, and 19 is the last record of slip 4.
    EXPECT_EQ(recs[0].scheinNrText(), "7    ");
    EXPECT_EQ(recs[4].einsatz, 100);
    EXPECT_EQ(recs[12].scheinNrText(), "12345");
    EXPECT_EQ(recs[14].einsatz, 1000);
    EXPECT_EQ(recs[19].einsatz, 500);
}

TEST_F(ScheinNrFenster, HeaderClicksNumberAndCopyDownFromTheCurrentRow)
{
    TippDatei = liste(20);
    auto w = oeffnen();
    tippe(*w, 2, 3, "41");
    tippe(*w, 2, 4, "200");
    // Enter has moved the current row on, so it is set back; both header clicks start from the
    // current row.
    w->Grid1()->setCurrentRow(2);
    klickKopf(*w, 3);
    klickKopf(*w, 4);
    // Row 1 lies above the current row and keeps its values. Below it the number column counts up
    // from 41, while the stake column repeats 200.
    const std::vector<QString> nr = {"00005", "00041", "00042", "00043"};
    const std::vector<QString> einsatz = {"500", "200", "200", "200"};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(zelle(*w, r, 3), nr[static_cast<size_t>(r - 1)]) << r;
        EXPECT_EQ(zelle(*w, r, 4), einsatz[static_cast<size_t>(r - 1)]) << r;
    }
    // after 99999 the numbering goes on at 00001
    tippe(*w, 3, 3, "99999");
    w->Grid1()->setCurrentRow(3);
    klickKopf(*w, 3);
    // The numbering skips 00000, in line with a typed 0 becoming 00001.
    EXPECT_EQ(zelle(*w, 4, 3), "00001");
}

TEST_F(ScheinNrFenster, RandomNumbersDifferAndSaveOnEveryRowOfTheirSlip)
{
    TippDatei = liste(23);
    auto w = oeffnen();
    // A fixed start makes the random numbers the same in every run.
    w->setZufallsStart(9);
    w->cmdButton(3)->click();
    EXPECT_TRUE(w->cmdButton(1)->isEnabled());
    w->cmdButton(1)->click();
    // No box appears, so the save found no number given twice.
    EXPECT_TRUE(platform::shownMessages().empty());
    const auto recs = readAllTipps(TippDatei);
    std::set<QString> nummern;
    for (size_t i = 0; i < recs.size(); ++i) {
        // i / 5 * 5 is the index of the first record on the slip: for i = 13 it gives 10.
        EXPECT_EQ(recs[i].scheinNrText(), recs[i / 5 * 5].scheinNrText()) << i;
        nummern.insert(recs[i].scheinNrText());
    }
    // 23 records make four full slips and one with 3 records; five different numbers mean that no
    // two slips share one.
    EXPECT_EQ(nummern.size(), 5u);
}

TEST_F(ScheinNrFenster, TheClosingQuestionAndARefusedSaveKeepTheWindowOpen)
{
    // Cancel keeps the window open and No closes it without writing. Yes writes and closes, unless
    // a number is used twice: then nothing is written and the window stays open for a correction.
    const struct {
        int antwort;
        bool doppelt;
        bool offen;
        bool geschrieben;
    } faelle[] = {
        {vbCancel, false, true, false},
        {vbNo, false, false, false},
        {vbYes, false, false, true},
        {vbYes, true, true, false},
    };
    for (const auto& f : faelle) {
        // Written afresh for each case, as an earlier one may have saved its changes.
        TippDatei = liste(10);
        const QByteArray vorher = testenv::readFile(TippDatei);
        auto w = oeffnen();
        // Slip 2 already carries 00010, so 10 on slip 1 is a duplicate, while 77 is free.
        tippe(*w, 1, 3, f.doppelt ? "10" : "77");
        platform::clearMessages();
        platform::queueMessageAnswer(f.antwort);
        // This second answer is for the duplicate message, which only the last case shows.
        platform::queueMessageAnswer(1);
        w->close();
        const auto& boxen = platform::shownMessages();
        ASSERT_GE(boxen.size(), 1u);
        EXPECT_EQ(boxen[0].request.title, "Scheinnummern speichern");
        // 35 is 32 for the question mark plus 3 for the buttons Yes, No and Cancel.
        EXPECT_EQ(boxen[0].request.flags, 35);
        if (f.doppelt) {
            ASSERT_EQ(boxen.size(), 2u);
            EXPECT_EQ(boxen[1].request.title, "FEHLER: Spielscheinnummer mehrfach vergeben.");
            EXPECT_EQ(boxen[1].request.flags, 48);
            EXPECT_EQ(zelle(*w, 1, 3), "00010");   // the player's value stays
        }
        EXPECT_EQ(w->isVisible(), f.offen) << f.antwort;
        EXPECT_EQ(testenv::readFile(TippDatei) != vorher, f.geschrieben) << f.antwort;
        if (f.geschrieben) {
            // Index 2 is the third record of slip 1, so the number reached more than the slip's
            // first row.
            EXPECT_EQ(readAllTipps(TippDatei)[2].scheinNrText(), "77   ");
        }
    }
    // after a header click only, no question: the change is dropped
    TippDatei = liste(10);
    auto w = oeffnen();
    klickKopf(*w, 3);
    platform::clearMessages();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(platform::shownMessages().empty());
}

// What status panel 4 shows whenever the load lets events through: the records, then the
// grid; empty at the end.
TEST_F(ScheinNrFenster, TheStatusSaysWhatIsLoading)
{
    TippDatei = liste(12);
    // Built without oeffnen, since the timer below has to be running before the window is shown
    // and starts to load.
    auto w = std::make_unique<FormScheinNrVergabe>();
    QStringList texte;
    QTimer blick;
    QObject::connect(&blick, &QTimer::timeout, [&] {
        const QString t = w->Panel(4)->text();
        // A text is noted only when it differs from the last one, so the list shows the sequence
        // of states and not one entry per tick.
        if (texte.isEmpty() || texte.last() != t)
            texte << t;
    });
    // With an interval of 0 the timer fires each time events are processed, which includes the
    // moments when the load lets them through.
    blick.start(0);
    w->show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    blick.stop();
    EXPECT_TRUE(texte.contains("lade Spielscheine, bitte warten...")) << texte.join('|').toStdString();
    EXPECT_TRUE(texte.contains("lade Tabelle, bitte warten...")) << texte.join('|').toStdString();
    EXPECT_EQ(w->Grid1()->rowCount(), 3);
    EXPECT_EQ(w->Panel(4)->text(), "");
    EXPECT_EQ(w->sevProgressBar1()->value(), 0);
}

TEST_F(ScheinNrFenster, ACancelledLoadLeavesNothingToSave)
{
    // Long enough for the load to let events through while it is still at work; a short list could
    // be finished before the click.
    TippDatei = liste(300000);
    const QByteArray vorher = testenv::readFile(TippDatei);
    auto w = std::make_unique<FormScheinNrVergabe>();
    bool knopfSichtbar = false;
    bool speichernGesperrt = false;
    // "Ab&brechen" is clicked as soon as the load lets events through.
    QTimer::singleShot(0, w.get(), [&] {
        // The first shot only queues the second, which puts the click one round of events later,
        // inside the running load. With w as context, a shot still pending is dropped if the
        // window is destroyed.
        QTimer::singleShot(0, w.get(), [&] {
            knopfSichtbar = w->cmdButton(4)->isVisible();
            // Read during the load and checked later: a half-loaded list must not be saved over
            // the full one.
            speichernGesperrt = !w->cmdButton(1)->isEnabled();
            w->cmdButton(4)->click();
        });
    });
    w->show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(knopfSichtbar);
    EXPECT_TRUE(speichernGesperrt);
    EXPECT_EQ(w->Panel(4)->text(), "Das Laden der Tippliste wurde abgebrochen!");
    EXPECT_EQ(w->Grid1()->rowCount(), 0);
    // The slips already read are discarded, not just hidden from the grid.
    EXPECT_TRUE(w->scheine().empty());
    EXPECT_FALSE(w->cmdButton(4)->isVisible());
    EXPECT_TRUE(w->cmdButton(2)->isEnabled());
    // The file must stay as it was even when save is clicked after the cancel.
    w->cmdButton(1)->click();
    EXPECT_EQ(testenv::readFile(TippDatei), vorher);
}

TEST_F(ScheinNrFenster, HelpTextComesFromTheShippedFileElseBuiltIn)
{
    auto w = oeffnen();
    // The text box returns plain \n line ends, while the built-in text uses \r\n.
    EXPECT_EQ(w->txtInfo()->toPlainText(), FormScheinNrVergabe::eingebauteHilfe().replace("\r\n", "\n"));
    EXPECT_TRUE(w->txtInfo()->toPlainText().startsWith("Kurzanleitung zur Bedienung:\n=====================\n"));
    EXPECT_EQ(w->txtInfo()->font().pointSizeF(), 9.75);   // not cut to 9
    w->close();
    // the shipped file holds the built-in text
    const QByteArray geliefert = testenv::readFile(QStringLiteral(QUOTARA_DIST) + "/Dokumente/ScheinNrVergabe.nfo");
    // Compared with its \r\n line ends, so the shipped file and the built-in text have to be
    // changed together.
    EXPECT_EQ(platform::fromCp1252(geliefert), FormScheinNrVergabe::eingebauteHilfe());

    // A file in the program folder takes precedence over the built-in text; the umlauts show that
    // it is read as code page 1252.
    testenv::writeFile(path("Dokumente/ScheinNrVergabe.nfo"), platform::toCp1252(QStringLiteral("Eigene Hinweise für Größen")));
    w = oeffnen();
    EXPECT_EQ(w->txtInfo()->toPlainText(), "Eigene Hinweise für Größen");
}

TEST_F(ScheinNrFenster, OeffnenConvertsAnOldListBeforeItsSlipsAreSaved)
{
    // three rows of the older ten-byte record, written before the new layout
    QByteArray alt(30, '\0');
    // The rows start at offsets 0, 10 and 20. Zero bytes are empty slots, so they read 3 1, then
    // 7, then 70 5.
    alt[0] = 3; alt[1] = 1; alt[10] = 7; alt[20] = 70; alt[21] = 5;
    const QString p = testenv::writeFile(path("TIPPS/Alt.KENO"), alt);
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The file time is set back because 30 bytes alone do not say which layout they have; the
        // time marks the list as an old one.
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2014, 5, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    auto w = oeffnen();
    // Queued before the click, as the dialog takes its answer while the click is being handled.
    platform::queueFileName(p);
    w->cmdButton(2)->click();
    EXPECT_EQ(platform::shownFileDialogs().back().title, "Keno-Tippliste öffnen");
    EXPECT_EQ(platform::shownFileDialogs().back().initialFolder, path("TIPPS"));
    ASSERT_EQ(w->Grid1()->rowCount(), 1);
    // The file has its new size right after opening, before anything is saved; otherwise the save
    // would write new records among old ones.
    EXPECT_EQ(QFileInfo(p).size(), 3 * TippSatz::Size);
    tippe(*w, 1, 3, "4711");
    w->cmdButton(1)->click();
    const auto recs = readAllTipps(p);
    ASSERT_EQ(recs.size(), 3u);
    // The numbers of every row survive both the conversion and the save.
    EXPECT_EQ(testenv::zahlenVon(recs), (std::vector<std::vector<int>>{{3, 1}, {7}, {70, 5}}));
    for (const TippSatz& t : recs)
        EXPECT_EQ(t.scheinNrText(), "4711 ");

    // a name typed in the dialog that does not exist: nothing is created
    platform::clearMessages();
    platform::queueFileName(path("TIPPS/Neu.KENO"));
    w->cmdButton(2)->click();
    EXPECT_FALSE(QFileInfo::exists(path("TIPPS/Neu.KENO")));
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, "Tipp ohne Inhalt");
}

TEST_F(ScheinNrFenster, FromTheEditMenuTheMainGridShowsTheSavedNumbersOnEveryRow)
{
    QDir().mkpath(path("TIPPS"));
    TippDatei = liste(12);
    auto haupt = std::make_unique<frmMain>();
    haupt->show();
    haupt->Grid1_fill(TippDatei);
    platform::clearMessages();
    // The menu call does not return until the window is closed, so everything done in the window
    // has to be queued beforehand as a handler.
    platform::queueModalHandler([](QDialog* d) {
        auto* w = qobject_cast<FormScheinNrVergabe*>(d);
        EXPECT_NE(w, nullptr);
        if (!w)
            return 0;
        // The window loads its list while events are processed; typing before that would find no
        // rows.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        tippe(*w, 1, 3, "300");
        tippe(*w, 1, 4, "200");
        // Typing has moved the current row, and the header clicks must start at slip 1 to reach
        // all three slips.
        w->Grid1()->setCurrentRow(1);
        klickKopf(*w, 3);
        klickKopf(*w, 4);
        w->cmdButton(1)->click();
        w->close();
        return 0;
    });
    haupt->mnuEdit_Click(7);
    EXPECT_EQ(platform::shownModals(), std::vector<QString>{"FormScheinNrVergabe"});
    // The changes were saved before closing, so the closing question does not come.
    EXPECT_TRUE(platform::shownMessages().empty());
    const QAbstractItemModel* m = haupt->findChild<QTableView*>()->model();
    for (int r = 0; r < 12; ++r) {
        // Rows 0 to 4 show 00300, rows 5 to 9 show 00301 and the last two 00302. Columns 13 and 14
        // of the main grid hold the slip number and the stake.
        const QString nr = QStringLiteral("%1").arg(300 + r / 5, 5, 10, QLatin1Char('0'));
        EXPECT_EQ(m->index(r, 13).data().toString(), nr) << r + 1;
        EXPECT_EQ(m->index(r, 14).data().toString(), "200") << r + 1;
    }
}

TEST_F(ScheinNrFenster, ClosingDuringALoadCancelsItAndCloses)
{
    TippDatei = liste(300000);
    auto w = std::make_unique<FormScheinNrVergabe>();
    // Two nested shots again, so that the close arrives in the middle of the load.
    QTimer::singleShot(0, w.get(), [&] { QTimer::singleShot(0, w.get(), [&] { w->close(); }); });
    w->show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    // The load has to end and drop its slips when the window is closed, instead of going on for a
    // window that is no longer shown.
    EXPECT_TRUE(w->scheine().empty());
    EXPECT_TRUE(platform::shownMessages().empty());   // no closing question: nothing was edited
}
