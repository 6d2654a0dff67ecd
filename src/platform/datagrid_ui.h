#pragma once
// DataGrid: the program's table control for the windows with keyed columns (draw history,
// winnings, slip numbers, system evaluation, ...). A caption bar on top, a QTableView over
// DataGridModel in the middle, a footer row below that follows the column widths and the
// horizontal scrolling.
//
// Numbering: rows and columns count from 1, hidden columns included (column 26 stays
// column 26 whether 25 is shown or not). 0 means "none".
//
// Setting up (widths in twips, converted with the screen's DPI):
//
//     grid->clear();                                   // no columns, no rows
//     grid->beginUpdate();                             // bulk update: one redraw at the end
//     grid->addColumn("lfdNr", "lfd.Nr", 750, GridAlign::Right);
//     grid->addColumn("sep1", "", 100);
//     grid->addColumn("datum", "Datum", 1300);
//     grid->setMaxLength(3, 10);                       // editor of column 3: at most 10 characters
//     grid->setFooterText(1, "Summe");                 // footer cells by column number or key
//     grid->setFooterVisible(true);
//     grid->setCaption("Ziehungsergebnisse");          // caption bar (setCaptionVisible)
//     grid->setColumnHidden("t0", true);
//     grid->endUpdate();
//
// Rows, two ways:
//  - stored rows: addRow({"1", "", "01.01.2024"}) or addRow() and setCell(row, "key", text);
//    the grid keeps the texts (and an edit changes them).
//  - virtual mode: setVirtualRows(n, [](VirtualRow& r) { ... r.setText(1, ...); }); the grid
//    keeps nothing: it asks its owner for each row it shows (a few dozen, never all n) and
//    caches what it was told until refresh(). Fill texts, back colours, bold and tool tips by
//    column number or key. setRowCount(n) changes n later; resizeRows(n) adds or removes rows
//    at the end and keeps the rows that stay, the current cell and the scroll position.
//    A million rows cost nothing up front: the view learns of a long list's rows in steps,
//    one step each time the window looks at events (its row bookkeeping grows with every
//    row), while rowCount() and every call of the grid count all rows at once, and a
//    call or key that reaches beyond the rows told so far tells the rest first.
//
// Colours: setColors(light, dark, captionText, oddRows, evenRows): the caption bar and the
// column captions are a gradient from light to dark; rows alternate. A cell's back colour
// (VirtualRow::setBackColor, setCellBackColor) wins over the row colour.
//
// Selection: setMultiSelect(true) lets the user select several rows (Shift, Ctrl, Ctrl+A);
// selectedRows(), selectAllRows(). currentRow()/setCurrentRow(r) (false when refused),
// currentColumn()/setCurrentColumn(c), scrollToRow(r, top).
//
// Editing (setEditable): typing or a double click opens the cell's editor; Enter takes the
// text and moves to the next visible cell (the next row's first at the end of a row).
// The edit raises, in this order, the signals named after the control's events:
//   BeforeEdit(column, cancel&)      - set cancel to refuse the edit
//   EditBegin()                      - editor open; editState() is 1
//   EditKeyPress(keyCode&)           - every typed key (13 Enter, 8 Backspace, '0'..'9', ...);
//                                      set 0 to swallow it, or another code to type that
//   EditChange(text)                 - the editor's text after each change
//   ValidateCell(row, column, text&) - before the text is stored; change it to correct it
//   AfterEdit(row, column, text)     - stored (virtual mode: write it to your data, the row
//                                      is asked for again)
//   EditEnd()                        - editor closed; editState() is 0
// and besides: CellMouseDown(row, column) (mouseButton() tells the button), HeaderClick(column), RowChange(row),
// KeyDown(key, modifiers, handled&) for keys on the grid outside an editor, and
// ValueRequest(value&) when the grid is refreshed (the answer is kept in requestedValue()).
// Connect them like any signal; the reference arguments are answered in the slot:
//     connect(grid, &DataGrid::BeforeEdit, this, [](int column, bool& cancel) { cancel = column == 1; });
// editCell(row, column) opens a given cell; nextCell() ends a running edit and moves on as
// Enter would (what a sent TAB key did). An editor at the column's maximum length takes no
// more characters; that of a digits-only column (setDigitsOnly) takes no other printable
// character. Before all that, EditKeyDown(key, modifiers, handled&) sees every key pressed
// in an editor: set handled to take the key over (the owner's own Enter, arrow or Tab
// moves, usually after endEdit()). From ValidateCell the owner may refuseEdit(): the text
// is not stored and AfterEdit is not raised. While holdEditor(true), an editor that loses
// the focus (to a message about the edit) neither stores its text nor closes.
//
// Adding rows (setAllowAddNew): an empty row after the last one; typing there enters a new
// row (editState() 2): BeforeInsert(column, value&, cancel&) for every column proposes its
// value, newRowCell(column) reads what was typed, and leaving the row raises
// AddNewCommit() then AfterAddNew(). A failed write is reported with reportAddNewError /
// reportUpdateError, which raise AddNewError / UpdateError(code, text).
//
// HTML export: setReportTitle, setReportSubtitle, setReportRowsPerPage, then
// exportHtml(file) writes every row in column order, hidden columns left out, bold cells
// bold, the footer row on the last page when it is visible, and returns an Ergebnis (a
// failed or cancelled export leaves the previous file as it was). It raises
// ReportHeader(page, pages, text&) and ReportFooter(page, pages, rowTotal, text&) ("|>" starts
// the right-hand part) and reports each row written to its progress (false cancels). showReportPreview()
// opens the pages written last; its buttons raise ReportButton(button, cancel&) with
// 4 = print, 5 = close (cancel keeps the preview open or skips the grid's own printing).
#include "platform/htmlexport.h"
#include "platform/htmlpreview_ui.h"

