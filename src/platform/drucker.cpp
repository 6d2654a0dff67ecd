/*
 * Asks CUPS for printers, paper bins and page margins and sends PDF files to a queue. While g_test
 * holds a list, the calls that would ask CUPS are answered from it and open no connection.
 * Otherwise a call opens an Anschluss and sends its requests through it; grund() words a failed
 * request and has to run before another request replaces the status. Bins and margins come from
 * the queue's PPD if there is one, else from libcups' destination functions. PdfDrucken creates a
 * job, sends the document and then releases the job, in that order.
 */
#include "platform/drucker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>

#include <QElapsedTimer>
#include <QTemporaryFile>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <cups/cups.h>
// The PPD functions are the one way to the names of a driver's paper bins; libcups keeps them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace platform {

namespace {

// Set means test mode. setTestdrucker resets it for an empty list, so a set list has at least one
// printer.
std::optional<std::vector<Testdrucker>> g_test;
std::vector<Druckauftrag> g_auftraege;
// Atomic, because calls on worker threads read the limits while another thread may set them. An
// Anschluss copies its limit, so a change reaches only connections opened later.
std::atomic<int> g_pruefFristMs{4000};
std::atomic<int> g_sendeFristMs{60000};

// How often a wait for the print system looks at its limit and at the cancel question.
constexpr double kTaktSekunden = 0.2;

// The pointer leads into g_test and is valid until the next setTestdrucker. nullptr also stands
// for "no test mode", so callers look at g_test first.
const Testdrucker* testdruckerNamens(const QString& name)
{
    if (!g_test)
        return nullptr;
    for (const Testdrucker& t : *g_test)
        if (t.name == name)
            return &t;
    return nullptr;
}

// PPD lengths are points, 72 to the inch: 595 points give 209.9 mm.
double mm(double punkte) { return punkte * 25.4 / 72.0; }

// volltext is filled only when Schachtname had to shorten the text; an empty volltext means that
// name is already complete.
Papierschacht schacht(int nummer, const QString& schluessel, const QString& text)
{
    Papierschacht s;
    s.nummer = nummer;
    s.schluessel = schluessel;
    s.name = Schachtname(text);
    if (s.name != text)
        s.volltext = text;
    return s;
}

// Rounds up, so that a short limit is not reported as 0 seconds: 4000 gives 4, 1500 gives 2.
QString sekunden(int ms) { return QString::number((ms + 999) / 1000); }

// One connection to the print system on which no wait lasts beyond its limit: the connect is
// bounded by it, and every read and write looks every 0.2 s at the limit and at the cancel
// question. Each call below opens its own, so a call on a worker thread needs nothing of the
// window's thread (libcups keeps its default connection per thread).
class Anschluss {
public:
    explicit Anschluss(int fristMs, std::function<bool()> abbruch = {}) : fristMs_(fristMs), abbruch_(std::move(abbruch))
    {
        // The clock starts before the connect and is not restarted, so all requests on one object
        // share the limit. With 4000 ms and 3000 ms used by a first request, a wait in the second
        // ends after about one more second.
        uhr_.start();
        server_ = QString::fromUtf8(cupsServer());
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, fristMs, nullptr);
        if (http_)
            httpSetTimeout(http_, kTaktSekunden, &Anschluss::weiter, this);
    }
    ~Anschluss()
    {
        if (http_)
            httpClose(http_);
    }
    Anschluss(const Anschluss&) = delete;
    Anschluss& operator=(const Anschluss&) = delete;

    explicit operator bool() const { return http_ != nullptr; }
    http_t* http() const { return http_; }
    // True when a wait was given up. Callers ask this before they take "not found" for an answer
    // of the print system.
    bool gewartet() const { return abgelaufen_ || abgebrochen_; }

