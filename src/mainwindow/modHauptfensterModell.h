#pragma once
// What the main window remembers between its commands, without any widget: the list shown and
// the row chosen in it, the new row being entered and the cell being edited (which of the
// buttons beside the grid, and so Insert and Delete, act meanwhile), the winning numbers'
// highlight, the order of the last draw in panel 1, the menu bar, and the number selection
// waiting for the modal children to close. The window shows what it says; it never reads
// any of it back from a check mark or an enabled button.
//
// How to use it:
//   HauptfensterModell m(IniDatei);
//   m.laden();                                   // the stored settings
//   if (m.listeZeigen(pfad)) panel2Leeren();      // another list: no row chosen, no count
//   m.neueZeileBeginnen();                        // Hinzufügen, Löschen, HTML-Report wait
//   if (m.knopfFrei(0)) Tippreihe_Hinzufuegen(); // the Insert key
//   const Ergebnis e = m.hervorhebenUmschalten(); // stored; e says when it could not be
#include "platform/ergebnis.h"

#include <QString>
#include <QtGlobal>

namespace tipplisten {

class HauptfensterModell {
public:
    explicit HauptfensterModell(QString iniDatei = QString()) : ini_(std::move(iniDatei)) {}
    void setIniDatei(const QString& ini) { ini_ = ini; }

    // The stored settings "Gewinnzahlen hervorheben" (exactly "JA" turns it on) and "Menuebar"
    // (blank or missing shows the bar, else its leading number).
    void laden();

    // ---- the list in the grid
    // The list now shown; true when it is another than before: the row chosen there means
    // nothing here.
    bool listeZeigen(const QString& pfad);
    void listeVergessen();                       // the grid released: no list, no row chosen
    const QString& gezeigteListe() const { return liste_; }
    qint64 aktuelleZeile() const { return zeile_; }
    void zeileWaehlen(qint64 zeile) { zeile_ = zeile; }

    // ---- entering and editing
    bool neueZeileAktiv() const { return neueZeile_; }
    void neueZeileBeginnen() { neueZeile_ = true; }
    void neueZeileBeenden() { neueZeile_ = false; }
    void bearbeitungBeginnen() { bearbeitung_ = true; }
    void bearbeitungBeenden() { bearbeitung_ = false; }
    // Escape: the row being entered given up; every button acts again.
    void escape();
    // cmdButton(index) acts: Hinzufügen (0), Löschen (1) and HTML-Report (2) wait while a new
    // row is entered, Löschen also while a cell is edited; Sortieren (3) always acts.
    bool knopfFrei(int index) const;

    // ---- settings the window keeps
    bool hervorheben() const { return hervorheben_; }
    // Turns the highlight over and stores it; the highlight stays in force when it cannot be
    // stored, and the result says why.
    Ergebnis hervorhebenUmschalten();
    bool menueSichtbar() const { return menue_; }
    Ergebnis menueleisteZeigen(bool sichtbar);   // stored as "1" or "0", as above
    bool panel1Sortiert() const { return sortiert_; }
    void panel1Gelesen(bool sortiert) { sortiert_ = sortiert; }   // the order panel 1 shows now

    // ---- modal children and the number selection
    void modalBeginnt() { ++modal_; }
    // A modal child closed; true when the number selection is to open now (it was asked for
    // while children ran, and the last one has closed).
    bool modalEndet();
    // The number selection asked for: true when it opens now, false when it waits for the
    // modal children to close.
    bool zahlenauswahlJetzt();

private:
    Ergebnis speichere(const QString& key, const QString& wert) const;

    QString ini_;
    QString liste_;
    qint64 zeile_ = 0;
    bool neueZeile_ = false;
    bool bearbeitung_ = false;
    bool hervorheben_ = false;
    bool menue_ = true;
    bool sortiert_ = true;
    int modal_ = 0;
    bool zahlenauswahlNachher_ = false;
};

} // namespace tipplisten