#include <QAbstractTableModel>
#include <QBitArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QLabel;

class QScrollBar;

namespace platform {

class HtmlPreview;
class DataGridModel;

enum class GridAlign { Left, Center, Right };

struct GridCell {
    QString text;
    QColor back;        // invalid: the row's colour
    bool bold = false;
    QString toolTip;
};

struct GridColumn {
    QString key;
    QString caption;
    int widthTwips = 0;
    GridAlign align = GridAlign::Left;          // cells
    GridAlign captionAlign = GridAlign::Left;   // caption and footer
    int maxLength = 0;                          // editor limit, 0 = none
    bool digitsOnly = false;                    // the editor takes digits only
    QString footer;
    bool hidden = false;
};

// One row as the owner describes it in virtual mode.
class VirtualRow {
public:
    qint64 row() const { return row_; }
    int columnCount() const { return static_cast<int>(cells_.size()); }
    void setText(int column, const QString& text);
    void setText(const QString& key, const QString& text);
    void setBackColor(int column, const QColor& colour);
    void setBackColor(const QString& key, const QColor& colour);
    void setBold(int column, bool bold);
    void setBold(const QString& key, bool bold);
    void setToolTip(int column, const QString& text);
    void setToolTip(const QString& key, const QString& text);
    QString text(int column) const;
    const GridCell* cell(int column) const;     // nullptr outside 1..columnCount()

private:
    friend class DataGridModel;
    VirtualRow(qint64 row, const DataGridModel* model, int columns);
    qint64 row_ = 0;
    const DataGridModel* model_ = nullptr;
    std::vector<GridCell> cells_;
};

class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(QObject* parent = nullptr);

    void clear();
    void beginUpdate();
    void endUpdate();
    bool inUpdate() const { return update_ > 0; }

    int addColumn(const GridColumn& column);            // its number
    const GridColumn& column(int c) const;              // c from 1
    GridColumn& column(int c);
    int columnNumber(const QString& key) const;         // 0 when there is none
    int columns() const { return static_cast<int>(columns_.size()); }
    void footerChanged() { emit footerTextsChanged(); }

    // Stored rows.
    qint64 addRow(const QStringList& texts = {});
    void setCell(qint64 row, int column, const QString& text);
    void setCellBold(qint64 row, int column, bool bold);
    void setCellBackColor(qint64 row, int column, const QColor& colour);

