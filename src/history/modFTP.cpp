/*
 * Runs the FTP download and upload of the program's data files, with a fetch over HTTP as the
 * second way for a download that fails. A run sets up its progress with LaufZeit, connects,
 * handles its files one after another, disconnects and closes the log. Every transfer changes to
 * its folder through chFDir first, and the steps leave their outcome in g_letzterSchrittOk for
 * GetStatus to report. Session, log and progress are globals of this unit without a lock, so two
 * runs must not overlap.
 */
#include "history/modFTP.h"

#include "history/modHTTP.h"
#include "history/modTransfer.h"
#include "platform/appdirs.h"
#include "platform/transfer.h"

#include <QDateTime>
#include <QFileInfo>
#include <memory>

// Holds -1 after a successful connect and 0 after a failed one; Verbindung_Abbauen leaves it
// unchanged, so it tells how the last connect went and not whether a session is open now.
int16_t FtpVerbunden = 0;
std::vector<FtpEintrag> FtpListe;
const QString kFtpOrdner = QStringLiteral("/html/zedivar/");

namespace {

std::unique_ptr<platform::FtpSession> g_sitzung;   // the connection (none between runs)
TransferLogDatei g_log;                             // the log of the running FTP run
bool g_letzterSchrittOk = true;                     // the last step of the session succeeded

// The running run: its reports go to the window that runs it, with the steps done (the
// connection and each file) of all; a false answer (the player cancelled) ends the run
// before its next file.
struct Lauf {
    platform::Progress status;
    qint64 fertig = 0;
    qint64 schritte = 1;
    bool abgebrochen = false;
};
Lauf g_lauf;

// One run's time: its reports go to status, and nowhere after it.
class LaufZeit {
public:
    // The connection counts as one step besides the files: a download of 2 files has 3 steps, an
    // upload of 5 files has 6. This must exist before the first StatusText of a run, which reports
    // through g_lauf.
    LaufZeit(const platform::Progress& status, qint64 dateien) { g_lauf = {status, 0, 1 + dateien, false}; }
    ~LaufZeit() { g_lauf = Lauf(); }
    LaufZeit(const LaufZeit&) = delete;
    LaufZeit& operator=(const LaufZeit&) = delete;
};

void log(const QString& text) { g_log.zeile(text); }

// The program folder as the log writes a folder: with a final "/".
QString mitSchraegstrich(QString ordner)
{
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner;
}

// The text of the connection message of a run ("Download", "Upload") with the reason; the
// failed session goes.
QString verbindungsfehler(const QString& lauf)
{
    // The reason is copied before the reset, because the session that holds it is destroyed there.
    const QString grund = g_sitzung ? g_sitzung->lastError() : QString();
    g_sitzung.reset();
    return QStringLiteral("Stellen Sie eine Verbindung zum Internet her\r\nund starten Sie den ") + lauf
           + QStringLiteral(" erneut.") + (grund.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + grund);
}

} // namespace

// Reports a text without moving the progress on; the runs themselves raise fertig. A cancel
// sticks: a later true answer does not clear abgebrochen, only the next LaufZeit does.
void StatusText(const QString& text)
{
    if (!g_lauf.status(g_lauf.fertig, g_lauf.schritte, text))
        g_lauf.abgebrochen = true;
}

// Reports the outcome of the last step, so g_letzterSchrittOk must be set before the call. After a
// failure the server's reply is shown as code and text; without a reply code above 0 the session's
// own error text takes its place.
void GetStatus()
{
    if (!g_sitzung || g_letzterSchrittOk) {
        StatusText(QStringLiteral("Ok"));
        return;
    }
    if (g_sitzung->lastReplyCode() > 0)
        StatusText(QString::number(g_sitzung->lastReplyCode()) + QLatin1Char(' ') + g_sitzung->lastReplyText());
    else
        StatusText(g_sitzung->lastError());
}

// Opens a new session and reads the start folder. A failed session is kept in g_sitzung on
// purpose: verbindungsfehler still takes the reason from it and then drops it.
void Verbindung_Aufbauen(const QString& ordner)
{
    StatusText(QStringLiteral("Verbinde..."));
    g_sitzung = std::make_unique<platform::FtpSession>();
    g_letzterSchrittOk = g_sitzung->connect(FtpServer(), FtpBenutzer(), FtpKennwort(), g_lauf.status);
    GetStatus();
    if (g_sitzung->connected()) {
        FtpVerbunden = -1;
        // A folder that cannot be set or listed does not undo the connection: FtpVerbunden stays
        // -1 and the run goes on to its files.
        fListDir(ordner);
        GetStatus();
    } else {
        FtpVerbunden = 0;
        StatusText(QStringLiteral("Fehler beim Verbindungsaufbau"));
    }
}

