/*
 * Downloads files over HTTP and HTTPS and runs FTP sessions, both through libcurl. A transfer gets
 * a Lauf, which the libcurl callbacks fill while fuehreAus drives the handle and watches silence,
 * duration and cancelling; grundFuer then turns the outcome into a message for the user. Limits
 * come from the one shared transferSettings(). Downloads go through an AtomicFile, which is asked
 * to take the target's place only after the transfer has succeeded. An FtpSession needs a
 * successful connect before its other commands, and a lost connection requires a new one.
 */
#include "platform/transfer.h"

#include "platform/atomicfile.h"
#include "platform/fileerror.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace platform {

// Hands out a reference to the one shared object, so a change made through it reaches the
// transfers started afterwards. The environment variable is read at the first call only.
TransferSettings& transferSettings()
{
    static TransferSettings s = [] {
        TransferSettings t;
        // A program run for trying out (or a test harness) may bind every transfer to the
        // loopback server.
        if (qEnvironmentVariableIntValue("QUOTARA_TRANSFER_LOOPBACK") == 1)
            t.loopbackOnly = true;
        return t;
    }();
    return s;
}

namespace {

// Five redirects are followed, so a download makes six requests at most; a redirect in the sixth
// answer ends it with an error.
constexpr int kMaxRedirects = 5;
const char* const kLoopback = "127.0.0.1";

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// The static inside the function runs curl_global_init once, even when several threads arrive
// together, and curl_global_cleanup when the program ends.
void curlInit()
{
    static CurlGlobal g;
}

// What a transfer needs in its callbacks.
struct Lauf {
    AtomicFile* ziel = nullptr;      // download target (work file)
    const Mithoerer* mithoerer = nullptr;   // hears what goes into ziel
    QByteArray* puffer = nullptr;    // or a buffer (listings)
    QFile* quelle = nullptr;         // upload source
    // Counted up by schreibe for received data and by lese for sent data; progress reports and the
    // overall time limit both use it.
    qint64 bytes = 0;
    qint64 max = kTransferMaxBytes;
    bool nurHttp2xx = false;         // HTTP: the body counts only with a 2xx status
    bool zuGross = false;
    bool schreibFehler = false;
    bool verworfen = false;          // body of a refused status, not written
    QElapsedTimer stille;            // since the last sign of life
    int letzterCode = 0;
    QString letzteZeile;             // last reply line (FTP)
    bool loopbackOnly = false;
    // Starts at -1 so that the first progress call, even with 0 bytes moved, counts as a change.
    curl_off_t vorher = -1;          // bytes moved at the last progress call
    qint64 gesamt = 0;               // the size the server announced (0: not known)
    bool zuLangsam = false;          // ended by the overall limit
    bool abgebrochen = false;        // ended by the window's "Abbrechen"
    qint64 dauerMs = 0;              // how long it ran
};

// Returning anything but the length handed in makes libcurl end the transfer with a write error.
// That code does not tell why, so zuGross or schreibFehler is set first for the message.
size_t schreibe(char* data, size_t size, size_t n, void* user)
{
    auto* l = static_cast<Lauf*>(user);
    const size_t len = size * n;
    l->stille.restart();
    l->bytes += qint64(len);
    // Counts what really arrives, so a body whose size was not announced is stopped too. The piece
    // that crosses the limit is counted but not written.
    if (l->bytes > l->max) {
        l->zuGross = true;
        return 0;
    }
    if (l->puffer) {
        l->puffer->append(data, qsizetype(len));
        return len;
    }
    // A transfer with neither buffer nor target, such as a pure FTP command, drops its data and
    // goes on.
    if (!l->ziel)
        return len;
    // Claiming the piece as taken lets the refused answer run to its end, so the caller still gets
    // the status; returning 0 would turn it into a write error.
    if (l->nurHttp2xx && l->verworfen)
        return len;
    if (!l->ziel->write(data, qint64(len))) {
        l->schreibFehler = true;
        return 0;
    }
    // Called after the write, so the listener hears exactly the bytes that went into the work
    // file, in the same order.
    if (l->mithoerer)
        (*l->mithoerer)(data, qint64(len));
    return len;
}

// Gives libcurl the next piece of the upload. A read of 0 bytes tells it that the file has ended;
// a read error aborts the transfer.
size_t lese(char* data, size_t size, size_t n, void* user)
{
    auto* l = static_cast<Lauf*>(user);
    l->stille.restart();
    const qint64 got = l->quelle->read(data, qint64(size * n));
    if (got < 0) {
        l->schreibFehler = true;
        return CURL_READFUNC_ABORT;
    }
    l->bytes += got;
    return size_t(got);
}

// Sees the reply lines one at a time and must return their full length, or libcurl ends the
// transfer.
size_t kopfzeile(char* data, size_t size, size_t n, void* user)
{
    auto* l = static_cast<Lauf*>(user);
    l->stille.restart();
    QByteArray line(data, qsizetype(size * n));
    line = line.trimmed();
    // FTP replies ("550 No such file") and HTTP status lines pass here.
    if (line.size() >= 4 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1])) && std::isdigit(uchar(line[2]))
        && (line[3] == ' ' || line[3] == '-')) {
        // "550 No such file" gives code 550 and the text "No such file". Lines of a longer reply,
        // such as "230-Welcome", match as well, so the last one stays. An HTTP status line begins
        // with letters and is read by the handler in fetchUrl.
        l->letzterCode = line.left(3).toInt();
        l->letzteZeile = QString::fromLatin1(line.mid(4));
    }
    return size * n;
}

