#include "platform/drucker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cups/cups.h>
// The PPD functions are the one way to the names of a driver's paper bins; libcups keeps them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace platform {

namespace {

std::optional<std::vector<Testdrucker>> g_test;
std::vector<Druckauftrag> g_auftraege;

const Testdrucker* testdruckerNamens(const QString& name)
{
    if (!g_test)
        return nullptr;
    for (const Testdrucker& t : *g_test)
        if (t.name == name)
            return &t;
    return nullptr;
}

double mm(double punkte) { return punkte * 25.4 / 72.0; }

// The queue's PPD as a temporary file, removed when this goes.
struct QueuePpd {
    explicit QueuePpd(const QString& drucker)
    {
        if (const char* p = cupsGetPPD2(CUPS_HTTP_DEFAULT, drucker.toUtf8().constData()))
            datei = QString::fromLocal8Bit(p);
    }
    ~QueuePpd()
    {
        if (!datei.isEmpty())
            QFile::remove(datei);
    }
    QString datei;
};

struct Dest {
    explicit Dest(const QString& drucker) : dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, drucker.toUtf8().constData(), nullptr)) {}
    ~Dest()
    {
        if (info)
            cupsFreeDestInfo(info);
        if (dest)
            cupsFreeDests(1, dest);
    }
    cups_dinfo_t* infos()
    {
        if (!info && dest)
            info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
        return info;
    }
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
};

} // namespace

Druckerwahl& aktuellerDrucker()
{
    static Druckerwahl wahl;
    return wahl;
}

std::vector<Papierschacht> PapierschaechteAusPpd(const QString& ppdDatei)
{
    std::vector<Papierschacht> out;
    ppd_file_t* ppd = ppdOpenFile(QFile::encodeName(ppdDatei).constData());
    if (!ppd)
        return out;
    if (ppd_option_t* o = ppdFindOption(ppd, "InputSlot")) {
        for (int i = 0; i < o->num_choices; ++i) {
            const ppd_choice_t& c = o->choices[i];
            Papierschacht s;
            s.nummer = i + 1;
            s.schluessel = QString::fromUtf8(c.choice);
            s.name = QString::fromUtf8(c.text[0] ? c.text : c.choice).left(24);
            out.push_back(s);
        }
    }
    ppdClose(ppd);
    return out;
}

std::vector<Papierschacht> EnumPaperBins(const QString& drucker)
{
    if (g_test) {
        const Testdrucker* t = testdruckerNamens(drucker);
        return t ? t->schaechte : std::vector<Papierschacht>{};
    }
    QueuePpd ppd(drucker);
    if (!ppd.datei.isEmpty())
        return PapierschaechteAusPpd(ppd.datei);
    // A queue without a PPD (driverless): its media-source values.
    std::vector<Papierschacht> out;
    Dest d(drucker);
    if (!d.dest || !d.infos())
        return out;
    ipp_attribute_t* a = cupsFindDestSupported(CUPS_HTTP_DEFAULT, d.dest, d.info, "media-source");
    for (int i = 0; a && i < ippGetCount(a); ++i) {
        const char* wert = ippGetString(a, i, nullptr);
        if (!wert)
            continue;
        Papierschacht s;
        s.nummer = static_cast<int>(out.size()) + 1;
        s.schluessel = QString::fromUtf8(wert);
        const char* name = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, d.dest, d.info, "media-source", wert);
        s.name = QString::fromUtf8(name ? name : wert).left(24);
        out.push_back(s);
    }
    return out;
}

std::optional<Papierschacht> schachtFuer(const QString& drucker, int nummer, const QString& name)
{
    const std::vector<Papierschacht> alle = EnumPaperBins(drucker);
    if (!name.isEmpty())
        for (const Papierschacht& s : alle)
            if (s.name == name)
                return s;
    for (const Papierschacht& s : alle)
        if (s.nummer == nummer)
            return s;
    return std::nullopt;
}

std::optional<Druckbereich> DruckbereichAusPpd(const QString& ppdDatei)
{
    ppd_file_t* ppd = ppdOpenFile(QFile::encodeName(ppdDatei).constData());
    if (!ppd)
        return std::nullopt;
    std::optional<Druckbereich> out;
    ppdMarkDefaults(ppd);
    if (ppd_size_t* s = ppdPageSize(ppd, nullptr)) {
        Druckbereich b;
        b.breite = mm(s->width);
        b.hoehe = mm(s->length);
        b.links = mm(s->left);
        b.unten = mm(s->bottom);
        b.rechts = mm(s->width - s->right);
        b.oben = mm(s->length - s->top);
        out = b;
    }
    ppdClose(ppd);
    return out;
}

