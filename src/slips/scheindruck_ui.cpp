/*
 * Prints play slips on the configured slip printer and tells the user when a print cannot be done.
 * Spielscheine_drucken borrows the program-wide printer selection, computes one Scheinlayout and
 * gives it to a Lauf, which sends either the slip shown or, through serie, a range of slips. The
 * contents come from the window's callbacks: zeigen brings a slip into the preview, then inhalt
 * reads it, so that order must stay. Failures pass through melde or a message box of their own,
 * and the printer name is put back before the result is returned.
 */
#include "slips/scheindruck_ui.h"

#include "core/formate.h"
#include "core/globals.h"
#include "core/modSevMsgbox.h"
#include "platform/codec1252.h"
#include "platform/drucker.h"
#include "platform/printer_ui.h"
#include "slips/modScheinModell.h"
#include "slips/modScheinParameter.h"
#include "slips/modScheinlayout.h"

#include <memory>

using namespace scheine;

namespace {

const QString kAbgebrochen = QStringLiteral("Der Spielscheindruck wurde abgebrochen!");

// The user has seen the message once this returns, so callers pass the result on without showing
// it again. The result carries the bare reason, the box adds the line that printing was abandoned.
Ergebnis melde(const QString& text)
{
    ShowMsgBox(text + platform::CRLF + kAbgebrochen, vbOKOnly + vbCritical, QStringLiteral("Spielscheindruck nicht möglich"));
    return Ergebnis::fehler(text);
}

// One print run on one layout: the slip job is opened with the first slip and takes every
// further slip as a document of its own.
class Lauf {
public:
    Lauf(const Scheinlayout& l, platform::LangerBefehl* lauf) : l_(l), lauf_(lauf) {}

    // Schein_drucken: the slip the preview shows, marked with "# " and scheinText.
    Ergebnis schein(const ScheinInhalt& s, const QString& scheinText)
    {
        // Walks back from the last field to the first one the layout has no place for. With
        // LetzterFeldIndex 9 and 12 fields it tests 11 and then 10; a mark in index 11 is reported
        // as Tippfeld 12 of a layout with 10. Empty surplus fields are accepted.
        for (int f = static_cast<int>(s.felder.size()) - 1; f > l_.LetzterFeldIndex; --f)
            if (!s.felder[f].trimmed().isEmpty())
                return melde(QStringLiteral("Auf Schein %1 ist Tippfeld %2 belegt, das Spielschein-Layout hat aber nur %3 Tippfelder.")
                                 .arg(scheinText)
                                 .arg(f + 1)
                                 .arg(l_.LetzterFeldIndex + 1));
        // Like the field test above, this comes before the job is opened and before a mark is
        // sent, so a refused slip leaves nothing half printed.
        if (const Ergebnis fehlt = FehlendeAngaben(scheinText, s.felder, s.teilnahme, s.einsatzJeFeld, l_.EinzelEinsatzLayout == -1);
            !fehlt)
            return melde(fehlt.grund);
        // Opened once per Lauf; later slips of a series find job_ set and reuse printer, paper and
        // bin.
        if (!job_) {
            platform::Scheinseite seite;
            // Relies on Spielscheine_drucken having put the slip printer into the current
            // selection beforehand.
            seite.drucker = platform::aktuellerDrucker().name;
            // The layout counts tenths of a millimetre, the page wants millimetres: 2100 becomes
            // 210.0.
            seite.breiteMm = l_.papierBreite / 10.0;
            seite.hoeheMm = l_.papierHoehe / 10.0;
            seite.orientation = l_.orientation;
            seite.lauf = lauf_;
            // Two levels: the outer result tells whether the call into the print system worked,
            // the optional inside it holds the bin. Only an outer failure ends the slip; an empty
            // optional is handed on to the page.
            const ErgebnisMit<std::optional<platform::Papierschacht>> schacht = platform::imDrucksystem(lauf_, [&] {
                return platform::schachtFuer(seite.drucker, l_.paperBin, ScheinEinstellungen.paperBinName);
            });
            if (!schacht)
                return melde(schacht.grund);
            seite.schacht = *schacht;
            ErgebnisMit<std::unique_ptr<platform::Scheinauftrag>> job = platform::Scheinauftrag::oeffnen(seite);
            if (!job)
                return melde(job.grund);
            job_ = std::move(*job);
        }
        for (int f = 0; f < static_cast<int>(s.felder.size()); ++f)
            Tippfeld_drucken(l_, *job_, f, s.felder[f]);
        Teilnahme_drucken(l_, *job_, s.teilnahme, s.einsatzJeFeld, scheinText);
        job_->dokumentEnde();
        // Asked after the document has ended, so an error met while ending it is noticed too. A
        // slip that fails here is not counted.
        if (!job_->fehler().isEmpty())
            return melde(job_->fehler());
        ++gedruckt_;
        return Ergebnis::ok();
    }
    int gedruckt() const { return gedruckt_; }

private:
    // Held by reference: the layout must outlive the Lauf, which is why the caller declares it
    // first.
    const Scheinlayout& l_;
    platform::LangerBefehl* lauf_;
    int gedruckt_ = 0;
    std::unique_ptr<platform::Scheinauftrag> job_;
};

// Stops at the first slip that fails or is declined; slips already sent stay printed and counted
// in lauf.
Ergebnis serie(const Scheindruck& d, Lauf& lauf, const platform::Progress& progress)
{
    const int bis = std::min(d.bis, d.anzahlScheine);
    const int von = std::max(d.von, 1);
    const qint64 n = SerienScheine(d);
    Ergebnis e;
    for (int i = von; i <= bis; ++i) {
        if (d.zeigen)
            d.zeigen(i);
        // Progress counts from 0 while the text names the slip: a series 3 to 5 reports 0, 1, 2 of
        // 3. The answer is taken before printing, so a slip is never cut off halfway by it.
        if (!progress(i - von, n, ScheinWirdGedruckt(i))) {
            e = Ergebnis::abgebrochen();
            break;
        }
        platform::aktuellerDrucker().orientation = ScheinParameter.Orientation;
        e = lauf.schein(d.inhalt(), QString::number(i));
        if (!e)
            break;
    }
    // Reached after a stop or a failure as well, so the progress display ends and the preview
    // returns to the starting slip.
    progress(0, 0);
    if (d.zeigen)
        d.zeigen(d.von);
    return e;
}

} // namespace

