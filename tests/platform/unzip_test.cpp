// Reading archives: one entry into a file the caller names, hostile archives refused whole.
#include "platform/unzip.h"
#include "support/testenv.h"
#include "support/zips.h"

#include <QDir>

using platform::ZipReader;
using testenv::ZipEntry;
using testenv::makeZip;

namespace {

class UnzipTest : public ProgramFolderTest {};

TEST_F(UnzipTest, ExtractsTheNamedEntryIntoTheCallersFile)
{
    // 13 bytes repeated 1,000 times, 13,000 in all, with a control character and a byte above 127
    // that a text-mode write could change.
    const QByteArray text = QByteArray("Tag\tMonat\r\n\x1a\xff", 13).repeated(1000);
    ASSERT_TRUE(makeZip(path("a.zip"), {{"liesmich.txt", "x"}, {"daten/KENO_BW.TXT", text, false, false, false}}));
    ZipReader z(path("a.zip"));
    const Ergebnis offen = z.open();
    ASSERT_TRUE(offen.istOk()) << offen.grund.toStdString();
    EXPECT_EQ(z.names(), (QStringList{"liesmich.txt", "daten/KENO_BW.TXT"}));
    // The search ignores case and the folder in front, so "keno_bw.txt" finds "daten/KENO_BW.TXT"
    // at index 1. The name must otherwise match as a whole: "keno.txt" gives -1.
    const int i = z.findFile("keno_bw.txt");
    ASSERT_EQ(i, 1);
    EXPECT_EQ(z.findFile("keno.txt"), -1);

    std::vector<std::pair<qint64, qint64>> schritte;
    // The limit of 1,048,576 bytes lies far above the 13,000 of the entry, so it plays no part
    // here. The callback gets the bytes done and the total.
    const Ergebnis entpackt = z.extract(i, path("work.txt"), 1 << 20, [&](qint64 d, qint64 t) {
        schritte.push_back({d, t});
        return true;
    });
    ASSERT_TRUE(entpackt.istOk()) << entpackt.grund.toStdString();
    EXPECT_EQ(testenv::readFile(path("work.txt")), text);
    ASSERT_FALSE(schritte.empty());
    // The last report must say that all is done, 13,000 of 13,000, or a progress display would
    // stop short of its end.
    EXPECT_EQ(schritte.back(), std::make_pair(qint64(text.size()), qint64(text.size())));
    // Nothing but the archive and the named file.
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"a.zip", "work.txt"}));
}

