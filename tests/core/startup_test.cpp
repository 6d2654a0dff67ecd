/*
 * Runs the program's start and shut-down inside a test folder and looks at what they leave behind:
 * files, globals, windows and recorded message boxes. Main gets a factory for the main window and
 * returns -1 once that window is open, or 1 when the start is refused. Other tests take single
 * steps of the start by themselves, such as renaming a settings section with INI_Ersetzen, loading
 * the settings and taking the instance lock. The last one starts real processes, since a lock left
 * by a killed program cannot be shown within one process.
 */
#include "core/globals.h"
#include "core/modHilfe_ui.h"
#include "core/modLAND.h"
#include "core/modMain.h"
#include "core/modMain_ui.h"
#include "core/modSevProof.h"
#include "mainwindow/frmMain.h"
#include "platform/appdirs.h"
#include "platform/msgbox.h"
#include "platform/singleinstance.h"
#include "platform/fileerror.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QThread>

namespace {
// Kept with the CRLF line ends of the message box; the test with real processes turns them into LF
// before it compares the error output.
const QString kRefusal = QString::fromUtf8(
    "ACHTUNG!\r\nEs läuft bereits eine Instanz der Anwendung Quotara.\r\n\r\n"
    "Ein mehrfaches gleichzeitiges Ausführen ist nicht möglich!");

// Hidden entries are listed too, so a leftover work file cannot slip by, and the fixed order lets
// two listings be compared directly.
QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

class StartupTest : public ProgramFolderTest {
protected:
    // Objects given to deleteLater live on until their event is delivered, and no event loop runs
    // between tests. Sending those events here keeps windows of one test out of the next;
    // TooOldLibraryShowsTheLogAndEnds, for one, expects no main window. The lock is given up first
    // so that a following start is not refused.
    void TearDown() override
    {
        platform::releaseInstanceLock();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
};

TEST_F(StartupTest, IniErsetzenRenamesOnlyTheOldSectionHeader)
{
    // The old name also stands in a path, as a value, in lower case and as the start of a longer
    // name; none of these may change. The Latin-1 bytes and the last line without a line end must
    // survive as they are.
    const QByteArray old =
        "[Layout]\r\nColor=1\r\n"
        "[Quersumme]\r\nVon=2 3 4 5 6 7 8 9 10\r\nBis=60 70 80 90 100 110 120 130 140\r\n"
        "[TIPPS]\r\n/home/a/TIPPS/Quersumme hoch.KENO=01 02 03\r\nx=Quersumme\r\n"
        "  [Quersumme]  \r\n[quersumme]\r\n[QuersummeAlt]\r\nGr\xF6\xDF" "e=\xE4\r\nohne Ende";
    QByteArray expected = old;
    expected.replace("[Quersumme]\r\nVon", "[Tippsumme]\r\nVon");
    // A header with blanks round it is renamed as well, and the blanks stay.
    expected.replace("  [Quersumme]  ", "  [Tippsumme]  ");
    const QString ini = testenv::writeFile(path("Quotara.ini"), old);
    EXPECT_TRUE(INI_Ersetzen("Quersumme", "Tippsumme", ini));
    EXPECT_EQ(testenv::readFile(ini), expected);
    EXPECT_EQ(folderEntries(folder_), QStringList{"Quotara.ini"});   // no work file left behind

    // Only other letter cases, or only inside keys and values: untouched, not even rewritten.
    const QByteArray other = "[quersumme]\r\nVon=1\r\n[TIPPS]\r\n/Quersumme.KENO=01\r\n";
    testenv::writeFile(ini, other);
    // The time is set through an open file, and the inner block closes it before INI_Ersetzen
    // runs, so an unchanged time afterwards means that nothing was written.
    const QDateTime longAgo(QDate(2015, 1, 2), QTime(3, 4, 5));    // a rewrite would renew it
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    EXPECT_FALSE(INI_Ersetzen("Quersumme", "Tippsumme", ini));
    EXPECT_EQ(testenv::readFile(ini), other);
    EXPECT_EQ(QFileInfo(ini).lastModified(), longAgo);

    // A disk that fills up during the rewrite leaves the old settings whole.
    testenv::writeFile(ini, old);
    // The limit is far below the size of the settings, so the rewrite cannot finish. It is lifted
    // with -1 straight after the call, before it could disturb later writes.
    platform::setDiskSpaceForTests(20);
    EXPECT_FALSE(INI_Ersetzen("Quersumme", "Tippsumme", ini));
    platform::setDiskSpaceForTests(-1);
    EXPECT_EQ(testenv::readFile(ini), old);
    EXPECT_EQ(folderEntries(folder_), QStringList{"Quotara.ini"});
}

TEST_F(StartupTest, IniErsetzenRenamesTheSectionOfAFileSavedAsUnicode)
{
    const QString text = QString::fromUtf8("[Quersumme]\r\nVon=2 3\r\n[Printer]\r\nLand=Thüringen\r\n");
    QByteArray utf16("\xFF\xFE");
    // Builds UTF-16 with the low byte first, to match the FF FE mark in front: ü (U+00FC) becomes
    // FC 00.
    for (const QChar c : text) {
        utf16 += static_cast<char>(c.unicode() & 0xFF);
        utf16 += static_cast<char>(c.unicode() >> 8);
    }
    for (const QByteArray& bytes : {"\xEF\xBB\xBF" + text.toUtf8(), utf16}) {
        const QString ini = testenv::writeFile(path("Quotara.ini"), bytes);
        EXPECT_TRUE(INI_Ersetzen("Quersumme", "Tippsumme", ini));
        // Both encodings come out the same: the byte order mark is gone and ü is the single byte
        // FC.
        EXPECT_EQ(testenv::readFile(ini), QByteArray("[Tippsumme]\r\nVon=2 3\r\n[Printer]\r\nLand=Th\xFCringen\r\n"));
    }
}

TEST_F(StartupTest, IniErsetzenCreatesNothingAndClearsAStaleWorkCopy)
{
    // This is the name of the work copy that belongs to Quotara.ini. With no settings file there,
    // the call must return false, remove the stale copy and not create a settings file from it.
    testenv::writeFile(path("Quotarain0"), "[Tippsumme]\r\n");
    EXPECT_FALSE(INI_Ersetzen("Quersumme", "Tippsumme", path("Quotara.ini")));
    EXPECT_TRUE(folderEntries(folder_).isEmpty());

    // A settings name without ".ini" has no separate work copy: the file itself stays.
    testenv::writeFile(path("Einstellungen"), "[Layout]\r\n");
    // Here the work copy's name would equal the settings name, so clearing a stale copy first
    // would delete the settings themselves.
    INI_Ersetzen("Quersumme", "Tippsumme", path("Einstellungen"));
    EXPECT_TRUE(QFile::exists(path("Einstellungen")));
}

TEST_F(StartupTest, StartupSettingsAndRowsPerSlip)
{
    struct Case { const char* ini; int farbschema; const char* land; int rows; };
    // Section and key names match in any letter case, and blanks and quotes round a value are
    // dropped. The value itself keeps its case, so "berlin" is loaded as it stands but gets the 5
    // rows of an unknown state. A colour that is no number counts as 0.
    const Case cases[] = {
        {"[Layout]\r\nColor=2\r\n[Printer]\r\nLand=Bremen\r\n", 2, "Bremen", 6},
        {"[layout]\r\ncolor= 1 \r\n[PRINTER]\r\nLAND=\"Berlin\"\r\n", 1, "Berlin", 8},
        {"[Printer]\r\nLand=Bayern\r\n", 0, "Bayern", 6},
        {"[Layout]\r\nColor=x\r\n[Printer]\r\nLand=berlin\r\n", 0, "berlin", 5},
        {"", 0, "", 5},
    };
    for (const Case& c : cases) {
        testenv::writeFile(IniDatei, c.ini);
        // A value that no case expects, so a 0 afterwards must have come from the loader and
        // cannot be left from the round before.
        Farbschema = 9;
        Einstellungen_Laden();
        EXPECT_EQ(Farbschema, c.farbschema) << c.ini;
        EXPECT_EQ(Bundesland.toStdString(), c.land);
        EXPECT_EQ(TippsJeScheinFuer(Bundesland), c.rows) << c.ini;
    }
}

TEST_F(StartupTest, StartsEndToEndAndShutsDown)
{
    testenv::writeFile(path("Quotara.ini"),
        "[Layout]\r\nColor=1\r\n[Printer]\r\nLand=Berlin\r\n[Quersumme]\r\nVon=1 2 3 4 5 6 7 8 9\r\n");
    testenv::writeFile(path("INI/CTLSTART.ini"), "x");
    testenv::writeFile(path("Quotarain0"), "stale");
    // The start has to use this folder as it is; a new TIPPS beside it would split the player's
    // lists over two folders.
    QDir(folder_).mkdir("tipps");      // a folder copied from Windows in other letter cases
    // Work files a crash left behind go; a file of another name stays.
    testenv::writeFile(path("KENO.dat.~0a1b2c3d~"), QByteArray(4096, 'x'));
    // Eight letters or digits between the ~ marks make a work file, as in zzzz9999; the three of
    // "alt" do not, so the next file has to stay.
    testenv::writeFile(path("tipps/Liste.KENO.~zzzz9999~"), "x");
    testenv::writeFile(path("tipps/Liste.KENO.~alt~"), "x");
    testenv::writeFile(path("Ziehungsarchiv-a1B2c3.txt"), QByteArray(4096, 'x'));   // an import's unpacked text
    testenv::writeFile(path("Ziehungsarchiv.txt"), "x");
    // A draw history, so that the main window's load has nothing to report.
    testenv::writeFile(path("keno.txt"), "Tag\tMonat\tJahr\tZahl1\r\n02\t02\t2024\t03\t06\t09\t12\t15\t18\t21\t24"
                                         "\t27\t30\t33\t36\t39\t42\t45\t48\t51\t54\t57\t60\r\n");

    QElapsedTimer clock;
    clock.start();
    // Main calls the factory itself, so the test holds no pointer to the window and reaches it
    // through frmMain::instance(). The call returns with the window still open, which is why its
    // state can be checked below.
    EXPECT_EQ(Main({}, [] { return new frmMain; }), -1);
    EXPECT_GE(clock.elapsed(), 1000);   // the splash stayed its second

    for (const char* f : {"Textdateien", "Grafiken", "DAT", "INI"})
        EXPECT_TRUE(QFileInfo(path(f)).isDir()) << f;
    EXPECT_FALSE(QFileInfo::exists(path("TIPPS")));
    EXPECT_FALSE(QFile::exists(path("INI/CTLSTART.ini")));
    EXPECT_FALSE(QFile::exists(path("Quotarain0")));
    EXPECT_FALSE(QFile::exists(path("KENO.dat.~0a1b2c3d~")));
    EXPECT_FALSE(QFile::exists(path("tipps/Liste.KENO.~zzzz9999~")));
    EXPECT_TRUE(QFile::exists(path("tipps/Liste.KENO.~alt~")));
    EXPECT_FALSE(QFile::exists(path("Ziehungsarchiv-a1B2c3.txt")));
    EXPECT_TRUE(QFile::exists(path("Ziehungsarchiv.txt")));
    EXPECT_EQ(IniDatei, path("Quotara.ini"));
    // The main window adds its own [Programm] keys after these.
    EXPECT_TRUE(testenv::readFile(IniDatei).startsWith(
        "[Layout]\r\nColor=1\r\n[Printer]\r\nLand=Berlin\r\n[Tippsumme]\r\nVon=1 2 3 4 5 6 7 8 9\r\n"))
        << testenv::readFile(IniDatei).toStdString();
    EXPECT_EQ(Farbschema, 1);
    EXPECT_EQ(Bundesland, "Berlin");
    // Follows from Land=Berlin in the settings file, which gives 8 rows instead of the usual 5.
    EXPECT_EQ(TippsJeSchein, 8);
    EXPECT_EQ(ProgrammEnde, 0);

    frmMain* main = frmMain::instance();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), "Quotara " + Version + "  <kein Tipp geladen>");
    // The splash object may still exist at this point; what counts is that it no longer shows.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "frmSplash" && w->isVisible());
    EXPECT_TRUE(platform::shownMessages().empty());