void Verbindung_Abbauen()
{
    if (g_sitzung && g_sitzung->connected()) {
        StatusText(QStringLiteral("Log off..."));
        g_sitzung->disconnect();
        g_letzterSchrittOk = true;
        GetStatus();
    }
    g_sitzung.reset();
}

// Changes the server folder and gives true only when a session exists and accepted it, so callers
// may use g_sitzung unchecked after true. The parameter may be rewritten to the bare path, which
// is why callers hand in a copy of their own.
bool chFDir(QString& ordner)
{
    if (ordner.isEmpty())
        return false;
    // A folder written as host name plus path becomes the bare path.
    const QString server = FtpServer();
    // The full server text is tried before the part ahead of the colon. With the server "host:21",
    // the folder "host:21/html/" becomes "/html/"; trying "host" first would leave ":21/html/". A
    // folder that is only the host name becomes empty and is sent as "/".
    for (const QString& host : {server, server.section(QLatin1Char(':'), 0, 0)}) {
        if (!host.isEmpty() && ordner.startsWith(host, Qt::CaseInsensitive)) {
            ordner = ordner.mid(host.size());
            break;
        }
    }
    StatusText(QStringLiteral("Setze Pfad..."));
    g_letzterSchrittOk = g_sitzung && g_sitzung->changeFolder(ordner.isEmpty() ? QStringLiteral("/") : ordner, g_lauf.status);
    GetStatus();
    if (g_letzterSchrittOk)
        return true;
    const QString text = QStringLiteral("Verzeichnis nicht gefunden! ") + ordner;
    StatusText(text);
    log(text);
    return false;
}

void FileAdd(const QString& name, uint32_t attribute)
{
    // The name ends at the first NUL character and loses its outer blanks; if nothing is left, no
    // entry is made.
    const QString n = name.section(QChar(0), 0, 0).trimmed();
    if (!n.isEmpty())
        FtpListe.push_back({n, attribute});
}

// Fills FtpListe anew. The list is cleared before the folder change, so a failed change leaves it
// empty instead of showing the entries of the folder before.
void fListDir(const QString& ordner)
{
    FtpListe.clear();
    QString o = ordner;
    if (!chFDir(o))
        return;
    StatusText(QStringLiteral("Lese Verzeichnis..."));
    QStringList namen;
    g_letzterSchrittOk = g_sitzung->list(&namen, g_lauf.status);
    for (const QString& n : namen)
        FileAdd(n);
    GetStatus();
    // The entries "." and ".." are added at the end when the server's list is empty or does not
    // begin with a dotted name.
    if (FtpListe.empty() || !FtpListe.front().name.startsWith(QLatin1Char('.'))) {
        FtpListe.push_back({QStringLiteral("."), 16});
        FtpListe.push_back({QStringLiteral(".."), 16});
    }
}

// Fetches one file by FTP and, when that fails or there is no session, by HTTP. Both attempts go
// into the log with their result, and the caller gets no return value.
void GetFile(const QString& ordner, const QString& datei, const QString& lokalerOrdner, bool cache)
{
    Q_UNUSED(cache);   // nothing is cached: every fetch comes from the server
    // Trailing slashes are cut before the path is built, and mitSchraegstrich puts a single one
    // back for the log: "/prog//" is used as "/prog" and logged as "/prog/".
    QString lokal = lokalerOrdner;
    while (lokal.endsWith(QLatin1Char('/')))
        lokal.chop(1);
    const QString ziel = platform::resolvePath(lokal, datei);
    QString o = ordner;
    chFDir(o);   // the fetch is tried in any case
    StatusText(QStringLiteral("Lade Datei ") + datei);
    bool ok = false;
    if (g_sitzung) {
        ok = g_sitzung->get(datei, ziel, g_lauf.status).istOk();
        g_letzterSchrittOk = ok;
    }
    log(QStringLiteral("FTP-DOWNLOAD DATEI: ") + datei + QStringLiteral(" > ") + mitSchraegstrich(lokal) + QStringLiteral(" = ")
        + (ok ? QStringLiteral("1") : QStringLiteral("0")));
    GetStatus();
    if (ok)
        return;
    const QString umschalten = QStringLiteral("FTP-Übertragungsfehler, schalte um auf HTTP_Download");
    StatusText(umschalten);
    log(umschalten);
    // Only the file name is passed on; the server folder and the local folder of the FTP attempt
    // play no part here.
    const platform::TransferResult r = HTTP_GetFile(datei, g_lauf.status);
    log(QStringLiteral("HTML-DOWNLOAD DATEI: ") + datei + QStringLiteral(" = ") + QString::number(r->code));
    if (!r.istOk()) {
        StatusText(QStringLiteral("HTTP-Übertragungsfehler"));
        log(QStringLiteral("HTTP-Übertragungsfehler!"));
    }
}