QString ScheinWirdGedruckt(int nr)
{
    return QStringLiteral("ScheinNr. ") + formatAnzahl(nr) + QStringLiteral(" wird gedruckt.");
}

int SerienScheine(const Scheindruck& d)
{
    // Must clamp as serie does, or the progress total would be wrong. 3 to 20 in a list of 12
    // gives 12 - 3 + 1 = 10.
    const int von = std::max(d.von, 1);
    const int bis = std::min(d.bis, d.anzahlScheine);
    return bis >= von ? bis - von + 1 : 0;
}

QString SerieAbgebrochen(int gedruckt, int scheine)
{
    return QStringLiteral("Seriendruck abgebrochen: ") + formatAnzahl(gedruckt) + QStringLiteral(" von ") + formatAnzahl(scheine) +
           QStringLiteral(" Scheinen gedruckt.");
}

ErgebnisMit<int> Spielscheine_drucken(const Scheindruck& d, const platform::Progress& progress)
{
    ReadFromINI();
    platform::Druckerwahl& wahl = platform::aktuellerDrucker();
    const QString vorher = wahl.name;
    if (SpielscheinDrucker.isEmpty()) {
        ShowMsgBox(QStringLiteral("Es wurde bisher kein Drucker für dem Spielscheindruck eingestellt,") + platform::CRLF +
                       QStringLiteral("wählen Sie unter  Druckereinstellungen einen Drucker.") + platform::CRLF +
                       platform::CRLF + kAbgebrochen,
                   vbCritical + vbOhneKnopfsatz, QStringLiteral("Kein Spielscheindrucker gefunden"));
        // Leaves before the selection has been changed, so nothing needs restoring.
        return Ergebnis::fehler();
    }

    const ErgebnisMit<QStringList> installiert = platform::imDrucksystem(d.lauf, [] { return platform::installierteDrucker(); });
    if (installiert->contains(SpielscheinDrucker))
        wahl.name = SpielscheinDrucker;

    Ergebnis e;
    int gedruckt = 0;
    if (!installiert) {
        e = melde(installiert.grund);
    } else if (wahl.name != SpielscheinDrucker) {
        // The slip printer is not installed: nothing goes to the printer that happens to be current.
        e = melde(QStringLiteral("Der Spielscheindrucker \"%1\" ist nicht installiert.").arg(SpielscheinDrucker));
    } else {
        wahl.orientation = ScheinParameter.Orientation;
        Scheinlayout l;
        if (const Ergebnis b = Scheinlayout_berechnen(l); !b) {
            e = melde(b.grund);
        } else {
            Lauf lauf(l, d.lauf);
            if (d.chkSerie == 0) {
                // The answer is ignored: a single slip cannot be declined through progress.
                progress(0, 1, ScheinWirdGedruckt(d.von));
                e = lauf.schein(d.inhalt(), QString::number(d.von));
                progress(0, 0);
            } else if (d.chkSerie == 1) {
                e = serie(d, lauf, progress);
            }
            // Taken on failure too: a series from slip 1 that fails at slip 4 returns the error
            // together with 3.
            gedruckt = lauf.gedruckt();
        }
    }
    // The Lauf and its job are already destroyed here, so the selection changes back only after
    // the job is gone.
    wahl.name = vorher;
    wahl.orientation = 1;
    return {e, gedruckt};
}
