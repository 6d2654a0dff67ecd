// Fault injection over the rewrites of tip lists and draw files: each rewrite is run again and
// again with the disk taking one more slice of bytes each time (a failure at every write
// position, the last flush included) and with a failure at every named point of the
// rewrites. After a failed run the original files must be unchanged byte for byte; after a
// successful one the run is over.
#include "core/modGrid.h"
#include "core/modSchreibprobe.h"
#include "core/modTippliste.h"
#include "core/modZiehungen.h"
#include "mainwindow/modSortieren.h"
#include "platform/fileerror.h"
#include "platform/msgbox.h"
#include "support/testenv.h"

#include <QDir>
#include <cstring>
#include <functional>
#include <map>
#include <random>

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
        QStringList l = QDir(folder_).entryList(QDir::Files) + QDir(path("TIPPS")).entryList(QDir::Files);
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
        {"row delete", {"TIPPS/Liste.KENO"}, [&] { return grid::zeileLoeschen(path("TIPPS/Liste.KENO"), 7, 5); }},
        {"draw export", {"keno.txt"}, [&] { return Ziehungen_Exportieren(0); }},
        {"both draw files",
         {"KENO.dat", "KENOsort.dat"},
         [&] {
             auto k = readAllZiehungen(path("KENO.dat"));
             auto s = readAllZiehungen(path("KENOsort.dat"));
             k.pop_back();
             s.pop_back();
             return Ziehungsdateien_Ersetzen(k, s, nullptr);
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
