/*
 * Puts the tip list through its two record forms, the old one of ten bytes and the current one of
 * seventeen: telling them apart, converting one into the other, and sorting the current one. Two
 * row builders supply the exact bytes of either form, so results are compared as whole files. A
 * list counts as old by its file times, so a test that needs an old list dates the file back after
 * writing it. The write probe makes a writing step fail on demand and stays set until it is
 * cleared.
 */
#include "core/modSchreibprobe.h"
#include "core/modTippliste.h"
#include "core/tipplisteoeffnen_ui.h"
#include "platform/msgbox.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>

namespace {

// One old record has a byte for each number and nothing else. Unused places stay 0, so callers
// pass at most ten values; 255 becomes the byte 0xFF.
QByteArray oldRow(std::initializer_list<int> values)
{
    QByteArray b(10, '\0');
    int i = 0;
    for (int v : values)
        b[i++] = static_cast<char>(v);
    return b;
}

// The record writes itself through toBytes, so its layout is not repeated here. Numbers and stake
// go in unchecked and in the given order, which lets a test build unsorted rows or a stake of -5.
QByteArray tipRow(std::initializer_list<int> values, const char* schein, int16_t einsatz)
{
    TippSatz t;
    int i = 0;
    for (int v : values)
        t.z[static_cast<size_t>(i++)] = static_cast<uint8_t>(v);
    t.setScheinNr(QString::fromLatin1(schein));
    t.einsatz = einsatz;
    char buf[TippSatz::Size];
    t.toBytes(buf);
    return QByteArray(buf, TippSatz::Size);
}

// One call of the progress callback, kept so that the order and wording of the calls can be
// compared after the run.
struct Report {
    qint64 done, total;
    QString text;
};

class TipplisteTest : public ProgramFolderTest {
protected:
    // A test that stops at a failed ASSERT never reaches its own reset, so the probe is cleared
    // here before the next test writes anything.
    void TearDown() override
    {
        setSchreibprobe({});
        ProgramFolderTest::TearDown();
    }
    // Hidden files are listed too, so a work file left behind shows up.
    QStringList folderEntries() const { return QDir(folder_).entryList(QDir::Files | QDir::Hidden); }
    // Must run after the file is written, as writing brings its times back to now. A failed ASSERT
    // leaves only this helper, not the calling test.
    void makeOld(const QString& file)
    {
        const QDateTime old(QDate(2014, 3, 1), QTime(12, 0), Qt::LocalTime);
        ASSERT_TRUE(SetFileTimes(file, old, old, old));
    }
};

} // namespace

TEST_F(TipplisteTest, OldListIsRecognisedByItsFileTimesOnly)
{
    // The last second that counts as old; the limit one second later is already current.
    const QDateTime old(QDate(2015, 11, 5), QTime(23, 59, 59), Qt::LocalTime);
    const QDateTime limit(QDate(2015, 11, 6), QTime(0, 0), Qt::LocalTime);
    // Cut to whole seconds, so the equality checks below do not depend on how finely the file
    // system keeps times.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::LocalTime);
    const QString f = testenv::writeFile(path("a.KENO"), tipRow({1, 2}, "00000", 100));

    EXPECT_FALSE(Tippliste_ist_alt(f));
    QDateTime c, a, m;
    ASSERT_TRUE(GetFileTimes(f, c, a, m));
    if (c.isValid()) {   // birth time, where the file system keeps one
        EXPECT_LE(c.secsTo(now), 60);
    }

    // One time before the limit is enough to make a list old, whichever of the two it is; a
    // current list needs both at or after it.
    struct Case {
        QDateTime accessed, modified;
        bool old;
    } cases[] = {{now, old, true}, {old, now, true}, {limit, limit, false}, {now, now, false}};
    for (const Case& k : cases) {
        ASSERT_TRUE(SetFileTimes(f, QDateTime(), k.accessed, k.modified));
        ASSERT_TRUE(GetFileTimes(f, c, a, m));
        EXPECT_EQ(a, k.accessed);
        EXPECT_EQ(m, k.modified);
        EXPECT_EQ(Tippliste_ist_alt(f), k.old) << k.accessed.toString().toStdString();
    }
}

