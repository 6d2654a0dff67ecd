/*
 * Starts a Python HTTP or FTP server as a child process, learns its port from the first line it
 * prints, and serves a temporary folder. Tests steer it through files: put fills the served
 * folder, setFaults writes a fault list there, and requests reads the log, which lies in a second
 * folder outside the served one.
 */
#include "support/servers.h"

#include "platform/transfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <signal.h>

namespace testenv {

TestServer::TestServer(Art art) : proc_(std::make_unique<QProcess>())
{
    const QString script = QStringLiteral(QUOTARA_TESTSUPPORT) + (art == Http ? "/httpserver.py" : "/ftpserver.py");
    const QStringList args{script, dir_.path(), logDir_.path() + QStringLiteral("/requests.log")};
    proc_->setProcessChannelMode(QProcess::SeparateChannels);
    proc_->start(QStringLiteral("/usr/bin/python3"), args);
    if (!proc_->waitForStarted(10000))
        return;
    // Waits up to 100 times 100 ms, about ten seconds, for a whole line.
    for (int i = 0; i < 100 && !proc_->canReadLine(); ++i)
        proc_->waitForReadyRead(100);
    // No line, or one that is not a number, gives 0, and running() is then false.
    port_ = proc_->readLine().trimmed().toInt();
}

TestServer::~TestServer()
{
    if (proc_->state() != QProcess::NotRunning) {
        ::kill(pid_t(proc_->processId()), SIGKILL);
        // Waits for the process to end before the members go, so the temporary folders are removed
        // after it.
        proc_->waitForFinished(5000);
    }
}

QString TestServer::url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
QString TestServer::host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

QString TestServer::put(const QString& relPath, const QByteArray& data) const
{
    const QString p = dir_.path() + "/" + relPath;
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
    return p;
}

// Goes through put, which truncates, so the new list replaces the old one; an empty list leaves a
// single newline.
void TestServer::setFaults(const QStringList& lines) const { put(QStringLiteral("faults.txt"), lines.join('\n').toUtf8() + '\n'); }

QStringList TestServer::requests() const
{
    QFile f(logDir_.path() + QStringLiteral("/requests.log"));
    // No log yet, or one just removed by clearRequests, counts as no requests.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

void TestServer::clearRequests() const { QFile::remove(logDir_.path() + QStringLiteral("/requests.log")); }

void transfersForTests()
{
    // A reference to the shared settings, so the values stay in force after this call.
    platform::TransferSettings& s = platform::transferSettings();
    s.loopbackOnly = true;
    s.connectTimeoutMs = 3000;
    s.lowSpeedSeconds = 2;
    s.maxBytes = platform::kTransferMaxBytes;
    // Taken from a fresh object, which brings back the defaults after a test that changed them.
    s.grundSeconds = platform::TransferSettings{}.grundSeconds;
    s.mindestRate = platform::TransferSettings{}.mindestRate;
}

} // namespace testenv
