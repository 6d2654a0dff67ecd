#pragma once
// Real servers on 127.0.0.1 for the transfer tests: the loopback HTTP server with fault modes
// (tests/support/httpserver.py) and an FTP server (pyftpdlib), each run by Debian's own
// python3 in a fresh folder and ended by its process id when the object goes.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testenv {

class TestServer {
public:
    enum Art { Http, Ftp };
    explicit TestServer(Art art);
    ~TestServer();

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    QString root() const { return dir_.path(); }             // the served folder
    QString url() const;                                      // "http://127.0.0.1:port"
    QString host() const;                                     // "127.0.0.1:port"
    // Writes a file below the served folder.
    QString put(const QString& relPath, const QByteArray& data) const;
    // HTTP: a fault for a path ("/zedivar/KENO.dat", "404"); all faults are replaced.
    void setFaults(const QStringList& lines) const;
    // The request paths (HTTP) or commands (FTP) so far, in order.
    QStringList requests() const;
    void clearRequests() const;

private:
    QTemporaryDir dir_;
    QTemporaryDir logDir_;
    std::unique_ptr<QProcess> proc_;
    int port_ = 0;
};

// Shortens the transfer layer's timeouts for tests and binds it to 127.0.0.1.
void transfersForTests();

} // namespace testenv