    // Why the last request on this connection failed, in German. auftrag: a print job was refused
    // (else a question about the printer).
    QString grund(const QString& drucker, bool auftrag = false) const
    {
        // The order matters: without a connection there is no status to read, and after a wait
        // that was given up the status of libcups would hide the real cause. Only then does
        // cupsLastError() count, which belongs to the last request of this thread.
        if (!http_)
            return QStringLiteral("Das Drucksystem CUPS ist nicht erreichbar (%1).").arg(server_);
        if (abgebrochen_)
            return QStringLiteral("Das Drucksystem CUPS hat nicht geantwortet; das Senden an den Drucker \"%1\" wurde abgebrochen.")
                .arg(drucker);
        if (abgelaufen_)
            return QStringLiteral("Das Drucksystem CUPS antwortet nicht (%1 Sekunden gewartet).").arg(sekunden(fristMs_));
        const ipp_status_t s = cupsLastError();
        switch (s) {
        case IPP_STATUS_ERROR_NOT_FOUND:
            return QStringLiteral("Den Drucker \"%1\" gibt es im Drucksystem CUPS nicht.").arg(drucker);
        case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
            return QStringLiteral("Der Drucker \"%1\" nimmt keine Druckaufträge an.").arg(drucker);
        case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        case IPP_STATUS_ERROR_FORBIDDEN:
        case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
            return QStringLiteral("Das Drucksystem CUPS lässt diesen Benutzer nicht auf den Drucker \"%1\" drucken.").arg(drucker);
        case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
            return QStringLiteral("Der Drucker \"%1\" kann keine PDF-Dokumente drucken.").arg(drucker);
        case IPP_STATUS_ERROR_INTERNAL:
        case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
            // libcups reports a lost connection this way (with the system's text of errno).
            return QStringLiteral("Die Verbindung zum Drucksystem CUPS ist abgebrochen.");
        default:
            // Both texts are filled by one arg() call, so a percent sign in the printer's name is
            // not taken for a placeholder. The status is padded to four hex digits: 1024 appears
            // as 0x0400.
            return (auftrag ? QStringLiteral("Das Drucksystem CUPS hat den Druckauftrag für den Drucker \"%1\" abgelehnt (IPP-Status %2).")
                            : QStringLiteral("Das Drucksystem CUPS gibt über den Drucker \"%1\" keine Auskunft (IPP-Status %2)."))
                .arg(drucker, QStringLiteral("0x%1").arg(static_cast<int>(s), 4, 16, QLatin1Char('0')));
        }
    }

private:
    // libcups calls this when a read or write has waited kTaktSekunden without data; 1 keeps
    // waiting, 0 gives up. The cancel question comes first, so a cancel is reported as such even
    // when the limit has passed too. It runs on the thread that made the request.
    static int weiter(http_t*, void* selbst)
    {
        auto* a = static_cast<Anschluss*>(selbst);
        if (a->abbruch_ && a->abbruch_()) {
            a->abgebrochen_ = true;
            return 0;
        }
        if (a->uhr_.hasExpired(a->fristMs_)) {
            a->abgelaufen_ = true;
            return 0;
        }
        return 1;
    }

    int fristMs_;
    std::function<bool()> abbruch_;
    QElapsedTimer uhr_;
    QString server_;
    http_t* http_ = nullptr;
    bool abgelaufen_ = false;
    bool abgebrochen_ = false;
};

// For answers only. Requests stay raw pointers, because cupsDoRequest frees the request it is
// given, also when it fails.
struct IppLoeschen {
    void operator()(ipp_t* p) const { ippDelete(p); }
};
using Ipp = std::unique_ptr<ipp_t, IppLoeschen>;

// The coding flag escapes characters a URI may not hold: the queue "Labor 1" ends in
// /printers/Labor%201. The host part only helps to name the queue; where a request goes is decided
// by the connection.
QByteArray druckerUri(const QString& drucker)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     drucker.toUtf8().constData());
    return QByteArray(uri);
}

// A request to the print system, about the queue drucker when one is named, asking for the
// attributes namen; nullptr when it failed, the reason then in a.grund().
Ipp anfrage(Anschluss& a, ipp_op_t op, const QString& drucker, std::initializer_list<const char*> namen)
{
    ipp_t* r = ippNewRequest(op);
    if (!drucker.isEmpty())
        ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, druckerUri(drucker).constData());
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(r, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(namen.size()), nullptr,
                  namen.begin());
    Ipp antwort(cupsDoRequest(a.http(), r, "/"));
    // An answer can arrive and still carry an error, so both are tested. Status values up to
    // IPP_STATUS_OK_EVENTS_COMPLETE are successes, some of them with remarks such as ignored
    // attributes.
    if (!antwort || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return nullptr;
    return antwort;
}

