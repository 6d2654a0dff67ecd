/*
 * Holds one slip of a tip list in memory for editing and writes it back over its own records.
 * oeffnen fixes the path, the rows per slip and the record count, Schein_anzeigen loads a slip
 * into felder_, clicks change only memory, and Schein_speichern puts the marks into freshly read
 * records. The record count is taken only in oeffnen, so records added later stay unseen until the
 * list is opened again. The free functions turn stakes and draw choices into comma-separated
 * flags, check them for gaps and keep them in INI files.
 */
#include "slips/modScheinModell.h"

#include "core/basINI.h"
#include "core/records.h"
#include "platform/atomicfile.h"
#include "platform/fileerror.h"
#include "platform/profile.h"
#include "platform/zahltext.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace scheine {

namespace {

// zahlen returns a reference, so an invalid field needs a lasting empty set to refer to.
const std::bitset<71> kKeineZahlen;

QString leseFehler(const QString& pfad, const QFileDevice& f)
{
    return platform::mitUrsache(QStringLiteral("Die Tippliste %1 konnte nicht gelesen werden.").arg(pfad),
                                platform::dateifehlerText(f));
}

QString schreibFehler(const QString& pfad, const QString& ursache)
{
    return platform::mitUrsache(
        QStringLiteral("Der Spielschein konnte nicht in die Tippliste %1 zurückgeschrieben werden.").arg(pfad), ursache);
}

const QString kTeilnahme = QStringLiteral("TEILNAHME");

} // namespace

// ====================================================================== the list and its slips

Ergebnis ScheinModell::oeffnen(const QString& pfad, int tippsJeSchein)
{
    pfad_ = pfad;
    // AnzahlScheine divides by this and leeren sizes the fields with it, so it must be at least 1.
    t_ = std::max(1, tippsJeSchein);
    const QFileInfo info(pfad);
    reihen_ = info.isFile() ? info.size() / TippSatz::Size : 0;
    schein_ = 0;
    ersteReihe_ = 0;
    leeren();
    // An empty or missing list is no error: schein_ stays 0 and the fields are blank.
    return reihen_ > 0 ? Schein_anzeigen(1) : Ergebnis::ok();
}

qint64 ScheinModell::AnzahlScheine() const
{
    return reihen_ <= 0 ? 0 : (reihen_ + t_ - 1) / t_;
}

void ScheinModell::leeren()
{
    // Stakes are no part of the slip: they stay with the field.
    felder_.resize(static_cast<size_t>(t_));
    for (Feld& f : felder_) {
        // Record number 0 marks a field without a row in the list; belegt tests for it.
        f.satz = 0;
        f.zahlen.reset();
    }
    geaendert_ = false;
}

Ergebnis ScheinModell::Schein_anzeigen(qint64 s)
{
    // Discards unsaved clicks on the slip shown before; to keep them, Schein_speichern has to run
    // first.
    leeren();
    // Set before the range check, so a slip outside the list becomes the current, empty one, and
    // saving it writes nothing.
    schein_ = s;
    ersteReihe_ = (s - 1) * t_ + 1;
    if (s < 1 || ersteReihe_ > reihen_)
        return Ergebnis::ok();
    RecordFile<TippSatz> datei(pfad_);
    if (!datei.openRead())
        return Ergebnis::fehler(leseFehler(pfad_, datei.file()));
    std::vector<TippSatz> saetze;
    // The last slip may be short: with 11 records and 5 per slip, slip 3 starts at record 11 and
    // reads min(5, 1) = 1.
    const qint64 anzahl = std::min<qint64>(t_, reihen_ - ersteReihe_ + 1);
    // Fewer records without a file error are accepted here and leave the remaining fields
    // unoccupied; Schein_speichern insists on the full count.
    if (datei.readBlock(ersteReihe_, anzahl, saetze) < anzahl && datei.file().error() != QFileDevice::NoError)
        return Ergebnis::fehler(leseFehler(pfad_, datei.file()));
    for (size_t i = 0; i < saetze.size(); ++i) {
        Feld& f = felder_[i];
        f.satz = ersteReihe_ + static_cast<qint64>(i);
        for (const uint8_t z : saetze[i].z)
            if (z >= 1 && z <= 70)   // other values are no numbers
                f.zahlen.set(z);
    }
    return Ergebnis::ok();
}

// ====================================================================== the fields

