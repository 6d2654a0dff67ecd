/*
 * Keeps the draw history with its counts and, apart from that, the state of the five charts and
 * their buttons. Counting goes through laden or analysieren, which differ in when the shared
 * statistics are replaced: laden leaves that to statistikUebernehmen, analysieren does it itself.
 * On the display side vergroessern is the common step of a chart click and the pie button, and
 * zurueck builds on uebersicht.
 */
#include "statistics/modAuswertungModell.h"

#include "core/globals.h"
#include "platform/appdirs.h"

#include <QDir>

namespace statistik {

void AuswertungModell::laden(const QString& pfad) { laden(Ziehungen_lesen(pfad)); }

void AuswertungModell::laden(std::vector<ZiehungsSatz> ziehungen)
{
    ziehungen_ = std::move(ziehungen);
    // The range 1 to 0 makes this count the whole history.
    zaehlung_ = Auswertung_berechnen(ziehungen_, 1, 0);
    matrix_.clear();
    if (!ziehungen_.empty())
        matrix_ = Auswertung_Matrix(ziehungen_, zaehlung_);
    // Without draws the range is 0 to 0; with 500 draws it is 1 to 500.
    von_ = ziehungen_.empty() ? 0 : 1;
    bis_ = anzahlZiehungen();
}

void AuswertungModell::statistikUebernehmen()
{
    if (!ziehungen_.empty())
        Auswertung_uebernehmen(zaehlung_, std::move(matrix_));
    // The matrix has been moved away, so the member is put back into a defined empty state. A
    // second call without a new laden would hand over an empty matrix.
    matrix_ = {};
    fusszeile_[1] = bereichszeile();
}

void AuswertungModell::bereichWaehlen(int von, int bis)
{
    von_ = von;
    bis_ = bis;
}

QString AuswertungModell::bereichszeile() const
{
    return Auswertung_Fusszeile(LetzteZiehungDatum, von_, bis_, zaehlung_.ziehungsAnzahl);
}

Ergebnis AuswertungModell::analysieren()
{
    // Checked before anything is replaced, so a refusal keeps the old counts and footers.
    if (Ergebnis e = VonBis_pruefen(von_, bis_); !e) {
        e.titel = QStringLiteral("Eingabefehler");
        return e;
    }
    zaehlung_ = Auswertung_berechnen(ziehungen_, von_, bis_);
    // This overload takes the draws, since matrix_ belongs to the whole history and has been given
    // away by then.
    Auswertung_uebernehmen(zaehlung_, ziehungen_);
    torte_.fill(false);
    fusszeile_[1] = bereichszeile();
    return Ergebnis::ok();
}

QString AuswertungModell::titel(int k) const
{
    return gueltig(k) ? Auswertung_Titel(static_cast<Diagramm>(k), zaehlung_.ziehungsAnzahl) : QString();
}

QString AuswertungModell::dateiname(int k) const
{
    return gueltig(k) ? Auswertung_Dateiname(static_cast<Diagramm>(k), zaehlung_.ziehungsAnzahl) : QString();
}

// Expects k in 1..5 and does not check it; the callers see to that.
void AuswertungModell::vergroessern(int k, int torte)
{
    vergroessert_ = k;
    torte_[static_cast<size_t>(k)] = torte != 0;
    if (k != 1)
        legende_[static_cast<size_t>(k)] = torte != 0;
    fusszeile_[static_cast<size_t>(k)] = bereichszeile();
    status_ = Auswertung_Statustext(static_cast<Diagramm>(k));
    // The flag flips at each enlargement and holds what the pie button asks for next. From 0, a
    // click on chart 3 shows bars and leaves 1; torteWechseln then shows the pie and leaves 0, and
    // the next one shows bars again.
    tortenFlag_ = tortenFlag_ == 0 ? 1 : 0;
}

void AuswertungModell::diagrammKlick(int k)
{
    if (!gueltig(k))
        return;
    speichernTyp_ = 8;
    if (k > 1)
        torteKnopf_ = lageKnopf_ = true;
    vergroessern(k, 0);
}

void AuswertungModell::torteWechseln()
{
    // From the overview gezeigt(2) holds, and vergroessern then sets vergroessert_ to 2, so 3..5
    // no longer match. With chart 1 enlarged no chart changes, though the caption still toggles.
    for (int k = 2; k <= 5; ++k)
        if (gezeigt(k))
            vergroessern(k, tortenFlag_);
    torteZeigtBalken_ = !torteZeigtBalken_;
    lageKnopf_ = !torteZeigtBalken_;
}

void AuswertungModell::lageWechseln()
{
    for (int k = 2; k <= 5; ++k)
        if (gezeigt(k))
            liegend_[static_cast<size_t>(k)] = !liegend_[static_cast<size_t>(k)];
    // Both Entwurf and Waagrecht lead to Senkrecht; after that the two alternate and Entwurf does
    // not return.
    lage_ = lage_ == Lage::Senkrecht ? Lage::Waagrecht : Lage::Senkrecht;
}

void AuswertungModell::uebersicht()
{
    vergroessert_ = 0;
    torte_.fill(false);
    for (int k = 2; k <= 5; ++k)
        fusszeile_[static_cast<size_t>(k)].clear();
    status_ = ziehungen_.empty() ? QStringLiteral("keine Ziehungen vorhanden") : QStringLiteral("Übersicht");
    // Back to 0, so the next click on a chart leaves 1 and the pie button offers the pie first.
    tortenFlag_ = 0;
}

void AuswertungModell::zurueck()
{
    uebersicht();
    torteKnopf_ = false;
    torteZeigtBalken_ = false;
    lageKnopf_ = false;
    lage_ = Lage::Waagrecht;
    liegend_.fill(false);
    speichernTyp_ = 9;
}

QString AuswertungModell::torteText() const
{
    return torteZeigtBalken_ ? QStringLiteral("Balkendiagramm") : QStringLiteral("Tortendiagramm");
}

QString AuswertungModell::lageText() const
{
    switch (lage_) {
    case Lage::Entwurf: return QStringLiteral("&waagerecht");
    case Lage::Waagrecht: return QStringLiteral("waagrecht");
    case Lage::Senkrecht: break;
    }
    return QStringLiteral("senkrecht");
}

ErgebnisMit<AuswertungModell::Hinweis>
AuswertungModell::speichern(const std::function<bool(int k, const QString& pfad)>& schreiben) const
{
    const QString ordner = platform::inProgramFolder(QStringLiteral("Grafiken"));
    QDir().mkpath(ordner);
    int anzahl = 0;
    // gezeigt is tested first, so schreiben is not called for hidden charts. If two of five fail,
    // the count is 3 and the result is still a success.
    for (int k = 1; k <= 5; ++k)
        if (gezeigt(k) && schreiben(k, ordner + QLatin1Char('/') + dateiname(k)))
            ++anzahl;
    if (anzahl == 0)
        return Ergebnis::fehler(QStringLiteral("Das Diagramm konnte nicht gespeichert werden!"),
                                QStringLiteral("Diagramm speichern"));
    const QString muster = QDir::toNativeSeparators(platform::programFolder() + QStringLiteral("/Grafiken/"))
                           + QStringLiteral("[Diagrammtitel](Ziehungsanzahl).bmp");
    if (anzahl == 1)
        return Hinweis{QStringLiteral("Es wurde eine Bitmapdatei erstellt und in folgenden Format gespeichert:\r\n") + muster,
                       QStringLiteral("Speichern eines Diagrammes")};
    // arg fills in the count before the pattern is appended, so a percent sign in the folder path
    // is not taken for a placeholder.
    return Hinweis{QStringLiteral("Es wurden %1 Bitmapdateien erstellt.\r\nDiese wurden in folgendem Format gespeichert:\r\n")
                           .arg(anzahl)
                       + muster,
                   QStringLiteral("Speichern von Diagrammen")};
}

} // namespace statistik
