// Fault injection over the rewrites of tip lists and draw files: each rewrite is run again and
// again with the disk taking one more slice of bytes each time (a failure at every write
// position, the last flush included) and with a failure at every named point of the
// rewrites. After a failed run the original files must be unchanged byte for byte; after a
// successful one the run is over. The writers that append to a tip list, and the copies and
// detail files, are run the same way, on the test seam's disk and on a real one that runs
// full (short writes): a failed append leaves the list's old rows and whole records after
// them, and every failure has a reason.
#include "core/globals.h"
#include "core/modGrid.h"
#include "core/modSchreibprobe.h"
#include "core/modTippSchreiber.h"
#include "core/modTippliste.h"
#include "core/modZiehungen.h"
#include "history/archivmeldung_ui.h"
#include "history/modArchiv.h"
#include "history/modHTTP.h"
#include "history/transfermeldung_ui.h"
#include "mainwindow/modSortieren.h"
#include "platform/atomicfile.h"
#include "platform/fileerror.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "selection/frmKenoType.h"
#include "selection/modGruppenspiel.h"
#include "selection/modKenoType.h"
#include "selection/modSysteme.h"
#include "support/draws.h"
#include "support/servers.h"
#include "support/testenv.h"
#include "support/zips.h"
#include "winnings/modGewinne.h"

#include <QDir>
#include <cstring>
#include <functional>
#include <map>
#include <random>

using namespace gewinne;

using namespace tipplisten;

using namespace auswahl;

namespace {

struct Umschreibung {
    const char* name;
    std::vector<const char*> dateien;           // the files it may change
    std::function<bool()> lauf;                 // true when it succeeded
};

std::vector<TippSatz> zufallsListe(int n)
{
    std::mt19937 g(11);
    std::vector<TippSatz> out;
    for (int i = 0; i < n; ++i) {
        TippSatz t;
        const int typ = 2 + static_cast<int>(g() % 9);
        for (int j = 0; j < typ; ++j)
            t.z[static_cast<size_t>(j)] = static_cast<uint8_t>(1 + g() % 70);
        t.setScheinNr(QStringLiteral("%1").arg(i / 5 + 1, 5, 10, QLatin1Char('0')));
        t.einsatz = 100;
        out.push_back(t);
    }
    return out;
}

std::vector<ZiehungsSatz> zufallsZiehungen(int n, bool sortiert)
{
    std::mt19937 g(5);
    std::vector<ZiehungsSatz> out;
    std::array<int, 70> alle;
    for (int i = 0; i < 70; ++i)
        alle[static_cast<size_t>(i)] = i + 1;
    for (int i = 0; i < n; ++i) {
        std::shuffle(alle.begin(), alle.end(), g);
        std::array<int, 20> z;
        std::copy_n(alle.begin(), 20, z.begin());
        if (sortiert)
            std::sort(z.begin(), z.end());
        out.push_back(testenv::makeZiehung(QDate(2020, 1, 1).addDays(i).toString("dd.MM.yyyy").toLatin1().constData(), z));
    }
    return out;
}

class FehlerInjektion : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        platform::setDiskSpaceForTests(-1);
        setSchreibprobe({});
        ProgramFolderTest::TearDown();
    }
    void anlegen()
    {
        QDir().mkpath(path("TIPPS"));
        testenv::writeFile(path("TIPPS/Liste.KENO"), serialize(zufallsListe(400)));
        testenv::writeFile(path("KENO.dat"), serialize(zufallsZiehungen(300, false)));
        testenv::writeFile(path("KENOsort.dat"), serialize(zufallsZiehungen(300, true)));
        testenv::writeFile(path("keno.txt"), "alt\r\n");
    }
    std::map<QString, QByteArray> stand(const Umschreibung& u)
    {
        std::map<QString, QByteArray> s;
        for (const char* d : u.dateien)
            s[QString::fromLatin1(d)] = testenv::readFile(path(d));
        return s;
    }
    // The files besides the expected ones: no work file may stay behind.
    QStringList uebrige()
    {
        QStringList l = QDir(folder_).entryList(QDir::Files) + QDir(path("TIPPS")).entryList(QDir::Files)
                        + QDir(path("DAT")).entryList(QDir::Files);
        l.sort();
        return l;
    }
};

} // namespace

