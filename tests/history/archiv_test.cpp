// The History command's archive download and import, run from the main window against a
// loopback server and archives made here, hostile ones too.
#include "core/globals.h"
#include "core/modZiehungen.h"
#include "history/frmHistory.h"
#include "history/modArchiv.h"
#include "history/modTransfer.h"
#include "mainwindow/frmMain.h"
#include "platform/atomicfile.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/statusleiste_ui.h"
#include "support/draws.h"
#include "support/servers.h"
#include "support/testenv.h"
#include "support/zips.h"

#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
#include <QtTest/QTest>

using testenv::TestServer;
using testenv::ZipEntry;

namespace {

class ArchivTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        http_ = std::make_unique<TestServer>(TestServer::Http);
        ASSERT_TRUE(http_->running());
        // 20 stored draws; the archive holds them and 5 more.
        alle_ = testenv::ziehungen(25);
        alt_ = testenv::drawFiles({alle_.begin(), alle_.begin() + 20});
        neu_ = testenv::drawFiles(alle_);
        schreibeAlt();
        w_ = std::make_unique<frmMain>();
        w_->show();
        platform::clearMessages();
        // The start writes KENOsort.txt in its second form: that is the state to keep.
        alt_.sortTxt = testenv::readFile(path("KENOsort.txt"));
    }
    void TearDown() override
    {
        w_.reset();
        ProgramFolderTest::TearDown();
    }
    void schreibeAlt()
    {
        testenv::writeFile(path("KENO.dat"), alt_.kenoDat);
        testenv::writeFile(path("KENOsort.dat"), alt_.sortDat);
        testenv::writeFile(path("keno.txt"), alt_.kenoTxt);
        testenv::writeFile(path("KENOsort.txt"), alt_.sortTxt);
    }
    QString adresse(const QString& name = "kenoarchiv.zip") const { return http_->url() + "/zedivar/" + name; }
    void kenoUrl(const QString& zeile) { testenv::writeFile(path("kenoURL.txt"), zeile.toUtf8() + "\r\n"); }
    bool unveraendert() const
    {
        return testenv::readFile(path("KENO.dat")) == alt_.kenoDat && testenv::readFile(path("KENOsort.dat")) == alt_.sortDat
               && testenv::readFile(path("keno.txt")) == alt_.kenoTxt && testenv::readFile(path("KENOsort.txt")) == alt_.sortTxt;
    }
    bool aktualisiert() const
    {
        return testenv::readFile(path("KENO.dat")) == neu_.kenoDat && testenv::readFile(path("KENOsort.dat")) == neu_.sortDat
               && testenv::readFile(path("keno.txt")) == neu_.kenoTxt && testenv::readFile(path("KENOsort.txt")) == neu_.sortTxt;
    }
    QStringList dateien() const
    {
        QStringList l = QDir(folder_).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        l.sort();
        return l;
    }
    QString panel(int i) const { return w_->Panel(i)->text(); }

    std::unique_ptr<TestServer> http_;
    std::vector<ZiehungsSatz> alle_;
    testenv::DrawFiles alt_, neu_;
    std::unique_ptr<frmMain> w_;
};

QString letzteZiehung(const ZiehungsSatz& z)
{
    std::array<uint8_t, 20> s = z.z;
    std::sort(s.begin(), s.end());
    QStringList t;
    for (uint8_t n : s)
        t << QString::asprintf("%02d", n);
    return "(" + z.datumText().trimmed() + ") " + t.join(' ');
}

