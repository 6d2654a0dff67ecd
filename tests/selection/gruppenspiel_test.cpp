#include "selection/modGruppenspiel.h"
#include "core/modTippSchreiber.h"

#include "core/modRanking.h"
#include "core/records.h"
#include "platform/fileerror.h"
#include "support/testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <cstring>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

using namespace auswahl;

namespace {

// C(n, m) by the product formula, independent of the walk's table.
int64_t binom(int n, int m)
{
    unsigned __int128 r = 1;
    for (int i = 1; i <= m; ++i)
        r = r * static_cast<unsigned>(n - m + i) / static_cast<unsigned>(i);
    return static_cast<int64_t>(r);
}

struct RefGruppe {
    std::set<int> zahlen;
    int min, max;
};

// Every k-subset of 1..70 in lexicographic order (index = rank - 1), by plain recursion.
void aufzaehlen(int k, std::vector<int>& tipp, int ab, std::vector<std::vector<int>>& alle)
{
    if (static_cast<int>(tipp.size()) == k) {
        alle.push_back(tipp);
        return;
    }
    for (int v = ab; v <= 70 - (k - static_cast<int>(tipp.size())) + 1; ++v) {
        tipp.push_back(v);
        aufzaehlen(k, tipp, v + 1, alle);
        tipp.pop_back();
    }
}

// The ranks tried and the groups applied as the rules read.
// Ten number bytes per kept tip, as the records hold them.
std::vector<uint8_t> referenz(const std::vector<std::vector<int>>& alle, int64_t blockgroesse, int64_t start,
                              int64_t schritt, const std::vector<RefGruppe>& gruppen)
{
    std::vector<uint8_t> out;
    for (int64_t r = 1; r <= static_cast<int64_t>(alle.size()); ++r) {
        const int64_t x = r - (r - 1) / blockgroesse * blockgroesse;
        if (x < start || (x - start) % schritt != 0)
            continue;
        const std::vector<int>& t = alle[static_cast<size_t>(r - 1)];
        bool gut = true;
        for (const RefGruppe& g : gruppen) {
            int h = 0;
            for (int v : t)
                h += g.zahlen.count(v) ? 1 : 0;
            gut = gut && h >= g.min && h <= g.max;
        }
        if (gut) {
            for (size_t i = 0; i < 10; ++i)
                out.push_back(i < t.size() ? static_cast<uint8_t>(t[i]) : 0);
        }
    }
    return out;
}

Gruppe gruppe(const RefGruppe& r)
{
    Gruppe g;
    for (int v : r.zahlen)
        g.zahlen.setze(v);
    g.min = r.min;
    g.max = r.max;
    return g;
}

// Runs the walk into memory; the records as they would reach the list.
struct Lauf {
    std::vector<TippSatz> saetze;
    ErgebnisMit<int64_t> erg;
};

Lauf laufe(const GruppenspielAuftrag& auftrag, const platform::Progress& rm = {})
{
    Lauf l;
    l.erg = gruppenspielLauf(auftrag, [&](const char* d, int64_t n) {
        for (int64_t i = 0; i < n; ++i) {
            TippSatz t;
            t.fromBytes(d + i * TippSatz::Size);
            l.saetze.push_back(t);
        }
        return true;
    }, rm);
    return l;
}

} // namespace

