/*
 * Builds the conditions a test runs in: files and records on demand, a temporary limit on file
 * size, and a fixture that starts each test from the same state. The fixture points the program's
 * folder and settings globals at its own temporary directory, and resets platform switches and
 * queues, which belong to the whole process and would otherwise carry over. The limit works by
 * scope: its constructor lowers it and its destructor puts the old one back.
 */
#include "support/testenv.h"

#include "core/globals.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/fileerror.h"
#include "platform/filedialog.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "support/servers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>

namespace testenv {

// A failed open is recorded as a test failure without ending the test; the path still comes back.
QString writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    f.write(data);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// zahlen may hold no more numbers than the row has places; each number goes to the next place in
// order.
TippSatz makeTipp(std::initializer_list<int> zahlen, const char* scheinNr, int einsatz)
{
    TippSatz t;
    size_t i = 0;
    for (int z : zahlen)
        t.z[i++] = static_cast<uint8_t>(z);
    t.setScheinNr(QString::fromLatin1(scheinNr));
    t.einsatz = static_cast<int16_t>(einsatz);
    return t;
}

ZiehungsSatz makeZiehung(const char* datum, const std::array<int, 20>& zahlen)
{
    ZiehungsSatz s;
    s.setDatum(QString::fromLatin1(datum));
    for (size_t i = 0; i < 20; ++i)
        s.z[i] = static_cast<uint8_t>(zahlen[i]);
    return s;
}

std::vector<std::vector<int>> zahlenVon(const std::vector<TippSatz>& recs)
{
    std::vector<std::vector<int>> out;
    for (const TippSatz& t : recs) {
        std::vector<int> r;
        for (uint8_t z : t.z)
            if (z)
                r.push_back(z);
        out.push_back(r);
    }
    return out;
}

Dateigrenze::Dateigrenze(qint64 grenze)
{
    std::signal(SIGXFSZ, SIG_IGN);   // the failed write returns an error instead
    rlimit r {};
    ::getrlimit(RLIMIT_FSIZE, &r);
    alt_ = r.rlim_cur;
    // Only the soft limit changes. An ordinary process could not raise a lowered hard limit again,
    // and the destructor has to restore the old value.
    r.rlim_cur = static_cast<rlim_t>(grenze);
    if (::setrlimit(RLIMIT_FSIZE, &r) != 0)
        ADD_FAILURE() << "cannot limit the file size";
}

Dateigrenze::~Dateigrenze()
{
    rlimit r {};
    ::getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = static_cast<rlim_t>(alt_);
    ::setrlimit(RLIMIT_FSIZE, &r);
}

} // namespace testenv

void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.path();
    platform::setProgramFolder(folder_);
    platform::setDiskSpaceForTests(-1);
    platform::setRenameFailureForTests(QString());
    platform::setBeforeRenameForTests({});
    platform::clearMessages();
    platform::clearFileDialogs();
    platform::clearModals();
    platform::setShellRecording(true);
    platform::setShellOpenFailing(false);
    platform::shellCalls().clear();
    platform::playedSounds().clear();
    IniDatei = folder_ + QStringLiteral("/Quotara.ini");
    TippDatei.clear();
    Bundesland.clear();
    ProgrammEnde = 0;
    testenv::transfersForTests();
}

void ProgramFolderTest::TearDown()
{
    // An answer that a test queued and never used goes here, before another test's dialog could
    // take it.
    platform::clearModals();
    platform::clearMessages();
    platform::clearFileDialogs();
    platform::setDiskSpaceForTests(-1);
}

QString ProgramFolderTest::path(const QString& name) const
{
    return folder_ + QLatin1Char('/') + name;
}
