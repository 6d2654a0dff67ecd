// The safe replace: the target changes only when the whole new content is on the disk.
#include "platform/atomicfile.h"
#include "platform/fileerror.h"
#include "support/testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

using platform::AtomicFile;

class AtomicFileTest : public ProgramFolderTest {};

TEST_F(AtomicFileTest, AFullDiskNeverCutsTheTargetAndLeavesNoWorkFile)
{
    const QByteArray alt = "der alte Inhalt";
    struct Fall {
        const char* name;
        qint64 neu;      // bytes written
        qint64 platz;    // room left on the disk
        bool ok;
    };
    const Fall faelle[] = {
        {"fits", 1000, -1, true},
        {"full at the last flush", 1000, 999, false},         // every write() is buffered and succeeds
        {"full at once", 1000, 0, false},
        {"full while streaming", 3 * 1024 * 1024, 1024 * 1024 + 5, false},
        {"just fits", 3 * 1024 * 1024, 3 * 1024 * 1024, true},
    };
    for (const Fall& f : faelle) {
        const QString ziel = testenv::writeFile(path("d/liste.KENO"), alt);
        QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);   // the new file keeps them
        platform::setDiskSpaceForTests(f.platz);
        AtomicFile out(ziel);
        ASSERT_TRUE(out.open()) << f.name;
        const QByteArray neu(f.neu, 'n');
        bool geschrieben = true;
        for (qint64 i = 0; i < f.neu; i += 100)
            geschrieben = out.write(neu.constData() + i, std::min<qint64>(100, f.neu - i)) && geschrieben;
        // The large files wait for the disk piece by piece, reporting the bytes that are on it
        // between the pieces.
        std::vector<std::pair<qint64, qint64>> berichte;
        const platform::Progress bericht = [&](qint64 auf, qint64 von) {
            berichte.emplace_back(auf, von);
            return true;
        };
        EXPECT_EQ(out.commit(f.neu > 1000 ? bericht : platform::Progress()), f.ok) << f.name;
        EXPECT_EQ(testenv::readFile(ziel), f.ok ? neu : alt) << f.name;
        if (f.ok && f.neu > 1000) {
            ASSERT_FALSE(berichte.empty()) << f.name;
            for (size_t i = 0; i < berichte.size(); ++i) {
                EXPECT_EQ(berichte[i].second, f.neu) << f.name;
                EXPECT_LT(berichte[i].first, f.neu) << f.name;
                EXPECT_GT(berichte[i].first, i ? berichte[i - 1].first : 0) << f.name;
            }
        }
        if (!f.ok) {
            EXPECT_EQ(out.errorString(), platform::datentraegerVollText()) << f.name;
        } else {
            EXPECT_TRUE(geschrieben);
            EXPECT_FALSE(QFileInfo(ziel).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) << f.name;
        }
        EXPECT_EQ(QDir(path("d")).entryList(QDir::Files), QStringList{"liste.KENO"}) << f.name;
        platform::setDiskSpaceForTests(-1);
    }

    // A large old file is freed piece by piece after the rename, reporting between the
    // pieces; no second name of it is left behind.
    {
        const QString ziel = testenv::writeFile(path("d/gross.KENO"), QByteArray(40 * 1024 * 1024, 'a'));
        AtomicFile out(ziel);
        ASSERT_TRUE(out.open());
        out.write(QByteArray(100, 'n'));
        std::vector<std::pair<qint64, qint64>> berichte;
        EXPECT_TRUE(out.commit([&](qint64 v, qint64 m) {
            berichte.emplace_back(v, m);
            return true;
        }));
        EXPECT_EQ(testenv::readFile(ziel), QByteArray(100, 'n'));
        ASSERT_FALSE(berichte.empty());
        EXPECT_EQ(berichte.back().second, 40 * 1024 * 1024);
        EXPECT_LT(berichte.back().first, 40 * 1024 * 1024);
        EXPECT_EQ(QDir(path("d")).entryList(QDir::Files), (QStringList{"gross.KENO", "liste.KENO"}));

        // A rename that fails leaves the old file whole.
        const QByteArray altGross(20 * 1024 * 1024, 'b');
        testenv::writeFile(ziel, altGross);
        platform::setRenameFailureForTests("gross.KENO");
        AtomicFile nochmal(ziel);
        ASSERT_TRUE(nochmal.open());
        nochmal.write(QByteArray(100, 'n'));
        EXPECT_FALSE(nochmal.commit([](qint64, qint64) { return true; }));
        platform::setRenameFailureForTests(QString());
        EXPECT_TRUE(testenv::readFile(ziel) == altGross);
        EXPECT_EQ(QDir(path("d")).entryList(QDir::Files), (QStringList{"gross.KENO", "liste.KENO"}));

        // An old file with a second name elsewhere keeps its contents under that name.
        ASSERT_EQ(::link(QFile::encodeName(ziel).constData(), QFile::encodeName(path("d/verweis")).constData()), 0);
        AtomicFile dritter(ziel);
        ASSERT_TRUE(dritter.open());
        dritter.write(QByteArray(100, 'n'));
        EXPECT_TRUE(dritter.commit([](qint64, qint64) { return true; }));
        EXPECT_TRUE(testenv::readFile(path("d/verweis")) == altGross);
        QFile::remove(path("d/verweis"));
        QFile::remove(ziel);
    }

    // Cancelled, or never committed: the target stays and the work file goes.
    const QString ziel = testenv::writeFile(path("d/liste.KENO"), alt);
    {
        AtomicFile out(ziel);
        ASSERT_TRUE(out.open());
        out.write(QByteArray(10, 'x'));
    }
    EXPECT_EQ(testenv::readFile(ziel), alt);
    EXPECT_EQ(QDir(path("d")).entryList(QDir::Files), QStringList{"liste.KENO"});

    // A link is followed: the file it names gets the new content, the link stays a link.
    const QString echt = testenv::writeFile(path("e/echt.KENO"), alt);
    ASSERT_TRUE(QFile::link(echt, path("d/link.KENO")));
    ASSERT_TRUE(platform::replaceFileContents(path("d/link.KENO"), "neu"));
    EXPECT_TRUE(QFileInfo(path("d/link.KENO")).isSymLink());
    EXPECT_EQ(testenv::readFile(echt), "neu");
    EXPECT_EQ(QDir(path("e")).entryList(QDir::Files), QStringList{"echt.KENO"});

    // A folder is never replaced by a file, nor can a missing folder take a work file.
    QDir().mkpath(path("d/ordner.KENO"));
    AtomicFile ordner(path("d/ordner.KENO"));
    EXPECT_FALSE(ordner.open());
    EXPECT_TRUE(QFileInfo(path("d/ordner.KENO")).isDir());
    AtomicFile nirgends(path("fehlt/x.KENO"));
    EXPECT_FALSE(nirgends.open());
    EXPECT_FALSE(nirgends.commit());
}

