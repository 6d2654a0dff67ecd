#pragma once
// File transfer over the network (libcurl): fetch an HTTP/HTTPS address into a file, and an
// FTP session (log in, change folder, list, get, put, last server reply).
//
// Every fetch fills a work file beside its target (atomicfile.h) that replaces the target only
// when the transfer is complete (HTTP: a 2xx status); after any failure the old file is
// untouched. Transfers are capped in size, end on a connect timeout, on a server that stops
// sending (low-speed limit) and on one that sends too slowly (an overall limit: a base time
// plus what came so far at a minimum rate), and use no proxy.
//
// Every transfer takes the Progress of the command running it: about every 50 ms it reports
// the bytes moved of the size known so far (no text), and a false answer (the player's
// "Abbrechen") ends it at once, the target unchanged and the reason saying that the transfer
// was cancelled. A window runs its transfers on its runner's worker
// (LangerBefehl::imHintergrund) and passes that Progress, so it stays responsive. Without a
// Progress, a transfer on the user-interface thread serves the program's event loop without
// user input: windows repaint but take no clicks or keys.
//
// Tests switch on the loopback guard: every host but 127.0.0.1 is then refused before any
// name is looked up, also after a redirect.
#include "platform/ergebnis.h"
#include "platform/progress.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace platform {

constexpr qint64 kTransferMaxBytes = 64LL * 1024 * 1024;

struct TransferSettings {
    int connectTimeoutMs = 20000;   // until a connection stands
    int lowSpeedSeconds = 30;       // a server sending nothing for so long ends the transfer
    int grundSeconds = 60;          // every transfer may take this long, whatever its size ...
    qint64 mindestRate = 2048;      // ... and as much longer as what came so far takes at this rate (bytes/s)
    qint64 maxBytes = kTransferMaxBytes;
    bool loopbackOnly = false;      // refuse every host but 127.0.0.1
};
TransferSettings& transferSettings();

// What one transfer did. code 0 = success; otherwise the libcurl error number, the HTTP
// status of a refused answer, or -1 (address refused, file not writable).
struct TransferDaten {
    int code = 0;
    long status = 0;                // HTTP status or last FTP reply code
    qint64 bytes = 0;               // bytes received or sent
    bool abgebrochen = false;       // ended by the "Abbrechen" of the window running it
};
// Outcome of one transfer: Ok (code 0), or Fehler with its German reason in grund.
using TransferResult = ErgebnisMit<TransferDaten>;
// Marks r as failed with code and reason.
void scheitern(TransferResult& r, int code, const QString& grund);

class AtomicFile;

// Fetches an http:// or https:// address into target (following up to five redirects
// that pruefeWeiterleitung lets through). target is replaced only by a complete answer with a 2xx status.
TransferResult fetchUrl(const QString& url, const QString& target, const Progress& progress = {});
// Hears the body piece by piece, in order, as it goes into the work file (nothing of a
// refused answer or of a redirect), so a caller can check it while it arrives.
using Mithoerer = std::function<void(const char* daten, qint64 laenge)>;
// The same into the work file of ziel (opened here), which a complete answer leaves finished
// but not in place (finishSyncLater(): it waits for the disk only when it is put in place):
// the caller looks at it (workFilePath(), or what mithoerer heard) and puts it in place with
// replaceTarget() or replaceTargetsTogether(), or drops it. After a failure the work file is gone.
TransferResult fetchUrl(const QString& url, AtomicFile& ziel, const Mithoerer& mithoerer = {},
                        const Progress& progress = {});

// Whether an address may be fetched at all: Ok, or Fehler with the German reason.
Ergebnis pruefeAdresse(const QString& url);
// Whether a redirect from von to nach is followed: only to the same registrable domain (the
// same address for a numeric one), and never from https to http. Ok when it is followed,
// else Fehler with the German reason, which names where the redirect leads.
Ergebnis pruefeWeiterleitung(const QString& von, const QString& nach);

// An FTP session on one server: binary, passive transfers, encrypted (TLS) when the server
// offers it, else plain FTP; the connection stays open between the calls. Folders are absolute paths on the server ("/html/zedivar/").
// Each call that talks to the server takes the Progress of the command running it (see above).
class FtpSession {
public:
    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // host may carry ":port". An empty user logs in anonymously.
    bool connect(const QString& host, const QString& user, const QString& password, const Progress& progress = {});
    bool connected() const;
    void disconnect();
    bool changeFolder(const QString& folder, const Progress& progress = {});
    QString currentFolder() const { return folder_; }
    // The names in the current folder (as the server lists them).
    bool list(QStringList* names, const Progress& progress = {});
    // Fetches a file of the current folder into localPath (work file, replaced when complete).
    TransferResult get(const QString& remoteName, const QString& localPath, const Progress& progress = {});
    // Sends localPath as remoteName into the current folder.
    TransferResult put(const QString& localPath, const QString& remoteName, const Progress& progress = {});

    // The server's last reply: code (e.g. 550) and its text without the code; 0 and "" when
    // none came. lastError: the German reason of the last failed call, "" after a success.
    int lastReplyCode() const { return replyCode_; }
    QString lastReplyText() const { return replyText_; }
    QString lastError() const { return fehler_; }

private:
    struct Impl;
    TransferResult perform(const QString& pathInFolder, int mode, const QString& localPath, QByteArray* listing,
                           const Progress& progress);

    std::unique_ptr<Impl> d_;
    QString host_;
    QString folder_ = QStringLiteral("/");
    int replyCode_ = 0;
    QString replyText_;
    QString fehler_;
};

} // namespace platform
