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
    const QByteArray text = QByteArray("Tag\tMonat\r\n\x1a\xff", 13).repeated(1000);
    ASSERT_TRUE(makeZip(path("a.zip"), {{"liesmich.txt", "x"}, {"daten/KENO_BW.TXT", text, false, false, false}}));
    ZipReader z(path("a.zip"));
    ASSERT_TRUE(z.open()) << z.error().toStdString();
    EXPECT_EQ(z.names(), (QStringList{"liesmich.txt", "daten/KENO_BW.TXT"}));
    const int i = z.findFile("keno_bw.txt");
    ASSERT_EQ(i, 1);
    EXPECT_EQ(z.findFile("keno.txt"), -1);

    std::vector<std::pair<qint64, qint64>> schritte;
    ASSERT_TRUE(z.extract(i, path("work.txt"), 1 << 20, [&](qint64 d, qint64 t) {
        schritte.push_back({d, t});
        return true;
    })) << z.error().toStdString();
    EXPECT_EQ(testenv::readFile(path("work.txt")), text);
    ASSERT_FALSE(schritte.empty());
    EXPECT_EQ(schritte.back(), std::make_pair(qint64(text.size()), qint64(text.size())));
    // Nothing but the archive and the named file.
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"a.zip", "work.txt"}));
}

TEST_F(UnzipTest, HostileOrBrokenArchivesAreRefusedWhole)
{
    const QByteArray text("01\t02\t2024\r\n");
    std::vector<ZipEntry> viele;
    for (int i = 0; i <= ZipReader::kMaxEntries; ++i)
        viele.push_back({QStringLiteral("f%1.txt").arg(i), "x"});
    struct Fall {
        const char* name;
        std::vector<ZipEntry> eintraege;
        const char* grundTeil;
    };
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
        EXPECT_FALSE(z.open());
        EXPECT_TRUE(z.error().contains(QString::fromUtf8(f.grundTeil))) << z.error().toStdString();
        EXPECT_TRUE(z.names().size() < int(f.eintraege.size()));
    }

    // Too many entries are refused by the count the archive states at its end, before its
    // directory is read: a directory damaged after its first entry does not come into it.
    ASSERT_TRUE(makeZip(path("h.zip"), viele));
    QByteArray roh = testenv::readFile(path("h.zip"));
    const qsizetype verzeichnis = roh.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(verzeichnis, 0);
    const qsizetype ende = roh.lastIndexOf(QByteArray("PK\x05\x06", 4));
    for (qsizetype i = verzeichnis + 100; i < ende; ++i)
        roh[i] = 0;
    testenv::writeFile(path("h.zip"), roh);
    ZipReader viel(path("h.zip"));
    EXPECT_FALSE(viel.open());
    EXPECT_TRUE(viel.error().contains(QStringLiteral("%1 Einträge").arg(viele.size()))) << viel.error().toStdString();

    // Not an archive at all.
    testenv::writeFile(path("kaputt.zip"), "<html>Seite nicht gefunden</html>");
    ZipReader html(path("kaputt.zip"));
    EXPECT_FALSE(html.open());
    EXPECT_TRUE(html.error().contains("kein gültiges Zip-Archiv")) << html.error().toStdString();
    ZipReader fehlt(path("fehlt.zip"));
    EXPECT_FALSE(fehlt.open());
    EXPECT_FALSE(fehlt.error().isEmpty());
}

TEST_F(UnzipTest, ChecksumErrorAndOversizeLeaveTheTargetUntouched)
{
    const QByteArray text = QByteArray("01\t02\t2024\t01\t02\r\n").repeated(200);
    testenv::writeFile(path("ziel.txt"), "alt");

    ASSERT_TRUE(makeZip(path("crc.zip"), {{"keno_bw.txt", text}}));
    ASSERT_TRUE(testenv::corruptFirstEntry(path("crc.zip"), text));
    ZipReader crc(path("crc.zip"));
    ASSERT_TRUE(crc.open());
    EXPECT_FALSE(crc.extract(0, path("ziel.txt"), 1 << 20));
    EXPECT_TRUE(crc.error().contains("beschädigt")) << crc.error().toStdString();
    EXPECT_EQ(testenv::readFile(path("ziel.txt")), "alt");

    ASSERT_TRUE(makeZip(path("gross.zip"), {{"keno_bw.txt", text, false, false, false}}));
    ZipReader gross(path("gross.zip"));
    ASSERT_TRUE(gross.open());
    EXPECT_FALSE(gross.extract(0, path("ziel.txt"), 100));
    EXPECT_TRUE(gross.error().contains("größer als")) << gross.error().toStdString();
    EXPECT_EQ(testenv::readFile(path("ziel.txt")), "alt");
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), (QStringList{"crc.zip", "gross.zip", "ziel.txt"}));
}

} // namespace