TEST_F(ArchivTest, DownloadImportsTheNewDrawsAndRewritesBothTextForms)
{
    QDir().mkpath(http_->root() + "/zedivar");
    ASSERT_TRUE(testenv::makeZip(http_->root() + "/zedivar/kenoarchiv.zip",
                                 {{"liesmich.txt", "nicht entpacken"}, {"keno_bw.txt", testenv::drawText(alle_), false, false, false}}));
    kenoUrl("   " + adresse() + "?sitzung=1   ");
    w_->mnuZiehungen_Click(1);

    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.text, "Download erfolgreich ausgeführt!");
    EXPECT_EQ(platform::shownMessages()[0].request.flags, 64);
    EXPECT_EQ(platform::shownMessages()[0].request.title, "Download der Ziehungsdaten");
    EXPECT_TRUE(aktualisiert());
    // The archive stays; no entry of it and no work file is left.
    EXPECT_EQ(testenv::readFile(path("kenoarchiv.zip")), testenv::readFile(http_->root() + "/zedivar/kenoarchiv.zip"));
    EXPECT_EQ(dateien(), (QStringList{"KENO.dat", "KENOsort.dat", "KENOsort.txt", "Quotara.ini", "keno.txt", "kenoURL.txt",
                                      "kenoarchiv.zip"}));
    EXPECT_EQ(http_->requests(), QStringList{"/zedivar/kenoarchiv.zip?sitzung=1"});
    // The final status step: the last draw in panel 1, panels 2 and 3 empty, the bar hidden.
    EXPECT_EQ(panel(1), letzteZiehung(alle_.back()));
    EXPECT_EQ(panel(2), "");
    EXPECT_EQ(panel(3), "");
    EXPECT_FALSE(w_->sevProgressBar1()->isVisible());
    // The shared statistics count the imported draws at once (the number selection's weights).
    EXPECT_EQ(AnzahlZiehungen, 25);
    std::array<int32_t, 71> erwartet{};
    for (const ZiehungsSatz& z : alle_)
        for (uint8_t n : z.z)
            ++erwartet[n];
    for (int n = 1; n <= 70; ++n)
        EXPECT_EQ(Haeufigkeit[static_cast<size_t>(n)], erwartet[static_cast<size_t>(n)]) << "number " << n;
    EXPECT_EQ(LetzteZiehungDatum, alle_.back().datumText().trimmed());

    // "OnlineAktualisierung" 1: no success message, the import runs all the same (nothing new now).
    platform::WritePrivateProfileString("Programm", "OnlineAktualisierung", "1", IniDatei);
    platform::clearMessages();
    w_->mnuZiehungen_Click(1);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, "Ziehungszahlen aktualisieren");   // "bereits auf dem neuesten Stand"
    EXPECT_TRUE(aktualisiert());
}

// Esc ends the download of an archive that trickles in at once: nothing is imported, and the
// old archive and the draw files stay as they were. The message names the cancel, not an
// archive that were not to be had.
TEST_F(ArchivTest, EscEndsATricklingArchiveDownloadAtOnce)
{
    QDir().mkpath(http_->root() + "/zedivar");
    ASSERT_TRUE(testenv::makeZip(http_->root() + "/zedivar/kenoarchiv.zip",
                                 {{"keno_bw.txt", testenv::drawText(alle_), false, false, false}}));
    testenv::writeFile(path("kenoarchiv.zip"), "alt");
    http_->setFaults({"/zedivar/kenoarchiv.zip trickle"});
    kenoUrl(adresse());
    QTimer::singleShot(700, w_.get(), [&] { QTest::keyClick(w_.get(), Qt::Key_Escape); });
    QElapsedTimer uhr;
    uhr.start();
    w_->mnuZiehungen_Click(1);
    EXPECT_LT(uhr.elapsed(), 3000);
    EXPECT_TRUE(unveraendert());
    EXPECT_EQ(testenv::readFile(path("kenoarchiv.zip")), "alt");
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.text.toStdString(),
              "Die Übertragung von kenoarchiv.zip wurde abgebrochen.\r\n\r\nDie Ziehungsdaten sind unverändert.");
    EXPECT_EQ(platform::shownMessages()[0].request.title, "Fehler beim Download der Ziehungsdaten");
    EXPECT_TRUE(w_->menuBar()->isEnabled());
}