// The queue's PPD as a temporary file. kein: the queue has none (a driverless queue).
struct QueuePpd {
    // Starts as Fehler, so a temporary file that cannot be opened counts as a failure and not as a
    // queue without a PPD.
    enum Stand { Da, Kein, Fehler } stand = Fehler;
    QTemporaryFile datei;
};

void ppdHolen(Anschluss& a, const QString& drucker, QueuePpd& ppd)
{
    if (!ppd.datei.open())
        return;
    const QByteArray pfad = "/printers/" + drucker.toUtf8() + ".ppd";
    const http_status_t s = cupsGetFd(a.http(), pfad.constData(), ppd.datei.handle());
    // close() writes out what is buffered but keeps the file on disk until ppd is destroyed.
    // Callers must therefore read it by name while their QueuePpd lives.
    ppd.datei.close();
    // "Not found" means Kein only if no wait was given up; any other status is a failure, so a
    // stalled print system does not pass for a driverless queue.
    ppd.stand = s == HTTP_STATUS_OK ? QueuePpd::Da
              : (s == HTTP_STATUS_NOT_FOUND && !a.gewartet()) ? QueuePpd::Kein
                                                               : QueuePpd::Fehler;
}

// The queue as libcups' destination functions want it, with what the printer supports.
struct Ziel {
    Ziel(Anschluss& a, const QString& drucker) : name(drucker.toUtf8()), uri(druckerUri(drucker))
    {
        // dest points into name, uri and option of this same object, so a Ziel must stay where it
        // was built; a copy would still point into the first one. The Anschluss has to outlive the
        // calls that use dest and info.
        option.name = const_cast<char*>("printer-uri-supported");
        option.value = uri.data();
        dest.name = name.data();
        dest.num_options = 1;
        dest.options = &option;
        info = cupsCopyDestInfo(a.http(), &dest);
    }
    ~Ziel()
    {
        if (info)
            cupsFreeDestInfo(info);
    }
    QByteArray name, uri;
    cups_option_t option{};
    cups_dest_t dest{};
    cups_dinfo_t* info = nullptr;
};

} // namespace

// One choice shared by the whole program, made at the first call. Callers change it through the
// reference.
Druckerwahl& aktuellerDrucker()
{
    static Druckerwahl wahl;
    return wahl;
}

// pruefMs limits the questions about printers, sendeMs the sending in PdfDrucken; both are
// milliseconds.
void setDrucksystemFristen(int pruefMs, int sendeMs)
{
    g_pruefFristMs = pruefMs;
    g_sendeFristMs = sendeMs;
}

ErgebnisMit<QStringList> installierteDrucker()
{
    if (g_test) {
        QStringList namen;
        for (const Testdrucker& d : *g_test)
            namen << d.name;
        return namen;
    }
    Anschluss a(g_pruefFristMs);
    if (!a)
        return Ergebnis::fehler(a.grund(QString()));
    QStringList namen;
    // No queue is named, so the request carries no printer-uri and concerns the whole print
    // system.
    Ipp antwort = anfrage(a, IPP_OP_CUPS_GET_PRINTERS, QString(), {"printer-name"});
    if (!antwort) {
        // A scheduler without a queue answers "not found".
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND && !a.gewartet())
            return namen;
        return Ergebnis::fehler(a.grund(QString()));
    }
    // The answer holds a printer-name for each queue. The search position is kept inside the
    // answer, so another ippFindAttribute on it within the loop would upset the walk.
    for (ipp_attribute_t* x = ippFindAttribute(antwort.get(), "printer-name", IPP_TAG_NAME); x;
         x = ippFindNextAttribute(antwort.get(), "printer-name", IPP_TAG_NAME))
        namen << QString::fromUtf8(ippGetString(x, 0, nullptr));
    return namen;
}

// Empty stands for no default printer as well as for a print system that cannot be reached; the
// reason is not passed on. In test mode the first printer of the list is the default.
QString standardDrucker()
{
    if (g_test)
        return g_test->empty() ? QString() : g_test->front().name;
    Anschluss a(g_pruefFristMs);
    if (!a)
        return QString();
    const char* name = cupsGetDefault2(a.http());
    return name ? QString::fromUtf8(name) : QString();
}

