/*
 * Runs a private cupsd for tests, with its whole configuration in a temporary folder and a
 * loopback port of its own. start() writes the files, launches the daemon and, once it accepts
 * connections, directs the CUPS client library to it. Printed jobs go through a small backend
 * script into the output folder, where warteAufAuftraege() looks for them. The daemon can also be
 * suspended; a watchdog thread, sharing a flag with the caller under a mutex, wakes it after a
 * time limit. The destructor resumes and ends the daemon and resets the client settings.
 */
#include "support/cupsd.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <arpa/inet.h>
#include <cups/cups.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Binding to port 0 makes the system pick a free port, which getsockname then reveals. The socket
// is closed so that cupsd can bind the port itself. The result is 0 if either call fails.
int freierPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// A short write counts as failure. Without rechte the file keeps the default permissions of a new
// file.
bool schreibe(const QString& pfad, const QByteArray& text, QFileDevice::Permissions rechte = {})
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        return false;
    f.close();
    return rechte == QFileDevice::Permissions() || f.setPermissions(rechte);
}

bool erreichbar(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

} // namespace

TestCupsd::TestCupsd() = default;

TestCupsd::~TestCupsd()
{
    // First of all, because a stopped process does not act on the terminate signal until it
    // continues. It also joins the watchdog, as destroying a joinable std::thread ends the
    // program.
    fortsetzen();
    cupsSetServer(nullptr);
    qunsetenv("CUPS_SERVER");
    if (prozess_) {
        prozess_->terminate();
        if (!prozess_->waitForFinished(5000))
            prozess_->kill();
        prozess_->waitForFinished(2000);
        delete prozess_;
    }
}

QString TestCupsd::ausgabe() const { return dir_.filePath(QStringLiteral("ausgabe")); }