// Esc ends the unpacking, too: the command says so, and the draws stay as they were.
TEST_F(ArchivTest, EscEndsTheUnpackingAndTheDrawsStay)
{
    ASSERT_TRUE(testenv::makeZip(path("kenoarchiv.zip"), {{"keno_bw.txt", testenv::drawText(alle_)}}));
    kenoUrl(adresse());
    QCoreApplication::postEvent(w_.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    w_->mnuZiehungen_Click(2);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    const platform::MessageRequest& m = platform::shownMessages()[0].request;
    EXPECT_EQ(m.title, "Fehler beim Entpacken der Ziehungsdaten");
    EXPECT_EQ(m.text, "Das Entpacken wurde abgebrochen.\r\n\r\nDie Ziehungsdaten sind unverändert.");
    EXPECT_TRUE(unveraendert());
    EXPECT_EQ(dateien(), (QStringList{"KENO.dat", "KENOsort.dat", "KENOsort.txt", "Quotara.ini", "keno.txt", "kenoURL.txt",
                                      "kenoarchiv.zip"}));
    EXPECT_TRUE(w_->menuBar()->isEnabled());
}

// The draws are imported, but keno.txt cannot follow: that is said, not passed over.
TEST_F(ArchivTest, ATextFormThatCannotFollowTheImportIsReported)
{
    QDir().mkpath(http_->root() + "/zedivar");
    ASSERT_TRUE(testenv::makeZip(http_->root() + "/zedivar/kenoarchiv.zip",
                                 {{"keno_bw.txt", testenv::drawText(alle_), false, false, false}}));
    kenoUrl(adresse());
    platform::setRenameFailureForTests("keno.txt");
    w_->mnuZiehungen_Click(1);
    platform::setRenameFailureForTests(QString());
    EXPECT_EQ(testenv::readFile(path("KENO.dat")), neu_.kenoDat);
    EXPECT_EQ(testenv::readFile(path("keno.txt")), alt_.kenoTxt);
    bool gesagt = false;
    for (const auto& m : platform::shownMessages())
        gesagt = gesagt || (m.request.text.contains("keno.txt") && m.request.text.contains("nicht geschrieben"));
    EXPECT_TRUE(gesagt);
}

// The messages of one update come in the order the command met them: the rewrite of
// keno.txt refused for a damaged stored date, then the warning that the text form lags behind.
TEST_F(ArchivTest, TheMessagesOfAnUpdateComeInTheOrderOfItsSteps)
{
    ASSERT_TRUE(testenv::makeZip(path("kenoarchiv.zip"), {{"keno_bw.txt", testenv::drawText(alle_)}}));
    QByteArray dat = alt_.kenoDat;
    dat.replace(0, 2, "xx");   // the first stored draw's day
    testenv::writeFile(path("KENO.dat"), dat);
    kenoUrl(adresse());
    w_->mnuZiehungen_Click(2);
    ASSERT_EQ(platform::shownMessages().size(), 2u);
    const platform::MessageRequest& datum = platform::shownMessages()[0].request;
    EXPECT_TRUE(datum.text.startsWith("Die Ziehung Nr. 1 in " + path("KENO.dat"))) << datum.text.toStdString();
    EXPECT_EQ(datum.title, "Fehler in den Ziehungsdaten");
    EXPECT_EQ(datum.flags, vbCritical);
    EXPECT_TRUE(datum.plainSystemBox);
    const platform::MessageRequest& hinweis = platform::shownMessages()[1].request;
    EXPECT_TRUE(hinweis.text.startsWith("Die neuen Ziehungen wurden übernommen, aber keno.txt konnte nicht geschrieben werden."))
        << hinweis.text.toStdString();
    EXPECT_EQ(hinweis.title, "Fehler beim Speichern der Ziehungsdaten");
    EXPECT_EQ(testenv::readFile(path("keno.txt")), alt_.kenoTxt);
}

TEST_F(ArchivTest, TheArchivesOwnTextOrKenoTxtIsImportedWithoutRegardToCase)
{
    for (const char* eintrag : {"keno_bw.txt", "daten/KENOARCHIV.TXT", "Keno.txt"}) {
        SCOPED_TRACE(eintrag);
        schreibeAlt();
        platform::clearMessages();
        ASSERT_TRUE(testenv::makeZip(path("kenoarchiv.zip"), {{"andere.txt", "x"}, {eintrag, testenv::drawText(alle_)}}));
        kenoUrl(adresse());
        w_->mnuZiehungen_Click(2);
        EXPECT_TRUE(platform::shownMessages().empty());
        EXPECT_TRUE(aktualisiert());
        EXPECT_EQ(dateien(), (QStringList{"KENO.dat", "KENOsort.dat", "KENOsort.txt", "Quotara.ini", "keno.txt", "kenoURL.txt",
                                          "kenoarchiv.zip"}));
    }
    EXPECT_TRUE(http_->requests().isEmpty());   // index 2 never downloads
}

TEST_F(ArchivTest, AFailedOrLyingDownloadKeepsTheOldArchiveAndTheDraws)
{
    ASSERT_TRUE(testenv::makeZip(path("kenoarchiv.zip"), {{"keno_bw.txt", testenv::drawText({alle_.begin(), alle_.begin() + 20})}}));
    const QByteArray altesArchiv = testenv::readFile(path("kenoarchiv.zip"));
    http_->put("zedivar/kenoarchiv.zip", "<html>kein Archiv</html>");
    kenoUrl(adresse());
    struct Fall {
        const char* name;
        QStringList fehler;
        const char* grund;
    };
    for (const Fall& f : {Fall{"404", {"/zedivar/kenoarchiv.zip 404"}, "Status 404"},
                          Fall{"Fehlerseite mit 200", {}, "Die Datei kenoarchiv.zip ist kein gültiges Zip-Archiv"},
                          Fall{"abgebrochen", {"/zedivar/kenoarchiv.zip short"}, "brach ab"},
                          Fall{"keine Antwort", {"/zedivar/kenoarchiv.zip stall"}, "antwortet nicht"}}) {
        SCOPED_TRACE(f.name);
        http_->setFaults(f.fehler);
        platform::clearMessages();
        w_->mnuZiehungen_Click(1);
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const platform::MessageRequest& m = platform::shownMessages()[0].request;
        EXPECT_EQ(m.title, "Fehler beim Download der Ziehungsdaten");
        EXPECT_EQ(m.flags, 16);
        EXPECT_TRUE(m.text.startsWith("Die angeforderte Datei ist zur Zeit nicht verfügbar.\r\n"
                                      "Bitte laden Sie die Datei zu einem späteren Zeitpunkt herunter."));
        EXPECT_TRUE(m.text.contains(QString::fromUtf8(f.grund))) << m.text.toStdString();
        EXPECT_FALSE(m.text.contains(QLatin1Char('~'))) << "names the download's work file: " << m.text.toStdString();
        EXPECT_EQ(MsgAntwort, "1");
        EXPECT_EQ(panel(3), "");   // cleared after OK
        EXPECT_EQ(testenv::readFile(path("kenoarchiv.zip")), altesArchiv);
        EXPECT_TRUE(unveraendert());
        EXPECT_EQ(dateien(), (QStringList{"KENO.dat", "KENOsort.dat", "KENOsort.txt", "Quotara.ini", "keno.txt", "kenoURL.txt",
                                          "kenoarchiv.zip"}));
    }
}

TEST_F(ArchivTest, MissingFilesEndTheCommandWithTheirMessages)
{
    const QString vorher = panel(1);
    // kenoURL.txt missing, by index 1 and by index 2: the short form.
    for (int index : {1, 2}) {
        platform::clearMessages();
        w_->mnuZiehungen_Click(index);
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        EXPECT_EQ(platform::shownMessages()[0].request.text,
                  "Die Datei \"kenoURL.txt\" ist nicht im Keno-Ordner.\r\n\r\nDie Aktualisierung wurde abgebrochen.");
        EXPECT_EQ(platform::shownMessages()[0].request.title, "Fehlende Programmdatei");
        EXPECT_EQ(panel(3), "Aktualisierung abgebrochen");
        EXPECT_EQ(panel(1), vorher);
    }
    // The archive missing: the long form.
    kenoUrl(adresse());
    platform::clearMessages();
    w_->mnuZiehungen_Click(2);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.text,
              "Die Datei \"kenoarchiv.zip\" ist nicht im Keno-Ordner.\r\nDie Datei kann deshalb nicht entpackt werden.\r\n\r\n"
              "Die Aktualisierung wurde abgebrochen.");
    EXPECT_EQ(platform::shownMessages()[0].request.flags, 16);
    // An address without a file name: a message naming kenoURL.txt, nothing fetched.
    for (const char* zeile : {"", "https://127.0.0.1/zedivar/", "https://127.0.0.1/zedivar/KENO.dat"}) {
        kenoUrl(zeile);
        platform::clearMessages();
        w_->mnuZiehungen_Click(1);
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        EXPECT_TRUE(platform::shownMessages()[0].request.text.contains("kenoURL.txt"));
        EXPECT_EQ(panel(3), "Aktualisierung abgebrochen");
    }
    EXPECT_TRUE(http_->requests().isEmpty());
    EXPECT_TRUE(unveraendert());
}

