/*
 * Holds the state behind the history window: the file shown with its draws and repeats, the
 * buttons that are open and the boxes of the entry panel. File work goes to the functions of the
 * history modules, and their outcome is turned into flags here. oeffnen or sortierungWaehlen loads
 * the draws; an entry runs from panelOeffnen through clicks, typing or a paste to eingabePruefen,
 * speichern and naechsteZiehung. Changes made here set textformenVeraltet_, which
 * textformenSchreiben followed by a successful textformenUebernehmen clears. Changing the files
 * does not refresh the loaded draws; that takes another load.
 */
#include "history/modHistorieModell.h"

#include "core/modOptionen.h"
#include "history/modFTP.h"
#include "history/modHTTP.h"

#include <QDate>
#include <QFileInfo>

namespace historie {

namespace {

// Compares the whole command line, case included: "DATA" matches, while "data" or "DATA" with a
// further argument does not.
bool befehlszeileIst(const char* wort)
{
    return Kommandozeile().join(QLatin1Char(' ')).trimmed().compare(QLatin1String(wort), Qt::CaseSensitive) == 0;
}

// A number of the boxes: 1..70, else 0.
int zahlIn(const QString& text)
{
    const int v = fuehrendeZahl(text);
    return v >= 1 && v <= 70 ? v : 0;
}

} // namespace

// On false, datei_ already names KENO.dat, but the draws and repeats loaded before are left as
// they were.
bool HistorieModell::oeffnen()
{
    sortiert_ = false;
    datei_ = KenoDatPfad();
    if (!QFileInfo(datei_).isFile())
        return false;
    laden(datei_);
    return true;
}

Ergebnis HistorieModell::sortierungWaehlen(bool sortiert)
{
    sortiert_ = sortiert;
    Ergebnis e;
    if (sortiert) {
        datei_ = KenoSortDatPfad();
        // An empty sorted file counts as missing here and is created anew; for KENO.dat below,
        // only its absence counts.
        if (!QFileInfo(datei_).isFile() || QFileInfo(datei_).size() == 0)
            e = DatDatei_Erstellen(-1);
    } else {
        datei_ = KenoDatPfad();
        if (!QFileInfo(datei_).isFile())
            e = DatDatei_Erstellen(0);
    }
    // Loading follows even a failed creation, so the draws held match datei_; a file that is still
    // missing gives an empty list.
    laden(datei_);
    return e;
}

void HistorieModell::laden(const QString& pfad)
{
    statistik_ = Load_Statistik(pfad, &ziehungen_);
    // The row chosen belonged to the old list, so deleting needs a new choice.
    loeschen_ = false;
}

bool HistorieModell::frei(int knopf) const
{
    // An open panel closes the buttons of the main window, whatever their own flags say. The
    // panel's buttons depend on their flags alone, and an unknown number is answered with false.
    switch (knopf) {
    case Schliessen:
    case Downloaden:
    case Aktualisieren:
    case Report:
        return !panelOffen_;
    case Hinzufuegen:
        return !panelOffen_ && hinzufuegen_;
    case Abbrechen:
        return !panelOffen_ && abbrechen_;
    case Loeschen:
        return !panelOffen_ && loeschen_;
    case PanelSchliessen:
        return true;
    case Speichern:
        return speichern_;
    case NeueZiehung:
        return neueZiehung_;
    default:
        return false;
    }
}

// Delete_LastRecord takes no row and removes the last draw, so the button may open only while that
// very row is chosen. Rows count from 1.
void HistorieModell::zeileGewaehlt(qint64 row) { loeschen_ = row >= 1 && row == anzahl(); }

void HistorieModell::bearbeitungBeginnt() { hinzufuegen_ = false; }

// Also ends what reportBeginnt opened: abbrechen_ is taken back here.
void HistorieModell::bearbeitungEndet()
{
    hinzufuegen_ = true;
    abbrechen_ = false;
}

void HistorieModell::reportBeginnt() { abbrechen_ = true; }

Aenderung HistorieModell::zelleKorrigieren(qint64 row, int spalte, const QString& text)
{
    const Aenderung a = Zelle_Korrigieren(sortiert_, row, spalte, text);
    // Zelle_Korrigieren answers Ok for other columns too, without a write, so the columns are
    // tested again before the text files count as outdated.
    if (a.istOk() && (spalte == 3 || (spalte >= 5 && spalte <= 24)))
        textformenVeraltet_ = true;
    return a;
}

Aenderung HistorieModell::letzteLoeschen()
{
    // Cleared before the attempt, so a second deletion needs a newly chosen row even after a
    // failure.
    loeschen_ = false;
    const Aenderung a = Delete_LastRecord();
    if (a.istOk())
        textformenVeraltet_ = true;
    return a;
}

// The results are collected in t and no member is set; textformenUebernehmen takes them over. The
// first export that fails ends the work, so stand is counted only after both were written.
HistorieModell::Textformen HistorieModell::textformenSchreiben()
{
    Textformen t;
    for (const int sortiert : {0, 1}) {
        t.geschrieben[static_cast<size_t>(sortiert)] = Ziehungen_Exportieren(sortiert);
        if (!t.geschrieben[static_cast<size_t>(sortiert)])
            return t;
    }
    t.stand = Statistik_Zaehlen();
    return t;
}

Ergebnis HistorieModell::textformenUebernehmen(Textformen&& t)
{
    // After a failure textformenVeraltet_ stays set and the counted statistics are not taken over.
    for (const Ergebnis& r : t.geschrieben)
        if (!r)
            return Ergebnis::fehler(QStringLiteral("Die Textdateien keno.txt und KENOsort.txt konnten nicht neu geschrieben werden."),
                                    QStringLiteral("Fehler!"));
    textformenVeraltet_ = false;
    TextformenNachgefuehrt();
    Statistik_Uebernehmen(std::move(t.stand));   // the number selection's weights see the change at once
    return Ergebnis::ok();
}

bool HistorieModell::einfuegenMoeglich() const { return befehlszeileIst("DATA") || befehlszeileIst("CODE"); }

void HistorieModell::panelOeffnen()
{
    panelOffen_ = true;
    neueZiehung();
}

void HistorieModell::panelSchliessen()
{
    panelOffen_ = false;
    loeschen_ = false;   // the last row may have changed
}

void HistorieModell::neueZiehung()
{
    boxen_.fill(QString());
    marken_.reset();
    einfuegenGemeldet_ = false;
    // The next draw follows the last one of KENO.dat, whichever order is shown.
    const std::vector<ZiehungsSatz> keno = readAllZiehungen(KenoDatPfad());
    // With 100 draws in KENO.dat the new one gets number 101, the value at which Save_Ziehung
    // appends.
    neueZhgNr_ = static_cast<qint64>(keno.size()) + 1;
    neuesDatum_ = naechstesDatum(keno.empty() ? QString() : keno.back().datumText(), QDate::currentDate());
}

void HistorieModell::naechsteZiehung()
{
    neueZiehung_ = false;
    neueZiehung();
}

QString HistorieModell::aufforderung() const
{
    return QStringLiteral("geben Sie die Ziehungszahlen vom ") + neuesDatum_ + QStringLiteral(" ein");
}

// Toggles a number and returns the box that changed, or -1 when none did. index counts from 0:
// index 6 stands for the number 7 and fills the first empty box with "07".
int HistorieModell::zahlKlick(int index)
{
    if (index < 0 || index >= 70)
        return -1;
    const size_t i = static_cast<size_t>(index);
    if (!marken_[i]) {
        if (marken_.count() >= 20)
            return -1;
        marken_[i] = true;
        for (size_t b = 0; b < boxen_.size(); ++b)
            if (boxen_[b].isEmpty()) {
                boxen_[b] = QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
                return static_cast<int>(b);
            }
        return -1;
    }
    marken_[i] = false;
    for (size_t b = 0; b < boxen_.size(); ++b)
        if (fuehrendeZahl(boxen_[b]) == index + 1) {
            // The box is found by its value, so a typed "7" is cleared just like a "07". The other
            // boxes keep their places, and the gap is filled by the next click.
            boxen_[b].clear();
            return static_cast<int>(b);
        }
    return -1;
}

QString HistorieModell::zahlEingeben(int box, const QString& text)
{
    QString& b = boxen_[static_cast<size_t>(box)];
    // Only values above 70 are dropped while typing; an empty text or a 0 stays, and
    // eingabePruefen refuses it. box must be a valid index, as it is not checked.
    b = fuehrendeZahl(text) > 70 ? QString() : text;
    return b;
}

void HistorieModell::boxVerlassen(int box)
{
    // The marks are rebuilt from all boxes, since typing may have replaced a number whose mark is
    // still set. A number in two boxes gives one mark.
    marken_.reset();
    for (const QString& b : boxen_)
        if (const int v = zahlIn(b))
            marken_[static_cast<size_t>(v - 1)] = true;
    if (fuehrendeZahl(boxen_[static_cast<size_t>(box)]) > 70)
        boxen_[static_cast<size_t>(box)].clear();
}

QString HistorieModell::eingabePruefen()
{
    // "&Speichern" only for 20 different numbers from 1 to 70; a number typed twice is named
    // in the status bar, since the button alone would not say why it stays closed.
    std::bitset<71> gesehen;
    bool ok = true;
    int doppelt = 0;
    for (const QString& b : boxen_) {
        const int v = zahlIn(b);
        // Only the first number found twice is named. An empty box yields 0 and closes the button
        // without counting as a duplicate.
        if (v > 0 && gesehen[static_cast<size_t>(v)] && doppelt == 0)
            doppelt = v;
        if (v == 0 || gesehen[static_cast<size_t>(v)])
            ok = false;
        else
            gesehen[static_cast<size_t>(v)] = true;
    }
    speichern_ = ok;
    if (doppelt > 0) {
        doppeltGemeldet_ = true;
        return QStringLiteral("die Zahl %1 steht zweimal in der Ziehung").arg(doppelt, 2, 10, QLatin1Char('0'));
    }
    // Once the duplicate is gone, the prompt comes back a single time to replace the warning;
    // later calls return an empty text.
    if (doppeltGemeldet_) {
        doppeltGemeldet_ = false;
        return aufforderung();
    }
    return QString();
}

HistorieModell::Einfuegung HistorieModell::einfuegen(const QString& roh)
{
    Einfuegung e;
    e.text = normalisiereEinfuegung(roh);
    if (e.text.isEmpty())
        return e;
    const auto teile = zerlegeEinfuegung(e.text);
    if (!teile) {
        // once per paste, not at every key while the numbers are typed
        e.meldung = !einfuegenGemeldet_;
        einfuegenGemeldet_ = true;
        return e;
    }
    einfuegenGemeldet_ = false;
    // Only the boxes are filled. The marks and speichern_ keep their old state until boxVerlassen
    // and eingabePruefen run.
    boxen_ = *teile;
    e.gefuellt = true;
    return e;
}

Aenderung HistorieModell::speichern()
{
    std::array<int, 20> zahlen{};
    for (size_t i = 0; i < boxen_.size(); ++i)
        zahlen[i] = fuehrendeZahl(boxen_[i]);
    const Aenderung a = Save_Ziehung(neueZhgNr_, neuesDatum_, zahlen);
    if (a.istOk()) {
        textformenVeraltet_ = true;
        // Closing the save button keeps the same draw from being stored twice; neueZiehung_ opens
        // the way to naechsteZiehung. After a failure both flags and the boxes stay, so the entry
        // can be tried again.
        speichern_ = false;
        neueZiehung_ = true;
    }
    return a;
}

bool HistorieModell::hochladenStattHerunterladen() const { return befehlszeileIst("DATA"); }

// The draws held here stay those loaded before the run, even when the files were replaced.
Ergebnis HistorieModell::herunterladen(const platform::Progress& status) { return HTTP_DatFilesDownload(status); }

Ergebnis HistorieModell::hochladen(const platform::Progress& status) { return DATFILESUPLOADEN(status); }

} // namespace historie