int fortschritt(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    Q_UNUSED(dltotal);
    Q_UNUSED(ultotal);
    auto* l = static_cast<Lauf*>(user);
    // A transfer moves its content in one direction, so the larger of the two totals is the one
    // that matters.
    l->gesamt = qint64(std::max(dltotal, ultotal));
    // libcurl calls this also while nothing moves; restarting the silence timer without a change
    // in the sum would keep a dead connection alive.
    if (dlnow + ulnow != l->vorher) {
        l->vorher = dlnow + ulnow;
        l->stille.restart();
    }
    return 0;
}

curl_socket_t oeffneSocket(void* user, curlsocktype, struct curl_sockaddr* addr)
{
    auto* l = static_cast<Lauf*>(user);
    if (l->loopbackOnly) {
        bool loop = false;
        if (addr->family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(&addr->addr);
            // The address is stored in network byte order and INADDR_LOOPBACK in host order, hence
            // the conversion.
            loop = ntohl(in->sin_addr.s_addr) == INADDR_LOOPBACK;
        }
        if (!loop)
            return CURL_SOCKET_BAD;
    }
    return ::socket(addr->family, addr->socktype, addr->protocol);
}

// Sets what HTTP and FTP transfers share. libcurl keeps the address of l for its callbacks, so l
// must stay where it is until the transfer has ended.
void grundeinstellungen(CURL* h, Lauf& l)
{
    const TransferSettings& s = transferSettings();
    l.max = s.maxBytes;
    l.loopbackOnly = s.loopbackOnly;
    // Keeps libcurl from using signals for its timeouts, which does not go together with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(s.connectTimeoutMs));
    // Less than 1 byte a second for lowSpeedSeconds ends the transfer inside libcurl; fuehreAus
    // watches the same span with its own timer.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(s.lowSpeedSeconds));
    // Refuses a file by its announced size, before the body is fetched; schreibe counts the rest.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(s.maxBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, schreibe);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &l);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, kopfzeile);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &l);
    // The progress callback stays silent unless this is switched to 0.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, fortschritt);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &l);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, oeffneSocket);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &l);
}

