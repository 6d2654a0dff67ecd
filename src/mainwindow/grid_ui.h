#pragma once
// Grid1, the tip grid of the main window: the program's data grid in virtual mode over the
// open tip list (grid::TippListe, read in blocks when rows are shown), with the checks of
// typed numbers, the write-through of edits and the new row being entered.
#include "core/modGrid.h"
#include "platform/datagrid_ui.h"
#include "platform/farben_ui.h"

#include <QPersistentModelIndex>
#include <array>

class TippGrid : public platform::DataGrid {
    Q_OBJECT
public:
    explicit TippGrid(QWidget* parent = nullptr);

    // Shows the list at pfad; vorrat: its slip numbers in use, collected beforehand.
    bool fuellen(const QString& pfad, int tippsJeSchein, grid::ScheinNrVorrat* vorrat = nullptr);
    void leeren();                                          // no list, no rows
    grid::TippListe& liste() { return liste_; }
    void setFarben(uint32_t hell, uint32_t dunkel, uint32_t akzent);
    // The two gradient colours (&HBBGGRR) the grid carries now.
    uint32_t farbeHell() const { return hell_; }
    uint32_t farbeDunkel() const { return dunkel_; }
    void setHervorheben(bool an, const std::array<uint8_t, 21>& zahlen);
    // The row as the grid shows it (the new row while it is entered).
    TippSatz tipp(qint64 zeile) const;

    // A new row being entered: shown after the last record (in place of the placeholder
    // of an empty list) and written only by neueZeileSchreiben().
    // False already while the new row is being removed, so that the view's move of the
    // current row away from it does not try to finish it.
    bool neueZeileAktiv() const { return neu_ && !verwerfend_; }
    qint64 neueZeileNr() const { return liste_.anzahl() + 1; }
    void neueZeileBeginnen(const QString& scheinNr);
    bool neueZeileHatZahlen() const;
    ErgebnisMit<int> neueZeileSchreiben();   // as TippListe::anhaengen()
    void neueZeileVerwerfen();

    // The footer under the row numbers: the number of rows.
    void setFooter(const QString& text);
    void spaltenbreiten();
    int benoetigteBreite() const;   // all columns and the vertical scroll bar
    // After a message about the edit: the keyboard focus back to the grid.
    void fokusZurueck();

signals:
    // A mouse button went down on cell (zeile, spalte), both counted from 1.
    void zelleGedrueckt(qint64 zeile, int spalte, Qt::MouseButton taste);
    void zeileVerlassen(qint64 zeile);
    // The current cell moved to (zeile, spalte), both counted from 1.
    void zelleGewaehlt(qint64 zeile, int spalte);
    void eingabeTaste(qint64 zeile);                        // Enter in a cell
    void nachbarzelle(qint64 zeile, int spalte, int schritt);  // arrows: -1 left, +1 right
    void schreibfehler(const QString& text);                // a cell could not be written

private:
    void zeileBeschreiben(platform::VirtualRow& r) const;
    void eingabePruefen(qint64 zeile, int spalte, QString& text);
    void eingabeSchreiben(qint64 zeile, int spalte, const QString& text);
    void editorTaste(int taste, bool& erledigt);
    void eingabeGeaendert(const QString& text);
    bool platzhalterZeile(qint64 zeile) const;
    qint64 zeilenGezeigt() const;

    mutable grid::TippListe liste_;
    bool neu_ = false;
    bool verwerfend_ = false;
    TippSatz neuSatz_;
    bool hervorheben_ = false;
    std::array<bool, 256> treffer_{};
    uint32_t hell_ = 0xFFE8D0;
    uint32_t dunkel_ = 0xE75200;
    QPersistentModelIndex zelle_;   // the cell being edited
    bool verworfen_ = false;         // its edit was dropped while typing
};