// A finished work file whose wait for the disk still runs (a large download on a slow disk)
// and that is then dropped, by a cancel or with its object: the drop does not wait for the
// disk, the work file is gone at once and the target is as it was. Put in place instead, it
// waits, and the target takes the new content.
TEST_F(AtomicFileTest, ADroppedWorkFileDoesNotWaitForTheDisk)
{
    struct Platte {
        std::mutex m;
        std::condition_variable cv;
        bool frei = false;        // the disk may take the file
        bool gewartet = false;    // the disk was waiting when it was let go
        bool fertig = false;
    };
    const QString ziel = testenv::writeFile(path("keno.txt"), "alt");
    for (const char* weg : {"cancel", "Objekt endet", "ersetzen"}) {
        SCOPED_TRACE(weg);
        auto platte = std::make_shared<Platte>();
        platform::setBeforeSyncForTests([platte] {
            std::unique_lock<std::mutex> l(platte->m);
            platte->gewartet = platte->cv.wait_for(l, std::chrono::seconds(20), [&] { return platte->frei; });
            platte->fertig = true;
            platte->cv.notify_all();
        });
        auto f = std::make_unique<AtomicFile>(ziel);
        ASSERT_TRUE(f->open());
        ASSERT_TRUE(f->write(QByteArray(1024 * 1024, 'n')));
        ASSERT_TRUE(f->finishSyncLater());
        platform::setBeforeSyncForTests({});
        const QString arbeit = f->workFilePath();
        const auto freigeben = [&] {
            std::unique_lock<std::mutex> l(platte->m);
            platte->frei = true;
            platte->cv.notify_all();
        };
        if (QByteArray(weg) == "ersetzen") {
            std::thread spaeter([&] {
                QThread::msleep(50);
                freigeben();
            });
            EXPECT_TRUE(f->replaceTarget());
            {
                const std::lock_guard<std::mutex> l(platte->m);
                EXPECT_TRUE(platte->fertig);   // put in place only once the disk took it
            }
            spaeter.join();
            EXPECT_EQ(testenv::readFile(ziel), QByteArray(1024 * 1024, 'n'));
            testenv::writeFile(ziel, "alt");
        } else {
            if (QByteArray(weg) == "cancel")
                f->cancel();
            else
                f.reset();
            EXPECT_FALSE(QFileInfo::exists(arbeit));
            EXPECT_EQ(testenv::readFile(ziel), "alt");
            freigeben();
        }
        std::unique_lock<std::mutex> l(platte->m);
        platte->cv.wait(l, [&] { return platte->fertig; });
        EXPECT_TRUE(platte->gewartet);
    }
}