// Runs one transfer of an easy handle through a multi handle, reporting to progress about
// every 50 ms (without one, serving the event loop without user input). It ends when the
// server stays silent longer than the low-speed time, when it takes longer than its overall
// limit (the base time plus what came so far at the minimum rate: a size the server announces
// but does not send buys no time), and at once on a cancel through progress.
CURLcode fuehreAus(CURLM* multi, CURL* h, Lauf& l, bool* still, const Progress& progress)
{
    *still = false;
    const TransferSettings& s = transferSettings();
    const qint64 stilleMax = qint64(s.lowSpeedSeconds) * 1000;
    // At least 1, since the time limit below divides by it.
    const qint64 rate = std::max<qint64>(1, s.mindestRate);
    // The callbacks restart this timer and the loop reads it, so it has to run before the handle
    // is added.
    l.stille.start();
    QElapsedTimer dauer;
    dauer.start();
    curl_multi_add_handle(multi, h);
    CURLcode ergebnis = CURLE_OK;
    bool fertig = false;
    QElapsedTimer ereignisse;
    ereignisse.start();
    while (!fertig) {
        int laufend = 0;
        curl_multi_perform(multi, &laufend);
        int offen = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &offen)) {
            if (m->msg == CURLMSG_DONE && m->easy_handle == h) {
                ergebnis = m->data.result;
                fertig = true;
            }
        }
        if (fertig)
            break;
        // Reported apart from the other timeouts through still, because an FTP session gives up
        // its connection after it.
        if (l.stille.elapsed() > stilleMax) {
            *still = true;
            ergebnis = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        const qint64 groesse = l.bytes;
        // Each received byte buys time at the minimum rate: 2500 bytes at 1000 bytes a second add
        // 2000 ms for the whole seconds and 500 ms for the remainder to the base time. Dividing in
        // two steps keeps the fraction without multiplying the whole size by 1000.
        if (dauer.elapsed() > qint64(s.grundSeconds) * 1000 + groesse / rate * 1000 + groesse % rate * 1000 / rate) {
            l.zuLangsam = true;
            ergebnis = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        // Sleeps until a socket has something to do, 50 ms at most, so the loop neither spins nor
        // misses its time checks.
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
        // A busy transfer wakes the poll far more often than every 50 ms; this timer keeps the
        // reports to that pace.
        if (ereignisse.elapsed() >= 50) {
            ereignisse.restart();
            if (progress) {
                // The total passed on is never below the bytes so far and never 0, so a caller may
                // divide by it. With 300 bytes received and no announced size it gets 300 of 300.
                if (!progress(l.bytes, std::max({l.gesamt, l.bytes, qint64(1)}))) {
                    l.abgebrochen = true;
                    ergebnis = CURLE_ABORTED_BY_CALLBACK;
                    break;
                }
            } else if (QCoreApplication::instance()) {
                // Timers and repaints run here in the middle of the transfer, so the code around a
                // call without progress must be ready for its slots being called.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        }
    }
    l.dauerMs = dauer.elapsed();
    // Reached on every way out of the loop. Removing the handle stops a transfer still running and
    // must come before the handle is used again or cleaned up.
    curl_multi_remove_handle(multi, h);
    return ergebnis;
}

// The flags in l are asked before the code, because several causes share one code: a file that is
// too large can appear as a write error, and a slow transfer carries the same timeout code as a
// silent server.
QString grundFuer(CURLcode c, const Lauf& l, const QString& host, const QString& name)
{
    if (l.zuGross || c == CURLE_FILESIZE_EXCEEDED)
        return QStringLiteral("Die Datei %1 ist größer als %2 und wird nicht übernommen.").arg(name, groesseText(l.max));
    if (l.abgebrochen)
        return QStringLiteral("Die Übertragung von %1 wurde abgebrochen.").arg(name);
    if (l.zuLangsam)
        return QStringLiteral("Der Server %1 sendet %2 zu langsam: die Übertragung wurde nach %3 Sekunden beendet.")
            .arg(host, name)
            .arg(l.dauerMs / 1000);
    switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Der Server %1 ist unbekannt (der Name lässt sich nicht auflösen).").arg(host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Der Server %1 ist nicht erreichbar.").arg(host);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Der Server %1 antwortet nicht (Zeitüberschreitung).").arg(host);
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
        return QStringLiteral("Die Verbindung zum Server %1 brach ab, bevor %2 vollständig übertragen war.").arg(host, name);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Der Server %1 hat die Anmeldung abgelehnt (Benutzername oder Kennwort falsch).").arg(host);
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("Die Datei %1 gibt es auf dem Server %2 nicht.").arg(name, host);
    case CURLE_UPLOAD_FAILED:
        return QStringLiteral("Der Server %1 hat die Datei %2 nicht angenommen.").arg(host, name);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Die sichere Verbindung zum Server %1 kam nicht zustande.").arg(host);
    default:
        return QStringLiteral("Die Übertragung von %1 schlug fehl (%2).").arg(name, QString::fromUtf8(curl_easy_strerror(c)));
    }
}