TEST(Gruppenspiel, TypeTableAgreesWithCombinatorics)
{
    const int bloecke[] = {35, 35, 161, 161, 253, 253, 476, 476, 952};
    const int64_t groesse[] = {69, 1564, 5695, 75174, 518245, 4738240, 19832670, 136625060, 416706433};
    const int64_t minSchritt[] = {1, 1, 1, 1, 1, 1, 5, 31, 185};
    for (int k = 2; k <= 10; ++k) {
        const GruppenspielTyp t = gruppenspielTyp(k);
        SCOPED_TRACE(k);
        EXPECT_EQ(t.k, k);
        EXPECT_EQ(t.kombinationen, binom(70, k));
        EXPECT_EQ(t.bloecke, bloecke[k - 2]);
        EXPECT_EQ(t.blockgroesse, groesse[k - 2]);
        EXPECT_EQ(t.blockgroesse * t.bloecke, t.kombinationen);   // the division is exact
        EXPECT_EQ(t.minSchritt, minSchritt[k - 2]);
        // With the least step every run stays below the largest record number.
        GruppenspielAuftrag a;
        a.k = k;
        a.schritt = t.minSchritt;
        EXPECT_LT(gruppenspielVersuche(a), 2147483647);
    }
    EXPECT_EQ(gruppenspielTyp(1).k, 0);
    EXPECT_EQ(gruppenspielTyp(11).bloecke, 0);

    GruppenspielAuftrag zehn;
    zehn.k = 10;
    zehn.schritt = 185;
    EXPECT_EQ(gruppenspielVersuche(zehn), 2144349536);
    EXPECT_EQ(gruppenspielVersuche(zehn) / 952, 2252468);
    zehn.start = 416706434;   // above the block size: nothing is tried
    EXPECT_EQ(gruppenspielVersuche(zehn), 0);
}

TEST(Gruppenspiel, WalkAgreesWithPlainEnumeration)
{
    const RefGruppe a{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 2};
    const RefGruppe b{{5, 15, 25, 35, 45, 55, 65, 66, 67, 68, 69, 70}, 0, 1};
    const RefGruppe c{{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67}, 1, 3};
    struct Fall {
        int64_t start, schritt;
        std::vector<RefGruppe> gruppen;
    };
    const std::vector<Fall> faelle = {
        {1, 1, {}},
        {1, 1, {a}},
        {1, 1, {a, b, c}},
        {5, 1, {b}},
        {1, 3, {}},
        {7, 4, {a, c}},
        {2, 67, {}},          // steps that cross a place's whole range
        {40, 1000, {}},       // the step above the block size: one rank per block
        {1, 1, {{{70}, 1, 1}}},
    };
    for (int k = 2; k <= 4; ++k) {
        const GruppenspielTyp t = gruppenspielTyp(k);
        std::vector<std::vector<int>> alle;
        std::vector<int> tipp;
        aufzaehlen(k, tipp, 1, alle);
        ASSERT_EQ(static_cast<int64_t>(alle.size()), t.kombinationen);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(testing::Message() << "k " << k << " start " << f.start << " step " << f.schritt
                                            << " groups " << f.gruppen.size());
            GruppenspielAuftrag auftrag;
            auftrag.k = k;
            auftrag.start = f.start;
            auftrag.schritt = f.schritt;
            for (const RefGruppe& g : f.gruppen)
                auftrag.gruppen.push_back(gruppe(g));
            std::vector<uint8_t> ist;
            bool rest = true;   // slip number and stake of every record
            const auto erg = gruppenspielLauf(auftrag, [&](const char* d, int64_t n) {
                for (int64_t i = 0; i < n; ++i) {
                    const char* r = d + i * TippSatz::Size;
                    ist.insert(ist.end(), r, r + 10);
                    rest = rest && std::memcmp(r + 10, "00000\x64\x00", 7) == 0;
                }
                return true;
            });
            const auto soll = referenz(alle, t.blockgroesse, f.start, f.schritt, f.gruppen);
            EXPECT_EQ(erg.status(), Ergebnis::Ok);
            EXPECT_EQ(*erg, static_cast<int64_t>(soll.size() / 10));
            EXPECT_TRUE(ist == soll);
            EXPECT_TRUE(rest);
            if (f.gruppen.empty()) {
                EXPECT_EQ(static_cast<int64_t>(soll.size() / 10), gruppenspielVersuche(auftrag));
            }
        }
    }
}

// Holds up every other thread of this process for a while, as the system does with a thread
// it takes the processor from: a signal whose handler sleeps.
void andereThreadsAnhalten(int ms)
{
    static int dauer = 0;
    dauer = ms;
    struct sigaction sa {};
    sa.sa_handler = [](int) {
        const timespec t{dauer / 1000, (dauer % 1000) * 1000000L};
        nanosleep(&t, nullptr);
    };
    sa.sa_flags = SA_RESTART;
    sigaction(SIGUSR2, &sa, nullptr);
    const pid_t ich = static_cast<pid_t>(syscall(SYS_gettid));
    for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tid.toInt() != ich)
            syscall(SYS_tgkill, getpid(), tid.toInt(), SIGUSR2);
    }
}

