// The transfer runs against real servers on 127.0.0.1: the HTTP run of the four draw files,
// the FTP update and upload runs, and their TRANSFER.LOG.
#include "core/globals.h"
#include "history/frmHistory.h"
#include "history/modFTP.h"
#include "history/modHTTP.h"
#include "history/modTransfer.h"
#include "history/transfermeldung_ui.h"
#include "mainwindow/frmMain.h"
#include "platform/atomicfile.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/shell.h"
#include "platform/statusleiste_ui.h"
#include "support/draws.h"
#include "support/servers.h"
#include "support/speicher.h"
#include "support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <QRegularExpression>
#include <optional>

using testenv::TestServer;

namespace {

// Builds the exact bytes expected of the log: Latin-1 text with CR LF after every line, the last
// one included. An empty list gives an empty array, not a lone line end.
QByteArray logBytes(const QStringList& zeilen)
{
    QByteArray b;
    for (const QString& z : zeilen)
        b += z.toLatin1() + "\r\n";
    return b;
}

// Adds to the program folder of the base class what the transfer tests share: writing the settings
// a run reads and collecting its status texts. The HTTP tests use it directly, the FTP tests
// through FtpRunTest.
class TransferRunTest : public ProgramFolderTest {
protected:
    // Writes one key of the section "Transfer" in the settings file. Tests call it again between
    // two runs to point the next run at another server or user, so it has to come before the run
    // it is meant for.
    void setze(const QString& key, const QString& value)
    {
        platform::WritePrivateProfileString("Transfer", key, value, IniDatei);
    }
    // The reports of an FTP run: its status texts into haupt_, and true (go on) until the
    // text bis came, false from then on to every status text; a transfer's reports of its
    // bytes (no text) go on, so the file in flight arrives however long it takes.
    platform::Progress hauptStatus(const QString& bis = QString())
    {
        // The lambda keeps a copy of bis but only a pointer to the fixture, so it must not be
        // called after the test has ended. Null and empty differ here: a null text is a report of
        // bytes and is not collected, while an empty text that is not null would be.
        return [this, bis](qint64, qint64, const QString& t) {
            if (!t.isNull())
                haupt_ << t;
            // The whole list is searched, not just the newest text, so the answer to status texts
            // stays false once bis has been seen. A bis left in haupt_ by an earlier run would
            // cancel the next one at its first status text.
            return t.isNull() || bis.isEmpty() || !haupt_.contains(bis);
        };
    }
    // Grows over all runs of a test until the test clears it. A check with contains() therefore
    // speaks of a single run only if the list was cleared before that run.
    QStringList haupt_;
};

// ---------------------------------------------------------------------------------------------
// HTTP run

const QStringList kVier = {"keno.txt", "KENO.dat", "KENOsort.txt", "KENOsort.dat"};

// Gives the content that belongs to a draw file's name. The comparison is case-sensitive and every
// name not listed falls through to the sorted binary file, so call it only with names from kVier.
QByteArray inhalt(const testenv::DrawFiles& f, const QString& name)
{
    if (name == "keno.txt")
        return f.kenoTxt;
    if (name == "KENO.dat")
        return f.kenoDat;
    if (name == "KENOsort.txt")
        return f.sortTxt;
    return f.sortDat;
}

// All four arrived, but one of them cannot take its old file's place: the ones already
// replaced get their old contents back, and the message names the file.
TEST_F(TransferRunTest, HttpRunReplacesAllFourOrNone)
{
    TestServer http(TestServer::Http);
    ASSERT_TRUE(http.running());
    // 205 new draws against 200 old ones make the two sets differ, so that comparing contents
    // tells which set is in place.
    const testenv::DrawFiles neu = testenv::drawFiles(testenv::ziehungen(205));
    const testenv::DrawFiles alt = testenv::drawFiles(testenv::ziehungen(200));
    for (const QString& d : kVier) {
        http.put("zedivar/" + d, inhalt(neu, d));
        testenv::writeFile(path(d), inhalt(alt, d));
    }
    setze("WebServer", http.url() + "/");
    // Each of the four files takes its turn as the one that fails, so the way back is tried
    // wherever the failure falls among the replacements. The old contents need no rewriting
    // between turns, because each turn must end with them in place.
    for (const QString& scheitert : kVier) {
        SCOPED_TRACE(scheitert.toStdString());
        platform::clearMessages();
        platform::setRenameFailureForTests(scheitert);
        const Ergebnis lauf = HTTP_DatFilesDownload({});
        DownloadMeldungZeigen(lauf);   // as the history window shows it
        const bool ersetzt = lauf.istOk();
        // Switched off before the first check: an ASSERT below leaves the test at once, and the
        // failure would otherwise stay set for the tests that follow.
        platform::setRenameFailureForTests(QString());
        EXPECT_FALSE(ersetzt);
        for (const QString& d : kVier)
            EXPECT_EQ(testenv::readFile(path(d)), inhalt(alt, d)) << d.toStdString();
        // ASSERT instead of EXPECT, because the next line reads element 0 and must not be reached
        // with an empty list.
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const QString text = platform::shownMessages()[0].request.text;
        EXPECT_TRUE(text.contains(scheitert)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("unverändert"))) << text.toStdString();
        // Hidden files are listed too, so a hidden leftover would be noticed. Folders are not
        // asked for, so "Save" does not count here. Both lists are sorted by the same rule before
        // they are compared.
        QStringList da = QDir(folder_).entryList(QDir::Files | QDir::Hidden);
        da.sort();
        QStringList erwartet = kVier;
        erwartet << "Quotara.ini" << "TRANSFER.LOG";
        erwartet.sort();
        EXPECT_EQ(da, erwartet);   // no work file and no kept old content stays
    }
}