// The reason of a download target that could not be written.
QString nichtGeschrieben(const AtomicFile& ziel)
{
    return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(ziel.target(), ziel.errorString());
}

bool hostErlaubt(const QString& host) { return !transferSettings().loopbackOnly || host == QLatin1String(kLoopback); }

QString gesperrt(const QString& host)
{
    return QStringLiteral("Verbindungen zum Server %1 sind gesperrt: erlaubt ist nur %2.").arg(host, QLatin1String(kLoopback));
}

struct EasyHandle {
    CURL* h = curl_easy_init();
    ~EasyHandle() { curl_easy_cleanup(h); }
};
// Open connections belong to the multi handle, so transfers run through the same one can use a
// connection again.
struct MultiHandle {
    CURLM* m = curl_multi_init();
    ~MultiHandle() { curl_multi_cleanup(m); }
};

} // namespace

// Accepts http and https addresses with a host. fetchUrl asks it before each request, so the
// loopback rule holds for redirect targets too.
Ergebnis pruefeAdresse(const QString& url)
{
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || u.host().isEmpty())
        return Ergebnis::fehler(QStringLiteral("Die Adresse %1 ist keine gültige HTTP- oder HTTPS-Adresse.").arg(url));
    if (!hostErlaubt(u.host()))
        return Ergebnis::fehler(gesperrt(u.host()));
    return Ergebnis::ok();
}

namespace {

// The registrable domain of a host name: its last two labels, or three under a two-letter
// country code whose second level is a generic one ("example.co.uk"). A numeric address
// stands for itself.
QString registrierbar(const QString& host)
{
    const QString h = host.toLower();
    const QStringList teile = h.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    const bool numerisch = h.contains(QLatin1Char(':')) || std::all_of(teile.begin(), teile.end(), [](const QString& t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    });
    if (numerisch)
        return h;
    if (teile.size() <= 2)
        return teile.join(QLatin1Char('.'));
    static const QStringList generisch = {QStringLiteral("co"), QStringLiteral("com"), QStringLiteral("org"),
                                          QStringLiteral("net"), QStringLiteral("ac"), QStringLiteral("gv"),
                                          QStringLiteral("gov"), QStringLiteral("or"), QStringLiteral("ne")};
    const bool dreiteilig = teile.last().size() == 2 && generisch.contains(teile[teile.size() - 2]);
    return teile.mid(teile.size() - (dreiteilig ? 3 : 2)).join(QLatin1Char('.'));
}

} // namespace

Ergebnis pruefeWeiterleitung(const QString& von, const QString& nach)
{
    const QUrl a(von), b(nach, QUrl::StrictMode);
    const QString schemaA = a.scheme().toLower(), schemaB = b.scheme().toLower();
    const auto nein = [&](const QString& warum) {
        return Ergebnis::fehler(
            QStringLiteral("Der Server leitete die Anfrage an %1 weiter; dieser Weiterleitung folgt das Programm nicht (%2).")
                .arg(nach, warum));
    };
    if (!b.isValid() || (schemaB != QLatin1String("http") && schemaB != QLatin1String("https")) || b.host().isEmpty())
        return nein(QStringLiteral("keine gültige HTTP- oder HTTPS-Adresse"));
    if (schemaA == QLatin1String("https") && schemaB != QLatin1String("https"))
        return nein(QStringLiteral("eine unverschlüsselte Adresse statt einer verschlüsselten"));
    if (registrierbar(a.host()) != registrierbar(b.host()))
        return nein(QStringLiteral("ein anderer Server als %1").arg(a.host()));
    return Ergebnis::ok();
}

