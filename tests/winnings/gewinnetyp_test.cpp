#include "winnings/gewinne_referenz.h"
#include "winnings/modGewinne.h"

#include "platform/fileerror.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>

#include <random>

using namespace gewinne;

namespace {

using testenv::makeTipp;

ZiehungsSatz ziehung(std::initializer_list<int> zahlen)
{
    ZiehungsSatz z;
    z.setDatum(QStringLiteral("01.01.2021"));
    size_t i = 0;
    for (int n : zahlen)
        z.z[i++] = static_cast<uint8_t>(n);
    return z;
}

std::vector<Zahlenmaske> masken(const std::vector<ZiehungsSatz>& draws)
{
    std::vector<Zahlenmaske> m;
    for (const ZiehungsSatz& z : draws)
        m.push_back(MaskeAusZiehung(z));
    return m;
}

QByteArray le32(int32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return b;
}

// A record as the file must hold it, put together field by field.
QByteArray satz(int32_t nr, const char* reihe, std::array<int32_t, 10> t)
{
    QByteArray b = le32(nr) + QByteArray(reihe).leftJustified(30, ' ');
    for (int32_t v : t)
        b += le32(v);
    return b;
}

class GewinneTypTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QDir().mkpath(path(QStringLiteral("DAT")));
    }
    QString liste(const std::vector<TippSatz>& rows, const QString& name = QStringLiteral("TIPPS/Test.KENO"))
    {
        return testenv::writeFile(path(name), serialize(rows));
    }
};