// The history window's "Abbrechen" ends a download from a server that trickles at once: the
// draw files stay as they were, nothing is left behind, and the window is open to clicks again.
// The run ends as one cancelled between two files: no error message, panel 2 says so.
TEST_F(TransferRunTest, AbbrechenOfTheHistoryWindowEndsATricklingDownloadAtOnce)
{
    TestServer http(TestServer::Http);
    ASSERT_TRUE(http.running());
    const testenv::DrawFiles neu = testenv::drawFiles(testenv::ziehungen(40));
    const testenv::DrawFiles alt = testenv::drawFiles(testenv::ziehungen(30));
    for (const QString& d : kVier) {
        http.put("zedivar/" + d, inhalt(neu, d));
        testenv::writeFile(path(d), inhalt(alt, d));
    }
    setze("WebServer", http.url() + "/");
    // keno.txt still arrives at normal speed, and the run then hangs in its second file. At that
    // rate KENO.dat would take 600 seconds, so only the cancel can bring the run to its end within
    // the limit checked below.
    http.setFaults({"/zedivar/KENO.dat trickle"});   // 1,200 bytes at 2 a second
    frmHistory f;
    f.show();
    // The state of "Abbrechen" before the run is kept, because the last check wants the same state
    // back, whichever it was.
    const bool abbrechenVorher = f.cmdButton(2)->isEnabled();
    bool gesperrt = false;
    // click() below does not return until the run is over, so the cancel must come from a timer
    // that fires in the event loop running during the download. The 700 ms leave time for keno.txt
    // to finish and KENO.dat to begin. If the timer never fired, gesperrt would stay false and the
    // test would fail.
    QTimer::singleShot(700, &f, [&] {
        // Read before the cancel is clicked, while the run is still going: the other two buttons
        // must be locked then, or a click could start something during the download.
        gesperrt = !f.cmdButton(0)->isEnabled() && !f.cmdButton(3)->isEnabled();
        QTest::mouseClick(f.cmdButton(2), Qt::LeftButton);
    });
    QElapsedTimer uhr;
    uhr.start();
    f.cmdButton(3)->click();
    // The time covers the whole run, with the 700 ms before the cancel in it. About 2.3 seconds
    // remain for the run to stop and clean up.
    EXPECT_LT(uhr.elapsed(), 3000);
    EXPECT_TRUE(gesperrt);
    for (const QString& d : kVier)
        EXPECT_EQ(testenv::readFile(path(d)), inhalt(alt, d)) << d.toStdString();
    EXPECT_TRUE(platform::shownMessages().empty());
    EXPECT_EQ(f.StatusBar1()->Panel(2)->text().toStdString(), "Download abgebrochen");
    EXPECT_TRUE(QDir(folder_).entryList({"*~"}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(f.cmdButton(3)->isEnabled());
    EXPECT_EQ(f.cmdButton(2)->isEnabled(), abbrechenVorher);
}

// A cancel through the run's Progress (the history window's "Abbrechen" between two files)
// ends the run before its next file, or before the replacement after the last one: the four
// files stay as they were, nothing is left behind, and no message is shown.
TEST_F(TransferRunTest, ACancelThroughTheProgressEndsTheHttpRunBeforeItsNextFile)
{
    TestServer http(TestServer::Http);
    ASSERT_TRUE(http.running());
    setze("WebServer", http.url() + "/");
    const testenv::DrawFiles neu = testenv::drawFiles(testenv::ziehungen(40));
    const testenv::DrawFiles alt = testenv::drawFiles(testenv::ziehungen(30));
    for (const QString& d : kVier) {
        http.put("zedivar/" + d, inhalt(neu, d));
        testenv::writeFile(path(d), inhalt(alt, d));
    }
    struct Fall {
        QString bei;        // the status text answered with a cancel
        int geholt;         // files fetched by then
    };
    // The first two texts announce a file, so the cancel comes before its request: none fetched at
    // keno.txt, one at KENO.dat. The third text follows each file that has arrived; it first
    // appears after keno.txt, so one file has been fetched there as well.
    for (const Fall& f : {Fall{"Download der Datei keno.txt läuft.", 0}, Fall{"Download der Datei KENO.dat läuft.", 1},
                          Fall{"Download unter " + folder_ + "/ gespeichert.", 1}}) {
        SCOPED_TRACE(f.bei.toStdString());
        http.clearRequests();
        platform::clearMessages();
        QStringList status;
        const Ergebnis lauf = HTTP_DatFilesDownload([&](qint64, qint64, const QString& t) {
            status << t;
            // Only the one text is answered with false. The run has to end on that single answer,
            // since the closing text "Download abgebrochen" is answered with true again.
            return t != f.bei;
        });
        DownloadMeldungZeigen(lauf);   // as the history window shows it
        EXPECT_TRUE(lauf.istAbgebrochen());
        QStringList anfragen;
        // The server must have seen exactly the files before the cancel, in the order of kVier:
        // for geholt = 1 that is the request for keno.txt alone.
        for (int i = 0; i < f.geholt; ++i)
            anfragen << "/zedivar/" + kVier[i];
        EXPECT_EQ(http.requests(), anfragen);
        EXPECT_EQ(status.back(), "Download abgebrochen");
        EXPECT_TRUE(platform::shownMessages().empty());
        for (const QString& d : kVier)
            EXPECT_EQ(testenv::readFile(path(d)), inhalt(alt, d)) << d.toStdString();
        EXPECT_TRUE(QDir(folder_).entryList({"*~", "*.journal"}, QDir::Files | QDir::Hidden).isEmpty());
        // The backups belong to the replacement. A run cancelled before it must not even create
        // the folder.
        EXPECT_FALSE(QFile::exists(path("Save")));
    }
    // A cancel only after the last file still replaces nothing.
    int gespeichert = 0;
    http.clearRequests();
    const Ergebnis lauf = HTTP_DatFilesDownload([&](qint64, qint64, const QString& t) {
        // The counter moves only on "Download unter" texts, because || stops at the first true
        // part. The first three give 1, 2 and 3, all below 4, and go on; the fourth gives 4 < 4,
        // which is false, and cancels with all four files fetched but none replaced.
        return !t.startsWith("Download unter") || ++gespeichert < 4;
    });
    EXPECT_TRUE(lauf.istAbgebrochen());
    EXPECT_EQ(http.requests().size(), 4);
    for (const QString& d : kVier)
        EXPECT_EQ(testenv::readFile(path(d)), inhalt(alt, d)) << d.toStdString();
    EXPECT_TRUE(QDir(folder_).entryList({"*~", "*.journal"}, QDir::Files | QDir::Hidden).isEmpty());
}

// Runs the same download against one kind of failure after another. The index of the failing file
// decides the whole expectation: the log lines, the requests, the message, and whether the old or
// the new contents are in place.
TEST_F(TransferRunTest, HttpRunReplacesTheFourFilesOnlyWhenAllArriveValid)
{
    TestServer http(TestServer::Http);
    ASSERT_TRUE(http.running());
    setze("WebServer", http.url() + "/");
    const testenv::DrawFiles neu = testenv::drawFiles(testenv::ziehungen(40));
    const testenv::DrawFiles alt = testenv::drawFiles(testenv::ziehungen(30));
    for (const QString& d : kVier)
        http.put("zedivar/" + d, inhalt(neu, d));
    // A number above 70 in an otherwise sound KENOsort.dat.
    QByteArray zuGross = neu.sortDat;
    // Byte 179 is the last of the sixth group of 30 bytes. 71 is the smallest value above the
    // limit, and the message is expected to name it.
    zuGross[30 * 5 + 29] = char(71);
    http.put("zedivar/kaputt/KENOsort.dat", zuGross);
    // KENOsort.dat of other draws: sound alone, but not the set's.
    http.put("zedivar/fremd/KENOsort.dat", testenv::drawFiles(testenv::ziehungen(40, 1)).sortDat);

    struct Fall {
        const char* name;
        QStringList fehler;
        int scheitert;          // index of the file that fails, -1 none
        const char* grund;      // part of the message
        bool knapp = false;     // the check's reading thread runs out of memory
    };
    // A fault names a path and what the server does with it. The redirects lead to the damaged or
    // foreign file stored elsewhere, so the sound one under the usual path stays untouched.
    // Example: "404 beim dritten" has index 2, so the log shows two files OK and KENOsort.txt
    // failed, the server sees three requests, and the old files stay.
    const std::vector<Fall> faelle = {
        {"alle vier", {}, -1, ""},
        {"404 beim dritten", {"/zedivar/KENOsort.txt 404"}, 2, "Status 404"},
        {"500 beim ersten", {"/zedivar/keno.txt 500"}, 0, "Status 500"},
        {"zu kurz", {"/zedivar/KENO.dat short"}, 1, "brach ab"},
        {"Fehlerseite als KENO.dat", {"/zedivar/KENO.dat html"}, 1, "KENO.dat"},
        {"Zahl über 70", {"/zedivar/KENOsort.dat redirect /zedivar/kaputt/KENOsort.dat"}, 3, "71"},
        {"fremde Ziehungen", {"/zedivar/KENOsort.dat redirect /zedivar/fremd/KENOsort.dat"}, 3, "stimmt nicht"},
        {"keine Antwort", {"/zedivar/keno.txt stall"}, 0, "antwortet nicht"},
        {"kein Speicher beim Prüfen", {}, 0, "keno.txt konnte nicht geprüft werden.\r\nEs ist nicht genügend Arbeitsspeicher frei.", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Removes the backups and the log of the case before, which would otherwise spoil the
        // folder listing below. The settings file goes with them, which is why the server address
        // is written again before the run.
        QDir(folder_).removeRecursively();
        QDir().mkpath(folder_);
        for (const QString& d : kVier)
            testenv::writeFile(path(d), inhalt(alt, d));
        setze("WebServer", http.url() + "/");
        http.setFaults(f.fehler);
        http.clearRequests();
        platform::clearMessages();
        QStringList status;

        // The shortage begins with emplace() and ends with reset() right after the run, so the
        // message and the checks below work with normal memory again. In the other cases the
        // optional stays empty and reset() does nothing.
        std::optional<testenv::KnapperSpeicher> knapp;
        if (f.knapp)
            knapp.emplace();
        const Ergebnis lauf = HTTP_DatFilesDownload([&](qint64, qint64, const QString& t) {
            status << t;
            return true;
        });
        knapp.reset();
        DownloadMeldungZeigen(lauf);   // as the history window shows it
        const bool ersetzt = lauf.istOk();

        EXPECT_EQ(ersetzt, f.scheitert < 0);
        // The fixed head of the log. The first rule has 18 signs, the length of
        // "Transfer-Protokoll", although the program's identification stands between them; the
        // second has 19, the length of the line directly above it.
        QStringList log = {"Transfer-Protokoll", ProgrammKennung(), QString(18, '='), "DATEIEN vom SERVER:", QString(19, '=')};
        // The number of files that went well before the end: all four, or as many as stand before
        // the failing one in kVier.
        const int bis = f.scheitert < 0 ? 4 : f.scheitert;
        for (int i = 0; i < bis; ++i)
            log << kVier[i] + " = OK";
        if (f.scheitert >= 0)
            log << kVier[f.scheitert] + " = Fehler!";
        EXPECT_EQ(testenv::readFile(path("TRANSFER.LOG")), logBytes(log));
        QStringList anfragen;
        // One request more than there are OK lines in a failed run, because the failing file was
        // asked for too. Nothing may follow it: a file is checked as soon as it has arrived, so a
        // bad keno.txt already keeps KENO.dat from being requested.
        for (int i = 0; i < bis + (f.scheitert >= 0 ? 1 : 0); ++i)
            anfragen << "/zedivar/" + kVier[i];
        QStringList gesehen = http.requests();
        // Following a redirect makes a second request to the server. It is taken out here so that
        // the table can count one request for each file.
        gesehen.removeIf([](const QString& r) { return r.contains("/kaputt/") || r.contains("/fremd/"); });
        EXPECT_EQ(gesehen, anfragen);
        for (const QString& d : kVier)
            EXPECT_EQ(testenv::readFile(path(d)), f.scheitert < 0 ? inhalt(neu, d) : inhalt(alt, d)) << d.toStdString();
        // Only the four files, the log, the settings and the backups: no work file is left.
        QStringList erwartet = kVier;
        erwartet << "Quotara.ini" << "TRANSFER.LOG";
        // "Save" appears only when the replacement was reached. A run that fails while fetching or
        // checking must not create it.
        if (f.scheitert < 0)
            erwartet << "Save";
        erwartet.sort();
        // Unlike the listing in the rename test, this one includes folders, so an unexpected
        // "Save" would be found as well.
        QStringList da = QDir(folder_).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        da.sort();
        EXPECT_EQ(da, erwartet);
        if (f.scheitert < 0) {
            EXPECT_TRUE(platform::shownMessages().empty());
            EXPECT_EQ(status.back(), "Download unter " + folder_ + "/ gespeichert.");
            for (const QString& d : kVier)
                EXPECT_EQ(testenv::readFile(path("Save/" + d)), inhalt(alt, d));
        } else {
            ASSERT_EQ(platform::shownMessages().size(), 1u);
            const platform::MessageRequest& m = platform::shownMessages()[0].request;
            EXPECT_EQ(m.title, "Fehler beim Download");
            EXPECT_EQ(m.flags, 16);
            EXPECT_TRUE(m.text.startsWith("Die Datei <" + kVier[f.scheitert] + "> konnte nicht heruntergeladen werden\r\n"
                                          "Bitte versuchen Sie es zu einem späteren Zeitpunkt erneut."));
            EXPECT_TRUE(m.text.contains(QString::fromUtf8(f.grund))) << m.text.toStdString();
            EXPECT_EQ(status.back(), "Beim Herunterladen ist ein Fehler aufgetreten");
        }
    }
}

// Two successful runs in a row show that the two records are kept in opposite ways: a backup is
// written once and then left alone, while the log is started afresh by each run.
TEST_F(TransferRunTest, SaveKeepsTheFirstOldFilesAndTheLogOnlyTheLastRun)
{
    TestServer http(TestServer::Http);
    ASSERT_TRUE(http.running());
    // No slash at the end here, while other tests set the address with one. Both forms must lead
    // to the same requests.
    setze("WebServer", http.url());
    const testenv::DrawFiles neu = testenv::drawFiles(testenv::ziehungen(12));
    for (const QString& d : kVier)
        http.put("zedivar/" + d, inhalt(neu, d));
    // The only file in place before the first run. Its text is no draw data at all, so the run
    // must replace and save an old file without first demanding that it is valid.
    testenv::writeFile(path("KENO.dat"), "erste alte Fassung");
    ASSERT_TRUE(HTTP_DatFilesDownload({}).istOk());
    EXPECT_FALSE(QFile::exists(path("Save/keno.txt")));   // there was none to keep
    // For this run keno.txt of the first run is the old file and has no backup yet, so it is saved
    // now. KENO.dat already has one, which must not be overwritten with the newer content.
    ASSERT_TRUE(HTTP_DatFilesDownload({}).istOk());
    EXPECT_EQ(testenv::readFile(path("Save/KENO.dat")), "erste alte Fassung");
    EXPECT_EQ(testenv::readFile(path("Save/keno.txt")), neu.kenoTxt);   // the first one there stays
    EXPECT_EQ(testenv::readFile(path("TRANSFER.LOG")).count("Transfer-Protokoll"), 1);
    EXPECT_EQ(testenv::readFile(path("KENO.dat")), neu.kenoDat);
}

// The backups in "Save" never change with the files in place: not after a run that replaced
// them, and not after one that failed and left the old files where they were, when a file in
// place is then changed in place.
TEST_F(TransferRunTest, BackupsInSaveStayAsTheyWereWhenTheFileInPlaceChanges)
{
    TestServer http(TestServer::Http);
    ASSERT_TRUE(http.running());
    setze("WebServer", http.url());
    const testenv::DrawFiles neu = testenv::drawFiles(testenv::ziehungen(12));
    const testenv::DrawFiles alt = testenv::drawFiles(testenv::ziehungen(10));
    for (const QString& d : kVier)
        http.put("zedivar/" + d, inhalt(neu, d));
    // Appends to the existing file instead of writing a new one. If the backup were only a second
    // name for the same file, as a hard link is, the added bytes would show up in "Save" too. The
    // ASSERT leaves only this lambda, not the test.
    const auto imOrtAnhaengen = [&](const QString& d) {
        QFile f(path(d));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Append));
        f.write("angehaengt");
    };
    for (const bool scheitert : {true, false}) {
        SCOPED_TRACE(scheitert ? "gescheitert" : "ersetzt");
        // An existing backup is never overwritten, so without this the second round would merely
        // look at the backups of the first.
        QDir(path("Save")).removeRecursively();
        for (const QString& d : kVier)
            testenv::writeFile(path(d), inhalt(alt, d));
        // Answering false makes the rename of that file fail. In the failing round this hits
        // KENOsort.dat; in the other round the hook lets every rename through.
        platform::setBeforeRenameForTests([&](const QString& name) { return !scheitert || name != "KENOsort.dat"; });
        EXPECT_EQ(HTTP_DatFilesDownload({}).istOk(), !scheitert);
        // The hook refers to the loop variable, so it has to be taken out before this round ends.
        platform::setBeforeRenameForTests({});
        for (const QString& d : kVier) {
            imOrtAnhaengen(d);
            EXPECT_EQ(testenv::readFile(path("Save/" + d)), inhalt(alt, d)) << d.toStdString();
        }
    }
}

// An ending counts in all small or all capital letters only. "a.eur" and "A.EUR" go to DAT, but
// "b.Eur" stays in the program folder, as do endings without a folder of their own.
TEST_F(TransferRunTest, TargetFoldersFollowTheEndingExactly)
{
    struct Fall {
        const char* datei;
        QString ordner;
    };
    for (const Fall& f : {Fall{"keno.txt", ""}, Fall{"KENO.DAT", ""}, Fall{"a.eur", "/DAT"}, Fall{"A.EUR", "/DAT"},
                          Fall{"x.ini", "/INI"}, Fall{"X.IN0", "/INI"}, Fall{"y.acc", ""}, Fall{"keno.Txt", ""},
                          Fall{"b.Eur", ""}, Fall{"update.exe", ""}}) {
        SCOPED_TRACE(f.datei);
        EXPECT_EQ(HTTP_Zielordner(f.datei), folder_ + f.ordner);
    }
    setze("WebServer", "https://www.example.org/");
    EXPECT_EQ(HTTP_Adresse("KENO.dat"), "https://www.example.org/zedivar/KENO.dat");
}

// ---------------------------------------------------------------------------------------------
// FTP update and upload runs

class FtpRunTest : public TransferRunTest {
protected:
    // The base class comes first, since the settings are written into the folder it prepares. Both
    // servers are needed even in FTP tests, because the update run falls back to HTTP. If one does
    // not start, the ASSERT keeps the test body from running.
    void SetUp() override
    {
        TransferRunTest::SetUp();
        ftp_ = std::make_unique<TestServer>(TestServer::Ftp);
        http_ = std::make_unique<TestServer>(TestServer::Http);
        ASSERT_TRUE(ftp_->running() && http_->running());
        setze("FTPServer", ftp_->host());
        setze("FTPBenutzer", "abc1234");
        setze("FTPKennwort", "Xy12ab34");
        setze("WebServer", http_->url());
    }
    // Bytes a text-mode transfer would change.
    static QByteArray binaer(const char* kopf)
    {
        // The length 9 must be given: there is a zero byte before "MZ", and without the length the
        // array would end there. The text in front tells two files apart whose remaining 900 bytes
        // are equal.
        QByteArray b(kopf);
        b += QByteArray("\r\n\n\r\x1a\xff\x00MZ", 9).repeated(100);
        return b;
    }
    // Splits the log into its lines without the empty piece after the last CR LF. Blank lines drop
    // out too, and a missing log gives an empty list just as an empty one does.
    QStringList logZeilen() const
    {
        return QString::fromLatin1(testenv::readFile(path("TRANSFER.LOG"))).split("\r\n", Qt::SkipEmptyParts);
    }
    std::unique_ptr<TestServer> ftp_, http_;
};

// Each of the two files is tried over FTP first and over HTTP only if that fails, one
// independently of the other. The cases differ in where the files lie and whether the FTP folder
// exists.
TEST_F(FtpRunTest, UpdateRunFetchesOverFtpElseOverHttp)
{
    const QByteArray eo = binaer("EO"), update = binaer("UPDATE");
    struct Fall {
        const char* name;
        bool eoFtp, updateFtp, updateHttp, ordnerDa;
        QStringList mitte;   // log lines after "FTP-Verbindung = Wahr"
    };
    const QString p = folder_ + "/";
    const QString umschalten = "FTP-Übertragungsfehler, schalte um auf HTTP_Download";
    // The two kinds of result count in opposite ways: an FTP line ends in 1 for success and 0 for
    // failure, while an HTTP line ends in 0 for success and otherwise in the status, such as 404.
    // With the folder missing, its message comes three times: once at the connection, then once
    // for each file.
    const std::vector<Fall> faelle = {
        {"beide per FTP", true, true, false, true,
         {"FTP-DOWNLOAD DATEI: E_O.dat > " + p + " = 1", "FTP-DOWNLOAD DATEI: update.exe > " + p + " = 1"}},
        {"update.exe nur per HTTP", true, false, true, true,
         {"FTP-DOWNLOAD DATEI: E_O.dat > " + p + " = 1", "FTP-DOWNLOAD DATEI: update.exe > " + p + " = 0", umschalten,
          "HTML-DOWNLOAD DATEI: update.exe = 0"}},
        {"nirgends", true, false, false, true,
         {"FTP-DOWNLOAD DATEI: E_O.dat > " + p + " = 1", "FTP-DOWNLOAD DATEI: update.exe > " + p + " = 0", umschalten,
          "HTML-DOWNLOAD DATEI: update.exe = 404", "HTTP-Übertragungsfehler!"}},
        {"Ordner fehlt", false, false, true, false,
         {"Verzeichnis nicht gefunden! /html/zedivar/", "FTP-DOWNLOAD DATEI: E_O.dat > " + p + " = 0", umschalten,
          "HTML-DOWNLOAD DATEI: E_O.dat = 404", "HTTP-Übertragungsfehler!", "Verzeichnis nicht gefunden! /html/zedivar/",
          "FTP-DOWNLOAD DATEI: update.exe > " + p + " = 0", umschalten, "HTML-DOWNLOAD DATEI: update.exe = 0"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both servers and the program folder are emptied of the files of the case before.
        // Otherwise a leftover could pass for a fetched file.
        QDir(ftp_->root() + "/html").removeRecursively();
        QDir(http_->root() + "/zedivar").removeRecursively();
        QFile::remove(path("E_O.dat"));
        QFile::remove(path("update.exe"));
        if (f.ordnerDa)
            QDir().mkpath(ftp_->root() + "/html/zedivar");
        if (f.eoFtp)
            ftp_->put("html/zedivar/E_O.dat", eo);
        if (f.updateFtp)
            ftp_->put("html/zedivar/update.exe", update);
        if (f.updateHttp)
            http_->put("zedivar/update.exe", update);
        platform::clearMessages();

        const Ergebnis lauf = DATFILESDOWNLOADEN(-1, hauptStatus());

        const QStringList log = logZeilen();
        ASSERT_GE(log.size(), 3);
        // The date and time change from run to run, so only their form is checked.
        EXPECT_TRUE(QRegularExpression("^TRANSFER-PROTOKOLL vom \\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(log[0]).hasMatch())
            << log[0].toStdString();
        EXPECT_EQ(log[1], ProgrammKennung());
        // The listing at the connection meets the missing folder first.
        QStringList erwartet = {"FTP-Verbindung = Wahr"};
        if (!f.ordnerDa)
            erwartet.prepend("Verzeichnis nicht gefunden! /html/zedivar/");
        erwartet << f.mitte;
        EXPECT_EQ(log.mid(2), erwartet);
        // A file that was nowhere to be had reads as empty, which the comparison with an empty
        // array covers.
        EXPECT_EQ(testenv::readFile(path("E_O.dat")), f.eoFtp ? eo : QByteArray());
        EXPECT_EQ(testenv::readFile(path("update.exe")), f.updateFtp || f.updateHttp ? update : QByteArray());
        EXPECT_TRUE(platform::shownMessages().empty());
        // The run counts as successful even where a file could not be had from either server. Such
        // a failure stands in the log only and brings no message.
        EXPECT_TRUE(lauf.istOk());
    }
    // The texts of all four cases are in the list, so these two need to have come in one of them
    // only. The last entry belongs to the last case.
    EXPECT_TRUE(haupt_.contains("Verbinde..."));
    EXPECT_TRUE(haupt_.contains("Lade Datei update.exe"));
    EXPECT_EQ(haupt_.back(), "Ok");
}

// The main window's update run (the FTP part of "nach Update suchen").
TEST_F(FtpRunTest, UpdateRunWithoutConnectionLogsThreeLinesAndSaysSo)
{
    frmMain w;
    w.show();
    struct Fall {
        const char* name;
        QString server, benutzer, kennwort;
    };
    // A refused login, a port without a server and a placeholder address must all end alike.
    // Update_Holen is called directly, so the third case gets the connection message and not the
    // "Kein Server eingerichtet" of the menu command.
    for (const Fall& f : {Fall{"falsches Kennwort", ftp_->host(), "abc1234", "falsch"},
                          Fall{"kein Server", "127.0.0.1:1", "abc1234", "Xy12ab34"},
                          Fall{"fremder Server", "ftp.example.org", "", ""}}) {
        SCOPED_TRACE(f.name);
        setze("FTPServer", f.server);
        setze("FTPBenutzer", f.benutzer);
        setze("FTPKennwort", f.kennwort);
        platform::clearMessages();
        // Emptied so that the text checked at the end of the round cannot be left over from the
        // round before.
        w.Panel(3)->clear();
        w.Update_Holen();
        const QStringList log = logZeilen();
        ASSERT_EQ(log.size(), 3);
        EXPECT_EQ(log[2], "FTP-Verbindung = Falsch");
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const platform::MessageRequest& m = platform::shownMessages()[0].request;
        EXPECT_EQ(m.title, "Internet-Verbindungsfehler");
        EXPECT_EQ(m.flags, 64);
        EXPECT_TRUE(m.text.startsWith("Stellen Sie eine Verbindung zum Internet her\r\nund starten Sie den Download erneut."));
        EXPECT_FALSE(QFile::exists(path("update.exe")));
        EXPECT_EQ(w.Panel(3)->text(), "Fehler beim Verbindungsaufbau");
    }
}

// A cancel comes through the run's Progress: the run ends before its next file, takes the
// connection down, closes its log and says it was cancelled, without a message.
TEST_F(FtpRunTest, ACancelThroughTheProgressEndsTheRunBeforeItsNextFile)
{
    const QByteArray eo = binaer("EO"), update = binaer("UPDATE");
    QDir().mkpath(ftp_->root() + "/html/zedivar");
    ftp_->put("html/zedivar/E_O.dat", eo);
    ftp_->put("html/zedivar/update.exe", update);
    // The cancel is given when E_O.dat is announced, yet that file still arrives whole and is
    // logged with 1, because reports of bytes go on being answered with true. Only update.exe is
    // no longer begun.
    const Ergebnis holen = DATFILESDOWNLOADEN(-1, hauptStatus("Lade Datei E_O.dat"));
    EXPECT_TRUE(holen.istAbgebrochen());
    EXPECT_EQ(logZeilen().mid(2), (QStringList{"FTP-Verbindung = Wahr", "FTP-DOWNLOAD DATEI: E_O.dat > " + folder_ + "/ = 1"}));
    EXPECT_EQ(testenv::readFile(path("E_O.dat")), eo);
    EXPECT_FALSE(QFile::exists(path("update.exe")));
    EXPECT_FALSE(haupt_.contains("Lade Datei update.exe"));
    EXPECT_TRUE(haupt_.contains("Log off..."));

    const testenv::DrawFiles f = testenv::drawFiles(testenv::ziehungen(9));
    for (const QString& d : kVier)
        testenv::writeFile(path(d), inhalt(f, d));
    // Taken off the server so that finding it there later proves the upload. The copy to be sent
    // is the one the cancelled download has just put into the program folder.
    QFile::remove(ftp_->root() + "/html/zedivar/E_O.dat");
    // Needed because "Log off..." is already in the list from the download and would satisfy the
    // check on the upload.
    haupt_.clear();
    const Ergebnis senden = DATFILESUPLOADEN(hauptStatus("Übertrage Datei..."));
    EXPECT_TRUE(senden.istAbgebrochen());
    // The upload log has no head lines, so the one file sent before the cancel is its only entry,
    // although the four draw files were there to be sent as well.
    EXPECT_EQ(logZeilen(), (QStringList{"FTP-UPLOAD DATEI: E_O.dat = 1"}));
    EXPECT_EQ(QDir(ftp_->root() + "/html/zedivar").entryList(QDir::Files), (QStringList{"E_O.dat", "update.exe"}));
    EXPECT_TRUE(haupt_.contains("Log off..."));
    EXPECT_TRUE(platform::shownMessages().empty());
}

// Three uploads with different outcomes: files that arrive, files the account may not write, and
// none to send. The last part turns to the main window and its message when no server answers.
TEST_F(FtpRunTest, UploadRunSendsThePresentFilesAndListsAfterEachPath)
{
    const testenv::DrawFiles f = testenv::drawFiles(testenv::ziehungen(9));
    // The bytes added at the end would suffer in a text-mode transfer, so the comparison on the
    // server proves that the .txt files are sent unchanged too.
    for (const QString& d : kVier)
        testenv::writeFile(path(d), inhalt(f, d) + binaer("x"));
    QDir().mkpath(ftp_->root() + "/html/zedivar");
    ftp_->clearRequests();

    DATFILESUPLOADEN();   // E_O.dat is missing: the four draw files go

    EXPECT_EQ(logZeilen(), (QStringList{"FTP-UPLOAD DATEI: KENOsort.dat = 1", "FTP-UPLOAD DATEI: KENO.dat = 1",
                                        "FTP-UPLOAD DATEI: KENOsort.txt = 1", "FTP-UPLOAD DATEI: keno.txt = 1"}));
    for (const QString& d : kVier)
        EXPECT_EQ(testenv::readFile(ftp_->root() + "/html/zedivar/" + d), inhalt(f, d) + binaer("x")) << d.toStdString();
    // One listing at the connection and one for each of five paths make 6. The missing E_O.dat
    // counts among the paths, although nothing is sent for it.
    EXPECT_EQ(ftp_->requests().filter(QRegularExpression("^NLST")).size(), 6);   // at the connection and after each path
    EXPECT_TRUE(platform::shownMessages().empty());

    // A read-only account: every send fails, the server stays as it was.
    QDir(ftp_->root() + "/html/zedivar").removeRecursively();
    // The folder is made anew and empty, so the sends fail for want of rights and not for want of
    // a folder, and a file found there afterwards could only come from this run.
    QDir().mkpath(ftp_->root() + "/html/zedivar");
    setze("FTPBenutzer", "leser");
    setze("FTPKennwort", "lesen123");
    DATFILESUPLOADEN(hauptStatus());
    // A failed send does not end the run: the remaining files are still tried, and each gets its
    // line with 0.
    EXPECT_EQ(logZeilen(), (QStringList{"FTP-UPLOAD DATEI: KENOsort.dat = 0", "FTP-UPLOAD DATEI: KENO.dat = 0",
                                        "FTP-UPLOAD DATEI: KENOsort.txt = 0", "FTP-UPLOAD DATEI: keno.txt = 0"}));
    EXPECT_TRUE(QDir(ftp_->root() + "/html/zedivar").isEmpty());
    EXPECT_TRUE(haupt_.contains("Übertragungsfehler! keno.txt"));

    // No file at all: no upload line; no server: the plain message of the main window's upload.
    for (const QString& d : kVier)
        QFile::remove(path(d));
    DATFILESUPLOADEN();
    EXPECT_TRUE(logZeilen().isEmpty());
    setze("FTPServer", "127.0.0.1:1");
    frmMain w;
    w.show();
    platform::clearMessages();
    w.mnuZiehungen_Click(3);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_TRUE(platform::shownMessages()[0].request.plainSystemBox);
    EXPECT_TRUE(platform::shownMessages()[0].request.text.startsWith("Stellen Sie eine Verbindung zum Internet her\r\nund starten Sie den Upload erneut."));
}

// The menu command first looks for update.exe in the program folder and starts a run only if it is
// not there. Whether the file was present or fetched, the user gets a message about it and no
// program is started.
TEST_F(FtpRunTest, UpdateSearchFetchesButNeverStartsTheWindowsUpdater)
{
    frmMain w;
    w.show();
    const QByteArray update = binaer("UPDATE");
    struct Fall {
        const char* name;
        bool lokal, aufFtp;
        const char* titel;
        bool holt;
    };
    for (const Fall& f : {Fall{"vorhanden", true, false, "nach Update suchen", false},
                          Fall{"geholt", false, true, "nach Update suchen", true},
                          Fall{"nirgends", false, false, "Fehler beim Updaten", true}}) {
        SCOPED_TRACE(f.name);
        QFile::remove(path("update.exe"));
        // Removed so that its presence after the command shows whether a run took place in this
        // round.
        QFile::remove(path("TRANSFER.LOG"));
        QDir(ftp_->root() + "/html").removeRecursively();
        QDir().mkpath(ftp_->root() + "/html/zedivar");
        if (f.lokal)
            testenv::writeFile(path("update.exe"), update);
        if (f.aufFtp)
            ftp_->put("html/zedivar/update.exe", update);
        platform::clearMessages();
        platform::shellCalls().clear();
        w.mnuExtras(1)->trigger();
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const platform::MessageRequest& m = platform::shownMessages()[0].request;
        EXPECT_EQ(m.title, f.titel);
        if (f.lokal || f.aufFtp) {
            EXPECT_TRUE(m.text.contains("Windows-Programm")) << m.text.toStdString();
            EXPECT_TRUE(m.text.contains("Website"));
        } else {
            EXPECT_EQ(m.text, "Die Datei 'update.exe' ist nicht im Quotara-Ordner!\r\n"
                              "Diese Datei konnte auch nicht heruntergeladen werden.\r\n"
                              "Besuchen Sie unsere Website um die Datei herunterzuladen.");
        }
        // With update.exe already in the folder there must be no log, since nothing was fetched. A
        // search that finds nothing still leaves one.
        EXPECT_EQ(QFile::exists(path("TRANSFER.LOG")), f.holt);
        EXPECT_EQ(testenv::readFile(path("update.exe")), f.lokal || f.aufFtp ? update : QByteArray());
        EXPECT_TRUE(platform::shellCalls().empty());
        EXPECT_TRUE(w.isVisible());
    }
}

// First checks which addresses count as placeholders, then that the commands which need a server
// stop at such an address with one common message, before any transfer begins.
TEST_F(TransferRunTest, APlaceholderServerIsNotTriedAndTheMessageSaysWhereToSetOne)
{
    struct Adresse {
        const char* text;
        bool platzhalter;
    };
    // The host decides, whatever stands around it: scheme, user, port, path, capitals and a final
    // dot make no difference. It must be example.org or lie below it, so "ftp.notexample.org"
    // fails for want of a dot before the name, and "example.org.keno.de" because it ends in
    // another domain.
    for (const Adresse& a : {Adresse{"https://www.example.org/zedivar/kenoarchiv.zip", true},
                             Adresse{"https://www.example.org", true}, Adresse{"ftp.example.org", true},
                             Adresse{"FTP.Example.ORG:21", true}, Adresse{"ftp://nutzer@ftp.example.org./html", true},
                             Adresse{"http://127.0.0.1:8080/zedivar/kenoarchiv.zip", false},
                             Adresse{"https://keno.example.com", false}, Adresse{"ftp.notexample.org", false},
                             Adresse{"https://example.org.keno.de/", false}})
        EXPECT_EQ(IstPlatzhalterAdresse(QString::fromLatin1(a.text)), a.platzhalter) << a.text;

    // The shipped settings: every transfer command says that no server is set up, and where.
    testenv::writeFile(path("kenoURL.txt"), "https://www.example.org/zedivar/kenoarchiv.zip\r\n");
    frmMain w;
    w.show();
    struct Befehl {
        const char* name;
        std::function<void()> ausfuehren;
    };
    const std::vector<Befehl> befehle = {
        {"Ziehungsdaten herunterladen", [&] { w.mnuZiehungen_Click(1); }},
        {"nach Update suchen", [&] { w.mnuExtras(1)->trigger(); }},
        {"Downloaden", [&] {
             // The window lives only for this call. That is enough, because the message has been
             // recorded by the time click() returns.
             frmHistory f;
             f.show();
             f.cmdButton(3)->click();
         }},
    };
    for (const Befehl& b : befehle) {
        SCOPED_TRACE(b.name);
        platform::clearMessages();
        b.ausfuehren();
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const platform::MessageRequest& m = platform::shownMessages()[0].request;
        EXPECT_EQ(m.title, "Kein Server eingerichtet");
        EXPECT_EQ(m.flags, 64);
        EXPECT_TRUE(m.text.startsWith("Für die Ziehungsdaten ist noch kein Server eingerichtet.")) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains("Extras > Optionen"));
        // No log means that the run was never begun, not that it was begun and failed.
        EXPECT_FALSE(QFile::exists(path("TRANSFER.LOG")));
        EXPECT_FALSE(QFile::exists(path("update.exe")));
        EXPECT_FALSE(QFile::exists(path("kenoarchiv.zip")));
    }
}

// chFDir shortens the folder text it is given, so the text can be checked even though the call
// itself returns false without a connection.
TEST_F(TransferRunTest, ChFDirDropsTheHostNameOnlyInFront)
{
    struct Fall {
        const char* server;
        const char* ordner;
        const char* danach;
    };
    for (const Fall& f : {Fall{"ftp.example.org", "/html/zedivar/", "/html/zedivar/"},
                          Fall{"ftp.example.org", "ftp.example.org/html/zedivar/", "/html/zedivar/"},
                          Fall{"FTP.Example.org", "ftp.example.org/html/", "/html/"},
                          Fall{"127.0.0.1", "/html/zedivar/", "/html/zedivar/"},
                          Fall{"127.0.0.1:2121", "127.0.0.1/html/", "/html/"},
                          Fall{"ftp.example.org", "ftp.example.org", ""},
                          Fall{"abcdefghijklmn", "/html/zedivar/", "/html/zedivar/"}}) {
        SCOPED_TRACE(std::string(f.server) + " " + f.ordner);
        setze("FTPServer", f.server);
        // A fresh copy for each case, because the call changes its argument in place.
        QString o = f.ordner;
        EXPECT_FALSE(chFDir(o));   // no connection here: only the text is looked at
        EXPECT_EQ(o, f.danach);
    }
    // A null string has no front to compare, and the call must simply return false.
    QString leer;
    EXPECT_FALSE(chFDir(leer));
}

} // namespace