QString Schachtname(const QString& text)
{
    constexpr int kZeichen = 24;
    // Counts characters as a reader sees them, so a letter with a combining accent is not cut
    // apart and ende may exceed 24 UTF-16 units. "Fach 1" runs out of boundaries after 6 and stays
    // whole; 30 plain letters are cut to 24; an empty text stays empty.
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, text);
    qsizetype ende = 0;
    for (int n = 0; n < kZeichen && grenzen.toNextBoundary() != -1; ++n)
        ende = grenzen.position();
    return text.left(ende);
}

// An unreadable PPD and one without an InputSlot option both give an empty list. nummer is the
// place in the PPD, counted from 1, and schluessel the keyword that auftragsOptionen later sends.
std::vector<Papierschacht> PapierschaechteAusPpd(const QString& ppdDatei)
{
    std::vector<Papierschacht> out;
    ppd_file_t* ppd = ppdOpenFile(QFile::encodeName(ppdDatei).constData());
    if (!ppd)
        return out;
    if (ppd_option_t* o = ppdFindOption(ppd, "InputSlot")) {
        for (int i = 0; i < o->num_choices; ++i) {
            const ppd_choice_t& c = o->choices[i];
            // A choice without a text is shown by its keyword. schacht() takes QString copies, so
            // nothing in the list depends on ppd after ppdClose.
            out.push_back(schacht(i + 1, QString::fromUtf8(c.choice), QString::fromUtf8(c.text[0] ? c.text : c.choice)));
        }
    }
    ppdClose(ppd);
    return out;
}

ErgebnisMit<std::vector<Papierschacht>> EnumPaperBins(const QString& drucker)
{
    using Liste = std::vector<Papierschacht>;
    if (g_test) {
        const Testdrucker* t = testdruckerNamens(drucker);
        if (!t)
            return Ergebnis::fehler(QStringLiteral("Der Drucker \"%1\" ist nicht eingerichtet.").arg(drucker));
        return t->schaechte;
    }
    Anschluss a(g_pruefFristMs);
    if (!a)
        return Ergebnis::fehler(a.grund(drucker));
    // Asked before the PPD is fetched: an unknown queue fails here with its reason, so "not found"
    // for the PPD afterwards means that the queue exists without one.
    Ipp attribute = anfrage(a, IPP_OP_GET_PRINTER_ATTRIBUTES, drucker, {"printer-name", "printer-strings-uri"});
    if (!attribute)
        return Ergebnis::fehler(a.grund(drucker));
    QueuePpd ppd;
    ppdHolen(a, drucker, ppd);
    if (ppd.stand == QueuePpd::Da)
        return PapierschaechteAusPpd(ppd.datei.fileName());
    if (ppd.stand == QueuePpd::Fehler)
        return Ergebnis::fehler(a.grund(drucker));
    // A queue without a PPD (driverless): its media-source values, named by libcups' own
    // catalogue. A printer with a strings file of its own would have libcups fetch that file on
    // a connection without limits: its values then keep their keywords.
    const bool eigeneTexte = ippFindAttribute(attribute.get(), "printer-strings-uri", IPP_TAG_ZERO) != nullptr;
    Liste out;
    Ziel z(a, drucker);
    if (!z.info)
        return Ergebnis::fehler(a.grund(drucker));
    // A printer that names no media-source values is no failure: q is then null and the list stays
    // empty.
    ipp_attribute_t* q = cupsFindDestSupported(a.http(), &z.dest, z.info, "media-source");
    for (int i = 0; q && i < ippGetCount(q); ++i) {
        const char* wert = ippGetString(q, i, nullptr);
        if (!wert)
            continue;
        const char* name = eigeneTexte ? nullptr : cupsLocalizeDestValue(a.http(), &z.dest, z.info, "media-source", wert);
        // Numbered by the entries kept, not by i, so a skipped value leaves no gap: the second of
        // three values missing gives numbers 1 and 2.
        out.push_back(schacht(static_cast<int>(out.size()) + 1, QString::fromUtf8(wert), QString::fromUtf8(name ? name : wert)));
    }
    return out;
}