TEST_F(AtomicFileTest, FileErrorsAreToldInGermanWhateverLanguageTheSystemSpeaks)
{
    // Qt words a few reasons itself, the others come from the system in its own language.
    const std::string vorher = std::setlocale(LC_ALL, nullptr);
    for (const char* sprache : {"C", "de_DE.UTF-8", "de_DE.utf8"}) {
        if (!std::setlocale(LC_ALL, sprache))
            continue;
        SCOPED_TRACE(sprache);
        QFile voll(QStringLiteral("/dev/full"));
        if (voll.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            EXPECT_EQ(voll.write("abc", 3), -1);
            EXPECT_EQ(platform::dateifehlerText(voll), platform::datentraegerVollText());
        }
        QFile fehlt(path("fehlt/x.KENO"));
        EXPECT_FALSE(fehlt.open(QIODevice::ReadOnly));
        EXPECT_EQ(platform::dateifehlerText(fehlt), QString::fromUtf8("Die Datei oder ihr Ordner wurde nicht gefunden."));
    }
    std::setlocale(LC_ALL, vorher.c_str());
}

TEST_F(AtomicFileTest, WorkFilesLeftByAnEndedRewriteAreRemovedOthersNever)
{
    const QString ziel = testenv::writeFile(path("d/liste.KENO"), "alt");
    auto anlegen = [&](const char* name) { return testenv::writeFile(path(QStringLiteral("d/") + QLatin1String(name)), "rest"); };
    const QString verwaist = anlegen("liste.KENO.~a1b2c3d4~");
    const QStringList fremde = {anlegen("liste.KENO.~a1b2c3~"), anlegen("liste.KENO.~A1B2C3D4~"),
                                anlegen("liste.KENO.~a1b2c3d4"), anlegen("liste.KENO.bak"),
                                anlegen("andere.KENO.~a1b2c3d4~")};

    // A rewrite in progress holds its work file; a second rewrite of the same target clears
    // only what was left over.
    AtomicFile laufend(ziel);
    ASSERT_TRUE(laufend.open());
    laufend.write("laufend", 7);
    ASSERT_TRUE(platform::replaceFileContents(ziel, "neu"));
    EXPECT_FALSE(QFile::exists(verwaist));
    for (const QString& f : fremde)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    const QStringList arbeit = QDir(path("d")).entryList({QStringLiteral("liste.KENO.~*~")}, QDir::Files);
    ASSERT_EQ(arbeit.size(), 3);   // the one being written, the foreign ~a1b2c3~ and ~A1B2C3D4~
    EXPECT_TRUE(laufend.commit());
    EXPECT_EQ(testenv::readFile(ziel), "laufend");

    // At start-up: every left-over below the program folder, of any target.
    const QString tief = testenv::writeFile(path("e/f/KENO.dat.~zz00zz00~"), "rest");
    AtomicFile gehalten(path("e/x.txt"));
    ASSERT_TRUE(gehalten.open());
    EXPECT_EQ(platform::removeLeftoverWorkFiles(folder_, QString(), true), 2);
    EXPECT_FALSE(QFile::exists(tief));
    EXPECT_FALSE(QFile::exists(path("d/andere.KENO.~a1b2c3d4~")));
    EXPECT_EQ(QDir(path("e")).entryList({QStringLiteral("x.txt.~*~")}, QDir::Files).size(), 1);
    for (const QString& f : fremde.mid(0, 4))
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    EXPECT_TRUE(platform::isWorkFileName(QStringLiteral("keno.txt.~0123abcd~")));
}

// A disk that runs full in the middle of a write takes part of it and reports nothing for
// that call: the short write is a failure all the same, with a reason, never "".
TEST_F(AtomicFileTest, AShortWriteIsAFailureWithAReason)
{
    const QByteArray alt(500, 'a');
    const QString ziel = testenv::writeFile(path("d/ziel.KENO"), alt);
    const QString quelle = testenv::writeFile(path("quelle.KENO"), QByteArray(5000, 'q'));
    {
        const testenv::Dateigrenze grenze(1000);
        AtomicFile out(ziel);
        ASSERT_TRUE(out.open());
        out.write(QByteArray(3 * 1024 * 1024, 'n'));
        EXPECT_FALSE(out.commit());
        EXPECT_FALSE(out.errorString().isEmpty());

        EXPECT_TRUE(platform::copyFileOver(quelle, ziel).istFehler());
        EXPECT_TRUE(platform::copyFileOver(quelle, path("d/neu.KENO")).istFehler());
    }
    EXPECT_EQ(testenv::readFile(ziel), alt);
    EXPECT_EQ(QDir(path("d")).entryList(QDir::Files), QStringList{"ziel.KENO"});
}