TEST_F(FehlerInjektion, EveryFailedRewriteLeavesItsFilesByteForByte)
{
    const std::vector<Umschreibung> faelle = {
        {"sort", {"TIPPS/Liste.KENO"}, [&] { return TippListeSortieren(path("TIPPS/Liste.KENO"), 5).istOk(); }},
        {"in-record sort", {"TIPPS/Liste.KENO"}, [&] { return Tippdatei_sortieren(path("TIPPS/Liste.KENO")).istOk(); }},
        {"row delete", {"TIPPS/Liste.KENO"}, [&] { return grid::zeileLoeschen(path("TIPPS/Liste.KENO"), 7, 5).istOk(); }},
        {"draw export", {"keno.txt"}, [&] { return Ziehungen_Exportieren(0).istOk(); }},
        {"both draw files",
         {"KENO.dat", "KENOsort.dat"},
         [&] {
             auto k = readAllZiehungen(path("KENO.dat"));
             auto s = readAllZiehungen(path("KENOsort.dat"));
             k.pop_back();
             s.pop_back();
             return Ziehungsdateien_Ersetzen(k, s).istOk();
         }},
    };
    for (const Umschreibung& u : faelle) {
        // a failure at every slice of the disk, up to the run that fits
        anlegen();
        const QStringList vorher = uebrige();
        const auto original = stand(u);
        qint64 groesse = 0;
        for (const auto& [n, b] : original)
            groesse += b.size();
        // a rewrite may write more than the files held (the draw export writes the whole text)
        const qint64 obergrenze = 2 * groesse + 65536;
        const qint64 schritt = std::max<qint64>(1, obergrenze / 211);
        bool fertig = false;
        int fehlschlaege = 0;
        for (qint64 platz = 0; !fertig && platz <= obergrenze; platz += schritt) {
            platform::setDiskSpaceForTests(platz);
            fertig = u.lauf();
            platform::setDiskSpaceForTests(-1);
            platform::clearMessages();
            if (!fertig) {
                ++fehlschlaege;
                ASSERT_EQ(stand(u), original) << u.name << " with " << platz << " bytes of disk";
                ASSERT_EQ(uebrige(), vorher) << u.name << ": a work file stayed";
            }
        }
        EXPECT_TRUE(fertig) << u.name << " never succeeded";
        EXPECT_GE(fehlschlaege, 5) << u.name << ": the disk never ran full";

        // a failure at every named point of the rewrites
        for (const char* stelle : {"Tippliste", "Ziehungsdateien", "KENOsort.dat"}) {
            anlegen();
            const auto vorherStelle = stand(u);
            setSchreibprobe([stelle](const char* s) { return std::strcmp(s, stelle) == 0; });
            const bool ok = u.lauf();
            setSchreibprobe({});
            platform::clearMessages();
            if (!ok) {
                EXPECT_EQ(stand(u), vorherStelle) << u.name << " failing at " << stelle;
            }
        }
    }
}

namespace {

// How a writer ended: ok, or the reason it gave.
struct Ausgang {
    bool ok = false;
    QString grund;
};

struct Schreiber {
    const char* name;
    const char* datei;      // the file it writes
    bool anhaengen;         // appends to a tip list (else: replaces the file as a whole)
    std::function<Ausgang()> lauf;
};

// The last message shown as the outcome of a command: an error box (flags 16) or none.
Ausgang ausMeldungen()
{
    for (const auto& m : platform::shownMessages())
        if (m.request.flags == 16)
            return {false, m.request.text};
    return {true, {}};
}

} // namespace

