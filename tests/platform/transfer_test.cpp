// The transfer layer against real servers on 127.0.0.1: a fetch replaces its target only
// when complete, every fault of the server ends as a clear failure, FTP moves bytes exactly.
#include "platform/transfer.h"
#include "support/servers.h"
#include "support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <thread>

using platform::FtpSession;
using platform::TransferResult;
using platform::fetchUrl;
using testenv::TestServer;

namespace {

// Bytes that a text-mode transfer or a careless copy would change.
QByteArray heikleBytes()
{
    // The length is given because the data is binary: nothing here may depend on a terminating
    // null.
    QByteArray b("Kopf\r\nZeile\n\x1a\xff\r\r\n", 15);
    // Adds each byte value from 0 to 255 once. The zero byte is what a copy treating the data as a
    // C string would stop at, and the values from 128 up would suffer in a text conversion.
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    // 15 + 256 = 271 bytes, repeated 40 times, give 10,840 bytes.
    return b.repeated(40);
}

QStringList restdateien(const QString& folder)
{
    // Hidden files are asked for too, so a work file whose name starts with a dot shows up as
    // well. Folders are not listed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

class TransferTest : public ProgramFolderTest {};

// All cases share one server and one target path. Each case puts the old content back, sets its
// fault, fetches, and then looks at the result, the target and the folder.
TEST_F(TransferTest, FetchReplacesTargetOnlyWithACompleteAnswer)
{
    TestServer http(TestServer::Http);
    ASSERT_TRUE(http.running());
    const QByteArray inhalt = heikleBytes();
    http.put("zedivar/datei.bin", inhalt);
    // The content differs from datei.bin, so the redirect case proves that the bytes came from the
    // second address.
    http.put("zedivar/andere.bin", "umgeleitet");
    const QString ziel = path("datei.bin");

    struct Fall {
        const char* fehler;          // fault line, "" for none
        QString adresse;
        bool ok;
        QByteArray erwartet;         // the target afterwards
        const char* grundTeil;       // part of the German reason
    };
    // Differs from both served contents, so reading the target back tells "untouched" from
    // "replaced" and also shows by which file.
    const QByteArray alt("alter Inhalt");
    const QString url = http.url() + "/zedivar/datei.bin";
    // The rows with a fault line test answers of the server; the later rows without one test
    // addresses that fail before any answer. Two redirects have to be refused although the first
    // address is fine: one changes to ftp, the other leaves for a foreign host, and its reason
    // must name the address it was sent to.
    const std::vector<Fall> faelle = {
        {"", url, true, inhalt, ""},
        {"/zedivar/datei.bin 404", url, false, alt, "Status 404"},
        {"/zedivar/datei.bin 500", url, false, alt, "Status 500"},
        {"/zedivar/datei.bin short", url, false, alt, "brach ab"},
        {"/zedivar/datei.bin stall", url, false, alt, "antwortet nicht"},
        {"/zedivar/datei.bin redirect /zedivar/andere.bin", url, true, "umgeleitet", ""},
        {"/zedivar/datei.bin redirect ftp://127.0.0.1/x", url, false, alt, "leitete"},
        {"/zedivar/datei.bin redirect http://www.example.org/x", url, false, alt, "http://www.example.org/x weiter"},
        {"", "http://www.example.org/zedivar/datei.bin", false, alt, "nur 127.0.0.1"},
        {"", "ftp://127.0.0.1/datei.bin", false, alt, "keine gültige HTTP"},
        {"", "http://127.0.0.1:1/zedivar/datei.bin", false, alt, "nicht erreichbar"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.fehler) + " " + f.adresse.toStdString());
        // Needed in every round, because a successful case replaces the target: without it the 404
        // case would find the content fetched by the case before it.
        testenv::writeFile(ziel, alt);
        // A case without a fault passes an empty list, not a list holding one empty line, so that
        // the fault of the preceding case does not stay in force.
        http.setFaults(QString::fromLatin1(f.fehler).isEmpty() ? QStringList() : QStringList{QString::fromLatin1(f.fehler)});
        const TransferResult r = fetchUrl(f.adresse, ziel);
        EXPECT_EQ(r.istOk(), f.ok) << r.grund.toStdString();
        EXPECT_EQ(testenv::readFile(ziel), f.erwartet);
        if (!f.ok) {
            // A failure carries a code other than 0 even where no server answered, as with a
            // refused address or a closed port.
            EXPECT_NE(r->code, 0);
            EXPECT_TRUE(r.grund.contains(QString::fromUtf8(f.grundTeil))) << r.grund.toStdString();
        }
        // Compared with the whole list, so the check fails on a leftover work file as well as on a
        // missing target.
        EXPECT_EQ(restdateien(folder_), QStringList{"datei.bin"});   // no work file left
    }
    // The refused hosts were never asked: every request reached the loopback server.
    for (const QString& r : http.requests())
        EXPECT_TRUE(r.startsWith("/zedivar/")) << r.toStdString();
}

// Redirects are followed to the same registrable domain only, never from https to http;
// a refusal names where the redirect leads.
TEST(Weiterleitung, OnlyWithinTheDomainAndNeverDownToHttp)
{
    struct Fall {
        const char* von;
        const char* nach;
        const char* grundTeil;   // "" = followed
    };
    const Fall faelle[] = {
        {"https://www.example.org/a", "https://www.example.org/b", ""},
        {"https://www.example.org/a", "https://dl.example.org/b", ""},
        {"http://www.example.org/a", "https://www.example.org/b", ""},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080/b", ""},
        {"https://www.example.org/a", "http://www.example.org/b", "unverschlüsselte"},
        {"https://www.example.org/a", "https://www.example.net/b", "anderer Server"},
        {"https://shop.example.co.uk/a", "https://boese.co.uk/b", "anderer Server"},
        {"http://127.0.0.1:8080/a", "http://127.0.0.2:8080/b", "anderer Server"},
        {"https://www.example.org/a", "ftp://www.example.org/b", "keine gültige"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.von) + " -> " + f.nach);
        const Ergebnis e = platform::pruefeWeiterleitung(QString::fromLatin1(f.von), QString::fromLatin1(f.nach));
        const QString& grund = e.grund;
        if (*f.grundTeil == 0) {
            EXPECT_TRUE(e.istOk()) << grund.toStdString();
        } else {
            EXPECT_TRUE(e.istFehler());
            EXPECT_TRUE(grund.contains(QString::fromUtf8(f.grundTeil))) << grund.toStdString();
            // The reason has to hold the full target address, whichever rule refused it.
            EXPECT_TRUE(grund.contains(QString::fromLatin1(f.nach))) << grund.toStdString();
        }
    }
}