void Datei_Holen(const QString& datei, const QString& lokalerOrdner, const QString& ordner)
{
    GetFile(ordner, datei, lokalerOrdner, false);
}

// Sends one file under its own name into the given folder. The name is what follows the last "/",
// so a path without a slash, or one ending in it, sends nothing.
void PutFile(const QString& lokalerPfad, const QString& ordner)
{
    QString o = ordner;
    if (!chFDir(o))
        return;
    const qsizetype schnitt = lokalerPfad.lastIndexOf(QLatin1Char('/'));
    const QString name = schnitt < 0 ? QString() : lokalerPfad.mid(schnitt + 1);
    if (name.isEmpty())
        return;
    StatusText(QStringLiteral("Übertrage Datei..."));
    const bool ok = g_sitzung->put(lokalerPfad, name, g_lauf.status).istOk();
    g_letzterSchrittOk = ok;
    log(QStringLiteral("FTP-UPLOAD DATEI: ") + name + QStringLiteral(" = ") + (ok ? QStringLiteral("1") : QStringLiteral("0")));
    GetStatus();
    if (!ok)
        StatusText(QStringLiteral("Übertragungsfehler! ") + name);
}

// A path that is not an existing file is passed over without an error, so an upload can run with
// part of its set. The server folder is listed again in either case, which brings FtpListe up to
// date after a transfer.
void Datei_Senden(const QString& lokalerPfad, const QString& ordner)
{
    if (QFileInfo(lokalerPfad).isFile())
        PutFile(lokalerPfad, ordner);
    fListDir(ordner);
}

// With modus 0 the file list is empty, and the run only connects, lists the folder and
// disconnects. A log that cannot be started ends the run before any connection, with a failure
// that carries no text.
Ergebnis DATFILESDOWNLOADEN(int16_t modus, const platform::Progress& status)
{
    const QStringList dateien = modus != 0 ? QStringList{QStringLiteral("E_O.dat"), QStringLiteral("update.exe")} : QStringList();
    const LaufZeit lauf(status, dateien.size());
    if (!g_log.beginnen())
        return Ergebnis::fehler();
    log(QStringLiteral("TRANSFER-PROTOKOLL vom ") + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy HH:mm:ss")));
    log(ProgrammKennung());
    FtpVerbunden = 0;
    Verbindung_Aufbauen(kFtpOrdner);
    log(QStringLiteral("FTP-Verbindung = ") + Wahrheitswert(FtpVerbunden != 0));
    if (FtpVerbunden == 0) {
        g_log.schliessen();
        // The message has to be built while the failed session still exists, so nothing may reset
        // g_sitzung between the connect and this call.
        return Ergebnis::fehler(verbindungsfehler(QStringLiteral("Download")));
    }
    ++g_lauf.fertig;
    const QString programm = platform::programFolder() + QLatin1Char('/');
    for (const QString& datei : dateien) {
        // A cancel is looked at between files only, and the way out still passes through the
        // disconnect and the closing of the log.
        if (g_lauf.abgebrochen)
            break;
        Datei_Holen(datei, programm, kFtpOrdner);
        ++g_lauf.fertig;
    }
    Verbindung_Abbauen();
    g_log.schliessen();
    // The result is formed before lauf is destroyed; its destructor resets g_lauf and with it
    // abgebrochen.
    return g_lauf.abgebrochen ? Ergebnis::abgebrochen() : Ergebnis::ok();
}

// Sends the five files in the order of the list, over one connection. Files missing locally still
// count as steps, so the progress reaches 6 of 6 when the run is not cancelled.
Ergebnis DATFILESUPLOADEN(const platform::Progress& status)
{
    const QString programm = platform::programFolder();
    QStringList pfade;
    for (const char* name : {"E_O.dat", "KENOsort.dat", "KENO.dat", "KENOsort.txt", "keno.txt"})
        pfade << platform::resolvePath(programm, QString::fromLatin1(name));
    const LaufZeit lauf(status, pfade.size());
    g_log.beginnen();   // a log that cannot be renewed only loses its lines
    FtpVerbunden = 0;
    Verbindung_Aufbauen(kFtpOrdner);
    if (FtpVerbunden == 0) {
        g_log.schliessen();
        return Ergebnis::fehler(verbindungsfehler(QStringLiteral("Upload")));
    }
    ++g_lauf.fertig;
    for (const QString& p : pfade) {
        if (g_lauf.abgebrochen)
            break;
        Datei_Senden(p, kFtpOrdner);
        ++g_lauf.fertig;
    }
    Verbindung_Abbauen();
    g_log.schliessen();
    return g_lauf.abgebrochen ? Ergebnis::abgebrochen() : Ergebnis::ok();
}