std::optional<Druckbereich> DruckbereichVon(const QString& drucker, QString* grund)
{
    auto fehler = [&](const QString& g) -> std::optional<Druckbereich> {
        if (grund)
            *grund = g;
        return std::nullopt;
    };
    if (g_test) {
        const Testdrucker* t = testdruckerNamens(drucker);
        if (!t || !t->bereit)
            return fehler(QStringLiteral("Der Drucker \"%1\" antwortet nicht.").arg(drucker));
        return t->seite;
    }
    {
        QueuePpd ppd(drucker);
        if (!ppd.datei.isEmpty())
            if (auto b = DruckbereichAusPpd(ppd.datei))
                return b;
    }
    Dest d(drucker);
    if (!d.dest || !d.infos())
        return fehler(QStringLiteral("Der Drucker \"%1\" ist nicht eingerichtet.").arg(drucker));
    cups_size_t s;
    if (!cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, d.dest, d.info, 0, &s))
        return fehler(QStringLiteral("Der Drucker \"%1\" nennt keine Seitengröße.").arg(drucker));
    return Druckbereich{s.width / 100.0, s.length / 100.0, s.left / 100.0, s.top / 100.0, s.right / 100.0, s.bottom / 100.0};
}

QString DruckerBereit(const QString& drucker)
{
    if (g_test) {
        const Testdrucker* t = testdruckerNamens(drucker);
        if (!t)
            return (QStringLiteral("Der Drucker \"%1\" ist nicht eingerichtet.").arg(drucker));
        if (!t->bereit)
            return (QStringLiteral("Der Drucker \"%1\" ist angehalten.").arg(drucker));
        return QString();
    }
    Dest d(drucker);
    if (!d.dest)
        return (QStringLiteral("Der Drucker \"%1\" ist nicht eingerichtet.").arg(drucker));
    const char* zustand = cupsGetOption("printer-state", d.dest->num_options, d.dest->options);
    if (zustand && QByteArray(zustand) == "5")
        return (QStringLiteral("Der Drucker \"%1\" ist angehalten.").arg(drucker));
    const char* nimmt = cupsGetOption("printer-is-accepting-jobs", d.dest->num_options, d.dest->options);
    if (nimmt && QByteArray(nimmt) == "false")
        return (QStringLiteral("Der Drucker \"%1\" nimmt keine Druckaufträge an.").arg(drucker));
    return QString();
}

QList<QPair<QString, QString>> auftragsOptionen(const Auftragsangaben& a)
{
    QList<QPair<QString, QString>> o;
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

QString PdfDrucken(const QString& drucker, const QString& pdfDatei, const Auftragsangaben& a)
{
    const QList<QPair<QString, QString>> optionen = auftragsOptionen(a);
    if (g_test) {
        const Testdrucker* t = testdruckerNamens(drucker);
        if (!t || !t->bereit)
            return (QStringLiteral("Der Drucker \"%1\" antwortet nicht.").arg(drucker));
        QDir().mkpath(t->ordner);
        const QString ziel = QStringLiteral("%1/%2-%3.pdf").arg(t->ordner, t->name).arg(g_auftraege.size() + 1);
        QFile::remove(ziel);
        if (!QFile::copy(pdfDatei, ziel))
            return (QStringLiteral("Der Druckauftrag konnte nicht geschrieben werden: ") + ziel);
        g_auftraege.push_back({drucker, ziel, a, optionen});
        return QString();
    }
    cups_option_t* o = nullptr;
    int n = 0;
    for (const auto& [k, v] : optionen)
        n = cupsAddOption(k.toUtf8().constData(), v.toUtf8().constData(), n, &o);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, drucker.toUtf8().constData(), QFile::encodeName(pdfDatei).constData(),
                                   a.titel.toUtf8().constData(), n, o);
    cupsFreeOptions(n, o);
    if (job == 0)
        return (QStringLiteral("Der Drucker \"%1\" hat den Auftrag abgelehnt: %2")
                                    .arg(drucker, QString::fromUtf8(cupsLastErrorString())));
    return QString();
}

void setTestdrucker(std::vector<Testdrucker> drucker)
{
    if (drucker.empty())
        g_test.reset();
    else
        g_test = std::move(drucker);
    g_auftraege.clear();
}

const std::vector<Testdrucker>* testdrucker() { return g_test ? &*g_test : nullptr; }

std::vector<Druckauftrag>& druckauftraege() { return g_auftraege; }

} // namespace platform

#pragma GCC diagnostic pop
