/*
 * Checks the library test at program start by its return value and by the log file it writes. Each
 * test runs with a fixed program version, calls SevTools_pruefen with the default or a made-up
 * list, and then reads the log back through logLines(), which also compares it with the text held
 * in memory. The expected log is the shared head, followed by the complaints and a trailer only
 * when a library fails.
 */
#include "core/globals.h"
#include "core/modSevProof.h"
#include "platform/codec1252.h"
#include "support/testenv.h"

namespace {

// The version in this text is the one SetUp stores in Version; change both together.
const QStringList kHead = {
    QStringLiteral("Diverse Komponenten fehlen bzw. sind veraltet"),
    QStringLiteral("Quotara kann in dieser Version auf diesem PC nicht ausgeführt werden!"),
    QStringLiteral("Diese Version benötigt neuere Programmbibliotheken, die auf diesem System"),
    QStringLiteral("installiert sein müssen."),
    QStringLiteral("Am einfachsten beheben Sie das Problem, wenn Sie Quotara mit einer"),
    QStringLiteral("Version 2.3.4 oder höher neu einrichten und die unten genannten"),
    QStringLiteral("Bibliotheken mit der Paketverwaltung Ihres Systems aktualisieren."),
    QStringLiteral("Dazu sind Administratorrechte (root) erforderlich."),
    QStringLiteral("Ihre persönliche Einstellungen und Ihre bisherigen Tipps bleiben unberührt."),
    QString(),
    QStringLiteral("Folgende Bibliotheken fehlen oder sind veraltet:"),
};

} // namespace

class KomponentenTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Version is a global, so its old value is kept and put back in TearDown, or later tests
        // would see 2.3.4.
        saved_ = Version;
        Version = QStringLiteral("2.3.4");
    }
    void TearDown() override
    {
        Version = saved_;
        ProgramFolderTest::TearDown();
    }
    QStringList logLines()
    {
        const QByteArray bytes = testenv::readFile(path(QStringLiteral("LADEFEHLER.LOG")));
        // EXPECT and not ASSERT, because ASSERT needs a function without a return value.
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QString text = platform::fromCp1252(bytes);
        EXPECT_EQ(text, LadefehlerText());
        // Without cutting the last CR LF, split would add an empty line at the end.
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }
    QString saved_;
};

TEST_F(KomponentenTest, TheLibrariesThisProgramRunsWithPassAndTheLogStillExists)
{
    // The old content must be replaced, not extended, or the comparison with the bare head would
    // fail.
    testenv::writeFile(path(QStringLiteral("LADEFEHLER.LOG")), "alter Inhalt\r\n");
    EXPECT_TRUE(SevTools_pruefen());
    EXPECT_EQ(logLines(), kHead);
    // Windows-1252 on disk.
    EXPECT_TRUE(testenv::readFile(path(QStringLiteral("LADEFEHLER.LOG"))).contains("ben\xF6tigt"));
}

TEST_F(KomponentenTest, MissingAndOldLibrariesAreListedInOrderWithTheTrailer)
{
    // Each entry holds name, found version and needed version; an empty found version means the
    // library is missing. Three of the five fail. 6.10.0 passes against 6.4.2 because 10 is
    // greater than 4, and 2.0.1-DEV is older than 2.0.2 despite its suffix.
    const std::vector<Komponente> liste = {
        {QStringLiteral("Qt"), QStringLiteral("6.10.0"), QStringLiteral("6.4.2")},          // numeric, not text order
        {QStringLiteral("libcurl"), QStringLiteral("7.74.0"), QStringLiteral("7.88.1")},
        {QStringLiteral("libzip"), QString(), QStringLiteral("1.7.3")},
        {QStringLiteral("libfoo"), QStringLiteral("1.7"), QStringLiteral("1.7.0")},         // equal passes
        {QStringLiteral("libbar"), QStringLiteral("2.0.1-DEV"), QStringLiteral("2.0.2")},
    };
    EXPECT_FALSE(SevTools_pruefen(liste));
    QStringList expected = kHead;
    // Failing libraries keep the order of the list and appear in capitals.
    expected << QStringLiteral("Die Bibliothek LIBCURL (7.74.0) ist älter als die Version 7.88.1")
             << QStringLiteral("Die Bibliothek LIBZIP ist auf diesem System nicht vorhanden!")
             << QStringLiteral("Die Bibliothek LIBBAR (2.0.1-DEV) ist älter als die Version 2.0.2")
             << QString()
             << (sizeof(void*) == 8 ? QStringLiteral("Systemplattform: 64 Bit") : QStringLiteral("Systemplattform: 32 Bit"))
             << QStringLiteral("System-Ordner: ") + Systemordner_ermitteln()
             << QString()
             << QStringLiteral("Den Text-Inhalt dieser Meldung finden Sie in der Datei:")
             << path(QStringLiteral("LADEFEHLER.LOG"));
    EXPECT_EQ(logLines().join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_TRUE(Systemordner_ermitteln().endsWith(QLatin1Char('/')));
}
