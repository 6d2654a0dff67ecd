/*
 * Holds the state behind a lottery winnings view and derives its messages and report texts. Loaded
 * draws and a prepared tip list feed an evaluation whose result is kept; the type check, the
 * detail build and the report header and footers all read that kept result, so an evaluation has
 * to come before them. Loading another list or dropping the summary only resets flags and leaves
 * the old result in memory.
 */
#include "winnings/modGewinnermittlung.h"

#include "core/formate.h"

#include <algorithm>

namespace gewinne {

namespace {

const int kReportZeilenJeSeite = 50;   // rows on a page of the HTML reports

} // namespace

ErgebnisMit<int64_t> Gewinnermittlung::Ziehungen_laden(const QString& path, const Fortschritt& progress)
{
    ErgebnisMit<ZiehungsListe> liste = ZiehungenLaden(path, progress);
    ziehungen_ = std::move(liste->ziehungen);
    // Set whatever the status, so it records that a load has run, not that there are draws;
    // auswertbar tests the list itself.
    ziehungenGeladen_ = true;
    return {liste.status(), liste->anzahl};
}

std::vector<ZiehungsSatz> Gewinnermittlung::gewaehlt(std::vector<qint64> zeilen, qint64 aktuell) const
{
    if (zeilen.empty() && aktuell > 0)
        zeilen.push_back(aktuell);
    // Sorting puts the picks in record order: rows {7, 3} yield the records at index 2 and 6. Rows
    // outside 1..size are skipped, and a row given twice is taken twice.
    std::sort(zeilen.begin(), zeilen.end());
    std::vector<ZiehungsSatz> out;
    out.reserve(zeilen.size());
    for (qint64 r : zeilen)
        if (r >= 1 && r <= static_cast<qint64>(ziehungen_.size()))
            out.push_back(ziehungen_[static_cast<size_t>(r - 1)]);
    return out;
}

ErgebnisMit<int64_t> Gewinnermittlung::Tipp_laden(const QString& path, const Fortschritt& progress)
{
    // Reset before the preparation starts, so an empty path or a failure leaves no list loaded.
    TippPfad_.clear();
    AnzTippreihen_ = 0;
    summeGezeigt_ = false;
    detailTyp_ = 0;
    if (path.isEmpty())
        return int64_t{0};
    ErgebnisMit<int64_t> anzahl = TipplisteVorbereiten(path, progress);
    if (anzahl.istOk()) {
        TippPfad_ = path;
        AnzTippreihen_ = *anzahl;
    }
    return anzahl;
}

const ErgebnisMit<GewinnModell>& Gewinnermittlung::Gewinne_ermitteln(const std::vector<ZiehungsSatz>& ziehungen,
                                                                     const Fortschritt& progress, int threads)
{
    detailTyp_ = 0;
    // The namespace qualifier is needed: unqualified, the name would find this member instead of
    // the free function.
    ergebnis_ = gewinne::Gewinne_ermitteln(TippPfad_, ziehungen, progress, threads);
    summeGezeigt_ = true;
    return ergebnis_;
}

void Gewinnermittlung::summeVerwerfen()
{
    summeGezeigt_ = false;
    detailTyp_ = 0;
}

Ergebnis Gewinnermittlung::typPruefen(int t) const
{
    const QString titel = QStringLiteral("Abbruch der Trefferauswertung für Keno-Typ %1").arg(t);
    // The range test comes first because t indexes the per-type arrays.
    if (t < 2 || t > 10 || ergebnis_->TippsJeTyp[static_cast<size_t>(t)] <= 0)
        return Ergebnis::fehler(QStringLiteral("Der Tipp enthält keine Tippreihen des gewählte Keno-Typ %1").arg(t), titel);
    if (ergebnis_->GewinneJeTyp[static_cast<size_t>(t)] <= 0)
        return Ergebnis::fehler(
            QStringLiteral("Die Tippreihen des Keno-Typ %1 erbrachten\r\n in den gewählten Ziehungen keine Gewinne.").arg(t),
            titel);
    return Ergebnis::ok();
}

ErgebnisMit<TypDetail> Gewinnermittlung::GewinneTyp_erstellen(int t, const QString& ziel, const Fortschritt& progress)
{
    detailTyp_ = t;
    // Uses the draws stored with the evaluation, not a newer selection, so the detail matches the
    // summary.
    ErgebnisMit<TypDetail> d = gewinne::GewinneTyp_erstellen(TippPfad_, t, ergebnis_->ziehungen, ziel, progress);
    detailSummen_ = d->summen;
    detailSummenGueltig_ = !d.istFehler();
    return d;
}

QString Gewinnermittlung::detailTitel(int t) const
{
    // The name is appended after arg(), so a "%1" inside it stays as it is.
    return QStringLiteral("Detail-Trefferauswertung für alle Tippreihen mit Keno-Typ %1 innerhalb Ihrer Tippdatei .../")
               .arg(t)
           + TipplistenName(TippPfad_);
}

QString Gewinnermittlung::ReportDatei(const QString& ordner) const
{
    QString name = TipplistenName(TippPfad_);
    name.replace(QStringLiteral(".KENO"), QString());
    return ordner + QLatin1Char('/') + name + QStringLiteral(".htm");
}

QString Gewinnermittlung::summenUntertitel() const
{
    return SummenTitel(TippPfad_) + QStringLiteral(" - ") + FormatDeutsch(AnzTippreihen_, kFormatAnzahl6)
           + QStringLiteral(" Tippreihen");
}

QString Gewinnermittlung::berichtKopf(const QDate& heute) const
{
    return ergebnis_->Zeitraum + QStringLiteral("|>Stand: ") + heute.toString(QStringLiteral("dd.MM.yyyy"));
}

QString Gewinnermittlung::summenFuss(int page, int pages, qint64 rows) const
{
    // The wins of the rows written up to the end of this page (rows 1 to 9: types 2 to 10).
    const qint64 geschrieben = std::min<qint64>(static_cast<qint64>(page) * kReportZeilenJeSeite, rows);
    // Row n stands for type n + 1, and column 11 is what gets summed: with 9 rows, page 1 adds
    // types 2 to 10.
    int64_t summe = 0;
    for (qint64 row = 1; row <= geschrieben && row + 1 <= 10; ++row)
        summe += ergebnis_->Summe[static_cast<size_t>(row + 1)][11];
    // The stake counts the rows evaluated: after a cancel only those read before it.
    const int64_t d = ergebnis_->AnzZiehungen;
    const int64_t r = ergebnis_->gelesen;
    if (page == pages)
        return EinsatzZeile(d, r, summe);
    // One unit of stake per tip row and draw: 10 draws, 200 rows and wins of 1500 give 1500 - 2000
    // = -500.
    const double saldo = static_cast<double>(summe) - static_cast<double>(d) * static_cast<double>(r);
    return QStringLiteral(">Zwischensumme: ") + FormatDeutsch(saldo, kFormatBetrag);
}

QString Gewinnermittlung::detailFuss(int page, int pages) const
{
    return page == pages ? status_ + QStringLiteral("|> Treffer welche einen Gewinn ergeben werden fett dargestellt.")
                         : QString();
}

int Gewinnermittlung::berichtZeilenJeSeite()
{
    // Pages must break at this count, since summenFuss works out the rows written from the same
    // constant.
    return kReportZeilenJeSeite;
}

} // namespace gewinne