    // Virtual rows.
    void setVirtual(std::function<void(VirtualRow&)> source);
    bool isVirtual() const { return static_cast<bool>(source_); }
    void setRowCount(qint64 rows);
    void resizeRows(qint64 rows);                       // rows added or removed at the end only
    qint64 rows() const { return rows_; }
    // Virtual rows the view has been told of: all rows, or while a long list is being told
    // in steps, its first ones. alleZeigen() tells the rest at once.
    qint64 gezeigt() const { return gezeigt_; }
    void alleZeigen();
    void zeigenBis(qint64 row) { if (row > gezeigt_) alleZeigen(); }
    // The first row (from 0) of the step told last, once; -1 when the view has been told of
    // anything else since.
    qint64 nimmStufe() { return std::exchange(stufeAb_, -1); }
    // While held, no further step is told (the view's first frame of a list comes first).
    void stufenHalten(bool an);

    // A cell as the grid shows it (virtual rows asked for when not cached).
    GridCell cellAt(qint64 row, int column) const;
    QString text(qint64 row, int column) const { return cellAt(row, column).text; }
    // The cells of a row without keeping them (for a pass over every row).
    std::vector<GridCell> rowCells(qint64 row) const;
    void refresh();                                     // forget cached rows, redraw
    void refreshRow(qint64 row);

    void setRowColors(const QColor& odd, const QColor& even);
    void setCellFont(const QFont& font);
    void setEditable(bool on) { editable_ = on; }
    void refuse() { refused_ = true; }                  // from validate: the text is not stored

    // The empty row after the last one for adding a row.
    void setAllowAddNew(bool on);
    bool allowAddNew() const { return addNew_; }
    bool isNewRow(int modelRow) const { return addNew_ && modelRow == static_cast<int>(rows_); }
    const QStringList& newRow() const { return newRow_; }
    void setNewRow(const QStringList& texts);
    void clearNewRow() { setNewRow({}); }
    void appendNewRow();            // the new row becomes the last row

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void columnsChanged();          // added, cleared, hidden or resized: the view lays out again
    void footerTextsChanged();
    // From setData: the owner's checks and the notice that a text was stored.
    void validate(qint64 row, int column, QString& text);
    void stored(qint64 row, int column, const QString& text);
    void newRowEdited(int column, const QString& text);

private:
    const VirtualRow& virtualRow(qint64 row) const;
    GridCell* storedCell(qint64 row, int column);      // nullptr outside or in virtual mode
    void cellChanged(qint64 row, int column);
    void changeStructure(const std::function<void()>& change);
    void naechsteStufe();

    std::vector<GridColumn> columns_;
    QHash<QString, int> keys_;                         // lower-case key -> column
    std::vector<std::vector<GridCell>> stored_;
    qint64 rows_ = 0;
    qint64 gezeigt_ = 0;                               // rows the view knows of
    qint64 stufeAb_ = -1;
    bool stufeGeplant_ = false;
    bool stufenHalt_ = false;
    std::function<void(VirtualRow&)> source_;
    mutable QHash<qint64, VirtualRow> cache_;
    QColor odd_, even_;
    QFont boldFont_;
    bool editable_ = true;
    bool refused_ = false;
    bool addNew_ = false;
    QStringList newRow_;
    int update_ = 0;
};

class DataGridView;