// Several threads walk as one does: the same records, the same reports and looks in the same
// order, and a cancel or a failing sink at the same point leaves the same records. Type 5 has
// blocks of more than one piece. A slow sink lets the other threads run ahead until the pieces
// they hold fill their room (every rank kept: megabytes a piece). A worker held up by the system
// while it walks the piece due next has it walked by the calling thread meanwhile; when it comes
// back, its walk is dropped and its place freed.
TEST(Gruppenspiel, SeveralThreadsWalkAsOne)
{
    struct Protokoll {
        std::vector<char> daten;
        QStringList ereignisse;            // every look (rank, total) and block end (block, rank, kept)
        std::vector<int64_t> portionen;    // records per sink call
        ErgebnisMit<int64_t> erg;
    };
    struct Fall {
        int k;
        int64_t start, schritt;
        std::vector<RefGruppe> gruppen;
        int64_t abbruchNachBlicken;   // -1: never
        int senkeFehltAb;             // sink call that fails first; 0: none
        int senkeWartetMs = 0;        // the sink's time per call
        int anhaltenMs = 0;           // the other threads held up this long at the 20th look
    };
    const RefGruppe a{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, 2};
    const RefGruppe b{{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 1, 1};
    const std::vector<Fall> faelle = {
        {5, 1, 1, {a, b}, -1, 0},
        {4, 3, 2, {a}, -1, 0},
        {4, 1, 1, {}, -1, 0},
        {5, 1, 1, {a}, 1000, 0},
        {5, 1, 1, {}, 77, 0},
        {5, 1, 1, {}, -1, 3},
        {5, 1, 1, {}, 16 * 12, 0, 3},
        {5, 1, 1, {a}, -1, 0, 0, 60},
        {5, 1, 1, {a, b}, -1, 0, 0, 25},
    };
    for (const Fall& f : faelle) {
        GruppenspielAuftrag auftrag;
        auftrag.k = f.k;
        auftrag.start = f.start;
        auftrag.schritt = f.schritt;
        for (const RefGruppe& g : f.gruppen)
            auftrag.gruppen.push_back(gruppe(g));
        std::vector<Protokoll> p(3);
        for (size_t i = 0; i < p.size(); ++i) {
            auftrag.threads = static_cast<int>(i) + 1;
            Protokoll& pr = p[i];
            int64_t blicke = 0, alleBlicke = 0;
            const platform::Progress rm = [&](qint64 rang, qint64 alle) {
                if (++alleBlicke == 20 && f.anhaltenMs > 0 && auftrag.threads > 1)
                    andereThreadsAnhalten(f.anhaltenMs);
                pr.ereignisse << QStringLiteral("%1/%2").arg(rang).arg(alle);
                return f.abbruchNachBlicken < 0 || ++blicke <= f.abbruchNachBlicken;
            };
            const GruppenspielBlockEnde blockEnde = [&](int b, int64_t rang, int64_t behalten) {
                pr.ereignisse << QStringLiteral("Block %1 bis %2: %3").arg(b).arg(rang).arg(behalten);
            };
            int aufrufe = 0;
            pr.erg = gruppenspielLauf(auftrag, [&](const char* d, int64_t n) {
                pr.portionen.push_back(n);
                std::this_thread::sleep_for(std::chrono::milliseconds(f.senkeWartetMs));
                if (f.senkeFehltAb > 0 && ++aufrufe >= f.senkeFehltAb)
                    return false;
                pr.daten.insert(pr.daten.end(), d, d + n * TippSatz::Size);
                return true;
            }, rm, blockEnde);
        }
        SCOPED_TRACE(testing::Message() << "k " << f.k << " step " << f.schritt << " cancel " << f.abbruchNachBlicken << " held " << f.anhaltenMs
                                        << " sink " << f.senkeFehltAb);
        for (size_t i = 1; i < p.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "threads " << i + 1);
            EXPECT_EQ(p[i].erg.art, p[0].erg.art);
            EXPECT_EQ(*p[i].erg, *p[0].erg);
            EXPECT_TRUE(p[i].daten == p[0].daten);
            EXPECT_TRUE(p[i].ereignisse == p[0].ereignisse);
            EXPECT_EQ(p[i].portionen, p[0].portionen);
        }
    }
}