TEST_F(ArchivTest, AHostileArchiveIsRefusedWholeAndWritesNothing)
{
    const QByteArray text = testenv::drawText(alle_);
    struct Fall {
        const char* name;
        std::vector<ZipEntry> eintraege;
        const char* grund;
    };
    const std::vector<Fall> faelle = {
        {"entweicht", {{"keno_bw.txt", text}, {"../boese.txt", "x"}}, "außerhalb"},
        {"absolut", {{"keno_bw.txt", text}, {"/tmp/quotara-boese.txt", "x"}}, "außerhalb"},
        {"Laufwerk", {{"C:/boese.txt", "x"}, {"keno_bw.txt", text}}, "außerhalb"},
        {"Verweis", {{"keno_bw.txt", "../KENO.dat", true}}, "Verweis"},
        {"verschlüsselt", {{"keno_bw.txt", text, false, true}}, "verschlüsselt"},
        {"ohne Ziehungstext", {{"liesmich.txt", "x"}}, "keine Ziehungsdaten"},
    };
    kenoUrl(adresse());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(testenv::makeZip(path("kenoarchiv.zip"), f.eintraege));
        platform::clearMessages();
        w_->mnuZiehungen_Click(2);
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        EXPECT_EQ(platform::shownMessages()[0].request.title, "Fehler beim Entpacken der Ziehungsdaten");
        EXPECT_TRUE(platform::shownMessages()[0].request.text.contains(QString::fromUtf8(f.grund)))
            << platform::shownMessages()[0].request.text.toStdString();
        EXPECT_TRUE(unveraendert());
        EXPECT_EQ(dateien(), (QStringList{"KENO.dat", "KENOsort.dat", "KENOsort.txt", "Quotara.ini", "keno.txt", "kenoURL.txt",
                                          "kenoarchiv.zip"}));
        EXPECT_FALSE(QFile::exists(QFileInfo(folder_).path() + "/boese.txt"));
        EXPECT_FALSE(QFile::exists("/tmp/quotara-boese.txt"));
    }
    // A checksum error.
    ASSERT_TRUE(testenv::makeZip(path("kenoarchiv.zip"), {{"keno_bw.txt", text}}));
    ASSERT_TRUE(testenv::corruptFirstEntry(path("kenoarchiv.zip"), text));
    platform::clearMessages();
    w_->mnuZiehungen_Click(2);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_TRUE(platform::shownMessages()[0].request.text.contains("beschädigt"));
    EXPECT_TRUE(unveraendert());
}