    // Closing the main window runs the shut-down.
    HilfeAnzeigen();
    // Opens a second window, so that closing the main window has something else to take down;
    // HilfeFenster must be null afterwards.
    main->close();
    EXPECT_EQ(ProgrammEnde, -1);
    EXPECT_EQ(HilfeFenster(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

// A new player's first start: the program folder holds only what the build lays out beside
// the executable, and the program opens without any message box.
TEST_F(StartupTest, FreshProgramFolderStartsWithoutAMessage)
{
    const QDir built = QFileInfo(QStringLiteral(QUOTARA_EXE)).dir();
    for (const QFileInfo& f : built.entryInfoList(QDir::Files)) {
        // The copied data files are what matters here; Main runs inside the test process, so the
        // program file is not needed.
        if (f.isExecutable())
            continue;
        ASSERT_TRUE(QFile::copy(f.filePath(), path(f.fileName()))) << f.fileName().toStdString();
    }
    // Without this check, a build that forgot to lay out the draw history would show up further
    // down merely as an unexpected message.
    ASSERT_TRUE(QFile::exists(path("keno.txt")));

    EXPECT_EQ(Main({}, [] { return new frmMain; }), -1);
    ASSERT_NE(frmMain::instance(), nullptr);
    EXPECT_TRUE(platform::shownMessages().empty());
    // The history laid out by the build yields no draws, and that alone must not raise a message
    // either.
    EXPECT_EQ(AnzahlZiehungen, 0);
    frmMain::instance()->close();
}

TEST_F(StartupTest, SecondInstanceIsRefusedAndWritesNothing)
{
    QLockFile other(platform::instanceLockFile(folder_));
    ASSERT_TRUE(other.tryLock(0));
    // Listed after the lock is taken, so a lock file inside the folder is in both listings and
    // cannot pass for something the refused start wrote.
    const QStringList before = folderEntries(folder_);
    EXPECT_EQ(Main({}, [] { return new frmMain; }), 1);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    const platform::ShownMessage& m = platform::shownMessages()[0];
    EXPECT_EQ(m.request.text, kRefusal);
    EXPECT_EQ(m.request.title, QString::fromUtf8("Quotara läuft bereits"));
    EXPECT_EQ(m.request.flags, 64);
    EXPECT_TRUE(m.request.plainSystemBox);
    EXPECT_EQ(folderEntries(folder_), before);
}

// Covers both sides of the lock rule. An old file that nobody holds is taken over even if its
// content is foreign, empty or damaged. A lock in use is respected at any age, and a fresh empty
// file is respected too.
TEST_F(StartupTest, ALockNobodyHoldsIsTakenOverWhateverItSays)
{
    const QString lock = platform::instanceLockFile(folder_);
    const QDateTime vorEinerStunde = QDateTime::currentDateTime().addSecs(-3600);
    struct Case { const char* was; QByteArray inhalt; };
    const Case cases[] = {
        {"left by a crash on another computer", "4242\nQuotara\nanderer-pc\n0123\n4567\n"},
        {"cut short by a power failure", ""},
        {"damaged", "\x01\x02 kein Inhalt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        testenv::writeFile(lock, c.inhalt);
        {
            // The age matters: the same empty file counts as an instance just starting when it is
            // new, as the end of this test shows.
            QFile f(lock);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(vorEinerStunde, QFileDevice::FileModificationTime));
        }
        EXPECT_EQ(platform::acquireInstanceLock(folder_), platform::InstanceLock::Acquired);
        // The first line of the lock is the process number of its holder, so the old content must
        // have been replaced by ours.
        EXPECT_EQ(testenv::readFile(lock).split('\n').value(0).toLongLong(), QCoreApplication::applicationPid());
        platform::releaseInstanceLock();
        EXPECT_FALSE(QFile::exists(lock));
    }

    // A running instance keeps its lock, however old the file; so does one just starting.
    QLockFile laufend(lock);
    ASSERT_TRUE(laufend.tryLock(0));
    {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(vorEinerStunde, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(platform::acquireInstanceLock(folder_), platform::InstanceLock::HeldElsewhere);
    laufend.unlock();
    // Written just now and without a process number, like the lock of an instance that has created
    // its file but not yet filled it. It must be neither taken over nor deleted.
    testenv::writeFile(lock, "");
    EXPECT_EQ(platform::acquireInstanceLock(folder_), platform::InstanceLock::HeldElsewhere);
    EXPECT_TRUE(QFile::exists(lock));
}

TEST_F(StartupTest, TooOldLibraryShowsTheLogAndEnds)
{
    // Plants a component found as 0.9 where 1.7.3 is asked for, which makes the version check fail
    // whatever is installed.
    setKomponentenliste([] {
        return std::vector<Komponente>{{QStringLiteral("libzip"), QStringLiteral("0.9"), QStringLiteral("1.7.3")}};
    });
    const int rc = Main({}, [] { return new frmMain; });
    // Taken out before the first check, because a failing ASSERT leaves the test at once and the
    // planted list would then stop the start in later tests.
    setKomponentenliste(nullptr);
    EXPECT_EQ(rc, 1);
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    const platform::ShownMessage& m = platform::shownMessages()[0];
    EXPECT_EQ(m.request.flags, 16);
    EXPECT_EQ(m.request.title, QStringLiteral("Quotara ") + Version + QStringLiteral(" konnte nicht gestartet werden!"));
    EXPECT_EQ(m.request.text, LadefehlerText());
    EXPECT_TRUE(m.request.text.contains(QStringLiteral("LIBZIP (0.9)")));
    EXPECT_FALSE(QDir(path(QStringLiteral("TIPPS"))).exists());   // ended before the folders
    // The start ended before the window factory was used.
    EXPECT_EQ(frmMain::instance(), nullptr);
}

namespace {
// A window that notes when its close handler runs.
class Noting : public QDialog {
public:
    // The log belongs to the caller and has to outlive the window; the object name is what the
    // close handler writes into it.
    Noting(const QString& name, QStringList* log) : log_(log) { setObjectName(name); }
    void closeEvent(QCloseEvent* e) override
    {
        *log_ << objectName();
        e->accept();
    }
    QStringList* log_;
};
} // namespace

TEST_F(StartupTest, ShutDownClosesEveryWindowNewestFirst)
{
    // Has to come before the first show, since the closing order is taken from the order in which
    // the windows appear.
    FensterVerfolgen();
    // Declared before the windows, so it is destroyed after them.
    QStringList log;
    Noting first("erstes", &log), second("zweites", &log), third("drittes", &log);
    first.show();
    second.show();
    third.show();
    second.hide();
    second.show();            // shown again: still the second window loaded
    // Qt stacks override cursors, and each set needs its own restore. With two of them, a
    // shut-down that restored once would leave the wait cursor standing.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ProgrammBeenden();
    EXPECT_EQ(ProgrammEnde, -1);
    // The second window was hidden and shown again, yet it stays in the middle; if showing it
    // again counted, the order would be zweites, drittes, erstes.
    EXPECT_EQ(log, (QStringList{"drittes", "zweites", "erstes"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(StartupTest, RealSecondProcessIsRefusedWhileTheFirstRunsOn)
{
    const QString exe = path("Quotara");
    // The copy stands in the test folder because the program takes its lock for the folder it lies
    // in, and the test watches the lock of this one.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOTARA_EXE), exe));
    const QString lock = platform::instanceLockFile(folder_);
    // Gives the process number in the first line of the lock, or 0 while the file cannot be
    // opened, so it can be polled before the lock exists.
    const auto lockOwner = [&] {
        QFile f(lock);
        return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed().toLongLong() : 0;
    };
    // Polls for up to 20 seconds and asks once more at the end. The condition can therefore run
    // again after it was true, and has to stay true when repeated.
    const auto waitFor = [](const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 20000)
            QThread::msleep(20);
        return done();
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the programs run on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted());
    // A started process does not hold the lock yet. Without this wait the second program could get
    // there first, and the first would be the one refused.
    ASSERT_TRUE(waitFor([&] { return lockOwner() == first.processId(); }));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(exe, {});
    ASSERT_TRUE(second.waitForStarted());
    QByteArray err;
    // The condition also gathers the error output, which may arrive in pieces. The closing words
    // of the refusal show that its text is complete; after a timeout the checks below fail and
    // print what did arrive.
    waitFor([&] {
        second.waitForReadyRead(50);
        err += second.readAllStandardError();
        return err.contains("nicht möglich!");
    });
    // The refusal box waits for its OK; it is not needed any further.
    second.kill();
    second.waitForFinished();
    // The constant is copied first because replace changes the string it is called on.
    EXPECT_TRUE(QString::fromUtf8(err).contains(QString(kRefusal).replace("\r\n", "\n")))
        << err.toStdString();
    EXPECT_TRUE(err.contains("Quotara läuft bereits"));
    EXPECT_EQ(first.state(), QProcess::Running);
    // Besides running on, the first program must still be named in the lock; the refused one may
    // not have written its own number there.
    EXPECT_EQ(lockOwner(), first.processId());

    // After a crash of the first the lock it left behind is taken over.
    first.kill();
    // Waits until the process is really gone, since a holder still alive would have the third
    // start refused. A killed program cannot tidy up, so its lock file stays behind as after a
    // crash.
    first.waitForFinished();
    QProcess third;
    third.setProcessEnvironment(env);
    third.start(exe, {});
    ASSERT_TRUE(third.waitForStarted());
    // The new process number in the lock proves the takeover, because a refused program would
    // leave the old one standing.
    EXPECT_TRUE(waitFor([&] { return lockOwner() == third.processId(); }));
    third.kill();
    third.waitForFinished();
}