TEST_F(TipplisteTest, MissingOrOpenListIsNotOld)
{
    EXPECT_FALSE(Tippliste_ist_alt(path("fehlt.KENO")));
    // Asking about a missing list must not create it, as opening it for writing would.
    EXPECT_FALSE(QFile::exists(path("fehlt.KENO")));
    // A current list the main window holds open is still read as current.
    const QString f = testenv::writeFile(path("offen.KENO"), tipRow({1, 2}, "00000", 100));
    QFile held(f);
    ASSERT_TRUE(held.open(QIODevice::ReadWrite));
    EXPECT_FALSE(Tippliste_ist_alt(f));
}

TEST_F(TipplisteTest, ConversionKeepsNumbersInOrderAndDropsEmptyRows)
{
    // Row one loses the repeated 5 and the 80, row two has no number in 1..70 and vanishes, and
    // row four gives 70, 3 without being sorted. Slip number 00000 and stake 100 are filled in,
    // and the three bytes "xyz", too short for a record, are dropped.
    const QByteArray expected = tipRow({5, 12}, "00000", 100) + tipRow({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "00000", 100)
                                + tipRow({70, 3}, "00000", 100);
    // Every spelling of the extension, and none: the work file is never the list itself.
    for (const QString name : {"liste.KENO", "liste.keno", "liste.Keno", "liste"}) {
        SCOPED_TRACE(name.toStdString());
        // Each spelling starts in an empty folder; a list from the round before would spoil the
        // count of two files.
        QDir(folder_).removeRecursively();
        QDir().mkpath(folder_);
        const QString f = testenv::writeFile(path(name), oldRow({5, 5, 80, 12, 0, 0, 0, 0, 0, 0})
                                                            + oldRow({0, 71, 0, 255, 0, 0, 0, 0, 0, 0})
                                                            + oldRow({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
                                                            + oldRow({0, 0, 70, 0, 3, 70, 0, 0, 0, 0}) + "xyz");
        const QString stray = testenv::writeFile(path("liste.new"), "fremd");
        makeOld(f);
        ASSERT_TRUE(Tippliste_ist_alt(f));

        EXPECT_TRUE(Tippliste_konvertieren(f));
        EXPECT_EQ(testenv::readFile(f), expected);
        // The new file must have current times, or the next check would take its seventeen-byte
        // records for old ones.
        EXPECT_FALSE(Tippliste_ist_alt(f));
        EXPECT_EQ(testenv::readFile(stray), "fremd");
        EXPECT_EQ(folderEntries().size(), 2);
        EXPECT_TRUE(platform::shownMessages().empty());
    }
}

TEST_F(TipplisteTest, ConversionReportsProgressWithGroupedCounts)
{
    QByteArray data;
    // The numbers run through 1..70 again and again, so no row is empty and all 5000 must come
    // out.
    for (int i = 0; i < 5000; ++i)
        data += oldRow({i % 70 + 1});
    const QString f = testenv::writeFile(path("gross.KENO"), data);
    std::vector<Report> reports;
    ASSERT_TRUE(Tippliste_konvertieren(f, [&](qint64 d, qint64 t, const QString& s) {
        reports.push_back({d, t, s});
        return true;
    }));
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports.front().text, "konvertiere Tipp. Bitte warten...");
    // The counts fit a step of 251 records: 19 * 251 = 4,769 is the last one below 5,000.
    EXPECT_EQ(reports[1].text, "251 von 5.000 konvertiert");
    EXPECT_EQ(reports[reports.size() - 2].text, "4.769 von 5.000 konvertiert");
    EXPECT_TRUE(reports.back().text.isEmpty());
    // The closing report has a total of 0, so a callback must not divide by it.
    EXPECT_EQ(reports.back().total, 0);
    EXPECT_EQ(testenv::readFile(f).size(), 5000 * 17);
}

TEST_F(TipplisteTest, FailedOrCancelledConversionLeavesTheListIntact)
{
    QByteArray data;
    // 300 records are enough for a count report at 251, so a callback that stops at 100 is asked
    // while records remain.
    for (int i = 0; i < 300; ++i)
        data += oldRow({i % 70 + 1, 7});
    const QString f = testenv::writeFile(path("liste.keno"), data);
    makeOld(f);

    // The conversion shows nothing itself; the windows show its reason through one helper.
    setSchreibprobe([](const char* stelle) { return QByteArray(stelle) == "Tippliste"; });
    const Ergebnis fehler = Tippliste_konvertieren(f);
    EXPECT_FALSE(fehler);
    EXPECT_EQ(fehler.grund, "Die konvertierte Tippliste konnte nicht geschrieben werden.");
    EXPECT_TRUE(platform::shownMessages().empty());
    KonvertierungsfehlerZeigen(fehler);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(platform::shownMessages()[0].request.title, "Fehler beim Konvertieren der Tippliste");
    EXPECT_EQ(platform::shownMessages()[0].request.flags, 16);
    // Cleared first, so that the callback and not the probe ends the next run.
    setSchreibprobe({});

    const Ergebnis abbruch = Tippliste_konvertieren(f, [](qint64 d, qint64, const QString&) { return d < 100; });
    EXPECT_EQ(abbruch, Ergebnis::Abgebrochen);
    KonvertierungsfehlerZeigen(abbruch);
    // A cancel is no error to the helper: the count stays at the one message of the failed write.
    EXPECT_EQ(platform::shownMessages().size(), 1u);

    EXPECT_EQ(testenv::readFile(f), data);
    // The times are untouched as well, so the list can still be converted later.
    EXPECT_TRUE(Tippliste_ist_alt(f));
    EXPECT_EQ(folderEntries(), QStringList{"liste.keno"});

    // Shorter than one old record: nothing to convert, the list stays as it is.
    const QString tiny = testenv::writeFile(path("klein.KENO"), "123");
    const Ergebnis klein = Tippliste_konvertieren(tiny);
    EXPECT_FALSE(klein);
    KonvertierungsfehlerZeigen(klein);   // nothing to tell
    EXPECT_EQ(platform::shownMessages().size(), 1u);
    EXPECT_EQ(testenv::readFile(tiny), "123");
}

TEST_F(TipplisteTest, SortOrdersEveryRecordAndRepairsStakes)
{
    // An incomplete record at the end, which sorting carries over as it is, unlike the conversion.
    const QByteArray tail = "\x01\x02\x03";
    const QString f = testenv::writeFile(
        path("s.KENO"), tipRow({30, 5, 0, 70, 5}, "12345", 300) + tipRow({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, "1    ", 200)
                            + tipRow({66, 1, 80, 33, 2, 9}, "00000", -5) + tail);
    std::vector<Report> reports;
    ASSERT_TRUE(Tippdatei_sortieren(f, [&](qint64 d, qint64 t, const QString& s) {
        reports.push_back({d, t, s});
        return true;
    }));
    // Zeros, repeats and numbers above 70 go, the rest ascends. The stakes 300 and -5 become 100,
    // while 200 stays.
    EXPECT_EQ(testenv::readFile(f), tipRow({5, 30, 70}, "12345", 100) + tipRow({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1    ", 200)
                                        + tipRow({1, 2, 9, 33, 66}, "00000", 100) + tail);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().text, "Sortierung läuft, bitte warten...");
    EXPECT_EQ(reports.back().total, 0);

    // A failure or a cancel half-way leaves the list as it was; a missing list is not created.
    const QByteArray before = testenv::readFile(f) + tipRow({3, 2, 1}, "00000", 100);
    testenv::writeFile(f, before);
    setSchreibprobe([](const char*) { return true; });
    EXPECT_FALSE(Tippdatei_sortieren(f));
    setSchreibprobe({});
    EXPECT_EQ(Tippdatei_sortieren(f, [](qint64 d, qint64, const QString&) { return d < 2; }), Ergebnis::Abgebrochen);
    EXPECT_EQ(testenv::readFile(f), before);
    EXPECT_EQ(Tippdatei_sortieren(path("fehlt.KENO")), Ergebnis::Fehler);
    EXPECT_FALSE(QFile::exists(path("fehlt.KENO")));
    EXPECT_EQ(folderEntries(), QStringList{"s.KENO"});

    // An empty list is left alone.
    const QString empty = testenv::writeFile(path("leer.KENO"), QByteArray());
    EXPECT_TRUE(Tippdatei_sortieren(empty));
    EXPECT_EQ(testenv::readFile(empty), QByteArray());
}
