/*
 * Shows a tip list as a virtual grid: rows are described on demand from liste_, and edits go back
 * into it cell by cell. An edit passes through a chain of signals: BeforeEdit admits number
 * columns, editorOpened remembers the cell, EditChange drops values that are too large,
 * ValidateCell checks the finished text and AfterEdit stores it. A row being entered lives in
 * neuSatz_ while neu_ is set; it is drawn after the last record but reaches the list only through
 * neueZeileSchreiben(). The grid's row count must therefore be kept in step with both the list and
 * neu_.
 */
#include "mainwindow/grid_ui.h"

#include "core/formate.h"
#include "core/modSevMsgbox.h"
#include "platform/twips_ui.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>

using namespace grid;
using platform::VirtualRow;

namespace {

QString zweistellig(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

QFont schrift(const QString& familie, qreal punkte, bool fett = false)
{
    QFont f(familie);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

// Widths in twips, column by column.
constexpr int kBreiten[Spaltenzahl] = {840, 90, 470, 470, 470, 470, 470, 470, 470, 470, 470, 470, 90, 800, 840};

} // namespace

TippGrid::TippGrid(QWidget* parent) : DataGrid(parent)
{
    setObjectName(QStringLiteral("Grid1"));
    setCellFont(schrift(QStringLiteral("Arial"), 9.75));
    setHeaderFont(schrift(QStringLiteral("Verdana"), 9.75));
    setCaptionFont(schrift(QStringLiteral("Verdana"), 9.75));
    setFooterFont(schrift(QStringLiteral("Verdana"), 9, true));

    using platform::GridAlign;
    beginUpdate();
    for (int sp = 1; sp <= Spaltenzahl; ++sp) {
        // Columns count from 1 and the width table from 0, so column 3 takes kBreiten[2], which is
        // 470.
        const int breite = kBreiten[sp - 1];
        if (sp == SpTippNr)
            addColumn(QStringLiteral("TippNr"), QStringLiteral("TippNr"), breite, GridAlign::Right, GridAlign::Right);
        else if (sp == SpSep0 || sp == SpSep1)
            addColumn(QStringLiteral("sep%1").arg(sp), QString(), breite, GridAlign::Center);
        else if (istZahlenspalte(sp))
            addColumn(QStringLiteral("z") + zweistellig(sp - SpZ1 + 1), QStringLiteral("z") + zweistellig(sp - SpZ1 + 1),
                      breite, GridAlign::Center, GridAlign::Center);
        else if (sp == SpScheinNr)
            addColumn(QStringLiteral("PLUS5"), QStringLiteral("PLUS5"), breite, GridAlign::Center, GridAlign::Center);
        else
            addColumn(QStringLiteral("Einsatz"), QStringLiteral("Einsatz"), breite, GridAlign::Right, GridAlign::Center);
        // Two digits still allow values such as 75, so the length limit does not replace the range
        // check in eingabeGeaendert().
        if (istZahlenspalte(sp)) {
            setMaxLength(sp, 2);
            setDigitsOnly(sp, true);
        }
    }
    endUpdate();
    setFooterVisible(true);
    view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setVirtualRows(0, [this](VirtualRow& r) { zeileBeschreiben(r); });

    // Only the numbers are typed; the row number is given by the list.
    connect(this, &DataGrid::BeforeEdit, this, [](int spalte, bool& abbrechen) {
        if (istZahlenspalte(spalte))
            return;
        // Editing is refused for every column that holds no numbers; just the row number also
        // explains why, the others refuse silently.
        abbrechen = true;
        if (spalte == SpTippNr) {
            ShowMsgBox(QStringLiteral("Die TippNr. wird automatisch vergeben!"), vbExclamation,
                       QStringLiteral("Eingabe ist nich zulässig."));
        }
    });
    connect(view(), &platform::DataGridView::editorOpened, this, [this](const QModelIndex& index) {
        zelle_ = index;
        // Reset for each edit; otherwise one dropped entry would switch off the check while typing
        // in the following edits.
        verworfen_ = false;
        // A right click in the cell being edited is one on its cell: the Bearbeiten menu.
        if (QLineEdit* ed = editor()) {
            ed->setContextMenuPolicy(Qt::CustomContextMenu);
            // The index is captured as a persistent one because rows can come and go while the
            // editor is open. If its row is gone it becomes invalid and the click is ignored.
            connect(ed, &QWidget::customContextMenuRequested, this, [this, zelle = QPersistentModelIndex(index)] {
                if (zelle.isValid())
                    emit zelleGedrueckt(zelle.row() + 1, zelle.column() + 1, Qt::RightButton);
            });
        }
    });
    connect(this, &DataGrid::EditKeyDown, this,
            [this](int taste, Qt::KeyboardModifiers, bool& erledigt) { editorTaste(taste, erledigt); });
    connect(this, &DataGrid::EditChange, this, &TippGrid::eingabeGeaendert);
    connect(this, &DataGrid::ValidateCell, this, &TippGrid::eingabePruefen);
    connect(this, &DataGrid::AfterEdit, this, &TippGrid::eingabeSchreiben);
    connect(this, &DataGrid::CellMouseDown, this,
            [this](qint64 zeile, int spalte) { emit zelleGedrueckt(zeile, spalte, mouseButton()); });
    connect(view(), &platform::DataGridView::currentMoved, this,
            [this](const QModelIndex& aktuell, const QModelIndex& vorher) {
                // Moving sideways keeps the row and does not report it as left. If the current
                // cell becomes invalid its row is -1, which differs from the previous row, so that
                // counts as leaving too. The row left is reported before the cell entered.
                if (vorher.isValid() && aktuell.row() != vorher.row())
                    emit zeileVerlassen(vorher.row() + 1);
                if (aktuell.isValid())
                    emit zelleGewaehlt(aktuell.row() + 1, aktuell.column() + 1);
            });
    // Enter outside an editor stays on its cell.
    connect(this, &DataGrid::KeyDown, this, [](int taste, Qt::KeyboardModifiers, bool& erledigt) {
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter)
            erledigt = true;
    });
}

// ---------------------------------------------------------------- rows

qint64 TippGrid::zeilenGezeigt() const
{
    // A new row adds one line to a list with records: 5 records give 6 lines. In an empty list it
    // takes over the placeholder's line, so the count stays as it is.
    qint64 n = liste_.zeilen();
    if (neu_ && liste_.anzahl() > 0)
        ++n;
    return n;
}

bool TippGrid::platzhalterZeile(qint64 zeile) const
{
    // Once a new row has begun in an empty list, row 1 is that row and no longer a placeholder, so
    // its slip number and stake are shown.
    return zeile == 1 && liste_.platzhalter() && !neu_;
}

TippSatz TippGrid::tipp(qint64 zeile) const
{
    // The row being entered is answered from memory, as the list has no record with that number
    // yet. Drawing and checking both read through here and so treat it like a stored row.
    if (neu_ && zeile == neueZeileNr())
        return neuSatz_;
    return liste_.zeile(zeile);
}

void TippGrid::zeileBeschreiben(VirtualRow& r) const
{
    const qint64 n = r.row();
    const int tjs = liste_.tippsJeSchein();
    // The slip colour follows from the row number and the tips per slip, not from the slip number
    // stored in the record.
    const QColor schein = bgrFarbe(scheinFarbe(n, tjs));
    r.setText(SpTippNr, formatAnzahl(n));
    r.setToolTip(SpTippNr, QStringLiteral("SpielscheinNr. ") + formatAnzahl(scheinDerZeile(n, tjs))
                               + QStringLiteral(" der Tippliste"));
    r.setToolTip(SpScheinNr, QStringLiteral("PLUS5-SpielscheinNr."));
    r.setToolTip(SpEinsatz, QStringLiteral("Spieleinsatz in EuroCent (100, 200, 500 o. 1000)"));
    for (int sp : {SpTippNr, SpScheinNr, SpEinsatz})
        r.setBackColor(sp, schein);
    const QColor knopf = QGuiApplication::palette().button().color();
    r.setBackColor(SpSep0, knopf);
    r.setBackColor(SpSep1, knopf);

    const TippSatz t = tipp(n);
    for (int sp = SpZ1; sp <= SpZ10; ++sp) {
        // Zero marks an empty place and is shown blank, while 7 appears as "07".
        const int v = t.z[static_cast<size_t>(sp - SpZ1)];
        r.setText(sp, v ? zweistellig(v) : QString());
        r.setBold(sp, true);
        if (hervorheben_ && v != 0 && treffer_[static_cast<size_t>(v)])
            r.setBackColor(sp, bgrFarbe(FarbeTreffer));
    }
    // The placeholder has its row number and colours but no slip number or stake.
    if (platzhalterZeile(n))
        return;
    r.setText(SpScheinNr, scheinNrAnzeige(t));
    r.setText(SpEinsatz, QString::number(t.einsatz));
}

bool TippGrid::fuellen(const QString& pfad, int tippsJeSchein, grid::ScheinNrVorrat* vorrat)
{
    // A row still being entered is dropped here without being written. The row count is set even
    // if opening fails; the caller learns of that from the return value.
    neu_ = false;
    liste_.setTippsJeSchein(tippsJeSchein);
    const bool ok = liste_.oeffnen(pfad, vorrat).istOk();
    setRowCount(zeilenGezeigt());
    // The rows on screen are read (and their repairs written) at once, not when painted.
    fetchVisibleRows();
    paintLater();
    return ok;
}

void TippGrid::leeren()
{
    neu_ = false;
    liste_.schliessen();
    setRowCount(0);
}

void TippGrid::setFarben(uint32_t hell, uint32_t dunkel, uint32_t akzent)
{
    hell_ = hell;
    dunkel_ = dunkel;
    setColors(bgrFarbe(hell), bgrFarbe(dunkel), Qt::black, bgrFarbe(akzent), QColor());
}

void TippGrid::setHervorheben(bool an, const std::array<uint8_t, 21>& zahlen)
{
    hervorheben_ = an;
    // The marks are rebuilt from nothing on each call. Entry 0 of zahlen is not read and zeros are
    // skipped, so zahlen[1] = 7 marks every 7 in the grid. With 256 flags any uint8_t value is a
    // valid index.
    treffer_.fill(false);
    for (size_t i = 1; i < zahlen.size(); ++i)
        if (zahlen[i] != 0)
            treffer_[zahlen[i]] = true;
    model()->refresh();
}

// ---------------------------------------------------------------- the new row

void TippGrid::neueZeileBeginnen(const QString& scheinNr)
{
    // A second call while a row is being entered keeps the numbers typed so far.
    if (neu_ || !liste_.offen())
        return;
    neuSatz_ = TippSatz{};
    neuSatz_.setScheinNr(scheinNr.trimmed());
    neuSatz_.einsatz = 100;
    neu_ = true;
    if (liste_.anzahl() > 0)
        resizeRows(zeilenGezeigt());
    else
        model()->refreshRow(1);
}

bool TippGrid::neueZeileHatZahlen() const
{
    if (!neu_)
        return false;
    for (uint8_t z : neuSatz_.z)
        if (z != 0)
            return true;
    return false;
}

ErgebnisMit<int> TippGrid::neueZeileSchreiben()
{
    if (!neu_)
        return Ergebnis::fehler();
    // Rows another window appended meanwhile come first: the row then takes the slip number
    // of the place it is written to (that of the row above, or one of its own on a new slip).
    if (liste_.angehaengtVonAnderen())
        neuSatz_.setScheinNr(liste_.neueScheinNr(liste_.anzahl() + 1));
    const ErgebnisMit<int> angehaengt = liste_.anhaengen(neuSatz_);
    // On failure neu_ stays set, so the typed numbers remain in the grid and writing can be tried
    // again or the row discarded.
    if (!angehaengt)
        return angehaengt;
    neu_ = false;
    // The appended record takes the place of the entered row, so the count normally stays equal: 5
    // records plus the new row were 6 lines, now there are 6 records. Rows added by another window
    // make it larger.
    resizeRows(zeilenGezeigt());
    model()->refresh();
    return angehaengt;
}

void TippGrid::neueZeileVerwerfen()
{
    if (!neu_)
        return;
    if (liste_.anzahl() > 0) {
        verwerfend_ = true;
        // neu_ is cleared only after the line has gone, so that tipp() still answers for it from
        // neuSatz_ during the removal instead of asking the list for a record past its end.
        resizeRows(liste_.zeilen());
        neu_ = false;
        verwerfend_ = false;
    } else {
        neu_ = false;
        model()->refreshRow(1);
    }
}

// ---------------------------------------------------------------- typing

void TippGrid::editorTaste(int taste, bool& erledigt)
{
    // The position is copied before endEdit(), so the signals below name the cell that was edited
    // even if zelle_ changes meanwhile. In each branch the edit ends first, so its text has been
    // checked and stored or refused before a listener moves on.
    const qint64 zeile = zelle_.row() + 1;
    const int spalte = zelle_.column() + 1;
    switch (taste) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        erledigt = true;
        endEdit(true);
        emit eingabeTaste(zeile);
        break;
    case Qt::Key_Left:
    case Qt::Key_Backtab:
        erledigt = true;
        endEdit(true);
        emit nachbarzelle(zeile, spalte, -1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Tab:
        erledigt = true;
        endEdit(true);
        emit nachbarzelle(zeile, spalte, +1);
        break;
    case Qt::Key_Backspace:
        erledigt = true;
        break;
    default:
        break;
    }
}

void TippGrid::eingabeGeaendert(const QString& text)
{
    // While typing: a value above 70 is refused at once and what was typed is dropped.
    if (verworfen_ || !zahlZuGross(text))
        return;
    // Set before the box opens, so change signals arriving meanwhile return at once and the
    // message appears once per edit. Typing 7 passes; adding 5 makes 75, and endEdit(false) then
    // closes the editor without taking the text.
    verworfen_ = true;
    holdEditor(true);
    ShowPlainMsgBox(QStringLiteral("Die Zahl muß zwischen 1 und 70 liegen.\r\nDie fehlerhafte Eingabe wird gelöscht!"),
                    vbCritical, QStringLiteral("Eingabefehler"));
    endEdit(false);
    holdEditor(false);
    fokusZurueck();
}

void TippGrid::eingabePruefen(qint64 zeile, int spalte, QString& text)
{
    if (!istZahlenspalte(spalte)) {
        refuseEdit();
        return;
    }
    // The old value comes from tipp(), so the comparison also works for the row being entered.
    // Leaving "07" as it is, or an empty cell empty, is refused without a message and nothing is
    // written. Typing "7" over "07" differs as text and goes on to the full check.
    const TippSatz t = tipp(zeile);
    const int v = t.z[static_cast<size_t>(spalte - SpZ1)];
    if (text == (v ? zweistellig(v) : QString()) || zahlZuGross(text)) {
        refuseEdit();   // nothing changed, or refused while typing
        return;
    }
    const Einwand e = grid::zahlPruefen(t, spalte, text);
    if (!e.ok()) {
        refuseEdit();
        ShowMsgBox(e.text, vbExclamation, e.titel);
        fokusZurueck();
    }
}

void TippGrid::eingabeSchreiben(qint64 zeile, int spalte, const QString& text)
{
    const uint8_t wert = zahlAusText(text);
    // Places count from 1 for the list but from 0 in neuSatz_.z: column SpZ1 + 2 is slot 3 and
    // index 2.
    const int slot = spalte - SpZ1 + 1;
    if (neu_ && zeile == neueZeileNr()) {
        neuSatz_.z[static_cast<size_t>(slot - 1)] = wert;
        return;
    }
    // A stored row is written at once. A failure is passed on as a signal with its number and
    // reason; no message box is opened here.
    if (const ErgebnisMit<int> e = liste_.zahlSetzen(zeile, slot, wert); !e)
        emit schreibfehler(QStringLiteral("Fehler beim Speichern der Tippreihe\r\n") + QString::number(*e)
                           + QLatin1Char(' ') + e.grund);
}

void TippGrid::fokusZurueck()
{
    // The rejected edit ends; the keys go to the grid again (its window gives the focus
    // back there once the box has closed), so the user types on at the same cell.
    view()->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- frame

void TippGrid::setFooter(const QString& text)
{
    setFooterText(SpTippNr, text);
    // The new text may need a wider first column.
    spaltenbreiten();
}

void TippGrid::spaltenbreiten()
{
    // The row number column is left out because its width is computed below; resetting it here
    // would narrow and widen it again on each call.
    for (int sp = 1; sp <= Spaltenzahl; ++sp)
        if (columnWidth(sp) != kBreiten[sp - 1] && sp != SpTippNr)
            setColumnWidth(sp, kBreiten[sp - 1]);
    // Row numbers of a very long list ("1.000.000") and the count below them get the room
    // they need.
    const QString laengste = formatAnzahl(std::max<qint64>(1, rowCount()));
    // The highest row number and the footer text are each measured in their own font; the wider
    // one, plus 8 pixels, decides.
    const int pixel = std::max(view()->fontMetrics().horizontalAdvance(laengste),
                               footer()->fontMetrics().horizontalAdvance(footerText(SpTippNr)))
                      + 8;
    // Adding 0.5 before the cast rounds to the nearest twip, so 1012.6 becomes 1013. The table
    // width remains the lower limit.
    const int twips = std::max(kBreiten[SpTippNr - 1], static_cast<int>(platform::pixelsToTwipsX(pixel, this) + 0.5));
    if (columnWidth(SpTippNr) != twips)
        setColumnWidth(SpTippNr, twips);
}

int TippGrid::benoetigteBreite() const
{
    // The scroll bar's width is included even while it is hidden, so the columns still fit when it
    // appears.
    int breite = 2 * view()->frameWidth() + view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
    for (int i = 0; i < Spaltenzahl; ++i)
        breite += view()->columnWidth(i);
    return breite;
}