// Type 2 by the row rule: "05 05 17" has two distinct numbers and belongs here with its slots
// as stored; the spoiled row and the row of three numbers do not.
TEST_F(GewinneTypTest, DetailFileByteByByte)
{
    const QString p = liste({makeTipp({3, 17, 45}), makeTipp({5, 5, 17}), makeTipp({1, 2}), makeTipp({80, 1, 2})});
    const std::vector<ZiehungsSatz> draws = {ziehung({5, 17, 1}), ziehung({1, 2, 17}), ziehung({60})};
    const QString ziel = GewinneTypPfad(2);
    testenv::writeFile(ziel, QByteArray(500, 'x'));   // an older, longer file is replaced whole
    const ErgebnisMit<TypDetail> d = GewinneTyp_erstellen(p, 2, masken(draws), ziel);
    EXPECT_TRUE(!d.istFehler());
    EXPECT_EQ(d->zeilen, 2);
    const QByteArray soll = satz(2, "05 05 17", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0})   // t0 .. t10 without t1
                            + satz(3, "01 02", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0})
                            + satz(0, "TREFFERSUMMEN", {2, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(testenv::readFile(ziel), soll);
    EXPECT_EQ(d->summen[1], 2);   // the one-hit class is counted, only not stored

    GewinneTypSatz s;
    s.fromBytes(soll.constData() + 74);
    EXPECT_EQ(s.tippnr, 3);
    EXPECT_EQ(s.tipprowText(), QStringLiteral("01 02"));
    EXPECT_EQ(s.t[2], 1);
}

// The detail counts what the evaluation counts: its paying classes equal the model's pairs.
TEST_F(GewinneTypTest, AgreesWithTheEvaluation)
{
    std::mt19937 gen(3);
    std::uniform_int_distribution<int> zahl(1, 70), laenge(2, 10);
    std::vector<TippSatz> rows;
    for (int i = 0; i < 500; ++i) {
        TippSatz t;
        const int k = laenge(gen);
        for (int j = 0; j < k; ++j)
            t.z[static_cast<size_t>(j)] = static_cast<uint8_t>(zahl(gen));
        rows.push_back(t);
    }
    std::vector<ZiehungsSatz> draws;
    for (int d = 0; d < 70; ++d) {
        ZiehungsSatz z;
        for (int j = 0; j < 20; ++j)
            z.z[static_cast<size_t>(j)] = static_cast<uint8_t>((d * 7 + j * 3) % 70 + 1);
        draws.push_back(z);
    }
    const QString p = liste(rows);
    const ErgebnisMit<GewinnModell> m = Gewinne_ermitteln(p, draws, {}, 2);
    for (int t = 2; t <= 10; ++t) {
        const ErgebnisMit<TypDetail> d = GewinneTyp_erstellen(p, t, m->ziehungen, GewinneTypPfad(t), {}, 3);
        EXPECT_EQ(d->zeilen, m->TippsJeTyp[static_cast<size_t>(t)]) << t;
        int64_t alle = 0;
        for (int h = 0; h <= 10; ++h) {
            alle += d->summen[static_cast<size_t>(h)];
            if (Gewinnquote(t, h) > 0) {
                EXPECT_EQ(d->summen[static_cast<size_t>(h)], m->Paare[static_cast<size_t>(t)][static_cast<size_t>(h)]) << t << "/" << h;
            }
        }
        EXPECT_EQ(alle, d->zeilen * 70);   // every row's counts add up to the draws
    }
}

TEST_F(GewinneTypTest, CancelRebuildAndWriteFailure)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 46; ++i)   // step 3
        rows.push_back(makeTipp({1 + i, 2 + i}));
    const QString p = liste(rows);
    const auto draws = masken({ziehung({1, 2, 3})});
    const QString ziel = GewinneTypPfad(2);

    // A cancel at the first step point keeps the rows before it and their sum record.
    QString text;
    ErgebnisMit<TypDetail> d = GewinneTyp_erstellen(p, 2, draws, ziel, [&](qint64, qint64, const QString& t) {
        text = t;
        return false;
    });
    EXPECT_TRUE(d.istAbgebrochen());
    EXPECT_EQ(text, QStringLiteral("Gewinnermittlung KenoTyp2:3 von 46"));
    const QByteArray teil = testenv::readFile(ziel);
    ASSERT_EQ(teil.size(), 3 * 74);
    EXPECT_EQ(teil.left(74), satz(1, "01 02", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(teil.mid(148), satz(0, "TREFFERSUMMEN", {0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A rebuild from another list holds exactly that list's rows.
    const QString q = liste({makeTipp({7, 9})}, QStringLiteral("TIPPS/Andere.KENO"));
    d = GewinneTyp_erstellen(q, 2, draws, ziel);
    EXPECT_EQ(testenv::readFile(ziel), satz(1, "07 09", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + satz(0, "TREFFERSUMMEN", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A full disk: no file of the type is left, and the reason is given.
    platform::setDiskSpaceForTests(100);
    d = GewinneTyp_erstellen(p, 2, draws, ziel);
    platform::setDiskSpaceForTests(-1);
    EXPECT_FALSE(!d.istFehler());
    EXPECT_FALSE(QFile::exists(ziel));
    EXPECT_EQ(QDir(path(QStringLiteral("DAT"))).entryList(QDir::Files).size(), 0);
}

// A list long enough to be shared out among threads: every record as GewinneTypSatz writes it
// from the row's text and its counts over the draws, in list order; rows with empty slots
// between the numbers, numbers held twice and ten numbers (a 29-character text) among them.
TEST_F(GewinneTypTest, SharedOutListGivesTheRecordsOfTheRowTexts)
{
    std::mt19937 gen(9);
    std::uniform_int_distribution<int> zahl(1, 70), slot(0, 9), laenge(2, 10), selten(0, 9);
    std::vector<TippSatz> rows(3000);
    for (TippSatz& t : rows) {
        const int k = laenge(gen);
        for (int j = 0; j < k; ++j)
            t.z[static_cast<size_t>(slot(gen))] = static_cast<uint8_t>(zahl(gen));
        if (selten(gen) == 0)
            t.z[9] = t.z[0];
    }
    rows[0] = makeTipp({1, 2, 3, 4, 5, 6, 7, 8, 9, 70});
    std::vector<ZiehungsSatz> draws;
    for (int d = 0; d < 5000; ++d) {
        ZiehungsSatz z;
        for (int j = 0; j < 20; ++j)
            z.z[static_cast<size_t>(j)] = static_cast<uint8_t>(zahl(gen));
        draws.push_back(z);
    }
    const std::vector<Zahlenmaske> m = masken(draws);
    const QString p = liste(rows);
    for (int t : {6, 10}) {
        QByteArray soll;
        std::array<int64_t, 11> summen{};
        char bytes[GewinneTypSatz::Size];
        for (size_t r = 0; r < rows.size(); ++r) {
            Zahlenmaske tipp;
            if (TippTyp(rows[r], tipp) != t)
                continue;
            GewinneTypSatz s;
            s.tippnr = static_cast<int32_t>(r + 1);
            s.setTipprow(TippReihenText(rows[r]));
            for (const Zahlenmaske& z : m)
                ++s.t[static_cast<size_t>(Treffer(tipp, z))];
            for (size_t h = 0; h <= 10; ++h)
                summen[h] += s.t[h];
            s.toBytes(bytes);
            soll.append(bytes, GewinneTypSatz::Size);
        }
        GewinneTypSatz summe;
        summe.setTipprow(QStringLiteral("TREFFERSUMMEN"));
        for (size_t h = 0; h <= 10; ++h)
            summe.t[h] = static_cast<int32_t>(summen[h]);
        summe.toBytes(bytes);
        soll.append(bytes, GewinneTypSatz::Size);
        const ErgebnisMit<TypDetail> d = GewinneTyp_erstellen(p, t, m, GewinneTypPfad(t), {}, 3);
        EXPECT_TRUE(!d.istFehler());
        EXPECT_EQ(testenv::readFile(GewinneTypPfad(t)), soll) << "type " << t;
    }
}

TEST(Trefferverteilung, CountsAndSums)
{
    const Trefferzaehler z(masken({ziehung({3, 17}), ziehung({3}), ziehung({50}), ziehung({3, 17, 45})}));
    std::array<int64_t, 11> summen{};
    EXPECT_EQ(Trefferverteilung(QStringLiteral(" 03  17 _45 "), z, summen), QStringLiteral("1 1 1 1 0 0 0 0 0 0 0"));
    EXPECT_EQ(Trefferverteilung(QStringLiteral("03 03"), z, summen), QStringLiteral("1 3 0 0 0 0 0 0 0 0 0"));
    EXPECT_EQ(summen[0], 2);
    EXPECT_EQ(summen[1], 4);
    EXPECT_EQ(summen[3], 1);
    EXPECT_EQ(TippReihenText(makeTipp({3, 0, 17, 5, 5})), QStringLiteral("03 17 05 05"));
}

} // namespace