TEST_F(ArchivTest, WhileTheHistoryWindowShowsUnpackingTextsGoToItsPanel)
{
    ASSERT_TRUE(testenv::makeZip(path("kenoarchiv.zip"), {{"keno_bw.txt", testenv::drawText(alle_)}}));
    kenoUrl(adresse());
    frmHistory f;
    f.show();
    QStringList historie;
    QObject::connect(f.StatusBar1(), &platform::Statusleiste::panelTextGesetzt, &f, [&](int panel, const QString& t) {
        if (panel == 2)
            historie << t;
    });
    w_->mnuZiehungen_Click(2);
    EXPECT_EQ(historie, (QStringList{"Aktualisierung läuft...,Bitte warten", "Archivdatei wird entpackt...", ""}));
    EXPECT_TRUE(aktualisiert());
}

TEST_F(ArchivTest, AFreshProgramFolderGetsItsWholeHistoryFromTheArchive)
{
    QDir().mkpath(http_->root() + "/zedivar");
    ASSERT_TRUE(testenv::makeZip(http_->root() + "/zedivar/kenoarchiv.zip", {{"keno_bw.txt", testenv::drawText(alle_)}}));
    for (const char* d : {"KENO.dat", "KENOsort.dat", "keno.txt", "KENOsort.txt"})
        QFile::remove(path(d));
    kenoUrl(adresse());
    w_->Coolbar1_ButtonMenuClick("Download");
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.text, "Download erfolgreich ausgeführt!");
    EXPECT_TRUE(aktualisiert());
    EXPECT_EQ(panel(1), letzteZiehung(alle_.back()));

    // With one of the two files missing the history is not made up: the import says so.
    QFile::remove(path("KENOsort.dat"));
    platform::clearMessages();
    w_->Coolbar1_ButtonMenuClick("Refreshing");
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_TRUE(platform::shownMessages()[0].request.text.contains("KENOsort.dat"));
    EXPECT_EQ(platform::shownMessages()[0].request.title, "Fehlende Programm-Datei");
    EXPECT_TRUE(platform::shownMessages()[0].request.plainSystemBox);
    EXPECT_FALSE(QFile::exists(path("KENOsort.dat")));
}

TEST_F(ArchivTest, ArchiveNameIsThePlainLastPartOfThePath)
{
    struct Fall {
        const char* adresse;
        const char* name;
    };
    for (const Fall& f : {Fall{"https://www.example.org/zedivar/kenoarchiv.zip", "kenoarchiv.zip"},
                          Fall{"http://127.0.0.1:8080/a/b/Archiv%20neu.zip?x=1#teil", "Archiv neu.zip"},
                          Fall{"https://www.example.org/zedivar/", ""}, Fall{"kenoarchiv.zip", ""},
                          Fall{"https://www.example.org/a/..", ""}, Fall{"https://www.example.org/a/%2E%2E", ""},
                          Fall{"https://www.example.org/a/x%5Cy.zip", ""}, Fall{"https://www.example.org/a/C:x.zip", ""},
                          Fall{"https://www.example.org/kenoURL.txt", ""}, Fall{"https://www.example.org/Quotara.INI", ""},
                          Fall{"", ""}}) {
        SCOPED_TRACE(f.adresse);
        EXPECT_EQ(ArchivName(f.adresse), f.name);
    }
}

} // namespace