// Turns r into a failure in place, so a status and byte count entered before stay readable for the
// caller.
void scheitern(TransferResult& r, int code, const QString& grund)
{
    r.art = Ergebnis::Fehler;
    r.grund = grund;
    r->code = code;
}

TransferResult fetchUrl(const QString& url, const QString& target, const Progress& progress)
{
    AtomicFile ziel(target);
    TransferResult r = fetchUrl(url, ziel, {}, progress);
    // On failure the other fetchUrl has already cancelled the work file, so the target is replaced
    // only by a complete download.
    if (r.istOk() && !ziel.replaceTarget())
        scheitern(r, -1, nichtGeschrieben(ziel));
    return r;
}

// Fetches into the work file and leaves replacing the target to the caller. Redirects are followed
// here in a loop, one request a round, so that each new address passes the checks first.
TransferResult fetchUrl(const QString& url, AtomicFile& ziel, const Mithoerer& mithoerer, const Progress& progress)
{
    curlInit();
    TransferResult r;
    const QString target = ziel.target();
    const QString name = QFileInfo(target).fileName();
    auto fehlschlag = [&](int code, const QString& grund) {
        // The reason is built as an argument and thus before this cancel, so the error text is
        // taken from ziel while it still describes the failure.
        ziel.cancel();
        scheitern(r, code, grund);
        return r;
    };
    QString adresse = url;
    // Outlives the rounds of the loop, so a redirect to the same server can use the open
    // connection; each round's easy handle is gone before it.
    MultiHandle multi;
    for (int sprung = 0;; ++sprung) {
        if (const Ergebnis e = pruefeAdresse(adresse); !e)
            return fehlschlag(-1, sprung == 0 ? e.grund : QStringLiteral("Der Server leitete auf eine andere Adresse um. ") + e.grund);
        // A redirect's body is never written: the work file of the first step serves them all.
        if (sprung == 0 && !ziel.open())
            return fehlschlag(-1, nichtGeschrieben(ziel));
        const QString host = QUrl(adresse).host();
        EasyHandle e;
        // Fresh for each request: byte count, timers and flags of a redirect answer must not carry
        // over to the next one.
        Lauf l;
        l.ziel = &ziel;
        if (mithoerer)
            l.mithoerer = &mithoerer;
        l.nurHttp2xx = true;
        grundeinstellungen(e.h, l);
        const QByteArray a = adresse.toUtf8();
        curl_easy_setopt(e.h, CURLOPT_URL, a.constData());
        // libcurl must not follow redirects itself, or their addresses would bypass
        // pruefeWeiterleitung.
        curl_easy_setopt(e.h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e.h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e.h, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e.h, CURLOPT_USERAGENT, "Quotara");
        // Large pieces: fewer reads from the connection and fewer calls of the writer and listener.
        curl_easy_setopt(e.h, CURLOPT_BUFFERSIZE, 256L * 1024);
        // The status is known before the first byte of the body: a refused answer's body is
        // passed over and never written.
        curl_easy_setopt(e.h, CURLOPT_HEADERFUNCTION, +[](char* d, size_t s, size_t n, void* u) -> size_t {
            auto* lauf = static_cast<Lauf*>(u);
            // This handler takes the place of kopfzeile, so it calls it to keep the silence timer
            // restarting.
            const size_t len = kopfzeile(d, s, n, u);
            const QByteArray line = QByteArray(d, qsizetype(s * n)).trimmed();
            // "HTTP/1.1 404 Not Found" gives 404 and marks the body as refused. An answer can
            // bring several status lines, such as 100 before 200; each sets verworfen anew, so the
            // last one decides before the body starts.
            if (line.startsWith("HTTP/")) {
                const QList<QByteArray> teile = line.split(' ');
                const int status = teile.size() > 1 ? teile[1].toInt() : 0;
                lauf->letzterCode = status;
                lauf->verworfen = status < 200 || status > 299;
            }
            return len;
        });
        bool still = false;
        const CURLcode c = fuehreAus(multi.m, e.h, l, &still, progress);
        long status = 0;
        curl_easy_getinfo(e.h, CURLINFO_RESPONSE_CODE, &status);
        r->status = status;
        r->bytes = l.bytes;
        if (c == CURLE_OK && status >= 300 && status <= 399) {
            char* weiter = nullptr;
            curl_easy_getinfo(e.h, CURLINFO_REDIRECT_URL, &weiter);
            // weiter stays null when the answer names no new address, as with status 304; that
            // ends in the same error as one redirect too many.
            if (weiter && sprung < kMaxRedirects) {
                // The string belongs to the easy handle, which ends with this round, so it is
                // copied first.
                const QString neu = QString::fromUtf8(weiter);
                if (const Ergebnis e = pruefeWeiterleitung(adresse, neu); !e)
                    return fehlschlag(int(status), e.grund);
                adresse = neu;
                continue;
            }
            return fehlschlag(int(status),
                              QStringLiteral("Der Server leitete die Anfrage nach %1 nicht an eine gültige Adresse weiter.").arg(name));
        }
        if (c != CURLE_OK) {
            // A cancel counts only when neither a write error nor the size limit was the real end.
            r->abgebrochen = l.abgebrochen && !l.schreibFehler && !l.zuGross && c != CURLE_FILESIZE_EXCEEDED;
            return fehlschlag(int(c), l.schreibFehler ? nichtGeschrieben(ziel) : grundFuer(c, l, host, name));
        }
        // Without any status the code is -1, so a failure never carries the code 0.
        if (status < 200 || status > 299)
            return fehlschlag(status > 0 ? int(status) : -1,
                              status == 404 ? QStringLiteral("Die Datei %1 gibt es auf dem Server %2 nicht (Status 404).").arg(name, host)
                                            : QStringLiteral("Der Server %1 lieferte %2 nicht (Status %3).").arg(host, name).arg(status));
        if (!ziel.finishSyncLater())
            return fehlschlag(-1, nichtGeschrieben(ziel));
        return r;
    }
}