// Looks for the name first and for the number only if no bin has that name. With 1 "Oben" and 2
// "Unten", number 1 and name "Unten" give bin 2, while number 1 and name "Mitte" give bin 1. Names
// are compared in the shortened form of Schachtname. An empty optional means that the printer
// answered but has no such bin; a failed query comes back as an error.
ErgebnisMit<std::optional<Papierschacht>> schachtFuer(const QString& drucker, int nummer, const QString& name)
{
    const ErgebnisMit<std::vector<Papierschacht>> alle = EnumPaperBins(drucker);
    if (!alle)
        return alle.status();
    if (!name.isEmpty())
        for (const Papierschacht& s : *alle)
            if (s.name == name)
                return std::optional(s);
    for (const Papierschacht& s : *alle)
        if (s.nummer == nummer)
            return std::optional(s);
    return std::optional<Papierschacht>();
}

std::optional<Druckbereich> DruckbereichAusPpd(const QString& ppdDatei)
{
    ppd_file_t* ppd = ppdOpenFile(QFile::encodeName(ppdDatei).constData());
    if (!ppd)
        return std::nullopt;
    std::optional<Druckbereich> out;
    // ppdPageSize without a name returns the marked size, so the defaults have to be marked first.
    ppdMarkDefaults(ppd);
    if (ppd_size_t* s = ppdPageSize(ppd, nullptr)) {
        Druckbereich b;
        b.breite = mm(s->width);
        b.hoehe = mm(s->length);
        b.links = mm(s->left);
        b.unten = mm(s->bottom);
        // A PPD gives right and top as positions measured from the lower left corner, whereas
        // Druckbereich holds margins. On a page 595 points wide with right at 577, the margin is
        // 18 points, or 6.35 mm. left and bottom are margins already.
        b.rechts = mm(s->width - s->right);
        b.oben = mm(s->length - s->top);
        out = b;
    }
    ppdClose(ppd);
    return out;
}

ErgebnisMit<Druckbereich> DruckbereichVon(const QString& drucker)
{
    if (g_test) {
        const Testdrucker* t = testdruckerNamens(drucker);
        if (!t || !t->bereit)
            return Ergebnis::fehler(QStringLiteral("Der Drucker \"%1\" antwortet nicht.").arg(drucker));
        return t->seite;
    }
    Anschluss a(g_pruefFristMs);
    if (!a)
        return Ergebnis::fehler(a.grund(drucker));
    {
        // The block ends the temporary file's life before the next query. A PPD that names no page
        // size does not end the call: the destination functions below are asked instead.
        QueuePpd ppd;
        ppdHolen(a, drucker, ppd);
        if (ppd.stand == QueuePpd::Da)
            if (auto b = DruckbereichAusPpd(ppd.datei.fileName()))
                return *b;
        if (ppd.stand == QueuePpd::Fehler)
            return Ergebnis::fehler(a.grund(drucker));
    }
    Ziel z(a, drucker);
    if (!z.info)
        return Ergebnis::fehler(a.grund(drucker));
    cups_size_t s;
    if (!cupsGetDestMediaDefault(a.http(), &z.dest, z.info, 0, &s))
        return Ergebnis::fehler(QStringLiteral("Der Drucker \"%1\" nennt keine Seitengröße.").arg(drucker));
    // libcups measures here in hundredths of a millimetre, 21000 being 210 mm, and gives all four
    // edges as margins, so nothing is subtracted as it is for a PPD. The values are assigned by
    // position: width, height, left, top, right, bottom.
    return Druckbereich{s.width / 100.0, s.length / 100.0, s.left / 100.0, s.top / 100.0, s.right / 100.0, s.bottom / 100.0};
}