// A server that sends two bytes a second never falls silent: the overall limit (a base time
// plus the size at the minimum rate) ends it, and "Abbrechen" ends it at once. The target is
// unchanged either way.
TEST_F(TransferTest, ASlowServerEndsWithinItsLimitOrOnAbbrechen)
{
    TestServer http(TestServer::Http);
    ASSERT_TRUE(http.running());
    // At two bytes a second the whole file would take 1,000 seconds, so a fetch that ends in time
    // was ended by a limit or by the cancel.
    http.put("zedivar/langsam.bin", QByteArray(2000, 'x'));
    const QString ziel = testenv::writeFile(path("langsam.bin"), "alt");
    platform::TransferSettings& s = platform::transferSettings();
    s.grundSeconds = 1;
    s.mindestRate = 1000;   // 2,000 bytes: 1 + 2 seconds
    // hoechstensMs is an upper bound for the measured time and lies above the computed limit, to
    // leave room for a slow machine.
    struct Fall {
        const char* fehler;
        bool abbrechen;
        qint64 hoechstensMs;
        const char* grundTeil;
    };
    // With the length known the limit is 1 + 2000 / 1000 = 3 seconds, tested as under 6. Without a
    // length no time is added for the size, so just the base second counts, tested as under 4.
    const Fall faelle[] = {
        {"/zedivar/langsam.bin trickle", false, 6000, "zu langsam"},
        {"/zedivar/langsam.bin trickle ohne-laenge", false, 4000, "zu langsam"},
        {"/zedivar/langsam.bin trickle-big", false, 4000, "zu langsam"},   // a size it never sends buys no time
        {"/zedivar/langsam.bin trickle", true, 1500, "abgebrochen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fehler + std::string(f.abbrechen ? " cancelled" : ""));
        http.setFaults({QString::fromLatin1(f.fehler)});
        // The cancel case gets a base of 60 seconds, so the time limit cannot end the fetch before
        // the button does. The others need the 1 second set again in each round, since the
        // settings object is shared by all cases.
        s.grundSeconds = f.abbrechen ? 60 : 1;
        // Atomic because the button thread writes it while the progress callback reads it.
        std::atomic<bool> abbruch{false};
        std::thread knopf;
        if (f.abbrechen)
            knopf = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                abbruch = true;
            });
        QElapsedTimer uhr;
        uhr.start();
        // The callback returns false once the button is pressed, which ends the fetch. It must be
        // asked often even though hardly any data arrives: pressed after 400 ms, the fetch has to
        // be over before 1,500 ms.
        const TransferResult r =
            fetchUrl(http.url() + "/zedivar/langsam.bin", ziel, [&](qint64, qint64) { return !abbruch.load(); });
        // Read before the join, so that waiting for the button thread is not counted as time of
        // the fetch.
        const qint64 dauer = uhr.elapsed();
        // Just the cancel case starts the thread. It must be joined before it goes out of scope,
        // since destroying a joinable std::thread ends the program.
        if (knopf.joinable())
            knopf.join();
        EXPECT_FALSE(r.istOk());
        EXPECT_LT(dauer, f.hoechstensMs);
        EXPECT_TRUE(r.grund.contains(QString::fromUtf8(f.grundTeil))) << r.grund.toStdString();
        EXPECT_EQ(r->abgebrochen, f.abbrechen);   // a cancel is told apart from a slow server
        EXPECT_EQ(testenv::readFile(ziel), "alt");
        EXPECT_EQ(restdateien(folder_), QStringList{"langsam.bin"});
    }
}