// The editor of a cell: raises the key and change events and keeps the maximum length.
// It also paints the cells: a plain one-line text cell as the style would, laying its text
// out once where the style lays it out several times (a screen of a list is some hundred cells).
class DataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DataGridDelegate(DataGridView* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QLineEdit* editor() const { return editor_; }
    bool committing() const { return committing_; }
    void setHeld(bool on) { held_ = on; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    DataGridView* view_;
    mutable QPointer<QLineEdit> editor_;
    mutable bool committing_ = false;
    bool held_ = false;
};

class DataGridView : public QTableView {
    Q_OBJECT
public:
    explicit DataGridView(QWidget* parent = nullptr);
    using QTableView::edit;
    bool openEditor(const QModelIndex& index);
    void editorCreated(QWidget* editor, const QModelIndex& index);   // from the delegate
    bool editing() const { return open_ != nullptr; }
    QWidget* openEditorWidget() const { return open_; }
    void reset() override;

signals:
    void beforeEdit(const QModelIndex& index, bool& cancel);
    void editorOpened(const QModelIndex& index);
    void editorClosed();
    void keyDown(int key, Qt::KeyboardModifiers modifiers, bool& handled);
    void enterPressed();
    void cellPressed(const QModelIndex& index, Qt::MouseButton button);
    void currentMoved(const QModelIndex& current, const QModelIndex& previous);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void doItemsLayout() override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    QPointer<QWidget> open_;
    QPointer<QWidget> freigegeben_;   // the editor a model reset released
};

class DataGridFooter;

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    DataGridModel* model() const { return model_; }
    DataGridView* view() const { return view_; }

    // Columns.
    void clear();                       // all columns and rows
    void clearRows();
    void beginUpdate();
    void endUpdate();
    int addColumn(const QString& key, const QString& caption, int widthTwips,
                  GridAlign align = GridAlign::Left, GridAlign captionAlign = GridAlign::Left);
    int columnCount() const { return model_->columns(); }
    int columnNumber(const QString& key) const { return model_->columnNumber(key); }
    QString columnKey(int column) const;
    void setColumnWidth(int column, int twips);
    int columnWidth(int column) const;          // twips
    // Widens a column (never narrows it) so that text, and the caption, show whole in the
    // grid's font, bold cells included; a grid wider than its window then scrolls.
    void widenColumnToText(int column, const QString& text);
    void setColumnHidden(int column, bool hidden);
    void setColumnHidden(const QString& key, bool hidden);
    bool isColumnHidden(int column) const;
    void setMaxLength(int column, int length);
    void setDigitsOnly(int column, bool on);
    void setFooterText(int column, const QString& text);
    void setFooterText(const QString& key, const QString& text);
    QString footerText(int column) const;
    void setFooterVisible(bool on);
    bool footerVisible() const;
    // A short table: the footer right under the last row (and the view only as high as its
    // rows), the rest of the grid's height left empty below it.
    void setFooterUnderRows(bool on);
    QRect footerCellRect(int column) const;     // in the grid's coordinates; empty when hidden
    QWidget* footer() const;
    QLabel* captionBar() const { return caption_; }

    // Caption bar.
    void setCaption(const QString& text);
    QString caption() const;
    void setCaptionVisible(bool on);
    bool captionVisible() const;
    void setScrollBarsVisible(bool on);         // off: no scroll bars at all (a short table)
    void setColors(const QColor& light, const QColor& dark, const QColor& captionText,
                   const QColor& oddRows, const QColor& evenRows = Qt::white);
    void setCellFont(const QFont& font);
    void setHeaderFont(const QFont& font);
    void setCaptionFont(const QFont& font);
    void setFooterFont(const QFont& font);
    // The grid's next frame comes once the window has looked at events, its fonts loaded
    // in a turn of their own before, and a long list's further rows are told after it: an
    // owner that has just filled the grid holds the window in short turns, not in one.
    // A scroll meanwhile (a call or key that moves the view) paints at once.
    void paintLater();

    // Rows.
    qint64 addRow(const QStringList& texts = {});
    void setCell(qint64 row, int column, const QString& text);
    void setCell(qint64 row, const QString& key, const QString& text);
    void setCellBold(qint64 row, int column, bool bold);
    void setCellBackColor(qint64 row, int column, const QColor& colour);
    QString cellText(qint64 row, int column) const;
    QString cellText(qint64 row, const QString& key) const;
    void setVirtualRows(qint64 rows, std::function<void(VirtualRow&)> source);
    void setRowCount(qint64 rows);
    void resizeRows(qint64 rows);
    // Virtual mode: asks the owner now for the rows on screen (those below the top row, as
    // many as the grid's height holds, also before it is laid out), not waiting for them
    // to be painted.
    void fetchVisibleRows();
    qint64 rowCount() const { return model_->rows(); }
    void refresh();

    qint64 currentRow() const;
    bool setCurrentRow(qint64 row);
    int currentColumn() const;
    bool setCurrentColumn(int column);
    void scrollToRow(qint64 row, bool toTop = false);
    void setMultiSelect(bool on);
    std::vector<qint64> selectedRows() const;
    qint64 selectedCount() const;
    void selectAllRows();

    // Editing.
    void setEditable(bool on);
    int editState() const { return editState_; }    // 0 none, 1 stored cell, 2 new row
    bool editCell(qint64 row, int column);
    void nextCell();
    void endEdit(bool keep = true);
    // For an owner being taken down (from its destructor, while its own part is whole): an
    // editor still open is closed, its text not stored, and from now on the grid raises no
    // signal, so no handler of the owner runs on it when the closing window takes the focus
    // from the editor. The grid's destructor does the same.
    void silence();
    QLineEdit* editor() const { return delegate_->editor(); }
    // From ValidateCell: the text typed is not stored (the owner has said why).
    void refuseEdit() { model_->refuse(); }
    void holdEditor(bool on) { delegate_->setHeld(on); }
    Qt::MouseButton mouseButton() const { return mouseButton_; }
    void setAllowAddNew(bool on);
    QString newRowCell(int column) const;
    // Called from AddNewCommit when the row could not be stored: the row is not added.
    void reportAddNewError(int code, const QString& text)
    {
        if (committingNewRow_)
            addNewFailed_ = true;
        emit AddNewError(code, text);
    }
    void reportUpdateError(int code, const QString& text) { emit UpdateError(code, text); }
    int requestedValue() const { return requestedValue_; }

    // HTML export.
    void setReportTitle(const QString& text) { reportTitle_ = text; }
    void setReportSubtitle(const QString& text) { reportSubtitle_ = text; }
    void setReportRowsPerPage(int rows) { reportRowsPerPage_ = rows; }
    HtmlReport htmlReport();                    // what exportHtml writes, with the signals wired
    Ergebnis exportHtml(const QString& file, const Progress& progress = {});
    const HtmlPages& reportPages() const { return reportPages_; }
    // The preview of the pages written last (modal); false when there are none.
    bool showReportPreview(bool maximised = false);
    HtmlPreview* reportPreview() const { return preview_; }

signals:
    void BeforeEdit(int column, bool& cancel);
    void EditBegin();
    void EditEnd();
    void EditKeyPress(int& keyCode);
    void EditChange(const QString& text);
    void ValidateCell(qint64 row, int column, QString& text);
    void AfterEdit(qint64 row, int column, const QString& text);
    void CellMouseDown(qint64 row, int column);
    void HeaderClick(int column);
    void RowChange(qint64 row);
    void KeyDown(int key, Qt::KeyboardModifiers modifiers, bool& handled);
    void EditKeyDown(int key, Qt::KeyboardModifiers modifiers, bool& handled);
    void BeforeInsert(int column, QString& value, bool& cancel);
    void AddNewCommit();
    void AfterAddNew();
    void AddNewError(int code, const QString& text);
    void UpdateError(int code, const QString& text);
    void ValueRequest(int& value);
    void ReportHeader(int page, int pages, QString& text);
    void ReportFooter(int page, int pages, qint64 rowTotal, QString& text);
    void ReportButton(int button, bool& cancel);

private:
    friend class DataGridDelegate;
    void applyColumns();
    void applyCaptionStyle();
    void layoutRows();
    void commitNewRow();
    qint64 modelRowsShown() const;

    QLabel* caption_;
    DataGridView* view_;
    DataGridModel* model_;
    DataGridDelegate* delegate_;
    DataGridFooter* footer_;
    bool footerUnderRows_ = false;
    void fitViewToRows();
    QScrollBar* hbar_;
    QColor light_, dark_, captionText_;
    int editState_ = 0;
    bool scrollBars_ = true;
    bool fontsLoaded_ = false;
    int paintLater_ = 0;                // the number of the paintLater() pending, 0: none
    void paintNow();                    // ends a paintLater() at once
    // Loads the grid's fonts (cells, bold cells, column captions, footer, caption bar) with
    // their digits, once until a font changes, so that a frame reads no font files.
    void loadFonts();
    bool applying_ = false;             // widths set by the grid, not by the user
    bool newRowActive_ = false;
    bool committingNewRow_ = false;
    bool addNewFailed_ = false;
    int requestedValue_ = 0;
    Qt::MouseButton mouseButton_ = Qt::NoButton;
    QString reportTitle_, reportSubtitle_;
    int reportRowsPerPage_ = 50;
    HtmlPages reportPages_;
    QPointer<HtmlPreview> preview_;
};

} // namespace platform