TEST_F(UnzipTest, HostileOrBrokenArchivesAreRefusedWhole)
{
    const QByteArray text("01\t02\t2024\r\n");
    std::vector<ZipEntry> viele;
    // The <= is meant: it makes one entry more than kMaxEntries.
    for (int i = 0; i <= ZipReader::kMaxEntries; ++i)
        viele.push_back({QStringLiteral("f%1.txt").arg(i), "x"});
    struct Fall {
        const char* name;
        std::vector<ZipEntry> eintraege;
        const char* grundTeil;
    };
    // In the path cases a harmless entry comes first, so skipping just the bad one would not pass:
    // open() has to refuse the whole archive. The backslash and drive forms count as paths on
    // every platform.
    const std::vector<Fall> faelle = {
        {"dotdot", {{"keno_bw.txt", text}, {"../../boese.txt", "x"}}, "außerhalb"},
        {"absolut", {{"keno_bw.txt", text}, {"/tmp/boese.txt", "x"}}, "außerhalb"},
        {"laufwerk", {{"keno_bw.txt", text}, {"C:\\boese.txt", "x"}}, "außerhalb"},
        {"rueckstrich", {{"keno_bw.txt", text}, {"a\\..\\..\\boese.txt", "x"}}, "außerhalb"},
        {"link", {{"keno_bw.txt", "/etc/passwd", true}}, "Verweis"},
        {"verschluesselt", {{"keno_bw.txt", text, false, true}}, "verschlüsselt"},
        {"zuviele", viele, "Einträge"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(makeZip(path("h.zip"), f.eintraege));
        ZipReader z(path("h.zip"));
        const Ergebnis e = z.open();
        EXPECT_TRUE(e.istFehler());
        EXPECT_TRUE(e.grund.contains(QString::fromUtf8(f.grundTeil))) << e.grund.toStdString();
        // A refused archive must not offer its full list of names; with a single entry that means
        // an empty list.
        EXPECT_TRUE(z.names().size() < int(f.eintraege.size()));
    }

    // Too many entries are refused by the count the archive states at its end, before its
    // directory is read: a directory damaged after its first entry does not come into it.
    ASSERT_TRUE(makeZip(path("h.zip"), viele));
    QByteArray roh = testenv::readFile(path("h.zip"));
    // The signature of a central directory record. The first hit is the record of f0.txt.
    const qsizetype verzeichnis = roh.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(verzeichnis, 0);
    const qsizetype ende = roh.lastIndexOf(QByteArray("PK\x05\x06", 4));
    // The first record's 46 fixed bytes and its six-letter name fit within the 100 bytes kept. The
    // end record, where the count stands, is not touched either.
    for (qsizetype i = verzeichnis + 100; i < ende; ++i)
        roh[i] = 0;
    testenv::writeFile(path("h.zip"), roh);
    ZipReader viel(path("h.zip"));
    const Ergebnis zuViele = viel.open();
    EXPECT_TRUE(zuViele.istFehler());
    // The number is the full count, kMaxEntries + 1. With the directory zeroed it can come from
    // the end record alone, not from counting entries.
    EXPECT_TRUE(zuViele.grund.contains(QStringLiteral("%1 Einträge").arg(viele.size()))) << zuViele.grund.toStdString();

    // Not an archive at all.
    testenv::writeFile(path("kaputt.zip"), "<html>Seite nicht gefunden</html>");
    ZipReader html(path("kaputt.zip"));
    const Ergebnis keinZip = html.open();
    EXPECT_TRUE(keinZip.istFehler());
    EXPECT_TRUE(keinZip.grund.contains("kein gültiges Zip-Archiv")) << keinZip.grund.toStdString();
    ZipReader fehlt(path("fehlt.zip"));
    const Ergebnis ohneDatei = fehlt.open();
    EXPECT_TRUE(ohneDatei.istFehler());
    EXPECT_FALSE(ohneDatei.grund.isEmpty());
}

TEST_F(UnzipTest, ChecksumErrorAndOversizeLeaveTheTargetUntouched)
{
    const QByteArray text = QByteArray("01\t02\t2024\t01\t02\r\n").repeated(200);
    testenv::writeFile(path("ziel.txt"), "alt");

    ASSERT_TRUE(makeZip(path("crc.zip"), {{"keno_bw.txt", text}}));
    ASSERT_TRUE(testenv::corruptFirstEntry(path("crc.zip"), text));
    ZipReader crc(path("crc.zip"));
    // Opening succeeds although the data is damaged, as the checksum is compared while extracting.
    ASSERT_TRUE(crc.open().istOk());
    // The text has 18 × 200 = 3,600 bytes, well under this limit, so the checksum is what fails.
    const Ergebnis pruefsumme = crc.extract(0, path("ziel.txt"), 1 << 20);
    EXPECT_TRUE(pruefsumme.istFehler());
    EXPECT_TRUE(pruefsumme.grund.contains("beschädigt")) << pruefsumme.grund.toStdString();
    EXPECT_EQ(testenv::readFile(path("ziel.txt")), "alt");

    ASSERT_TRUE(makeZip(path("gross.zip"), {{"keno_bw.txt", text, false, false, false}}));
    ZipReader gross(path("gross.zip"));
    ASSERT_TRUE(gross.open().istOk());
    // Now the archive is sound and the limit of 100 bytes is below the 3,600 of the entry.
    const Ergebnis zuGross = gross.extract(0, path("ziel.txt"), 100);
    EXPECT_TRUE(zuGross.istFehler());
    EXPECT_TRUE(zuGross.grund.contains("größer als")) << zuGross.grund.toStdString();
    EXPECT_EQ(testenv::readFile(path("ziel.txt")), "alt");
    // Neither failure may leave a work file beside the archives and the old target.
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), (QStringList{"crc.zip", "gross.zip", "ziel.txt"}));
}

} // namespace