// ---------------------------------------------------------------------------------------------
// FTP

struct FtpSession::Impl {
    // Declared before easy and therefore destroyed after it. It holds the logged-in connection
    // between two commands.
    MultiHandle multi;
    std::unique_ptr<EasyHandle> easy;
    // Kept because perform clears the handle's options before each command and has to set the
    // login again.
    QByteArray user, password;
    bool connected = false;
};

namespace {
// What perform does with the connection. kNurBefehl moves no content: connect and changeFolder use
// it to see whether login and folder are accepted.
enum Modus { kNurBefehl = 0, kListe = 1, kHolen = 2, kSenden = 3 };

// "%2F" makes the first folder absolute, with one CWD to the whole path.
QByteArray ftpPfad(const QString& folder, const QString& name)
{
    // "/pub/neu" and "a b.txt" become "%2Fpub/neu/a%20b.txt"; the folder "/" leaves just "%2F"
    // before the name. Slashes in the folder stay separators, while one in the name is encoded.
    // With an empty name the path ends in a slash, which libcurl takes for a folder.
    QString f = folder;
    while (f.startsWith(QLatin1Char('/')))
        f.remove(0, 1);
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    QByteArray p = "%2F" + QUrl::toPercentEncoding(f, "/") + QUrl::toPercentEncoding(name);
    return p;
}
} // namespace

FtpSession::FtpSession() : d_(std::make_unique<Impl>()) { curlInit(); }
FtpSession::~FtpSession() = default;

bool FtpSession::connected() const { return d_->connected; }