// Here no target exists beforehand, so a failed fetch must not leave an empty or partial file
// under its name.
TEST_F(TransferTest, FetchEndsAStalledServerAndKeepsAMissingTargetMissing)
{
    TestServer http(TestServer::Http);
    ASSERT_TRUE(http.running());
    http.put("zedivar/a.txt", "x");
    http.setFaults({"/zedivar/a.txt stall"});
    QElapsedTimer t;
    t.start();
    const TransferResult r = fetchUrl(http.url() + "/zedivar/a.txt", path("a.txt"));
    EXPECT_FALSE(r.istOk());
    EXPECT_LT(t.elapsed(), 15000);
    EXPECT_FALSE(QFile::exists(path("a.txt")));
    EXPECT_TRUE(restdateien(folder_).isEmpty());
}

TEST_F(TransferTest, FetchRefusesAFileAboveTheCap)
{
    TestServer http(TestServer::Http);
    ASSERT_TRUE(http.running());
    http.put("gross.bin", QByteArray(5000, 'x'));
    // The cap is set before the fetch and lies below the 5,000 bytes served. The server has no
    // fault set, so the size is the one reason to refuse.
    platform::transferSettings().maxBytes = 1000;
    const TransferResult r = fetchUrl(http.url() + "/gross.bin", path("gross.bin"));
    EXPECT_FALSE(r.istOk());
    EXPECT_TRUE(r.grund.contains("größer als")) << r.grund.toStdString();
    EXPECT_TRUE(restdateien(folder_).isEmpty());
}

class FtpTest : public ProgramFolderTest {
protected:
    // The base class goes first, as the tests use its folder. If the server does not run, the
    // fatal assertion here makes GoogleTest skip the test body, so no test works with a dead
    // server.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ftp_ = std::make_unique<TestServer>(TestServer::Ftp);
        ASSERT_TRUE(ftp_->running());
        ftp_->put("html/zedivar/E_O.dat", heikleBytes());
    }
    // Made anew for each test, so files sent in one test do not turn up in the next.
    std::unique_ptr<TestServer> ftp_;
};

