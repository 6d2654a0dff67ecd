/*
 * Moves the print geometry of a play slip between three forms: the record in memory, keys in INI
 * files, and a fixed-size binary record per state in SDKeno.dat. The binary way runs through one
 * field walk, jedesFeld, which werte and setWerte use and on which toBytes and fromBytes build, so
 * both directions agree on the order. The INI way names each key by hand, and ReadFromINI and
 * WriteToINI must keep the same keys and list orders. ReadFromINI changes the record and display
 * settings it is given, so values it does not find can survive from before. The overload without
 * arguments applies it to the global record, settings, printer name and state.
 */
#include "slips/modScheinParameter.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "core/modLAND.h"
#include "core/modSubroutinen.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/drucker.h"
#include "platform/profile.h"
#include "slips/modScheinLand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <limits>

namespace scheine {

ScheinParameterSatz ScheinParameter;
QString SpielscheinDrucker;
ScheinAnzeige ScheinEinstellungen;

namespace {

// The record's values in record order, as pointers into one record.
template <typename Satz, typename F>
void jedesFeld(Satz& s, F f)
{
    // This order is the layout of a record in SDKeno.dat. Moving, adding or dropping a line shifts
    // the values behind it in existing files, and the number of calls must stay 57, since werte
    // and setWerte index their array without a check.
    f(s.Laenge);
    f(s.Breite);
    f(s.Orientation);
    f(s.Zufuhr);
    f(s.Verschieben);
    f(s.Spiegeln);
    f(s.NotPrintTop);
    f(s.NotPrintLeft);
    f(s.RandTop);
    f(s.RandLeft);
    f(s.Abs_1_64);
    f(s.Abs_1_7);
    f(s.Abs_T1_T5);
    f(s.AnzTop);
    for (auto& v : s.Plus5Parameter) f(v);
    f(s.EinsatzOben);
    for (auto& v : s.EinsatzLinks1) f(v);
    for (auto& v : s.EinsatzLinks2) f(v);
    for (auto& v : s.EinsatzLinks5) f(v);
    for (auto& v : s.EinsatzLinks10) f(v);
    for (auto& v : s.LaufzeitParameter) f(v);
    for (auto& v : s.ScheinNrPositionsParameter) f(v);
    for (auto& v : s.TippsJeScheinVerteilung) f(v);
    f(s.EinzelEinsatz);
}

// Rounds to the nearest whole number and refuses what 16 bits cannot hold, so callers keep their
// old value instead of a wrapped one. By default halves go to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4.
std::optional<int16_t> imBereich(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = std::nearbyint(v);
    // Tested after rounding and before the cast, because converting a double outside the range is
    // undefined: 32767.4 passes as 32767, while 32767.5 rounds to 32768 and is refused.
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(r);
}

// A list element: the whole element must be a number.
std::optional<int16_t> element16(const QString& text)
{
    bool ok = false;
    // The C locale takes a point as the decimal sign whatever the system's language is. Text such
    // as "12abc" gives no value here, where Zahl16 leaves the reading to Val.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return imBereich(v);
}

QString landName(int n)
{
    const QStringList namen = LandNamen();
    // Serves the error messages, so a number without a name still yields readable text instead of
    // an index outside the list.
    return n >= 1 && n <= namen.size() ? namen[n - 1] : QStringLiteral("Bundesland Nr. ") + QString::number(n);
}

const QString kPrinter = QStringLiteral("Printer");
const QString kSchein = QStringLiteral("Schein");

QString lies(const QString& section, const QString& key, const QString& datei)
{
    // The empty default makes a missing key look like an empty value; callers that must keep their
    // old setting test for that.
    return ReadINI(section, key, QString(), datei, 2048);
}

// Has no test for an empty text, unlike liste: the field takes whatever number Val makes of it,
// and is kept only when that number does not fit 16 bits.
void einzeln(int16_t& ziel, const QString& section, const QString& key, const QString& datei)
{
    if (auto v = Zahl16(lies(section, key, datei)))
        ziel = *v;
}

// An empty or missing list keeps every value; each element sets its own value.
template <size_t N>
void liste(std::array<int16_t*, N> ziele, const QString& key, const QString& datei)
{
    const QString text = lies(kSchein, key, datei);
    if (text.isEmpty())
        return;
    const QStringList teile = text.split(QLatin1Char(','));
    // Runs to the shorter of the two lengths, so surplus elements are ignored and missing ones
    // keep their values. With three targets "5,,7" sets the first and third and leaves the second,
    // as an empty element is no number.
    for (size_t i = 0; i < N && static_cast<qsizetype>(i) < teile.size(); ++i)
        if (auto v = element16(teile[static_cast<qsizetype>(i)]))
            *ziele[i] = *v;
}

// Gives liste the addresses of an array's elements. Working on pointers lets the same function
// fill fields that do not lie side by side, as the stake positions need. The pointers hold only as
// long as the record does.
template <size_t N>
std::array<int16_t*, N> zeiger(std::array<int16_t, N>& a)
{
    std::array<int16_t*, N> z;
    for (size_t i = 0; i < N; ++i)
        z[i] = &a[i];
    return z;
}

template <typename... W>
QString verbunden(W... werte)
{
    QStringList l;
    (l.append(QString::number(werte)), ...);
    return l.join(QLatin1Char(','));
}

template <size_t N>
QString verbunden(const std::array<int16_t, N>& a)
{
    QStringList l;
    for (int16_t v : a)
        l << QString::number(v);
    return l.join(QLatin1Char(','));
}

} // namespace

std::array<int16_t, 57> ScheinParameterSatz::werte() const
{
    std::array<int16_t, 57> w{};
    size_t i = 0;
    // The record is const here, so the walk hands out const references; in setWerte the same
    // template gives writable ones.
    jedesFeld(*this, [&](const int16_t& v) { w[i++] = v; });
    return w;
}

void ScheinParameterSatz::setWerte(const std::array<int16_t, 57>& w)
{
    size_t i = 0;
    jedesFeld(*this, [&](int16_t& v) { v = w[i++]; });
}

QByteArray ScheinParameterSatz::toBytes() const
{
    QByteArray b(Size, '\0');
    int i = 0;
    for (int16_t v : werte()) {
        // Made unsigned before splitting, so that the shift brings in no sign bits. The low byte
        // goes first: 300 is stored as 2C 01 and -1 as FF FF.
        const auto u = static_cast<uint16_t>(v);
        b[i++] = static_cast<char>(u & 0xFF);
        b[i++] = static_cast<char>(u >> 8);
    }
    return b;
}

// Expects at least 114 bytes, two for each of the 57 values, and does not check it; SDKeno_lesen
// passes only a completely read record.
ScheinParameterSatz ScheinParameterSatz::fromBytes(const QByteArray& b)
{
    std::array<int16_t, 57> w{};
    for (size_t i = 0; i < w.size(); ++i) {
        // Both bytes go through uint8_t, because a plain char may be signed: the low byte C8 of
        // the value 200 would otherwise fill the high byte with ones and give -56.
        const auto lo = static_cast<uint8_t>(b[static_cast<qsizetype>(2 * i)]);
        const auto hi = static_cast<uint8_t>(b[static_cast<qsizetype>(2 * i + 1)]);
        w[i] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    }
    ScheinParameterSatz s;
    s.setWerte(w);
    return s;
}

std::optional<int16_t> Zahl16(const QString& text) { return imBereich(Val(text)); }

ScheinGelesen ReadFromINI(const QString& ini, const QString& landIni, ScheinParameterSatz& p, ScheinAnzeige& a)
{
    ScheinGelesen g;
    // Only a positive bin number is taken over; otherwise the field keeps its default, and the
    // caller leaves the printer's bin alone.
    if (auto bin = Zahl16(lies(kPrinter, QStringLiteral("Paperbin"), ini)); bin && *bin > 0)
        g.paperbin = *bin;
    a.paperBinName = lies(kPrinter, QStringLiteral("PaperBinName"), ini);
    a.paperBinNumber = lies(kPrinter, QStringLiteral("PaperBinNumber"), ini);
    g.drucker = lies(kPrinter, QStringLiteral("Name"), ini);
    g.land = lies(kPrinter, QStringLiteral("Land"), ini);

    einzeln(p.NotPrintLeft, kPrinter, QStringLiteral("NotPrintLeft"), ini);
    einzeln(p.NotPrintTop, kPrinter, QStringLiteral("NotPrintTop"), ini);
    einzeln(p.Orientation, kPrinter, QStringLiteral("Orientation"), ini);
    einzeln(p.Zufuhr, kPrinter, QStringLiteral("Zufuhr"), ini);

    einzeln(p.RandTop, kSchein, QStringLiteral("RandTop"), ini);
    einzeln(p.RandLeft, kSchein, QStringLiteral("RandLeft"), ini);
    einzeln(p.Laenge, kSchein, QString::fromUtf8("Länge"), ini);
    einzeln(p.Breite, kSchein, QStringLiteral("Breite"), ini);
    einzeln(p.Abs_1_7, kSchein, QStringLiteral("Abs_1-7"), ini);
    einzeln(p.Abs_1_64, kSchein, QStringLiteral("Abs_1-64"), ini);
    einzeln(p.Abs_T1_T5, kSchein, QStringLiteral("Abs_T1-T5"), ini);
    einzeln(p.AnzTop, kSchein, QStringLiteral("AnzTop"), ini);

    // The record keeps the number itself while the display gets a yes or no from it, so a stored 2
    // counts as switched on.
    if (auto v = Zahl16(lies(kSchein, QStringLiteral("Spiegeln"), ini))) {
        p.Spiegeln = *v;
        a.spiegeln = *v != 0;
    }
    if (auto v = Zahl16(lies(kSchein, QStringLiteral("Verschieben"), ini))) {
        p.Verschieben = *v;
        a.verschieben = *v != 0;
    }

    liste(zeiger(p.Plus5Parameter), QStringLiteral("Plus5Parameter"), ini);
    // One list fills the upper stake position and then the first left position of each stake, 1,
    // 2, 5 and 10. WriteToINI must write them in this same order.
    liste(std::array<int16_t*, 5>{&p.EinsatzOben, &p.EinsatzLinks1[0], &p.EinsatzLinks2[0], &p.EinsatzLinks5[0],
                                  &p.EinsatzLinks10[0]},
          QStringLiteral("EinsatzParameter"), ini);
    liste(zeiger(p.LaufzeitParameter), QStringLiteral("LaufzeitParameter"), ini);

    // This switch comes from the state's own file, unlike the keys around it. A missing key leaves
    // the setting as it is, and a value other than 1 turns it off.
    const QString drucken = lies(QStringLiteral("SCHEINNUMMER"), QStringLiteral("DRUCKEN"), landIni);
    if (!drucken.isEmpty())
        a.scheinNrDrucken = Val(drucken) == 1;

    liste(zeiger(p.ScheinNrPositionsParameter), QStringLiteral("ScheinNrPositionsParameter"), ini);
    liste(zeiger(p.TippsJeScheinVerteilung), QStringLiteral("TippsJeScheinVerteilung"), ini);

    const QString einzel = lies(kSchein, QStringLiteral("EinzelEinsatz"), ini);
    // Only the exact word "Wahr" switches it on; other text switches it off, and a missing key
    // changes nothing.
    if (!einzel.isEmpty())
        a.einzelEinsatz = einzel == QLatin1String("Wahr");

    // The slip-number boxes show the record's values in the end, not the per-state file's.
    a.scheinNrOben = QString::number(p.ScheinNrPositionsParameter[0]);
    a.scheinNrLinks = QString::number(p.ScheinNrPositionsParameter[1]);
    return g;
}

void ReadFromINI()
{
    // Printer name and state are replaced even by empty texts when their keys are missing; only
    // the paper bin is guarded.
    const ScheinGelesen g = ReadFromINI(IniDatei, LandINI(), ScheinParameter, ScheinEinstellungen);
    SpielscheinDrucker = g.drucker;
    Bundesland = g.land;
    if (g.paperbin > 0)
        platform::aktuellerDrucker().bin = g.paperbin;
}

bool WriteToINI(const QString& ini, const ScheinParameterSatz& p, const ScheinAnzeige& a, const QString& drucker,
                const QString& land, int paperbin)
{
    bool ok = true;
    auto schreib = [&](const QString& section, const QString& key, const QString& value) {
        // The write stands before && ok, so after one failure the remaining keys are still
        // written, and the result is true only when every write succeeded.
        ok = platform::WritePrivateProfileString(section, key, value, ini) && ok;
    };
    schreib(kPrinter, QStringLiteral("Name"), drucker);
    schreib(kPrinter, QStringLiteral("Paperbin"), QString::number(paperbin));
    schreib(kPrinter, QStringLiteral("PaperBinName"), a.paperBinName);
    schreib(kPrinter, QStringLiteral("PaperBinNumber"), a.paperBinNumber);
    schreib(kPrinter, QStringLiteral("Land"), land);
    schreib(kPrinter, QStringLiteral("NotPrintLeft"), QString::number(p.NotPrintLeft));
    schreib(kPrinter, QStringLiteral("NotPrintTop"), QString::number(p.NotPrintTop));
    schreib(kPrinter, QStringLiteral("Orientation"), QString::number(p.Orientation));
    schreib(kPrinter, QStringLiteral("Zufuhr"), QString::number(p.Zufuhr));

    schreib(kSchein, QStringLiteral("RandTop"), QString::number(p.RandTop));
    schreib(kSchein, QStringLiteral("RandLeft"), QString::number(p.RandLeft));
    schreib(kSchein, QString::fromUtf8("Länge"), QString::number(p.Laenge));
    schreib(kSchein, QStringLiteral("Breite"), QString::number(p.Breite));
    schreib(kSchein, QStringLiteral("Abs_1-7"), QString::number(p.Abs_1_7));
    schreib(kSchein, QStringLiteral("Abs_1-64"), QString::number(p.Abs_1_64));
    schreib(kSchein, QStringLiteral("Abs_T1-T5"), QString::number(p.Abs_T1_T5));
    schreib(kSchein, QStringLiteral("AnzTop"), QString::number(p.AnzTop));
    // These two come from the display flags and not from the record's numbers, so a 2 that was
    // read goes back as 1.
    schreib(kSchein, QStringLiteral("Spiegeln"), a.spiegeln ? QStringLiteral("1") : QStringLiteral("0"));
    schreib(kSchein, QStringLiteral("Verschieben"), a.verschieben ? QStringLiteral("1") : QStringLiteral("0"));
    schreib(kSchein, QStringLiteral("Plus5Parameter"), verbunden(p.Plus5Parameter));
    // The remaining elements of the four left arrays are not part of this list; they travel only
    // in the binary record.
    schreib(kSchein, QStringLiteral("EinsatzParameter"),
            verbunden(p.EinsatzOben, p.EinsatzLinks1[0], p.EinsatzLinks2[0], p.EinsatzLinks5[0], p.EinsatzLinks10[0]));
    schreib(kSchein, QStringLiteral("LaufzeitParameter"), verbunden(p.LaufzeitParameter));
    schreib(kSchein, QStringLiteral("ScheinNrPositionsParameter"), verbunden(p.ScheinNrPositionsParameter));
    schreib(kSchein, QStringLiteral("TippsJeScheinVerteilung"), verbunden(p.TippsJeScheinVerteilung));
    schreib(kSchein, QStringLiteral("EinzelEinsatz"), p.EinzelEinsatz ? QStringLiteral("Wahr") : QStringLiteral("Falsch"));
    return ok;
}

void Scheinnummer_speichern(const QString& landIni, const ScheinAnzeige& a)
{
    // The folder is made first, so that the file can be created for a state that has no settings
    // yet.
    QDir().mkpath(QFileInfo(landIni).absolutePath());
    const QString s = QStringLiteral("SCHEINNUMMER");
    // Both positions are set to 0 first and replaced only when the number is to be printed, so
    // switching it off leaves zeros behind and not the old positions.
    platform::WritePrivateProfileString(s, QStringLiteral("OBEN"), QStringLiteral("0"), landIni);
    platform::WritePrivateProfileString(s, QStringLiteral("LINKS"), QStringLiteral("0"), landIni);
    if (a.scheinNrDrucken) {
        platform::WritePrivateProfileString(s, QStringLiteral("OBEN"), a.scheinNrOben, landIni);
        platform::WritePrivateProfileString(s, QStringLiteral("LINKS"), a.scheinNrLinks, landIni);
    }
}

void ScheinnummerDrucken_speichern(const QString& landIni, bool an)
{
    QDir().mkpath(QFileInfo(landIni).absolutePath());
    // Written as "1" or "0", which ReadFromINI compares with 1 when it fills scheinNrDrucken.
    platform::WritePrivateProfileString(QStringLiteral("SCHEINNUMMER"), QStringLiteral("DRUCKEN"),
                                        an ? QStringLiteral("1") : QStringLiteral("0"), landIni);
}

QString SDKenoDatei() { return platform::inProgramFolder(QStringLiteral("SDKeno.dat")); }

// Reads the record of state n, counted from 1, so state 3 begins after two whole records. The
// target p is assigned only after a complete read; on every failure it keeps its values.
Ergebnis SDKeno_lesen(const QString& datei, int n, ScheinParameterSatz& p)
{
    QFile f(datei);
    if (!f.exists())
        return Ergebnis::fehler(QStringLiteral("Die Datei SDKeno.dat mit den Spielschein-Daten fehlt im Programmordner."));
    if (!f.open(QIODevice::ReadOnly))
        return Ergebnis::fehler(QStringLiteral("Die Datei SDKeno.dat kann nicht gelesen werden: ") + f.errorString());
    // The length is compared as well as seeking, because QFile can accept a position behind the
    // end. The product is formed in 64 bits, so a large n cannot overflow it.
    if (n < 1 || f.size() < qint64(n) * ScheinParameterSatz::Size || !f.seek(qint64(n - 1) * ScheinParameterSatz::Size))
        return Ergebnis::fehler(QStringLiteral("Die Datei SDKeno.dat enthält keine Spielschein-Daten für ") +
                                landName(n) + QStringLiteral("."));
    const QByteArray b = f.read(ScheinParameterSatz::Size);
    if (b.size() != ScheinParameterSatz::Size)
        return Ergebnis::fehler(QStringLiteral("Die Datei SDKeno.dat kann nicht gelesen werden: ") + f.errorString());
    p = ScheinParameterSatz::fromBytes(b);
    return Ergebnis::ok();
}

// Replaces the record of state n by rewriting the whole file through AtomicFile, with the other
// states' bytes carried over unchanged. A missing file counts as empty and is created.
Ergebnis SDKeno_schreiben(const QString& datei, int n, const ScheinParameterSatz& p)
{
    if (n < 1)
        return Ergebnis::fehler(QStringLiteral("Kein Bundesland gewählt: es wurde nichts in die SDKeno.dat geschrieben."));
    QByteArray inhalt;
    QFile f(datei);
    if (f.exists()) {
        // An existing file that cannot be opened ends the call here; going on with empty contents
        // would wipe the other states' records.
        if (!f.open(QIODevice::ReadOnly))
            return Ergebnis::fehler(QStringLiteral("Die Datei SDKeno.dat kann nicht gelesen werden: ") + f.errorString());
        inhalt = f.readAll();
        f.close();
    }
    const qsizetype ab = qsizetype(n - 1) * ScheinParameterSatz::Size;
    // A file that is too short is filled with zeros up to the end of record n. Writing state 3
    // into a file with one record leaves state 2 as a record of zeros, which SDKeno_lesen then
    // reads without an error.
    if (inhalt.size() < ab + ScheinParameterSatz::Size)
        inhalt.append(QByteArray(ab + ScheinParameterSatz::Size - inhalt.size(), '\0'));
    // Old and new piece have the same length, so the records behind it stay at their positions.
    inhalt.replace(ab, ScheinParameterSatz::Size, p.toBytes());
    platform::AtomicFile out(datei);
    // The chain stops at the first step that fails, so commit is reached only after a complete
    // write.
    if (!out.open() || !out.write(inhalt) || !out.commit())
        return Ergebnis::fehler(QStringLiteral("Die Datei SDKeno.dat konnte nicht geschrieben werden: ") + out.errorString());
    return Ergebnis::ok();
}

} // namespace scheine