bool FtpSession::connect(const QString& host, const QString& user, const QString& password, const Progress& progress)
{
    // Drops an earlier session first, so a failed connect leaves none behind.
    disconnect();
    host_ = host.trimmed();
    // "server:2121" gives "server" for the loopback test; the port stays in host_ and goes into
    // the address.
    const QString name = host_.section(QLatin1Char(':'), 0, 0);
    if (host_.isEmpty()) {
        fehler_ = QStringLiteral("Es ist kein FTP-Server eingestellt.");
        return false;
    }
    if (!hostErlaubt(name)) {
        fehler_ = gesperrt(name);
        replyCode_ = 0;
        replyText_.clear();
        return false;
    }
    d_->easy = std::make_unique<EasyHandle>();
    // Without a user name the login is anonymous, and a password passed in is not used.
    d_->user = user.isEmpty() ? QByteArray("anonymous") : user.toUtf8();
    d_->password = user.isEmpty() ? QByteArray("quotara@") : password.toUtf8();
    folder_ = QStringLiteral("/");
    // Logging in and reading the login folder proves the account.
    const TransferResult r = perform(QString(), kNurBefehl, QString(), nullptr, progress);
    // While connected is true the easy handle exists. perform uses the handle without a test, so
    // the other commands ask connected first.
    d_->connected = r.istOk();
    if (!d_->connected)
        d_->easy.reset();
    return d_->connected;
}

void FtpSession::disconnect()
{
    d_->easy.reset();   // closes the connection with QUIT
    d_->connected = false;
}

bool FtpSession::changeFolder(const QString& folder, const Progress& progress)
{
    if (!d_->connected) {
        fehler_ = QStringLiteral("Keine Verbindung zum FTP-Server.");
        return false;
    }
    const QString alt = folder_;
    // perform builds the address from folder_, so the new folder is entered before the attempt and
    // the old one put back when it fails.
    folder_ = folder;
    const TransferResult r = perform(QString(), kNurBefehl, QString(), nullptr, progress);
    if (!r.istOk()) {
        folder_ = alt;
        fehler_ = QStringLiteral("Der Ordner %1 wurde auf dem Server %2 nicht gefunden.").arg(folder, host_);
        return false;
    }
    return true;
}

bool FtpSession::list(QStringList* names, const Progress& progress)
{
    // Cleared before anything can fail, so a failed call leaves an empty list and no old names.
    names->clear();
    if (!d_->connected) {
        fehler_ = QStringLiteral("Keine Verbindung zum FTP-Server.");
        return false;
    }
    QByteArray liste;
    const TransferResult r = perform(QString(), kListe, QString(), &liste, progress);
    if (!r.istOk())
        return false;
    for (const QByteArray& z : liste.split('\n')) {
        // Trimming takes off the carriage return of each line; the empty piece after the last line
        // break is skipped.
        const QByteArray n = z.trimmed();
        if (!n.isEmpty())
            names->append(QString::fromUtf8(n));
    }
    return true;
}

TransferResult FtpSession::get(const QString& remoteName, const QString& localPath, const Progress& progress)
{
    if (!d_->connected) {
        fehler_ = QStringLiteral("Keine Verbindung zum FTP-Server.");
        return TransferResult::fehler(fehler_, {-1, 0, 0});
    }
    return perform(remoteName, kHolen, localPath, nullptr, progress);
}

TransferResult FtpSession::put(const QString& localPath, const QString& remoteName, const Progress& progress)
{
    if (!d_->connected) {
        fehler_ = QStringLiteral("Keine Verbindung zum FTP-Server.");
        return TransferResult::fehler(fehler_, {-1, 0, 0});
    }
    return perform(remoteName, kSenden, localPath, nullptr, progress);
}