TEST(Gruppenspiel, WholeTypeTwoAndTheDecadeGroup)
{
    GruppenspielAuftrag auftrag;
    auftrag.k = 2;
    Lauf l = laufe(auftrag);
    ASSERT_EQ(l.saetze.size(), 2415u);
    EXPECT_EQ(testenv::zahlenVon({l.saetze.front()})[0], (std::vector<int>{1, 2}));
    EXPECT_EQ(testenv::zahlenVon({l.saetze.back()})[0], (std::vector<int>{69, 70}));

    auftrag.gruppen.push_back(gruppe({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, 2}));
    l = laufe(auftrag);
    EXPECT_EQ(l.saetze.size(), 45u);
}

TEST(Gruppenspiel, LargeStepsOfTheUpperTypesLandOnTheirRanks)
{
    // Two blocks of type 10 with its least step: every tip tried must be its rank unranked.
    GruppenspielAuftrag auftrag;
    auftrag.k = 10;
    auftrag.schritt = 185;
    auftrag.start = 3;
    const GruppenspielTyp t = gruppenspielTyp(10);
    const int64_t proBlock = (t.blockgroesse - 3) / 185 + 1;
    const KombinationsRang tabelle(10, 70);
    int bloecke = 0;
    std::vector<int64_t> letzte;
    const platform::Progress rm = [&](qint64 rang, qint64) {
        bloecke = static_cast<int>((rang - 1) / t.blockgroesse) + 1;
        return bloecke <= 2;
    };
    const GruppenspielBlockEnde blockEnde = [&](int, int64_t rang, int64_t) { letzte.push_back(rang); };
    int64_t i = 0, geprueft = 0;
    const auto erg = gruppenspielLauf(auftrag, [&](const char* d, int64_t n) {
        for (int64_t j = 0; j < n; ++j, ++i) {
            const int64_t im = i % proBlock;
            if (im > 3 && im < proBlock - 3 && i % 997 != 0)
                continue;
            const int64_t rang = i / proBlock * t.blockgroesse + 3 + im * 185;
            uint8_t c[10];
            EXPECT_TRUE(tabelle.tipp(rang, c));
            if (std::memcmp(c, d + j * TippSatz::Size, 10) != 0) {
                ADD_FAILURE() << "record " << i + 1 << " is not rank " << rang;
                return false;
            }
            ++geprueft;
        }
        return true;
    }, rm, blockEnde);
    EXPECT_EQ(erg.status(), Ergebnis::Abgebrochen);
    EXPECT_GE(i, 2 * proBlock);
    EXPECT_GT(geprueft, 4000);
    ASSERT_GE(letzte.size(), 2u);
    EXPECT_EQ(letzte[0], (proBlock - 1) * 185 + 3);
    EXPECT_EQ(letzte[1], t.blockgroesse + (proBlock - 1) * 185 + 3);
}