TEST_F(FtpTest, SessionListsFetchesAndSendsBytesExactly)
{
    FtpSession s;
    ASSERT_TRUE(s.connect(ftp_->host(), "abc1234", "Xy12ab34")) << s.lastError().toStdString();
    ASSERT_TRUE(s.changeFolder("/html/zedivar/"));
    QStringList namen;
    ASSERT_TRUE(s.list(&namen));
    EXPECT_EQ(namen, QStringList{"E_O.dat"});

    const TransferResult r = s.get("E_O.dat", path("E_O.dat"));
    ASSERT_TRUE(r.istOk()) << r.grund.toStdString();
    EXPECT_EQ(testenv::readFile(path("E_O.dat")), heikleBytes());

    // Four bytes longer than E_O.dat, so the upload cannot be mistaken for the file that was
    // already there.
    const QByteArray hoch = heikleBytes() + "ende";
    testenv::writeFile(path("KENO.dat"), hoch);
    ASSERT_TRUE(s.put(path("KENO.dat"), "KENO.dat").istOk());
    // Read from the server's folder on disk, not fetched back by FTP: a change made on sending and
    // undone on receiving would otherwise go unnoticed.
    EXPECT_EQ(testenv::readFile(ftp_->root() + "/html/zedivar/KENO.dat"), hoch);
    EXPECT_EQ(s.lastReplyCode(), 226);

    // A missing file fails with the server's reply and leaves the local copy alone.
    const TransferResult fehlt = s.get("update.exe", path("E_O.dat"));
    // The local name is that of the good copy fetched above, so a get that emptied its target
    // before asking the server would be caught by the comparison below.
    EXPECT_FALSE(fehlt.istOk());
    EXPECT_EQ(s.lastReplyCode(), 550);
    EXPECT_EQ(testenv::readFile(path("E_O.dat")), heikleBytes());
    EXPECT_FALSE(QFile::exists(path("update.exe")));

    // A missing folder is refused, the current folder stays.
    EXPECT_FALSE(s.changeFolder("/html/gibtsnicht/"));
    EXPECT_TRUE(s.lastError().contains("nicht gefunden"));
    // The session must keep its old folder after the refusal, because get and put name files
    // relative to it.
    EXPECT_EQ(s.currentFolder(), "/html/zedivar/");
    EXPECT_TRUE(s.connected());
    s.disconnect();
    EXPECT_FALSE(s.connected());
}

// The session asks for TLS before it logs in; a server that does not offer it gets plain FTP.
TEST_F(FtpTest, TlsIsAskedForBeforeTheLogin)
{
    // Leaves just this session's commands in the list, so the positions compared below belong to
    // one login.
    ftp_->clearRequests();
    FtpSession s;
    ASSERT_TRUE(s.connect(ftp_->host(), "abc1234", "Xy12ab34")) << s.lastError().toStdString();
    const QStringList befehle = ftp_->requests();
    const qsizetype tls = befehle.indexOf(QRegularExpression(QStringLiteral("^AUTH (TLS|SSL)$")));
    // Matches the whole entry. If it were missing, the position would be -1 and the comparison
    // below would fail, as tls is at least 0 by then.
    const qsizetype kennwort = befehle.indexOf(QStringLiteral("PASS"));
    ASSERT_GE(tls, 0) << befehle.join(QLatin1Char(' ')).toStdString();
    EXPECT_LT(tls, kennwort);
}

TEST_F(FtpTest, LoginsAndRightsAreTheServers)
{
    struct Fall {
        const char* user;
        const char* pass;
        bool anmelden;
        bool senden;
    };
    // A wrong password ends at the login. The reader and the empty login get in and may fetch, but
    // not send.
    for (const Fall& f : {Fall{"abc1234", "falsch", false, false}, Fall{"leser", "lesen123", true, false},
                          Fall{"", "", true, false}}) {
        SCOPED_TRACE(f.user);
        FtpSession s;
        ASSERT_EQ(s.connect(ftp_->host(), f.user, f.pass), f.anmelden) << s.lastError().toStdString();
        if (!f.anmelden) {
            EXPECT_TRUE(s.lastError().contains("Anmeldung")) << s.lastError().toStdString();
            continue;
        }
        ASSERT_TRUE(s.changeFolder("/html/zedivar/"));
        EXPECT_TRUE(s.get("E_O.dat", path("E_O.dat")).istOk());
        testenv::writeFile(path("neu.dat"), "neu");
        const TransferResult r = s.put(path("neu.dat"), "neu.dat");
        EXPECT_EQ(r.istOk(), f.senden);
        EXPECT_FALSE(r.grund.isEmpty());
        // Looks at the server's disk too: a refused upload must not leave an empty file there.
        EXPECT_FALSE(QFile::exists(ftp_->root() + "/html/zedivar/neu.dat"));
    }
}

TEST_F(FtpTest, NoServerAndForeignHostsFailAtConnect)
{
    FtpSession s;
    // This address passes the host rule and fails because nothing listens on port 1; the second is
    // refused by the rule itself. Both use the same session, which must stay unconnected.
    EXPECT_FALSE(s.connect("127.0.0.1:1", "abc1234", "Xy12ab34"));
    EXPECT_TRUE(s.lastError().contains("nicht erreichbar")) << s.lastError().toStdString();
    EXPECT_FALSE(s.connect("ftp.example.org", "abc1234", "Xy12ab34"));
    EXPECT_TRUE(s.lastError().contains("nur 127.0.0.1"));
    EXPECT_FALSE(s.connected());
}

} // namespace