// The common path of all FTP commands: sets up the handle, opens the local file if there is one,
// runs the transfer and records reply and error for the session. The handle must exist, which its
// callers make sure of.
TransferResult FtpSession::perform(const QString& name, int mode, const QString& localPath, QByteArray* listing,
                                   const Progress& progress)
{
    TransferResult r;
    fehler_.clear();
    CURL* h = d_->easy->h;
    // Clears the options of the command before, so an upload or a bodiless request does not colour
    // this one; open connections survive it.
    curl_easy_reset(h);
    Lauf l;
    grundeinstellungen(h, l);
    const QByteArray url = "ftp://" + host_.toUtf8() + "/" + ftpPfad(folder_, name);
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_USERNAME, d_->user.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, d_->password.constData());
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L);
    // The data connection goes to the host of the control connection, whatever address the server
    // names in its PASV reply.
    curl_easy_setopt(h, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    // Binary mode: the bytes arrive unchanged, with no conversion of line ends.
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
    // TLS whenever the server offers it (login and data); a server without it gets plain FTP.
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));

    std::unique_ptr<AtomicFile> ziel;
    QFile quelle;
    const QString anzeige = name.isEmpty() ? folder_ : name;
    switch (mode) {
    case kNurBefehl:
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        break;
    case kListe:
        // Asks for bare names instead of a detailed listing, so list can take each line as one
        // name.
        curl_easy_setopt(h, CURLOPT_DIRLISTONLY, 1L);
        l.puffer = listing;
        break;
    case kHolen:
        ziel = std::make_unique<AtomicFile>(localPath);
        // Opened before the transfer, so a local file that cannot be written is reported without
        // asking the server.
        if (!ziel->open()) {
            fehler_ = nichtGeschrieben(*ziel);
            scheitern(r, -1, fehler_);
            return r;
        }
        l.ziel = ziel.get();
        break;
    case kSenden:
        quelle.setFileName(localPath);
        if (!quelle.open(QIODevice::ReadOnly)) {
            fehler_ = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(localPath, dateifehlerText(quelle));
            scheitern(r, -1, fehler_);
            return r;
        }
        l.quelle = &quelle;
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, lese);
        curl_easy_setopt(h, CURLOPT_READDATA, &l);
        // The announced size also reaches fortschritt as the upload total, which gives the
        // progress its end value.
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(quelle.size()));
        break;
    }
    bool still = false;
    const CURLcode c = fuehreAus(d_->multi.m, h, l, &still, progress);
    long code = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
    // The last reply line the callbacks saw comes first; libcurl's own code fills in when none was
    // seen.
    replyCode_ = l.letzterCode ? l.letzterCode : int(code);
    replyText_ = l.letzteZeile;
    r->status = replyCode_;
    r->bytes = l.bytes;
    // A failed commit is a local matter, so the session stays connected.
    if (c == CURLE_OK && ziel && !ziel->commit()) {
        fehler_ = nichtGeschrieben(*ziel);
        scheitern(r, -1, fehler_);
        return r;
    }
    if (c != CURLE_OK) {
        // A write error goes first, since libcurl's code for it says nothing about the local file.
        // Denied access means a missing folder except in an upload, where the server's own reply
        // is shown.
        if (l.schreibFehler && ziel)
            fehler_ = nichtGeschrieben(*ziel);
        else if (c == CURLE_REMOTE_ACCESS_DENIED && mode != kSenden)
            fehler_ = QStringLiteral("Der Ordner %1 wurde auf dem Server %2 nicht gefunden.").arg(folder_, host_);
        else if (c == CURLE_REMOTE_ACCESS_DENIED || c == CURLE_UPLOAD_FAILED)
            fehler_ = QStringLiteral("Der Server %1 hat die Datei %2 nicht angenommen (%3 %4).")
                          .arg(host_, anzeige)
                          .arg(replyCode_)
                          .arg(replyText_);
        else
            fehler_ = grundFuer(c, l, host_, anzeige);
        scheitern(r, int(c), fehler_);
        // After these errors the connection is taken as lost, and further commands fail until
        // connect is called again. Others, such as a missing file, leave the session usable.
        if (c == CURLE_COULDNT_CONNECT || c == CURLE_LOGIN_DENIED || c == CURLE_COULDNT_RESOLVE_HOST || still || l.zuLangsam
            || l.abgebrochen)
            d_->connected = false;
    }
    return r;
}

} // namespace platform