bool ScheinModell::belegt(int f) const { return gueltig(f) && felder_[static_cast<size_t>(f)].satz > 0; }

qint64 ScheinModell::satz(int f) const { return gueltig(f) ? felder_[static_cast<size_t>(f)].satz : 0; }

const std::bitset<71>& ScheinModell::zahlen(int f) const
{
    return gueltig(f) ? felder_[static_cast<size_t>(f)].zahlen : kKeineZahlen;
}

int ScheinModell::anzahl(int f) const { return static_cast<int>(zahlen(f).count()); }

int ScheinModell::typ(int f) const
{
    const int n = anzahl(f);
    // Only 2 to 10 marks make a type; any other count gives 0.
    return n >= 2 && n <= 10 ? n : 0;
}

// -1 stands both for no stake chosen and for an invalid field.
int ScheinModell::einsatz(int f) const { return gueltig(f) ? felder_[static_cast<size_t>(f)].einsatz : -1; }

QString ScheinModell::feldText(int f) const
{
    QStringList t;
    const std::bitset<71>& z = zahlen(f);
    for (int n = 1; n <= 70; ++n)
        if (z.test(static_cast<size_t>(n)))
            t << QString::number(n);
    return t.join(QLatin1Char(' '));
}

// ====================================================================== editing

ScheinModell::Klick ScheinModell::zahlKlick(int f, int zahl)
{
    geaendert_ = true;   // every click, also one that changes nothing
    if (!gueltig(f) || zahl < 1 || zahl > 70)
        return Klick::Verweigert;
    std::bitset<71>& z = felder_[static_cast<size_t>(f)].zahlen;
    const auto n = static_cast<size_t>(zahl);
    const size_t marken = z.count();
    // A tip can be neither started in an empty field nor reduced below two marks. With 4 and 9
    // marked, a click on 9 is refused, while a click on 12 adds it.
    if (marken == 0 || (z.test(n) && marken <= 2))
        return Klick::Verweigert;
    z.flip(n);
    // An eleventh mark is set, counted and taken out again, so the field ends as it was.
    if (z.count() > 10) {
        z.reset(n);
        return Klick::ZuViele;
    }
    return Klick::Umgeschaltet;
}

// Leaves geaendert_ alone, since Schein_speichern writes no stakes; they leave the model through
// EinzelEinsatz_Kennung.
void ScheinModell::einsatzKlick(int f, int option)
{
    if (!gueltig(f) || option < 0 || option > 3)
        return;
    int& e = felder_[static_cast<size_t>(f)].einsatz;
    // A second click on the chosen option clears it: option 2 clicked twice gives 2, then -1.
    // einsatzWaehlen sets it either way.
    e = e == option ? -1 : option;
}

void ScheinModell::einsatzWaehlen(int f, int option)
{
    if (gueltig(f) && option >= 0 && option <= 3)
        felder_[static_cast<size_t>(f)].einsatz = option;
}

void ScheinModell::einsatzLoeschen(int f)
{
    if (gueltig(f))
        felder_[static_cast<size_t>(f)].einsatz = -1;
}

QString ScheinModell::EinzelEinsatz_Kennung() const
{
    QStringList t;
    // Four flags per field in field order: stake option 1 in the first field and none in the
    // second give "0,1,0,0,0,0,0,0".
    for (const Feld& f : felder_)
        for (int i = 0; i < 4; ++i)
            t << (f.einsatz == i ? QStringLiteral("1") : QStringLiteral("0"));
    return t.join(QLatin1Char(','));
}

void ScheinModell::einsatzFlagsSetzen(const QString& flags)
{
    // An empty text means nothing is stored, and the fields keep their stakes.
    if (flags.isEmpty())
        return;
    const QStringList t = flags.split(QLatin1Char(','));
    // Only fields with all four flags present are changed: ten flags set the first two fields, and
    // the third keeps its stake because 12 > 10.
    for (size_t f = 0; f < felder_.size() && static_cast<qsizetype>(4 * f + 4) <= t.size(); ++f) {
        int& e = felder_[f].einsatz;
        e = -1;
        // When several flags of a field are set the last one wins: "1,0,1,0" gives option 2.
        for (int i = 0; i < 4; ++i)
            if (t[static_cast<qsizetype>(4 * f) + i].trimmed() == QLatin1String("1"))
                e = i;
    }
}

void ScheinModell::einsatzOhneTippLoeschen()
{
    for (Feld& f : felder_)
        if (f.zahlen.count() < 2)
            f.einsatz = -1;
}

