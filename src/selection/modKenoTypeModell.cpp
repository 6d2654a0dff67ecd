/*
 * Holds the state behind the KENO-type window and turns it into generator orders. laden must come
 * first: it builds the number list, and from its length N the full-system maxima, the filter
 * bounds and the locked types that later calls rely on. Clicks and keys then change one type's row
 * at a time, with typKlick as the one place where ticks, counts and button states change together.
 * laufVorbereiten copies that state into self-contained orders, Typen_Generieren works through
 * them without touching the model, and laufBeendet puts the outcome into the status.
 */
#include "selection/modKenoTypeModell.h"

#include "core/globals.h"
#include "core/modOptionen.h"
#include "core/modSubroutinen.h"
#include "core/records.h"
#include "core/zahlenbrett.h"
#include "selection/modSysteme.h"

#include <cmath>

namespace auswahl {

namespace {

// The list of chosen numbers ([0] unused): the numbers of roh in their order, repeats and
// values outside 1..70 left out, so that no position beyond the list is ever read.
std::vector<int> positionsliste(std::span<const int> roh)
{
    // The leading 0 fills position 0, so numbers sit at 1..N and N() is the size minus one. The
    // input 7 3 7 99 gives {0, 7, 3}.
    std::vector<int> liste{0};
    bool drin[71] = {};
    for (int n : roh)
        if (n >= 1 && n <= 70 && !drin[n]) {
            drin[n] = true;
            liste.push_back(n);
        }
    return liste;
}

} // namespace

KenoTypeModell::KenoTypeModell()
{
    for (int i = 0; i < Typen; ++i)
        typen_[static_cast<size_t>(i)].pruefzahl = QString::number(i + 2);
    // These bounds stay in force when laden finds no numbers; otherwise it replaces them with the
    // real counts.
    filter_.ezMax.fill(7);
    filter_.dekMax.fill(9);
}

void KenoTypeModell::laden(const QString& uebergabe, const QString& systemOrdner)
{
    std::vector<int> roh;
    if (!uebergabe.trimmed().isEmpty()) {
        for (const QString& t : uebergabe.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            roh.push_back(static_cast<int>(Val(t)));
    } else {
        for (int n = 1; n <= 70; ++n)
            if (WahlFlags[static_cast<size_t>(n)] == 1)
                roh.push_back(n);
    }
    wahl_ = positionsliste(roh);
    const int n = N();
    status_ = WahlzahlenText;

    EZCount.fill(0);
    DEKCount.fill(0);
    for (int p = 1; p <= n; ++p) {
        const int z = wahl_[static_cast<size_t>(p)];
        ++EZCount[static_cast<size_t>(brett::endzifferVon(z))];
        ++DEKCount[static_cast<size_t>(brett::dekadeVon(z))];
    }
    if (n > 0) {
        for (int d = 0; d < 10; ++d)
            filter_.ezMax[static_cast<size_t>(d)] = EZCount[static_cast<size_t>(d)];
        for (int j = 0; j < 7; ++j)
            filter_.dekMax[static_cast<size_t>(j)] = DEKCount[static_cast<size_t>(j)];
    }

    for (int i = 0; i < Typen; ++i) {
        const Tippsummenbereich b = TippsummenbereichFuer(i + 2);
        TSBereich[static_cast<size_t>(i)] = {b.von, b.bis};
        MaxTipps[static_cast<size_t>(i)] = Calc_MaxTipps(i, n);
        if (n >= i + 2)
            continue;
        Typ& t = typen_[static_cast<size_t>(i)];
        t.gewaehlt = false;
        t.waehlbar = false;
        // The value must be 0 and not 2: Optionen_Freigeben releases only boxes that are grey and
        // disabled, so a box set this way stays locked whatever count is left in the field.
        for (Optionsbox& o : t.optionen)
            o = {0, 0, false};
    }

    systemOrdner_ = systemOrdner;
    systeme_ = Systemliste_vorbereiten(systemOrdner_, n);
    system_ = -1;
    systemVerwendbar_ = false;
}

bool KenoTypeModell::einerGewaehlt() const
{
    for (const Typ& t : typen_)
        if (t.gewaehlt)
            return true;
    return false;
}

void KenoTypeModell::typKlick(int i, bool an)
{
    Typ& t = typen_[static_cast<size_t>(i)];
    t.gewaehlt = an;
    berechnenAktiv_ = einerGewaehlt();
    // Once enabled, this button stays so when the last type is unticked; only loeschen turns it
    // off.
    loeschenAktiv_ = loeschenAktiv_ || berechnenAktiv_;
    if (an) {
        // Ticking overwrites the count with the tag, so a caller that has just changed the count
        // must update the tag first.
        t.anzahl = Val(t.anzahlTag) > 0 ? t.anzahlTag : QStringLiteral("0");
    } else {
        t.anzahlTag = Val(t.anzahl) > 0 ? t.anzahl : QStringLiteral("0");
        t.anzahl = QStringLiteral("0");
    }
}

Ergebnis KenoTypeModell::anzahlTaste(int i)
{
    Typ& t = typen_[static_cast<size_t>(i)];
    const double max = MaxTipps[static_cast<size_t>(i)];
    Ergebnis e;
    // With 10 chosen numbers, type 2 has at most 45 tips, so an entry of 60 becomes 45 and the
    // message is returned. The steps below still run, on the cut value.
    if (std::floor(Val(t.anzahl)) > max) {
        e = Ergebnis::fehler(QStringLiteral("Die eingegebene Zahl ist zu groß.\r\nDie Eingabe wird auf den Maximalwert gekürzt."),
                             QStringLiteral("Eingabefehler"));
        t.anzahl = QString::number(max, 'f', 0);
    }
    // Must precede typKlick, which reads the count back from the tag; without it a typed 40 would
    // be replaced by the older kept count.
    t.anzahlTag = t.anzahl;
    const bool an = Val(t.anzahl) > 0;
    if (an != t.gewaehlt)
        typKlick(i, an);
    return e;
}

void KenoTypeModell::anzahlVerlassen(int i)
{
    // Comparing doubles with == works here because the maxima are whole numbers small enough to be
    // exact. For a type with too few numbers both sides can be 0; locking then changes nothing, as
    // its boxes are already disabled.
    if (Val(typen_[static_cast<size_t>(i)].anzahl) == MaxTipps[static_cast<size_t>(i)])
        Optionen_Sperren(i);
    else
        Optionen_Freigeben(i);
}

Ergebnis KenoTypeModell::pruefzahlVerlassen(int i)
{
    const int k = i + 2;
    QString& p = typen_[static_cast<size_t>(i)].pruefzahl;
    // The accepted range is k - 2 to k. For type 5, an empty field or 9 becomes 5 silently, while
    // 2 becomes 3 and returns the message.
    if (p.isEmpty() || Val(p) < 0)
        p = QString::number(k);
    if (Val(p) > k)
        p = QString::number(k);
    if (Val(p) < k - 2) {
        p = QString::number(k - 2);
        return Ergebnis::fehler(QStringLiteral("Die Prüfzahl von Keno-Typ%1 darf den Wert %2 nicht unterschreiten").arg(k).arg(k - 2),
                                QStringLiteral("Eingabefehler"));
    }
    return Ergebnis::ok();
}

void KenoTypeModell::optionSetzen(int i, Option o, int wert)
{
    typen_[static_cast<size_t>(i)].optionen[static_cast<size_t>(o)].wert = wert;
}

void KenoTypeModell::Optionen_Sperren(int i) { optionenAendern(i, auswahl::Optionen_Sperren); }

void KenoTypeModell::Optionen_Freigeben(int i) { optionenAendern(i, auswahl::Optionen_Freigeben); }

void KenoTypeModell::optionenAendern(int i, void (*regel)(std::span<Optionsbox, 3>))
{
    regel(typen_[static_cast<size_t>(i)].optionen);
}

void KenoTypeModell::loeschen()
{
    for (int i = 0; i < Typen; ++i) {
        Typ& t = typen_[static_cast<size_t>(i)];
        // Going through typKlick keeps the count in the tag, so ticking the type again brings it
        // back.
        if (t.gewaehlt)
            typKlick(i, false);
        for (Optionsbox& o : t.optionen)
            if (o.aktiv)
                o.wert = 0;
        t.pruefzahl = QString::number(i + 2);
    }
    // Has to come after the loop: typKlick switches the button on again while other types are
    // still ticked.
    loeschenAktiv_ = false;
}

void KenoTypeModell::umordnen()
{
    reihenfolge_.umordnen();
    status_ = WahlzahlenText;
    Set_Wahlzahlen();
    // the list the generators work on follows the new order (the same numbers)
    const std::vector<int> neu = positionsliste(std::span<const int>(Wahlzahlen).subspan(std::min<size_t>(1, Wahlzahlen.size())));
    // The maxima and filter bounds were computed for the current N, so a list of another length is
    // not adopted.
    if (neu.size() == wahl_.size())
        wahl_ = neu;
}

KenoTypeModell::Lauf KenoTypeModell::laufVorbereiten(const QString& tippDatei)
{
    berechnenAktiv_ = false;
    status_ = QStringLiteral("erstelle Tippreihen,bitte warten...");
    Lauf lauf;
    for (int i = 0; i < Typen; ++i) {
        const Typ& t = typen_[static_cast<size_t>(i)];
        const qint64 anzahl = static_cast<qint64>(Val(t.anzahl));
        if (!t.gewaehlt || anzahl <= 0)
            continue;
        // W and S are read before the locking below, which turns enabled boxes grey (2); reading S
        // afterwards would lose a ticked tip-sum range.
        const int W = t.optionen[Wiederholungen].wert;
        const int S = t.optionen[Tippsumme].wert;
        const TypWahl w = GeneratorWaehlen(anzahl, MaxTipps[static_cast<size_t>(i)], W, S, ValInt16(t.pruefzahl));
        if (w.generator == Generatorwahl::Keiner)
            continue;
        if (w.sperren)
            Optionen_Sperren(i);
        GeneratorAuftrag a;
        a.tippDatei = tippDatei;
        // The numbers and the filters are copied, so later changes in the window don't reach a
        // running generator.
        a.wahlzahlen = wahl_;
        a.kenoTyp = i + 2;
        a.anzahl = anzahl;
        a.pruefzahl = w.pruefzahl;
        a.tippsumme = S == 1;
        a.tsVon = TSBereich[static_cast<size_t>(i)][0];
        a.tsBis = TSBereich[static_cast<size_t>(i)][1];
        a.filter = filter_;
        a.generator = w.generator;
        lauf.gleichverteilt = lauf.gleichverteilt || w.generator == Generatorwahl::Gleichverteilt;
        // An upper bound, since filters may reject rows: types asking for 45 (full system) and 20
        // tips add up to 65.
        lauf.zeilen += w.generator == Generatorwahl::Vollsystem ? static_cast<qint64>(MaxTipps[static_cast<size_t>(i)]) : anzahl;
        lauf.auftraege.push_back(std::move(a));
    }
    return lauf;
}

void KenoTypeModell::laufBeendet(const ErgebnisMit<qint64>& e)
{
    berechnenAktiv_ = false;
    status_ = MeldungsText({e.istAbgebrochen() ? GeneratorMeldung::Abgebrochen : GeneratorMeldung::Fertig, 0, *e, 0});
}

QStringList KenoTypeModell::systemWaehlen(int zeile)
{
    if (zeile < 0 || zeile >= systeme_.size())
        return {};
    system_ = zeile;
    systemVerwendbar_ = true;
    return SystemInfo(systeme_[zeile]);
}

QString KenoTypeModell::systemNehmen()
{
    if (system_ < 0 || system_ >= systeme_.size())
        return {};
    // system_ keeps its row, so systemUmbenannt can still rename that entry afterwards.
    systemVerwendbar_ = false;
    return systeme_[system_];
}

void KenoTypeModell::systemUmbenannt(const QString& name)
{
    if (system_ >= 0 && system_ < systeme_.size())
        systeme_[system_] = name;
}

ErgebnisMit<qint64> Typen_Generieren(const std::vector<GeneratorAuftrag>& auftraege, const platform::Progress& progress)
{
    // Also protects front() below, which is undefined on an empty vector.
    if (auftraege.empty())
        return qint64{0};
    qint64 zeilen = recordCount(auftraege.front().tippDatei, TippSatz::Size);
    for (size_t k = 0; k < auftraege.size(); ++k) {
        // cancelled between two types: the next does not start (the bar stays full meanwhile)
        if (k > 0 && !progress(1, 1))
            return {Ergebnis::abgebrochen(), zeilen};
        const ErgebnisMit<Generiert> e = Generieren(auftraege[k], progress);
        // Taken before the status check, so a failed or cancelled run still reports the rows its
        // list holds.
        zeilen = e->zeilen;
        if (!e.istOk())
            return {e.status(), zeilen};
    }
    return zeilen;
}

} // namespace auswahl