TEST_F(FehlerInjektion, EveryFailedWriterKeepsWholeRecordsAndGivesAReason)
{
    std::vector<int> wahl{0};
    for (int p = 1; p <= 12; ++p)
        wahl.push_back(5 * p);
    const auto generator = [&](Generatorwahl g) {
        return [&, g] {
            GeneratorAuftrag a;
            a.tippDatei = path("TIPPS/Liste.KENO");
            a.wahlzahlen = wahl;
            a.kenoTyp = 4;
            a.anzahl = g == Generatorwahl::Vollsystem ? 0 : 300;
            a.generator = g;
            a.stillstandMs = 0;
            const ErgebnisMit<Generiert> e = Generieren(a);
            return Ausgang{e.istOk(), e.grund};
        };
    };
    const std::vector<Schreiber> faelle = {
        {"full system", "TIPPS/Liste.KENO", true, generator(Generatorwahl::Vollsystem)},
        {"even use", "TIPPS/Liste.KENO", true, generator(Generatorwahl::Gleichverteilt)},
        {"random rank", "TIPPS/Liste.KENO", true, generator(Generatorwahl::Zufall)},
        {"reduced system",
         "TIPPS/Liste.KENO",
         true,
         [&] {
             platform::queueMessageAnswer(6);   // "&Anhängen"
             System_verwenden(path("Systeme"), QStringLiteral("03_05_00040.txt"), {0, 7, 3, 44, 12, 60},
                              path("TIPPS/Liste.KENO"), {});
             return ausMeldungen();
         }},
        {"group play",
         "TIPPS/Liste.KENO",
         true,
         [&] {
             TippListenSchreiber w(path("TIPPS/Liste.KENO"));
             if (const Ergebnis offen = w.oeffnen(false); !offen)
                 return Ausgang{false, offen.grund};
             GruppenspielAuftrag a;
             a.k = 3;
             a.gruppen.push_back({gruppeAusText(QStringLiteral("1 2 3")), 2, 3});
             const ErgebnisMit<int64_t> e = gruppenspielLauf(a, [&](const char* d, int64_t n) { return w.schreibe(d, n); });
             const Ergebnis zu = w.schliessen();
             return Ausgang{zu.istOk() && e.status() == Ergebnis::Ok, zu.grund};
         }},
        {"winnings detail",
         "DAT/GewinneTyp5.dat",
         false,
         [&] {
             std::vector<Zahlenmaske> ziehungen;
             for (const ZiehungsSatz& z : readAllZiehungen(path("KENO.dat")))
                 ziehungen.push_back(MaskeAusZiehung(z));
             const Ergebnis d = GewinneTyp_erstellen(path("TIPPS/Liste.KENO"), 5, ziehungen, path("DAT/GewinneTyp5.dat"));
             return Ausgang{!d.istFehler(), d.grund};
         }},
        {"copy", "TIPPS/Kopie.KENO", false, [&] {
             const Ergebnis e = platform::copyFileOver(path("TIPPS/Liste.KENO"), path("TIPPS/Kopie.KENO"));
             return Ausgang{e.istOk(), e.grund};
         }},
    };
    platform::WritePrivateProfileString(QStringLiteral("Programm"), QStringLiteral("Systemauswahl_melden"),
                                        QStringLiteral("No"), IniDatei);
    for (const Schreiber& s : faelle) {
        for (const bool echt : {false, true}) {
            SCOPED_TRACE(testing::Message() << s.name << (echt ? " on a real disk" : " on the seam's disk"));
            bool fertig = false;
            int fehlschlaege = 0;
            for (qint64 platz = 0; !fertig; platz += 7 + platz / 3) {   // finer at the start
                anlegen();
                QDir().mkpath(path("DAT"));
                QDir().mkpath(path("Systeme"));
                testenv::writeFile(path("DAT/GewinneTyp5.dat"), "alt");
                testenv::writeFile(path("TIPPS/Kopie.KENO"), "alt");
                testenv::writeFile(path("Systeme/03_05_00040.txt"), QByteArray("1,2,3\r\n4,5,1\r\n").repeated(20));
                const QByteArray vorher = testenv::readFile(path(s.datei));
                const QStringList dateienVorher = uebrige();
                platform::clearMessages();
                Ausgang a;
                if (echt) {
                    const testenv::Dateigrenze grenze((s.anhaengen ? vorher.size() : 0) + platz);
                    a = s.lauf();
                } else {
                    platform::setDiskSpaceForTests(platz);
                    a = s.lauf();
                    platform::setDiskSpaceForTests(-1);
                }
                fertig = a.ok;
                if (fertig)
                    break;
                ++fehlschlaege;
                ASSERT_FALSE(a.grund.isEmpty()) << "with " << platz << " bytes free";
                const QByteArray nachher = testenv::readFile(path(s.datei));
                if (s.anhaengen) {
                    ASSERT_EQ(nachher.size() % TippSatz::Size, 0) << "with " << platz << " bytes free";
                    ASSERT_EQ(nachher.left(vorher.size()), vorher) << "with " << platz << " bytes free";
                    const QString ende = QStringLiteral("Sie endet mit Tippreihe %1.")
                                             .arg(QLocale(QLocale::German).toString(nachher.size() / TippSatz::Size));
                    // (a list refused before its first row may say so instead)
                    if (std::strcmp(s.name, "group play") != 0 && nachher != vorher) {
                        ASSERT_TRUE(a.grund.contains(ende)) << a.grund.toStdString();
                    }
                } else if (std::strcmp(s.name, "winnings detail") == 0) {
                    ASSERT_FALSE(QFile::exists(path(s.datei)));   // no detail file of another list stays
                } else {
                    ASSERT_EQ(nachher, vorher) << "with " << platz << " bytes free";
                }
                QStringList danach = uebrige();
                danach.removeAll(QStringLiteral("GewinneTyp5.dat"));
                QStringList erwartet = dateienVorher;
                erwartet.removeAll(QStringLiteral("GewinneTyp5.dat"));
                ASSERT_EQ(danach, erwartet) << "a work file stayed";
            }
            EXPECT_GE(fehlschlaege, 2) << "the disk never ran full";
        }
    }
}