// ====================================================================== save-back

Ergebnis ScheinModell::Schein_speichern()
{
    const qint64 anzahl = std::min<qint64>(t_, reihen_ - ersteReihe_ + 1);
    // No record belongs to this slip, so there is nothing to write and the change flag is dropped.
    if (schein_ < 1 || anzahl <= 0) {
        geaendert_ = false;
        return Ergebnis::ok();
    }
    // Never created: a list that is gone is reported, not written anew from one slip.
    if (!QFileInfo(pfad_).isFile())
        return Ergebnis::fehler(schreibFehler(pfad_, QStringLiteral("Die Datei gibt es nicht mehr.")));
    std::vector<TippSatz> saetze;
    {
        RecordFile<TippSatz> datei(pfad_);
        if (!datei.openRead())
            return Ergebnis::fehler(schreibFehler(pfad_, platform::dateifehlerText(datei.file())));
        // Every row of the slip has to be read before any is changed; a short read without a file
        // error means the list has shrunk since oeffnen.
        if (datei.readBlock(ersteReihe_, anzahl, saetze) != anzahl)
            return Ergebnis::fehler(schreibFehler(
                pfad_, datei.file().error() != QFileDevice::NoError ? platform::dateifehlerText(datei.file())
                                                                     : QStringLiteral("Die Tippliste ist kürzer geworden.")));
    }
    // The bytes before the change serve twice: to detect that nothing differs, and to restore the
    // rows after a failed write.
    const QByteArray alt = serialize(saetze);
    for (size_t i = 0; i < saetze.size(); ++i) {
        const std::bitset<71>& z = felder_[i].zahlen;
        if (z.count() < 2)
            continue;   // no tip: the row stays as it stands
        TippSatz& s = saetze[i];
        // Only the number slots are replaced; the rest of the record stays as just read. Without
        // clearing them, a tip that became shorter would keep old numbers behind the new ones.
        s.z.fill(0);
        size_t p = 0;
        // Numbers go in ascending order from the first slot, and p stops at the last one. Marks 5,
        // 12 and 40 give 5, 12, 40, then zeros.
        for (int n = 1; n <= 70 && p < s.z.size(); ++n)
            if (z.test(static_cast<size_t>(n)))
                s.z[p++] = static_cast<uint8_t>(n);
    }
    const QByteArray neu = serialize(saetze);
    // The slip's rows are written where they stand; when the disk fails meanwhile, they get
    // their old bytes back, and the message says what the list holds.
    const platform::AnOrt a = neu == alt ? platform::AnOrt{platform::AnOrt::Neu, {}}
                                         : platform::anOrtUeberschreiben(pfad_, (ersteReihe_ - 1) * TippSatz::Size, alt, neu);
    // geaendert_ is cleared only on success, so after a failure the slip still counts as unsaved.
    if (a.stand == platform::AnOrt::Neu) {
        geaendert_ = false;
        return Ergebnis::ok();
    }
    const QString stand =
        a.stand == platform::AnOrt::Alt
            ? QStringLiteral("Die Tippliste enthält den Spielschein so, wie er vorher war.")
            : QStringLiteral("Die Reihen %1 bis %2 der Tippliste konnten nicht wiederhergestellt werden und sind "
                             "möglicherweise beschädigt.")
                  .arg(ersteReihe_)
                  .arg(ersteReihe_ + anzahl - 1);
    return Ergebnis::fehler(schreibFehler(pfad_, a.grund) + QStringLiteral("\r\n") + stand);
}

// ====================================================================== flags and settings

QString Teilnahme_Kennung(int plus5, int einsatz, int anzahl)
{
    QStringList t;
    // A choice of -1 matches no index and leaves its whole group at "0".
    auto gruppe = [&t](int gewaehlt, int optionen) {
        for (int i = 0; i < optionen; ++i)
            t << (i == gewaehlt ? QStringLiteral("1") : QStringLiteral("0"));
    };
    // The order and sizes of the groups fix the positions FehlendeAngaben reads: 0 and 1 for Plus
    // 5, 2 to 5 for the stake, 6 to 16 for the draw count.
    gruppe(plus5, 2);
    gruppe(einsatz, 4);
    gruppe(anzahl, 11);
    return t.join(QLatin1Char(','));
}