Ergebnis DruckerBereit(const QString& drucker)
{
    if (g_test) {
        const Testdrucker* t = testdruckerNamens(drucker);
        if (!t)
            return Ergebnis::fehler(QStringLiteral("Der Drucker \"%1\" ist nicht eingerichtet.").arg(drucker));
        if (!t->bereit)
            return Ergebnis::fehler(QStringLiteral("Der Drucker \"%1\" ist angehalten.").arg(drucker));
        return Ergebnis::ok();
    }
    Anschluss a(g_pruefFristMs);
    if (!a)
        return Ergebnis::fehler(a.grund(drucker));
    Ipp attribute = anfrage(a, IPP_OP_GET_PRINTER_ATTRIBUTES, drucker, {"printer-state", "printer-is-accepting-jobs"});
    if (!attribute)
        return Ergebnis::fehler(a.grund(drucker));
    // A missing printer-state reads as 0 and so does not count as stopped. The state is checked
    // apart from the acceptance below, because a stopped queue can go on accepting jobs, which
    // then wait.
    if (ippGetInteger(ippFindAttribute(attribute.get(), "printer-state", IPP_TAG_ENUM), 0) == IPP_PSTATE_STOPPED)
        return Ergebnis::fehler(QStringLiteral("Der Drucker \"%1\" ist angehalten.").arg(drucker));
    // Only an explicit "no" refuses; a printer that does not send the attribute counts as
    // accepting.
    if (ipp_attribute_t* nimmt = ippFindAttribute(attribute.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        nimmt && !ippGetBoolean(nimmt, 0))
        return Ergebnis::fehler(QStringLiteral("Der Drucker \"%1\" nimmt keine Druckaufträge an.").arg(drucker));
    return Ergebnis::ok();
}

// Used for test and real jobs alike, so a recorded Druckauftrag shows the options CUPS would get.
// Without a chosen bin no InputSlot is sent and the choice is left to the queue.
QList<QPair<QString, QString>> auftragsOptionen(const Auftragsangaben& a)
{
    QList<QPair<QString, QString>> o;
    // At most one decimal, with a point in every locale, and no ".0": 210 by 98.5 mm becomes
    // Custom.210x98.5mm.
    auto text = [](double v) {
        QString s = QString::number(v, 'f', 1);
        if (s.endsWith(QLatin1String(".0")))
            s.chop(2);
        return s;
    };
    o.append({QStringLiteral("media"), QStringLiteral("Custom.%1x%2mm").arg(text(a.breiteMm), text(a.hoeheMm))});
    if (a.schacht)
        o.append({QStringLiteral("InputSlot"), a.schacht->schluessel});
    return o;
}

Ergebnis PdfDrucken(const QString& drucker, const QString& pdfDatei, const Auftragsangaben& a, const std::function<bool()>& abbruch)
{
    const QList<QPair<QString, QString>> optionen = auftragsOptionen(a);
    if (g_test) {
        const Testdrucker* t = testdruckerNamens(drucker);
        if (!t || !t->bereit)
            return Ergebnis::fehler(QStringLiteral("Der Drucker \"%1\" antwortet nicht.").arg(drucker));
        QDir().mkpath(t->ordner);
        // The number follows the recorded jobs, so the first file ends in -1.pdf. It starts again
        // after setTestdrucker, and QFile::copy does not overwrite, hence the remove before it. A
        // failed copy is not recorded and its number is used again.
        const QString ziel = QStringLiteral("%1/%2-%3.pdf").arg(t->ordner, t->name).arg(g_auftraege.size() + 1);
        QFile::remove(ziel);
        if (!QFile::copy(pdfDatei, ziel))
            return Ergebnis::fehler(QStringLiteral("Der Druckauftrag konnte nicht geschrieben werden: ") + ziel);
        g_auftraege.push_back({drucker, ziel, a, optionen});
        return Ergebnis::ok();
    }
    // Opened before the connection, so an unreadable file leaves no job behind in the print
    // system.
    QFile pdf(pdfDatei);
    if (!pdf.open(QIODevice::ReadOnly))
        return Ergebnis::fehler(QStringLiteral("Der Druckauftrag konnte nicht gelesen werden: ") + pdfDatei);
    Anschluss an(g_sendeFristMs, abbruch);
    if (!an)
        return Ergebnis::fehler(an.grund(drucker, true));
    const QByteArray name = drucker.toUtf8();
    const QByteArray titel = a.titel.toUtf8();
    cups_option_t* o = nullptr;
    int n = 0;
    // cupsAddOption may move the array and returns the new count, so both o and n are carried from
    // call to call. They are freed once encoded into the request.
    for (const auto& [k, v] : optionen)
        n = cupsAddOption(k.toUtf8().constData(), v.toUtf8().constData(), n, &o);
    // The job is made here, not by cupsCreateJob: that one looks for a queue it does not find
    // on the network, on a connection without limits.
    const QByteArray ort = "/printers/" + name;
    ipp_t* anlegen = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(anlegen, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, druckerUri(drucker).constData());
    ippAddString(anlegen, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(anlegen, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titel.constData());
    // Each call picks the options that belong to its group. The operation attributes have to stand
    // before the job attributes in an IPP request, so the two calls cannot change places.
    cupsEncodeOptions2(anlegen, n, o, IPP_TAG_OPERATION);
    cupsEncodeOptions2(anlegen, n, o, IPP_TAG_JOB);
    cupsFreeOptions(n, o);
    Ipp angelegt(cupsDoRequest(an.http(), anlegen, ort.constData()));
    // Job numbers start at 1, so 0 stands for a refused request and for an answer without a
    // job-id.
    const int job = angelegt && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE
                        ? ippGetInteger(ippFindAttribute(angelegt.get(), "job-id", IPP_TAG_INTEGER), 0)
                        : 0;
    if (job <= 0)
        return Ergebnis::fehler(an.grund(drucker, true));
    // The document goes out as one that is not the last; the job is released by a request of its
    // own afterwards. A job whose document did not arrive whole is never released, so a print
    // system that stalls and later wakes up prints nothing of it.
    bool ok = cupsStartDocument(an.http(), name.constData(), job, titel.constData(), CUPS_FORMAT_PDF, 0) == HTTP_STATUS_CONTINUE;
    if (ok) {
        while (ok && !pdf.atEnd()) {
            // Sent in pieces, so a large file is never held in memory whole: 150 KiB go out as 64,
            // 64 and 22. An empty piece before the end of the file is a read error and stops the
            // sending.
            const QByteArray stueck = pdf.read(64 * 1024);
            ok = !stueck.isEmpty() && cupsWriteRequestData(an.http(), stueck.constData(), static_cast<size_t>(stueck.size())) ==
                                          HTTP_STATUS_CONTINUE;
        }
        // The call stands left of && so that it also runs after a failed write and ends the
        // document request; the earlier failure still keeps ok false.
        ok = cupsFinishDocument(an.http(), name.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE && ok;
    }
    if (ok) {
        // Carries no document, only the mark that none will follow; this lets the job print. The
        // answer's content is not needed, its status decides.
        ipp_t* schluss = ippNewRequest(IPP_OP_SEND_DOCUMENT);
        ippAddString(schluss, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, druckerUri(drucker).constData());
        ippAddInteger(schluss, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
        ippAddString(schluss, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddBoolean(schluss, IPP_TAG_OPERATION, "last-document", 1);
        ippDelete(cupsDoRequest(an.http(), schluss, ort.constData()));
        ok = cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }
    if (ok)
        return Ergebnis::ok();
    // Taken before the cancel below, whose own request would replace the status that grund()
    // reads.
    const QString g = an.grund(drucker, true);
    // What arrived of the job goes; a print system that does not answer now keeps the unreleased
    // job without printing it.
    Anschluss weg(1000);
    // A new connection, because on the old one the limit may have passed or the cancel question
    // may still say yes, which would end the next wait at once. The outcome is not looked at; the
    // caller gets the reason of the failed print.
    if (weg)
        cupsCancelJob2(weg.http(), name.constData(), job, 0);
    return Ergebnis::fehler(g);
}

// An empty list leads back to the real print system. Recorded jobs are dropped either way, and
// pointers obtained from testdrucker() before are no longer valid.
void setTestdrucker(std::vector<Testdrucker> drucker)
{
    if (drucker.empty())
        g_test.reset();
    else
        g_test = std::move(drucker);
    g_auftraege.clear();
}

const std::vector<Testdrucker>* testdrucker() { return g_test ? &*g_test : nullptr; }

// The live list, not a copy. PdfDrucken adds to it in test mode only, and clearing it also
// restarts the file numbers.
std::vector<Druckauftrag>& druckauftraege() { return g_auftraege; }

} // namespace platform

#pragma GCC diagnostic pop