TEST(Gruppenspiel, CancelKeepsWhatWasWrittenAndGoingOnLosesNoRank)
{
    GruppenspielAuftrag auftrag;
    auftrag.k = 4;
    auftrag.gruppen.push_back(gruppe({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 4}));
    const Lauf ganz = laufe(auftrag);

    // Input pending at the third look: "No" goes on with the same rank, so nothing is lost.
    for (bool ja : {false, true}) {
        SCOPED_TRACE(ja);
        int blicke = 0, fragen = 0;
        const platform::Progress rm = [&](qint64, qint64) {
            if (++blicke != 3)
                return true;
            ++fragen;
            return !ja;
        };
        const Lauf l = laufe(auftrag, rm);
        EXPECT_EQ(fragen, 1);
        if (!ja) {
            EXPECT_EQ(l.erg.status(), Ergebnis::Ok);
            EXPECT_EQ(testenv::zahlenVon(l.saetze), testenv::zahlenVon(ganz.saetze));
        } else {
            EXPECT_EQ(l.erg.status(), Ergebnis::Abgebrochen);
            // Two stretches of ranks were walked, and everything kept of them was handed on.
            ASSERT_GT(l.saetze.size(), 0u);
            ASSERT_LT(l.saetze.size(), ganz.saetze.size());
            EXPECT_EQ(*l.erg, static_cast<int64_t>(l.saetze.size()));
            const auto alle = testenv::zahlenVon(ganz.saetze);
            EXPECT_EQ(testenv::zahlenVon(l.saetze),
                      std::vector<std::vector<int>>(alle.begin(), alle.begin() + static_cast<long>(l.saetze.size())));
            EXPECT_LE(l.saetze.back().z[0], 1);   // within the first 8192 ranks: all start with 1
        }
    }
}

class GruppenspielListe : public ProgramFolderTest {};

TEST_F(GruppenspielListe, EachRunHoldsExactlyItsOwnRecordsAndAFullDiskEndsOnAWholeRecord)
{
    const QString liste = path(QStringLiteral("TIPPS/neu.KENO"));
    testenv::writeFile(liste, QByteArray());
    auto lauf = [&](const GruppenspielAuftrag& a) {
        TippListenSchreiber w(liste);
        EXPECT_TRUE(w.oeffnen(true).istOk());
        const auto erg = gruppenspielLauf(a, [&](const char* d, int64_t n) { return w.schreibe(d, n); });
        return std::make_pair(erg, w.schliessen().grund);
    };
    GruppenspielAuftrag a;
    a.k = 3;
    EXPECT_EQ(*lauf(a).first, 54740);
    EXPECT_EQ(recordCount(liste, TippSatz::Size), 54740);

    // A second run keeping fewer tips leaves only its own.
    a.gruppen.push_back(gruppe({{1, 2, 3}, 2, 3}));
    EXPECT_EQ(*lauf(a).first, 1 + 3 * 67);
    const auto recs = readAllTipps(liste);
    ASSERT_EQ(recs.size(), 202u);
    EXPECT_EQ(testenv::zahlenVon({recs.front()})[0], (std::vector<int>{1, 2, 3}));

    // The disk takes 70,000 records and a bit: the first block of 65,536 is written, the
    // second fails, and the list ends on the first.
    a.k = 4;
    a.gruppen.clear();
    platform::setDiskSpaceForTests(70000 * 17 + 5);
    const auto [erg, fehler] = lauf(a);
    platform::setDiskSpaceForTests(-1);
    EXPECT_EQ(erg.status(), Ergebnis::Fehler);
    EXPECT_EQ(*erg, kGruppenspielPuffer);
    EXPECT_EQ(fehler, platform::datentraegerVollText());
    EXPECT_EQ(QFileInfo(liste).size(), kGruppenspielPuffer * 17);
}

TEST_F(GruppenspielListe, RunWithoutGroupsThatCannotFitIsRefused)
{
    const QString liste = path(QStringLiteral("TIPPS/neu.KENO"));
    GruppenspielAuftrag a;
    a.k = 5;
    platform::setDiskSpaceForTests(12103014LL * 17 - 1);
    const Ergebnis nein = gruppenspielPlatzPruefen(a, liste);
    EXPECT_TRUE(nein.istFehler());
    EXPECT_TRUE(nein.grund.contains(QStringLiteral("12.103.014"))) << nein.grund.toStdString();
    EXPECT_TRUE(nein.grund.contains(platform::datentraegerVollText()));
    EXPECT_EQ(nein.titel, QStringLiteral("Speicherplatz nicht ausreichend"));
    a.schritt = 2;   // half of it fits
    EXPECT_TRUE(gruppenspielPlatzPruefen(a, liste).istOk());
    a.schritt = 1;
    a.gruppen.push_back(gruppe({{1}, 0, 1}));   // with a group the size is not known beforehand
    EXPECT_TRUE(gruppenspielPlatzPruefen(a, liste).istOk());
    platform::setDiskSpaceForTests(-1);
}