namespace {

// A position beyond the end counts as not set, so a short or empty flag text is read as missing
// choices.
bool gesetzt(const QStringList& flags, qsizetype i) { return i < flags.size() && flags[i].trimmed() == QLatin1String("1"); }

bool einerGesetzt(const QStringList& flags, qsizetype von, qsizetype bis)
{
    for (qsizetype i = von; i <= bis; ++i)
        if (gesetzt(flags, i))
            return true;
    return false;
}

// "a", "a und b", "a, b und c".
QString aufzaehlen(const QStringList& t)
{
    return t.size() < 2 ? t.value(0) : t.mid(0, t.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + t.last();
}

} // namespace

Ergebnis FehlendeAngaben(const QString& schein, const std::vector<QString>& felder, const QString& teilnahme,
                         const QString& einsatzFlags, bool einsatzJeFeld)
{
    const QStringList t = teilnahme.split(QLatin1Char(','));
    const QStringList e = einsatzFlags.split(QLatin1Char(','));
    QStringList fehlt;
    if (!einerGesetzt(t, 6, 16))
        fehlt << QStringLiteral("die Anzahl der Ziehungen");
    QStringList ohneEinsatz;
    bool tipp = false;
    for (size_t f = 0; f < felder.size(); ++f) {
        // Fields arrive as numbers separated by spaces, the form feldText gives; fewer than two
        // are no tip and need no stake.
        if (felder[f].split(QLatin1Char(' '), Qt::SkipEmptyParts).size() < 2)
            continue;
        tipp = true;
        // The third field has f = 2, its flags are 8 to 11, and the message calls it field 3.
        const auto i = static_cast<qsizetype>(4 * f);
        if (einsatzJeFeld && !einerGesetzt(e, i, i + 3))
            ohneEinsatz << QString::number(f + 1);
    }
    // The stake for the whole slip is asked for only when at least one field holds a tip.
    if (!einsatzJeFeld && tipp && !einerGesetzt(t, 2, 5))
        fehlt << QStringLiteral("der KENO-Einsatz");
    if (ohneEinsatz.size() == 1)
        fehlt << QStringLiteral("der Einsatz für Tippfeld ") + ohneEinsatz[0];
    else if (!ohneEinsatz.isEmpty())
        fehlt << QStringLiteral("der Einsatz für die Tippfelder ") + aufzaehlen(ohneEinsatz);
    if (fehlt.isEmpty())
        return Ergebnis::ok();
    // The verb follows the number of entries in fehlt, not of fields: stakes missing in fields 1
    // and 3 form one entry, "fehlt der Einsatz für die Tippfelder 1 und 3".
    return Ergebnis::fehler(QStringLiteral("Auf Schein %1 %2 %3.")
                                .arg(schein, fehlt.size() == 1 ? QStringLiteral("fehlt") : QStringLiteral("fehlen"), aufzaehlen(fehlt)));
}

QString EinsatzFlagsLesen(const QString& iniDatei)
{
    return ReadINI(QStringLiteral("Schein"), QStringLiteral("Einsatz"), QString(), iniDatei);
}

bool EinsatzFlagsSchreiben(const QString& iniDatei, const QString& flags)
{
    return platform::WritePrivateProfileString(QStringLiteral("Schein"), QStringLiteral("Einsatz"), flags, iniDatei);
}

Teilnahme TeilnahmeLesen(const QString& landIni)
{
    auto wert = [&](const char* key, int hoechster) {
        const double v = platform::Val(ReadINI(kTeilnahme, QString::fromLatin1(key), QString(), landIni));
        // The clamp comes before the conversion because casting a double too large for int is
        // undefined; the range check then turns such a value into -1. An empty value reads as 0
        // and so selects option 0, not -1.
        const int i = static_cast<int>(std::nearbyint(std::clamp(v, -1e6, 1e6)));
        return i >= 0 && i <= hoechster ? i : -1;
    };
    Teilnahme t;
    t.anzahl = wert("ANZAHL", 10);
    t.plus5 = wert("PLUS5", 1);
    t.einsatz = wert("EINSATZ", 3);
    return t;
}

bool TeilnahmeSchreiben(const QString& landIni, const QString& key, int wert)
{
    QDir().mkpath(QFileInfo(landIni).absolutePath());
    // Writes only the key given, so the other choices in the section stay as stored.
    return platform::WritePrivateProfileString(kTeilnahme, key, QString::number(wert), landIni);
}

} // namespace scheine