QString TestCupsd::protokoll() const
{
    QFile f(dir_.filePath(QStringLiteral("log/error_log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

QString TestCupsd::server() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

void TestCupsd::anhalten(int wachhundMs)
{
    // Ends an earlier watchdog, since assigning to a thread that is still joinable would end the
    // program.
    fortsetzen();
    if (!prozess_ || prozess_->state() != QProcess::Running)
        return;
    const pid_t pid = static_cast<pid_t>(prozess_->processId());
    {
        // The flag must be set before the thread starts; otherwise its wait would find the
        // condition met and end at once.
        std::lock_guard lock(m_);
        angehalten_ = true;
    }
    ::kill(pid, SIGSTOP);
    wachhund_ = std::thread([this, pid, wachhundMs] {
        std::unique_lock lock(m_);
        // False means the time ran out with the daemon still stopped. Waking it then frees a
        // caller that is blocked waiting for its answer.
        if (!weiter_.wait_for(lock, std::chrono::milliseconds(wachhundMs), [this] { return !angehalten_; })) {
            gebellt_ = true;
            ::kill(pid, SIGCONT);
        }
    });
}

void TestCupsd::fortsetzen()
{
    {
        std::lock_guard lock(m_);
        if (angehalten_ && prozess_ && prozess_->state() == QProcess::Running)
            ::kill(static_cast<pid_t>(prozess_->processId()), SIGCONT);
        angehalten_ = false;
    }
    // Notify and join come after the lock is released: the watchdog needs the mutex to return from
    // its wait, so joining under the lock would deadlock.
    weiter_.notify_all();
    if (wachhund_.joinable())
        wachhund_.join();
}

void TestCupsd::beenden()
{
    if (!prozess_)
        return;
    // SIGKILL also ends a stopped process. The object stays, and the destructor deletes it.
    prozess_->kill();
    prozess_->waitForFinished(5000);
    fortsetzen();
}

bool TestCupsd::start(const QString& warteschlange, const QString& ppd, bool nimmtAuftraege)
{
    const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
    if (!QFileInfo(cupsd).isExecutable()) {
        fehler_ = "cupsd fehlt (Paket cups-daemon, scripts/setup)";
        return false;
    }
    const QString d = dir_.path();
    // cupsd runs backends and checks folders as the user lp when started by root: every folder
    // it reads or writes must be open to it.
    QFile::setPermissions(d, QFileDevice::Permissions(0x7777));
    for (const char* sub : {"root/ppd", "bin/backend", "bin/filter", "bin/daemon", "spool", "cache", "state", "tmp", "log", "ausgabe"}) {
        QDir().mkpath(d + "/" + sub);
    }
    // Programs run only from folders nobody else may write to (0755).
    for (const char* sub : {"root", "root/ppd", "spool", "cache", "state", "tmp", "log", "ausgabe"})
        QFile::setPermissions(d + "/" + sub, QFileDevice::Permissions(0x7777));
    // Qt writes permissions as hex digits for owner, user, group and others, so 0x7755 is mode
    // 0755 and 0x7777 is 0777. An octal literal would set other bits.
    for (const char* sub : {"bin", "bin/backend", "bin/filter", "bin/daemon"})
        QFile::setPermissions(d + "/" + sub, QFileDevice::Permissions(0x7755));
    // cupsd starts its helper programs through cups-exec below ServerBin, which is the private bin
    // folder here.
    if (!QFile::link(QStringLiteral("/usr/lib/cups/daemon/cups-exec"), d + "/bin/daemon/cups-exec")) {
        fehler_ = "cups-exec fehlt (/usr/lib/cups/daemon)";
        return false;
    }
    port_ = freierPort();
    const QByteArray D = QFile::encodeName(d);
    bool ok = schreibe(d + "/root/cupsd.conf",
                       "Listen 127.0.0.1:" + QByteArray::number(port_) +
                           "\nLogLevel info\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    ok = ok && schreibe(d + "/root/cups-files.conf",
                        "ServerRoot " + D + "/root\nRequestRoot " + D + "/spool\nCacheDir " + D + "/cache\nStateDir " + D +
                            "/state\nTempDir " + D + "/tmp\nServerBin " + D + "/bin\nDataDir /usr/share/cups\n"
                            "AccessLog " + D + "/log/access_log\nErrorLog " + D + "/log/error_log\nPageLog " + D +
                            "/log/page_log\nPrintcap " + D + "/printcap\nSandboxing relaxed\nFileDevice No\n");
    // The capture backend keeps the options (argument 5) and the document of each job.
    ok = ok && schreibe(d + "/bin/backend/capture",
                        "#!/bin/sh\n"
                        "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Quotara capture\"'; exit 0; fi\n"
                        "d=${DEVICE_URI#capture:}\n"
                        "if [ -n \"$6\" ]; then cat \"$6\" > \"$d/job-$1.tmp\"; else cat > \"$d/job-$1.tmp\"; fi\n"
                        "printf '%s\\n' \"$5\" > \"$d/job-$1.options\"\n"
                        "chmod 644 \"$d/job-$1.tmp\" \"$d/job-$1.options\"\n"
                        "mv \"$d/job-$1.tmp\" \"$d/job-$1.pdf\"\n"
                        "exit 0\n",
                        QFileDevice::Permissions(0x7000));
    // cupsd looks for the PPD under the name of the queue, so the copy is renamed to it.
    ok = ok && QFile::copy(ppd, d + "/root/ppd/" + warteschlange + ".ppd");
    // The scheme of the DeviceURI selects the backend of that name; the script strips "capture:"
    // and takes the rest as its target folder.
    ok = ok && schreibe(d + "/root/printers.conf",
                        "<Printer " + warteschlange.toUtf8() + ">\nPrinterId 1\nInfo Testdrucker\nDeviceURI capture:" + D +
                            "/ausgabe\nState Idle\nAccepting " + (nimmtAuftraege ? "Yes" : "No") + "\nShared No\n</Printer>\n");
    if (!ok) {
        fehler_ = "Konfiguration nicht schreibbar in " + d;
        return false;
    }
    prozess_ = new QProcess;
    prozess_->setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so the process id held here is the daemon's own,
    // which the stop and continue signals need.
    prozess_->start(cupsd, {"-f", "-c", d + "/root/cupsd.conf", "-s", d + "/root/cups-files.conf"});
    if (!prozess_->waitForStarted(5000)) {
        fehler_ = "cupsd startet nicht: " + prozess_->errorString();
        return false;
    }
    QDeadlineTimer frist(15000);
    while (!erreichbar(port_)) {
        // Gives up early if the daemon has died, rather than waiting out the 15 seconds.
        if (frist.hasExpired() || prozess_->state() != QProcess::Running) {
            QFile log(d + "/log/error_log");
            log.open(QIODevice::ReadOnly);
            fehler_ = "cupsd antwortet nicht: " + QString::fromLocal8Bit(prozess_->readAll() + log.readAll());
            return false;
        }
        QThread::msleep(50);
    }
    // cupsSetServer holds for the calling thread only; the environment variable covers other
    // threads and child processes that look up the default later.
    cupsSetServer(server().toUtf8().constData());
    qputenv("CUPS_SERVER", server().toUtf8());
    return true;
}

bool TestCupsd::startSchacht()
{
    return start(QStringLiteral("Schacht"), QStringLiteral(QUOTARA_TESTDATA "/cups/Schacht.ppd"));
}

// Counts all jobs since the start, so n is a running total. The script renames a job to .pdf last,
// so a counted document is complete and its options file already exists.
bool TestCupsd::warteAufAuftraege(int n, int ms) const
{
    QDeadlineTimer frist(ms);
    while (!frist.hasExpired()) {
        if (QDir(ausgabe()).entryList({"job-*.pdf"}, QDir::Files).size() >= n)
            return true;
        QThread::msleep(50);
    }
    return false;
}