namespace {

// Draw files replaced by a transfer or an import: how a run ended.
struct Mehrfach {
    const char* name;
    std::function<bool()> lauf;   // true when it says it succeeded
    bool textformenFolgen;        // the text forms follow the record files after them (else all four as one)
};

const QStringList kVierDateien = {"keno.txt", "KENO.dat", "KENOsort.txt", "KENOsort.dat"};

// The failure messages shown (errors and warnings).
QStringList fehlermeldungen()
{
    QStringList l;
    for (const auto& m : platform::shownMessages())
        if (m.request.flags == vbCritical || m.request.flags == vbExclamation)
            l << m.request.text;
    return l;
}

} // namespace

// The four draw files fetched over HTTP and the import of the draw archive, on a disk that
// runs full at every slice (the test seam's and a real one) and with a failure at every named
// point: the HTTP run replaces all four or none; the import replaces both record files or
// neither, and the text forms after them are each old or new, a stale one said. Every failure
// gives a reason, and no work file, journal or unpacked text stays behind.
TEST_F(FehlerInjektion, TheFourDrawFilesAndTheArchiveImportReplaceWholeOrNotAtAll)
{
    testenv::TestServer http(testenv::TestServer::Http);
    ASSERT_TRUE(http.running());
    const std::vector<ZiehungsSatz> alle = testenv::ziehungen(40);
    const testenv::DrawFiles alt = testenv::drawFiles({alle.begin(), alle.begin() + 30});
    const testenv::DrawFiles neu = testenv::drawFiles(alle);
    const auto inhalt = [](const testenv::DrawFiles& f, const QString& d) {
        return d == "keno.txt" ? f.kenoTxt : d == "KENO.dat" ? f.kenoDat : d == "KENOsort.txt" ? f.sortTxt : f.sortDat;
    };
    for (const QString& d : kVierDateien)
        http.put("zedivar/" + d, inhalt(neu, d));
    platform::WritePrivateProfileString("Transfer", "WebServer", http.url() + "/", IniDatei);
    testenv::writeFile(path("kenoURL.txt"), "https://www.example.org/zedivar/kenoarchiv.zip\r\n");
    ASSERT_TRUE(testenv::makeZip(path("kenoarchiv.zip"), {{"keno_bw.txt", testenv::drawText(alle), false, false, false}}));

    const std::vector<Mehrfach> faelle = {
        {"HTTP run",
         [] {
             const Ergebnis lauf = HTTP_DatFilesDownload({});
             DownloadMeldungZeigen(lauf);   // as the history window shows it
             return lauf.istOk();
         },
         false},
        {"archive import",
         [] {
             const ErgebnisMit<ArchivSchritt> a = Ziehungen_Aktualisieren();
             ArchivMeldungZeigen(a);   // as the main window shows it
             return a.istOk() && fehlermeldungen().isEmpty();
         },
         true},
    };
    const auto anlegen = [&] {
        for (const QString& d : kVierDateien)
            testenv::writeFile(path(d), inhalt(alt, d));
    };
    const auto stand = [&] {
        std::map<QString, QByteArray> s;
        for (const QString& d : kVierDateien)
            s[d] = testenv::readFile(path(d));
        return s;
    };
    const auto liegenGeblieben = [&] {
        return QDir(folder_).entryList({"*~", "*.journal", "Ziehungsarchiv-*"}, QDir::Files | QDir::Hidden);
    };
    for (const Mehrfach& m : faelle) {
        // What a run that goes through leaves.
        anlegen();
        const auto vorher = stand();
        platform::clearMessages();
        ASSERT_TRUE(m.lauf()) << m.name;
        const auto nachher = stand();
        ASSERT_NE(nachher, vorher) << m.name;
        const auto pruefe = [&](const std::string& wie) {
            const auto s = stand();
            const QStringList meldungen = fehlermeldungen();
            ASSERT_FALSE(meldungen.isEmpty() || meldungen.join("").trimmed().isEmpty()) << wie;
            ASSERT_TRUE(liegenGeblieben().isEmpty()) << wie << ": " << liegenGeblieben().join(" ").toStdString();
            if (!m.textformenFolgen || s.at("KENO.dat") == vorher.at("KENO.dat")) {
                ASSERT_EQ(s, vorher) << wie;
                return;
            }
            ASSERT_EQ(s.at("KENO.dat"), nachher.at("KENO.dat")) << wie;
            ASSERT_EQ(s.at("KENOsort.dat"), nachher.at("KENOsort.dat")) << wie;
            for (const char* t : {"keno.txt", "KENOsort.txt"}) {
                ASSERT_TRUE(s.at(t) == vorher.at(t) || s.at(t) == nachher.at(t)) << wie << " " << t;
                if (s.at(t) != nachher.at(t)) {
                    ASSERT_TRUE(meldungen.join("").contains(t)) << wie << " " << t;
                }
            }
        };
        for (const bool echt : {false, true}) {
            bool fertig = false;
            int fehlschlaege = 0;
            for (qint64 platz = 0; !fertig; platz += 7 + platz / 3) {
                const std::string wie = std::string(m.name) + (echt ? " on a real disk" : " on the seam's disk")
                                        + " with " + std::to_string(platz) + " bytes";
                anlegen();
                platform::clearMessages();
                if (echt) {
                    const testenv::Dateigrenze grenze(platz);
                    fertig = m.lauf();
                } else {
                    platform::setDiskSpaceForTests(platz);
                    fertig = m.lauf();
                    platform::setDiskSpaceForTests(-1);
                }
                if (fertig) {
                    EXPECT_EQ(stand(), nachher) << wie;
                    break;
                }
                ++fehlschlaege;
                pruefe(wie);
            }
            EXPECT_GE(fehlschlaege, 5) << m.name << ": the disk never ran full";
        }
        // A failure at every named point: the rewrite of the record files, each rename, the journal.
        for (const char* stelle : {"Ziehungsdateien", "keno.txt", "KENO.dat", "KENOsort.txt", "KENOsort.dat", "Ersetzung.journal"}) {
            const std::string wie = std::string(m.name) + " failing at " + stelle;
            anlegen();
            platform::clearMessages();
            setSchreibprobe([stelle](const char* s) { return std::strcmp(s, stelle) == 0; });
            platform::setRenameFailureForTests(QString::fromLatin1(stelle));
            const bool ok = m.lauf();
            setSchreibprobe({});
            platform::setRenameFailureForTests(QString());
            if (!ok)
                pruefe(wie);
        }
    }
}
