/*
 * Shows and edits a table whose model either stores its cells or asks a callback for a row when it
 * is needed. A long virtual list is told to the view in steps, so the model's row count and the
 * number of rows the view knows can differ for a while. An edit runs from the view through the
 * delegate into setData, which asks for validation, stores the text and reports it; the grid
 * passes these signals on to its owner. Row and column numbers count from 1 in the grid's and
 * model's own methods and from 0 in Qt's indexes. The same cells also feed the HTML report and its
 * preview.
 */
#include "platform/datagrid_ui.h"

#include "platform/htmlpreview_ui.h"
#include "platform/modal_ui.h"
#include "platform/twips_ui.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QStyle>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

namespace {

Qt::Alignment qtAlign(GridAlign a)
{
    switch (a) {
    case GridAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case GridAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

HtmlAlign htmlAlign(GridAlign a)
{
    switch (a) {
    case GridAlign::Center: return HtmlAlign::Center;
    case GridAlign::Right: return HtmlAlign::Right;
    default: return HtmlAlign::Left;
    }
}

// Cached virtual rows: a few screens' worth; past that the cache starts again.
constexpr int kCacheRows = 4096;

// Virtual rows the view is told of at a time. The view keeps a record of every row it knows
// (its height and place), and the memory for a million of them, fresh from the system, holds
// the window for tens of milliseconds: a longer list is told in steps of this many rows.
constexpr qint64 kStufe = 65536;
// The first step: more rows than any screen shows, and few enough that the view learns them
// in a fraction of a millisecond, so a long list's first frame costs what a short one's does.
constexpr qint64 kErsteStufe = 4096;

} // namespace

// ---------------------------------------------------------------- VirtualRow

VirtualRow::VirtualRow(qint64 row, const DataGridModel* model, int columns)
    : row_(row), model_(model), cells_(static_cast<size_t>(std::max(0, columns)))
{
}

// Column numbers outside 1 to columnCount are ignored. An unknown key becomes column 0 in
// columnNumber and is dropped by the same test, so a source may fill columns that this grid does
// not have.
void VirtualRow::setText(int column, const QString& text)
{
    if (column >= 1 && column <= columnCount())
        cells_[static_cast<size_t>(column - 1)].text = text;
}
void VirtualRow::setText(const QString& key, const QString& text) { setText(model_->columnNumber(key), text); }

void VirtualRow::setBackColor(int column, const QColor& colour)
{
    if (column >= 1 && column <= columnCount())
        cells_[static_cast<size_t>(column - 1)].back = colour;
}
void VirtualRow::setBackColor(const QString& key, const QColor& colour)
{
    setBackColor(model_->columnNumber(key), colour);
}

void VirtualRow::setBold(int column, bool bold)
{
    if (column >= 1 && column <= columnCount())
        cells_[static_cast<size_t>(column - 1)].bold = bold;
}
void VirtualRow::setBold(const QString& key, bool bold) { setBold(model_->columnNumber(key), bold); }

void VirtualRow::setToolTip(int column, const QString& text)
{
    if (column >= 1 && column <= columnCount())
        cells_[static_cast<size_t>(column - 1)].toolTip = text;
}
void VirtualRow::setToolTip(const QString& key, const QString& text) { setToolTip(model_->columnNumber(key), text); }

// The pointer leads into this row's own cells, so it lasts only as long as the row does; for a
// cached row that is until the cache drops it.
const GridCell* VirtualRow::cell(int column) const
{
    return column >= 1 && column <= columnCount() ? &cells_[static_cast<size_t>(column - 1)] : nullptr;
}

QString VirtualRow::text(int column) const
{
    const GridCell* c = cell(column);
    return c ? c->text : QString();
}

// ---------------------------------------------------------------- model

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Every change of columns, source or row count runs through here. Outside an update it gets a
// model reset of its own; inside one it joins the reset that beginUpdate opened, and endUpdate
// empties the cache and sends the signals. The cache is emptied before endResetModel, since
// listeners may ask for cells as soon as the reset ends. With stufeAb_ at -1 the next layout is a
// full one.
void DataGridModel::changeStructure(const std::function<void()>& change)
{
    stufeAb_ = -1;
    if (update_ > 0) {
        change();
        return;
    }
    beginResetModel();
    change();
    cache_.clear();
    endResetModel();
    emit columnsChanged();
    emit footerTextsChanged();
}

void DataGridModel::beginUpdate()
{
    // Updates may be nested: only the outermost call opens the reset, and only its matching
    // endUpdate closes it.
    if (update_++ == 0)
        beginResetModel();
}

void DataGridModel::endUpdate()
{
    // A call without a matching beginUpdate does nothing, so the counter cannot fall below 0 and
    // no reset is ended that was not begun.
    if (update_ == 0 || --update_ > 0)
        return;
    cache_.clear();
    endResetModel();
    emit columnsChanged();
    emit footerTextsChanged();
}

void DataGridModel::clear()
{
    // The setting for the row for adding stays on through this, so rowCount can be 1 afterwards
    // although there are no rows.
    changeStructure([this] {
        columns_.clear();
        keys_.clear();
        stored_.clear();
        rows_ = 0;
        gezeigt_ = 0;
        source_ = nullptr;
        newRow_.clear();
    });
}

int DataGridModel::addColumn(const GridColumn& column)
{
    changeStructure([&] {
        columns_.push_back(column);
        const int n = static_cast<int>(columns_.size());
        const QString key = column.key.toLower();
        // Keys are compared in lower case, and the first column with a key keeps it. A later
        // column with the same key, or one with an empty key, can be reached by its number only.
        if (!key.isEmpty() && !keys_.contains(key))
            keys_.insert(key, n);
        // Stored rows are kept exactly as wide as the column list, because the cell access checks
        // the column number against that list and not against the row.
        for (auto& r : stored_)
            r.resize(columns_.size());
    });
    return static_cast<int>(columns_.size());
}

// A number out of range throws std::out_of_range; that includes 0, since 0 - 1 becomes a very
// large size_t. Callers check the number first.
const GridColumn& DataGridModel::column(int c) const { return columns_.at(static_cast<size_t>(c - 1)); }
GridColumn& DataGridModel::column(int c) { return columns_.at(static_cast<size_t>(c - 1)); }

// Gives 0 for an unknown key, a number that the range checks of the cell and column methods
// refuse.
int DataGridModel::columnNumber(const QString& key) const { return keys_.value(key.toLower(), 0); }

// Texts beyond the last column are dropped and missing ones leave empty cells. The old row count
// is the new row's 0-based place: with 3 rows it is inserted at 3, and the number returned is 4.
qint64 DataGridModel::addRow(const QStringList& texts)
{
    std::vector<GridCell> cells(columns_.size());
    for (qsizetype i = 0; i < texts.size() && i < static_cast<qsizetype>(cells.size()); ++i)
        cells[static_cast<size_t>(i)].text = texts[i];
    const int at = static_cast<int>(rows_);
    stufeAb_ = -1;
    // Qt wants the insertion announced before the row exists and ended after it does. Within an
    // update the open reset covers the change, and an insertion must not be told inside it.
    if (update_ == 0)
        beginInsertRows({}, at, at);
    stored_.push_back(std::move(cells));
    ++rows_;
    gezeigt_ = rows_;
    if (update_ == 0)
        endInsertRows();
    return rows_;
}

// Gives null for virtual rows as well as for numbers out of range, so the three setters below
// change nothing in virtual mode. The pointer is good only until rows or columns are next added or
// removed.
GridCell* DataGridModel::storedCell(qint64 row, int column)
{
    if (isVirtual() || row < 1 || row > rows_ || column < 1 || column > columns())
        return nullptr;
    return &stored_[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
}

void DataGridModel::cellChanged(qint64 row, int column)
{
    if (update_ == 0) {
        const QModelIndex i = index(static_cast<int>(row - 1), column - 1);
        emit dataChanged(i, i);
    }
}

void DataGridModel::setCell(qint64 row, int column, const QString& text)
{
    if (GridCell* c = storedCell(row, column)) {
        c->text = text;
        cellChanged(row, column);
    }
}

void DataGridModel::setCellBold(qint64 row, int column, bool bold)
{
    if (GridCell* c = storedCell(row, column)) {
        c->bold = bold;
        cellChanged(row, column);
    }
}

void DataGridModel::setCellBackColor(qint64 row, int column, const QColor& colour)
{
    if (GridCell* c = storedCell(row, column)) {
        c->back = colour;
        cellChanged(row, column);
    }
}

void DataGridModel::setVirtual(std::function<void(VirtualRow&)> source)
{
    // A new source leaves the row count alone, so setRowCount has to follow;
    // DataGrid::setVirtualRows does both in one update. An empty source goes back to stored rows,
    // and the count must then be 0 to match the emptied store.
    changeStructure([&] {
        source_ = std::move(source);
        stored_.clear();
        if (!source_)
            rows_ = gezeigt_ = 0;
    });
}

void DataGridModel::setRowCount(qint64 rows)
{
    // Qt numbers rows with int. The limit stays one below the largest int because rowCount may add
    // the row for adding.
    rows = std::clamp<qint64>(rows, 0, std::numeric_limits<int>::max() - 1);
    changeStructure([&] {
        rows_ = rows;
        // Only a virtual list without the row for adding is told in steps: that row stands
        // directly after the last one told, so with it all the others must be known. For 100000
        // rows the view hears of 4096 at first, then of 69632, then of 100000.
        gezeigt_ = isVirtual() && !addNew_ ? std::min(rows, kErsteStufe) : rows;
        if (!isVirtual())
            stored_.resize(static_cast<size_t>(rows), std::vector<GridCell>(columns_.size()));
    });
    naechsteStufe();
}

// The next step of a long list's rows, once the window has looked at events (a timer of
// 0 ms would be a posted event, run with the layout and painting before any input is read).
void DataGridModel::naechsteStufe()
{
    // One timer at most is under way. Nothing is planned when all rows are told or while the steps
    // are held; setRowCount and the end of the hold call this again.
    if (gezeigt_ >= rows_ || stufeGeplant_ || stufenHalt_)
        return;
    stufeGeplant_ = true;
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this] {
        stufeGeplant_ = false;
        // Tested again, because alleZeigen, a new row count or a hold may have come while the
        // timer ran.
        if (gezeigt_ >= rows_ || stufenHalt_)
            return;
        if (update_ > 0) {   // told with the update's end
            // No rows may be inserted while a reset is open, so the step is put off by another
            // timer round until the update has ended.
            naechsteStufe();
            return;
        }
        const qint64 bis = std::min(rows_, gezeigt_ + kStufe);
        beginInsertRows({}, static_cast<int>(gezeigt_), static_cast<int>(bis - 1));
        // The 0-based number of the first row of this step, for doItemsLayout, which can then
        // leave the painted rows alone. It is set before endInsertRows, as listeners may start a
        // layout from there.
        stufeAb_ = gezeigt_;
        gezeigt_ = bis;
        endInsertRows();
        naechsteStufe();
    });
}

// A timer already running when the hold begins finds the flag and ends without a step. When the
// hold ends, the next step is planned from here; while it lasts, the call returns at once.
void DataGridModel::stufenHalten(bool an)
{
    stufenHalt_ = an;
    naechsteStufe();
}

// Tells the view of all remaining rows in one go, for callers that need an index near the end or a
// selection of everything. A step still planned then finds nothing left to do.
void DataGridModel::alleZeigen()
{
    if (gezeigt_ >= rows_)
        return;
    // Inside an update setting the count is enough, since the view reads it when the reset ends.
    if (update_ > 0) {
        gezeigt_ = rows_;
        return;
    }
    stufeAb_ = -1;
    beginInsertRows({}, static_cast<int>(gezeigt_), static_cast<int>(rows_ - 1));
    gezeigt_ = rows_;
    endInsertRows();
}

void DataGridModel::resizeRows(qint64 rows)
{
    rows = std::clamp<qint64>(rows, 0, std::numeric_limits<int>::max() - 1);
    // Within an update, and when the count stays the same, this takes the way of setRowCount.
    // Outside an update that means a full reset, in which the view does not keep its place.
    if (update_ > 0 || rows == rows_) {
        setRowCount(rows);
        return;
    }
    // The rows that stay keep what was told of them; the view keeps its place.
    alleZeigen();
    stufeAb_ = -1;
    // Both are counts, so the smaller one is the first 0-based row affected: going from 5 to 8
    // inserts 5 to 7, going from 8 to 5 removes 5 to 7. This holds only once the view knows every
    // old row, which alleZeigen has just seen to.
    const int vorher = static_cast<int>(rows_);
    const int nachher = static_cast<int>(rows);
    if (nachher > vorher)
        beginInsertRows({}, vorher, nachher - 1);
    else
        beginRemoveRows({}, nachher, vorher - 1);
    // Drops the cached rows between the two counts, numbers 6 to 8 in both examples. Otherwise a
    // list that shrinks and grows again could show what a row held before.
    for (qint64 r = std::min(rows, rows_) + 1; r <= std::max(rows, rows_); ++r)
        cache_.remove(r);
    rows_ = gezeigt_ = rows;
    if (!isVirtual())
        stored_.resize(static_cast<size_t>(rows), std::vector<GridCell>(columns_.size()));
    if (nachher > vorher)
        endInsertRows();
    else
        endRemoveRows();
}

// Asks the source for a row once and keeps the answer. The reference points into the cache and may
// die with the next row asked for, so callers copy what they need. When the cache is full it is
// emptied as a whole; rows still on screen are then asked for again at the next painting.
const VirtualRow& DataGridModel::virtualRow(qint64 row) const
{
    auto it = cache_.constFind(row);
    if (it != cache_.constEnd())
        return *it;
    if (cache_.size() >= kCacheRows)
        cache_.clear();
    VirtualRow r(row, this, columns());
    source_(r);
    return *cache_.insert(row, std::move(r));
}

GridCell DataGridModel::cellAt(qint64 row, int column) const
{
    // Checked against the full row count, not the number told so far, so a row the view does not
    // know yet can be read too. Out of range gives an empty cell.
    if (row < 1 || row > rows_ || column < 1 || column > columns())
        return {};
    if (isVirtual()) {
        const GridCell* c = virtualRow(row).cell(column);
        return c ? *c : GridCell{};
    }
    return stored_[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
}

// Uses a cached row if there is one, but does not keep the rows it asks for. An export through a
// long list would otherwise fill and empty the cache again and again and lose the rows on screen.
std::vector<GridCell> DataGridModel::rowCells(qint64 row) const
{
    if (row < 1 || row > rows_)
        return {};
    if (!isVirtual())
        return stored_[static_cast<size_t>(row - 1)];
    auto it = cache_.constFind(row);
    if (it != cache_.constEnd())
        return it->cells_;
    VirtualRow r(row, this, columns());
    source_(r);
    return std::move(r.cells_);
}

void DataGridModel::refresh()
{
    // The source is asked again for each virtual row as it is next needed. For stored rows this
    // comes down to a repaint, and within an update the reset at its end does that.
    cache_.clear();
    if (update_ == 0 && rowCount() > 0 && columns() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns() - 1));
}

void DataGridModel::refreshRow(qint64 row)
{
    // The cached row goes in any case, but dataChanged is sent only for rows the view has been
    // told of; for others there is no valid index.
    cache_.remove(row);
    if (update_ == 0 && row >= 1 && row <= gezeigt_ && columns() > 0)
        emit dataChanged(index(static_cast<int>(row - 1), 0), index(static_cast<int>(row - 1), columns() - 1));
}

void DataGridModel::setRowColors(const QColor& odd, const QColor& even)
{
    odd_ = odd;
    even_ = even;
    refresh();
}

void DataGridModel::setCellFont(const QFont& font)
{
    // Handed out by data for bold cells only. Other cells get no font from the model and use the
    // view's own.
    boldFont_ = font;
    boldFont_.setBold(true);
    refresh();
}

void DataGridModel::setAllowAddNew(bool on)
{
    changeStructure([&] {
        addNew_ = on;
        newRow_.clear();
        if (on)
            gezeigt_ = rows_;   // the row for adding follows the last one
    });
}

void DataGridModel::setNewRow(const QStringList& texts)
{
    newRow_ = texts;
    // The row for adding has the 0-based number rows_, directly after the last row.
    if (addNew_ && columns() > 0)
        emit dataChanged(index(static_cast<int>(rows_), 0), index(static_cast<int>(rows_), columns() - 1));
}

void DataGridModel::appendNewRow()
{
    // The row typed in becomes a row of the grid; in virtual mode the owner has stored it.
    const int at = static_cast<int>(rows_);
    stufeAb_ = -1;
    // With 5 rows, index 5 was the row for adding. It now becomes row 6 and index 6 is told as the
    // inserted one, so a current cell in the row just typed stays where it is.
    if (update_ == 0)
        beginInsertRows({}, at + 1, at + 1);   // the empty row moves down by one
    if (!isVirtual()) {
        std::vector<GridCell> cells(columns_.size());
        for (qsizetype i = 0; i < newRow_.size() && i < static_cast<qsizetype>(cells.size()); ++i)
            cells[static_cast<size_t>(i)].text = newRow_[i];
        stored_.push_back(std::move(cells));
    }
    ++rows_;
    gezeigt_ = rows_;
    newRow_.clear();
    // Makes sure that the source is asked for the row under its new number.
    cache_.remove(rows_);
    if (update_ == 0) {
        endInsertRows();
        // Both rows look different now: the first shows the stored cells in place of the typed
        // texts, the second is the empty row again.
        emit dataChanged(index(at, 0), index(at + 1, std::max(0, columns() - 1)));
    }
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The number of rows the view has been told of, which can be less than rows(). It may change
    // only between the begin and end calls of an insertion, removal or reset, or the view's
    // records no longer fit.
    return static_cast<int>(gezeigt_) + (addNew_ ? 1 : 0);
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns();
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = index.column() + 1;
    // The row for adding is served from newRow_ and not from the store or the source. That list
    // may be shorter than the columns, hence the size test.
    if (isNewRow(index.row())) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return index.column() < newRow_.size() ? newRow_[index.column()] : QString();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(qtAlign(columns_[static_cast<size_t>(index.column())].align));
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellAt(index.row() + 1, c).text;
    case Qt::BackgroundRole: {
        const GridCell cell = cellAt(index.row() + 1, c);
        if (cell.back.isValid())
            return cell.back;
        // A cell's own colour goes before the row's. Index 0 is row 1 and takes the odd colour. An
        // invalid colour gives no value, so the view's normal background stays.
        const QColor& rc = index.row() % 2 == 0 ? odd_ : even_;
        return rc.isValid() ? QVariant(rc) : QVariant();
    }
    case Qt::FontRole:
        if (cellAt(index.row() + 1, c).bold)
            return boldFont_;
        return {};
    case Qt::ToolTipRole: {
        const QString tip = cellAt(index.row() + 1, c).toolTip;
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(qtAlign(columns_[static_cast<size_t>(index.column())].align));
    default:
        return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return isNewRow(section) ? QStringLiteral("*") : QString::number(section + 1);
        return {};
    }
    if (section < 0 || section >= columns())
        return {};
    const GridColumn& col = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole)
        return col.caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(qtAlign(col.captionAlign));
    return {};
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_)
        f |= Qt::ItemIsEditable;
    return f;
}

// The text is offered to validate before anything is changed. A slot that sets refused_ during the
// signal stops the store and setData gives false; std::exchange clears the flag in the same step,
// so a refusal does not carry over to the next edit.
bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int c = index.column() + 1;
    QString text = value.toString();
    refused_ = false;
    if (isNewRow(index.row())) {
        emit validate(rows_ + 1, c, text);
        if (std::exchange(refused_, false))
            return false;
        // The list is filled up to the column count before it is indexed. Text typed into column 3
        // of an untouched row first gets two empty strings before it.
        while (newRow_.size() < columns())
            newRow_.append(QString());
        newRow_[index.column()] = text;
        emit dataChanged(index, index);
        return true;
    }
    const qint64 row = index.row() + 1;
    emit validate(row, c, text);
    if (std::exchange(refused_, false))
        return false;
    if (isVirtual()) {
        // Shown until the owner is asked for the row again after it stored the text.
        VirtualRow& r = const_cast<VirtualRow&>(virtualRow(row));
        r.setText(c, text);
    } else {
        stored_[static_cast<size_t>(row - 1)][static_cast<size_t>(c - 1)].text = text;
    }
    emit dataChanged(index, index);
    // Sent after the text is in place, so a slot that reads the cell finds the new text. In
    // virtual mode this is the moment for the owner to store it.
    emit stored(row, c, text);
    // The cached row with the typed text is thrown away, so what the owner really stored is shown,
    // even if it differs. refreshRow tests the row number again, which matters if the owner
    // shortened the list meanwhile.
    if (isVirtual())
        refreshRow(row);
    return true;
}

// ---------------------------------------------------------------- delegate

DataGridDelegate::DataGridDelegate(DataGridView* view) : QStyledItemDelegate(view), view_(view) {}

// Draws a plain one-line text cell itself, to look as the Fusion style draws it. Every other kind
// of cell goes to the style, and so does a text too wide for its cell, which has to be elided.
void DataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The cell the style draws in the common style's way: text only, one line, not the
    // current cell (its focus frame) and not being edited. Anything else the style draws.
    const bool schlicht = style->name() == QLatin1String("fusion") && !style->inherits("QStyleSheetStyle")
                          && !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
                                               | QStyleOptionViewItem::WrapText))
                          && !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing))
                          && !opt.text.contains(QLatin1Char('\n')) && !opt.text.contains(QChar::LineSeparator);
    if (!schlicht) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // The space the style leaves beside an item's text: the focus frame's margin and one pixel
    // more, on each side.
    const int rand = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(rand, 0, -rand, 0);
    QTextLayout layout;
    if (!opt.text.isEmpty()) {
        layout.setText(opt.text);
        layout.setFont(opt.font);
        QTextOption to;
        to.setWrapMode(QTextOption::ManualWrap);
        to.setTextDirection(opt.direction);
        // Turns left and right around for right-to-left text, since the layout takes the alignment
        // literally.
        to.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        layout.setTextOption(to);
        layout.beginLayout();
        QTextLine zeile = layout.createLine();
        zeile.setLineWidth(textRect.width());
        zeile.setPosition(QPointF(0, 0));
        layout.endLayout();
        if (zeile.naturalTextWidth() > textRect.width()) {   // elided: the style's way
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
            return;
        }
    }
    // The painter serves the other cells too, so the clip and the pen set here must be undone.
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (!opt.text.isEmpty()) {
        // The text colour follows the state: disabled, then inactive when the window is not the
        // active one, then normal. A selected cell takes the colour for highlighted text from the
        // same group.
        QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active))
            cg = QPalette::Inactive;
        painter->setPen(opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // Only the top of this rectangle is used. The text's place from left to right is already
        // in the layout, whose line has the full width and the alignment. A text 14 pixels high in
        // a cell of 20 starts 3 below the cell's top.
        const QRect zeilenRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                                     layout.boundingRect().size().toSize(), textRect);
        layout.draw(painter, QPointF(textRect.x(), zeilenRect.top()));
    }
    painter->restore();
}

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    auto* ed = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
    // The other methods of the delegate expect a line edit, so any other kind of editor is
    // replaced by one here.
    if (!ed)
        ed = new QLineEdit(parent);
    ed->setFrame(false);
    if (auto* m = qobject_cast<const DataGridModel*>(index.model())) {
        const int len = m->column(index.column() + 1).maxLength;
        // A maxLength of 0 means no limit, so Qt's default stays.
        if (len > 0)
            ed->setMaxLength(len);
        // Carried on the editor itself, as eventFilter gets only the editor and not the cell's
        // index.
        ed->setProperty("nurZiffern", m->column(index.column() + 1).digitsOnly);
        ed->setAlignment(qtAlign(m->column(index.column() + 1).align));
    }
    if (QVariant f = index.data(Qt::FontRole); f.isValid())
        ed->setFont(f.value<QFont>());
    // Kept for DataGrid::endEdit, which has to name the editor when it stores or closes it.
    editor_ = ed;
    view_->editorCreated(ed, index);
    return ed;
}

void DataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* ed = qobject_cast<QLineEdit*>(editor);
    if (!ed)
        return QStyledItemDelegate::setEditorData(editor, index);
    if (ed->property("gefuellt").toBool())
        return;   // the text typed so far stays when the model changes under the editor
    ed->setText(index.data(Qt::EditRole).toString());
    // Marked and connected after the first setText, so filling the editor does not count as a
    // change by the user and EditChange starts with the first typed one.
    ed->setProperty("gefuellt", true);
    auto* grid = qobject_cast<DataGrid*>(view_->parentWidget());
    if (grid)
        connect(ed, &QLineEdit::textChanged, grid, &DataGrid::EditChange);
}

void DataGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* ed = qobject_cast<QLineEdit*>(editor);
    // committing_ covers the time of the store, whichever editor is concerned; the property stays
    // on this editor after it.
    if (!ed || committing_ || ed->property("genommen").toBool())
        return;
    // Once per edit: a message shown while the text is stored takes the focus from the
    // editor, which must not store it a second time.
    ed->setProperty("genommen", true);
    committing_ = true;
    model->setData(index, ed->text(), Qt::EditRole);
    committing_ = false;
}

// Takes the editor's keys in a fixed order: EditKeyDown with the raw key, then the digit filter,
// then EditKeyPress with a character code that the owner may change, and last the grid's own
// meaning of Enter, Tab and Escape. Returning true keeps the event from the editor.
bool DataGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* ed = qobject_cast<QLineEdit*>(object);
    if (!ed)
        return QStyledItemDelegate::eventFilter(object, event);
    // The base class stores and closes when the focus leaves. That is held back while a store is
    // running, after one has been made and while held_ is set, so a message box cannot end the
    // edit a second time.
    if (event->type() == QEvent::FocusOut && (committing_ || held_ || ed->property("genommen").toBool()))
        return true;
    if (event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    auto* grid = qobject_cast<DataGrid*>(view_->parentWidget());
    auto* ke = static_cast<QKeyEvent*>(event);
    if (grid) {
        bool handled = false;
        emit grid->EditKeyDown(ke->key(), ke->modifiers(), handled);
        if (handled)
            return true;
        const QString t = ke->text();
        // Looks at printable characters only; Backspace, the arrows and the like carry no text or
        // an unprintable one and go through.
        if (ed->property("nurZiffern").toBool() && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit())
            return true;   // a digits-only cell takes no other character
    }
    // 0 stands for a key without a character, such as an arrow. Such a key raises no EditKeyPress
    // and goes to the base class.
    int code = 0;
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: code = 13; break;
    case Qt::Key_Backspace: code = 8; break;
    case Qt::Key_Tab: code = 9; break;
    case Qt::Key_Escape: code = 27; break;
    default:
        if (!ke->text().isEmpty() && ke->text().at(0).isPrint())
            code = ke->text().at(0).unicode();
        break;
    }
    if (code == 0 || !grid)
        return QStyledItemDelegate::eventFilter(object, event);
    const int typed = code;
    emit grid->EditKeyPress(code);
    if (code == 0)
        return true;   // swallowed
    // The owner put another character in place of the typed one, so the original key must not
    // reach the editor as well. A comma, 44, changed to 46 inserts a point.
    if (code != typed) {
        if (code == 13 || code == 9) {
            grid->nextCell();
        } else if (code == 8) {
            ed->backspace();
        } else if (code >= 32) {
            ed->insert(QString(QChar(code)));
        }
        return true;
    }
    // Enter and Tab store the text and move on by the grid's own order, which leaves out hidden
    // columns and can add a row. The base class is not asked, or it would end the edit its own
    // way.
    if (code == 13 || code == 9) {
        grid->nextCell();
        return true;
    }
    // Escape is left to the base class, which closes the editor without storing.
    if (code == 27)
        return QStyledItemDelegate::eventFilter(object, event);
    return false;   // the editor takes the key
}

// ---------------------------------------------------------------- view

DataGridView::DataGridView(QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("DataGridView"));
    // A single click only selects. A double click, the platform's edit key or typing opens the
    // editor, and edit filters the typed keys further.
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);   // the grid's own bar, under the footer
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The default minimum would make very narrow columns wider than the width set for them.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
}

// AllEditTriggers gets past the trigger test in edit, so code can open an editor whatever the
// user's triggers are. beforeEdit is still asked.
bool DataGridView::openEditor(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }

bool DataGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // In these cases no new edit can begin, so the base class decides and the owner is not asked.
    if (!index.isValid() || editing() || !(index.flags() & Qt::ItemIsEditable))
        return QTableView::edit(index, trigger, event);
    bool opens = trigger == AllEditTriggers || (editTriggers() & trigger);
    // This trigger comes with keys that type nothing as well. Only a printable character may count
    // as the start of an edit, or beforeEdit would go out for an arrow key.
    if (opens && trigger == AnyKeyPressed) {
        const auto* ke = event && event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        opens = ke && !ke->text().isEmpty() && ke->text().at(0).isPrint();
    }
    if (!opens)
        return QTableView::edit(index, trigger, event);
    bool cancel = false;
    // Asked before an editor exists. A cancel leaves the cell as it was, with neither editorOpened
    // nor editorClosed sent.
    emit beforeEdit(index, cancel);
    if (cancel)
        return false;
    return QTableView::edit(index, trigger, event);
}

void DataGridView::editorCreated(QWidget* editor, const QModelIndex& index)
{
    // Before the view hands the editor the key that opened it, so that the key's event
    // finds the edit begun.
    open_ = editor;
    emit editorOpened(index);
}

void DataGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // An owner that fills the grid anew after an edit closes the editor while its text is
    // being stored; the close that follows the store then finds it gone. Closing it once
    // more would only make Qt warn that it does not belong to the view.
    if (!editor || editor != open_)
        return;
    // Cleared before the base class closes the editor: a second close that arrives during this one
    // ends at the test above, and editorClosed is sent once for each editor.
    open_ = nullptr;
    // A model reset has released the editor already.
    if (editor == freigegeben_)
        freigegeben_ = nullptr;
    else
        QTableView::closeEditor(editor, hint);
    emit editorClosed();
}

QModelIndex DataGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Keys reach rows of a long list the view is still being told of.
    if (auto* m = qobject_cast<DataGridModel*>(model())) {
        // The base class can move only among rows it knows. End therefore needs them all, while
        // the smaller moves need a screen more: from index 4090, with a viewport of 400 pixels and
        // rows of 20, 4090 + 2 + 20 = 4112 rows are asked for, past the first 4096.
        if (cursorAction == MoveEnd)
            m->alleZeigen();
        else if (cursorAction == MoveDown || cursorAction == MoveNext || cursorAction == MovePageDown)
            m->zeigenBis(currentIndex().row() + 2 + viewport()->height() / std::max(1, rowHeight(0)));
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void DataGridView::doItemsLayout()
{
    // A step of a long list's rows, all below the screen, changes the scroll range only: the
    // rows shown are not painted again.
    if (auto* m = qobject_cast<DataGridModel*>(model())) {
        const qint64 ab = m->nimmStufe();
        // rowAt gives -1 when the rows end above the lower edge; new rows would then come into
        // sight, so the full layout runs. With rows 0 to 30 on screen and a step that begins at
        // 4096, updating the scroll range is enough.
        const int unten = rowAt(viewport()->height() - 1);
        if (ab >= 0 && unten >= 0 && unten < ab) {
            updateGeometries();
            return;
        }
    }
    QTableView::doItemsLayout();
}

void DataGridView::reset()
{
    // Noted before the base class lets its editors go. closeEditor then leaves out Qt's close for
    // this one but still sends editorClosed, so the grid's edit state does not stay open.
    freigegeben_ = open_;
    QTableView::reset();
}

void DataGridView::keyPressEvent(QKeyEvent* event)
{
    // The owner gets the key first and can take it. While an editor is open, its keys go through
    // the delegate's eventFilter instead and these signals are not sent.
    if (!editing()) {
        bool handled = false;
        emit keyDown(event->key(), event->modifiers(), handled);
        if (handled) {
            event->accept();
            return;
        }
        // Without an open editor, Enter moves to the next cell: the grid connects enterPressed
        // with nextCell.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
            emit enterPressed();
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void DataGridView::mousePressEvent(QMouseEvent* event)
{
    // Looked up before the base class handles the press, since that may scroll or open an editor
    // and so put another cell under the pointer. cellPressed comes after it, when the current cell
    // has already moved.
    const QModelIndex idx = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
    if (idx.isValid())
        emit cellPressed(idx, event->button());
}

void DataGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base class goes first, so listeners of currentMoved find the view already in its new
    // state.
    QTableView::currentChanged(current, previous);
    emit currentMoved(current, previous);
}

// ---------------------------------------------------------------- footer

// The footer row: one cell under each shown column, moved with the horizontal scrolling.
class DataGridFooter : public QWidget {
public:
    DataGridFooter(DataGridView* view, DataGridModel* model, QWidget* parent)
        : QWidget(parent), view_(view), model_(model)
    {
        setObjectName(QStringLiteral("DataGridFooter"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        updateHeight();
    }
    void updateHeight() { setFixedHeight(fontMetrics().height() + 6); }

    // Where column c (from 1) stands in this widget, in pixels; empty when hidden.
    QRect cellRect(int c) const
    {
        QHeaderView* h = view_->horizontalHeader();
        if (c < 1 || c > model_->columns() || h->isSectionHidden(c - 1))
            return {};
        // The view's visible area begins at this x in the footer's own coordinates.
        // sectionViewportPosition has the scrolling already taken off, so a repaint is all the
        // footer needs to follow the columns.
        const int x0 = view_->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
        return QRect(x0 + h->sectionViewportPosition(c - 1), 0, h->sectionSize(c - 1), height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const int left = view_->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
        // Keeps a column that is partly scrolled away from painting beyond the view's visible
        // area, for instance below the vertical scroll bar.
        p.setClipRect(QRect(left, 0, view_->viewport()->width(), height()));
        p.setPen(palette().color(QPalette::Mid));
        for (int c = 1; c <= model_->columns(); ++c) {
            const QRect r = cellRect(c);
            if (r.isEmpty())
                continue;
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(r.topRight(), r.bottomRight());
            const QString& t = model_->column(c).footer;
            if (t.isEmpty())
                continue;
            p.setPen(palette().color(QPalette::WindowText));
            // Footer texts follow the alignment of the column's caption, not that of its cells.
            p.drawText(r.adjusted(3, 0, -3, 0), static_cast<int>(qtAlign(model_->column(c).captionAlign)), t);
        }
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(rect().topLeft(), rect().topRight());
    }
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::FontChange)
            updateHeight();
        QWidget::changeEvent(e);
    }

private:
    DataGridView* view_;
    DataGridModel* model_;
};

// ---------------------------------------------------------------- grid

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), caption_(new QLabel(this)), view_(new DataGridView(this)),
      model_(new DataGridModel(this)), delegate_(new DataGridDelegate(view_)), hbar_(new QScrollBar(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("DataGrid"));
    caption_->setObjectName(QStringLiteral("DataGridCaption"));
    caption_->setContentsMargins(4, 2, 4, 2);
    // The view is joined to the model before the connections below are made. Qt calls slots in the
    // order of connection, so the header has its new sections by the time applyColumns sets their
    // widths.
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    footer_ = new DataGridFooter(view_, model_, this);
    footer_->hide();
    hbar_->hide();

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(caption_);
    lay->addWidget(view_, 1);
    lay->addWidget(footer_);
    lay->addWidget(hbar_);

    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(9);
    setCellFont(f);
    setHeaderFont(f);
    setFooterFont(f);
    f.setBold(true);
    setCaptionFont(f);
    setColors(QColor(0xEC, 0xE9, 0xD8), QColor(0xB0, 0xB0, 0xB0), Qt::black, QColor(), QColor());

    // The view's own horizontal bar stays hidden; this one below the footer mirrors it.
    QScrollBar* inner = view_->horizontalScrollBar();
    // The policy hides the inner bar, but its range is still kept up to date by the view. The
    // visible bar takes range and steps from it and is shown only if there is something to scroll.
    connect(inner, &QScrollBar::rangeChanged, this, [this, inner](int min, int max) {
        hbar_->setRange(min, max);
        hbar_->setPageStep(inner->pageStep());
        hbar_->setSingleStep(inner->singleStep());
        hbar_->setVisible(scrollBars_ && max > min);
    });
    connect(inner, &QScrollBar::valueChanged, this, [this](int v) {
        hbar_->setValue(v);
        footer_->update();
    });
    // The two bars set each other, and this comes to rest by itself: setValue with the value
    // already there sends no signal.
    connect(hbar_, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    // Scrolling ends a delay begun by paintLater, so the user does not move through a view that is
    // not painting. Otherwise paintNow returns at once.
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::paintNow);
    QHeaderView* h = view_->horizontalHeader();
    // applying_ is set while applyColumns works. Without that test its resizes would write rounded
    // pixel widths, or the 0 of a column being hidden, back into widthTwips.
    connect(h, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // A column the user widened keeps its new width through later rebuilds of the view.
        if (!applying_ && section < model_->columns())
            model_->column(section + 1).widthTwips = static_cast<int>(pixelsToTwipsX(size, this) + 0.5);
        footer_->update();
    });
    connect(h, &QHeaderView::geometriesChanged, footer_, qOverload<>(&QWidget::update));
    connect(h, &QHeaderView::sectionClicked, this, [this](int section) { emit HeaderClick(section + 1); });

    connect(model_, &DataGridModel::columnsChanged, this, &DataGrid::applyColumns);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
    connect(model_, &DataGridModel::footerTextsChanged, footer_, qOverload<>(&QWidget::update));
    // The view's greatest height depends on the number and height of its rows when the footer
    // stands under them, so these changes all lead to fitViewToRows.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, this, &DataGrid::fitViewToRows);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::fitViewToRows);
    connect(model_, &QAbstractItemModel::layoutChanged, this, &DataGrid::fitViewToRows);
    connect(view_->verticalHeader(), &QHeaderView::sectionResized, this, &DataGrid::fitViewToRows);
    connect(model_, &DataGridModel::validate, this, &DataGrid::ValidateCell);
    connect(model_, &DataGridModel::stored, this, &DataGrid::AfterEdit);

    connect(view_, &DataGridView::beforeEdit, this, [this](const QModelIndex& index, bool& cancel) {
        // Asked once for a new row: newRowActive_ stays set while the user goes from cell to cell
        // in it, so the proposed values do not write over what was typed.
        if (model_->isNewRow(index.row()) && !newRowActive_) {
            // Entering the row for a new row: the owner proposes each column's value.
            editState_ = 2;
            newRowActive_ = true;
            QStringList values;
            for (int c = 1; c <= model_->columns() && !cancel; ++c) {
                QString value;
                emit BeforeInsert(c, value, cancel);
                values << value;
            }
            // The row is given up before any editor exists. The view sees cancel and opens
            // nothing, and BeforeEdit is not sent.
            if (cancel) {
                newRowActive_ = false;
                editState_ = 0;
                model_->clearNewRow();
                return;
            }
            model_->setNewRow(values);
        }
        emit BeforeEdit(index.column() + 1, cancel);
        // If one cell is refused in a new row already begun, the row goes on and the state stays
        // 2.
        if (cancel && !newRowActive_)
            editState_ = 0;
    });
    connect(view_, &DataGridView::editorOpened, this, [this](const QModelIndex& index) {
        // The state is 1 for an edit in an existing row, 2 for one in a new row and 0 for none.
        // Between two cells of a new row it stays 2, as the close below shows.
        editState_ = model_->isNewRow(index.row()) ? 2 : 1;
        emit EditBegin();
    });
    connect(view_, &DataGridView::editorClosed, this, [this] {
        editState_ = newRowActive_ ? 2 : 0;
        emit EditEnd();
    });
    connect(view_, &DataGridView::keyDown, this, &DataGrid::KeyDown);
    connect(view_, &DataGridView::enterPressed, this, &DataGrid::nextCell);
    connect(view_, &DataGridView::cellPressed, this, [this](const QModelIndex& index, Qt::MouseButton button) {
        // The button is known only while CellMouseDown is being handled.
        mouseButton_ = button;
        emit CellMouseDown(index.row() + 1, index.column() + 1);
        mouseButton_ = Qt::NoButton;
    });
    connect(view_, &DataGridView::currentMoved, this, [this](const QModelIndex& current, const QModelIndex& previous) {
        // Leaving the row for adding takes it over; moving inside it does not. This runs before
        // RowChange, so the owner has the new row before it hears of the next one.
        if (newRowActive_ && previous.isValid() && model_->isNewRow(previous.row())
            && !(current.isValid() && model_->isNewRow(current.row())))
            commitNewRow();
        // A move within a row is no row change. With no previous cell its row is -1, so the first
        // row chosen is reported.
        if (current.isValid() && current.row() != previous.row() && !model_->isNewRow(current.row()))
            emit RowChange(current.row() + 1);
    });
}

DataGrid::~DataGrid()
{
    // An editor still open is dropped, its text not stored; nobody is told any more. It is
    // closed here, while the grid is whole: left open, its close would reach the grid once the
    // grid's own part is gone.
    silence();
}

void DataGrid::silence()
{
    // The signals of the grid and the model are stopped first, so closing the editor reaches no
    // owner. The delegate's signals are left on, as the view closes the editor by them.
    blockSignals(true);
    model_->blockSignals(true);
    if (QWidget* ed = view_->openEditorWidget())
        emit delegate_->closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
}

void DataGrid::applyColumns()
{
    QHeaderView* h = view_->horizontalHeader();
    // Only differences are passed on, so a second run, such as the one from columnsChanged right
    // after a reset, causes little work. A hidden section reports size 0 and has its width set
    // again; the header keeps it until the column is shown.
    applying_ = true;
    for (int c = 1; c <= model_->columns(); ++c) {
        const GridColumn& col = model_->column(c);
        if (h->sectionSize(c - 1) != twipsToPixelsX(col.widthTwips, this))
            view_->setColumnWidth(c - 1, twipsToPixelsX(col.widthTwips, this));
        if (h->isSectionHidden(c - 1) != col.hidden)
            view_->setColumnHidden(c - 1, col.hidden);
    }
    applying_ = false;
    footer_->update();
}

void DataGrid::clear()
{
    // The editor goes first, its text not stored, while its cell still exists. Its close sets
    // editState_ from newRowActive_, so the two are reset only after it.
    endEdit(false);
    newRowActive_ = false;
    editState_ = 0;
    model_->clear();
}

void DataGrid::clearRows()
{
    endEdit(false);
    newRowActive_ = false;
    editState_ = 0;
    model_->setRowCount(0);
}

void DataGrid::beginUpdate()
{
    model_->beginUpdate();
}

void DataGrid::endUpdate()
{
    model_->endUpdate();
}

int DataGrid::addColumn(const QString& key, const QString& caption, int widthTwips, GridAlign align,
                        GridAlign captionAlign)
{
    GridColumn c;
    c.key = key;
    c.caption = caption;
    c.widthTwips = widthTwips;
    c.align = align;
    c.captionAlign = captionAlign;
    return model_->addColumn(c);
}

QString DataGrid::columnKey(int column) const
{
    return column >= 1 && column <= columnCount() ? model_->column(column).key : QString();
}

void DataGrid::setColumnWidth(int column, int twips)
{
    if (column < 1 || column > columnCount())
        return;
    model_->column(column).widthTwips = twips;
    // During an update the width is only noted; columnsChanged at its end brings it to the view.
    if (!model_->inUpdate())
        applyColumns();
}

// Measures in bold, so the text also fits in a bold cell, and leaves room for the caption. It only
// widens: with a text of 80 pixels, a caption of 60 and a margin of 2, the column needs 80 + 4 +
// 10 = 94 pixels and changes if it is narrower than that.
void DataGrid::widenColumnToText(int column, const QString& text)
{
    if (column < 1 || column > columnCount())
        return;
    QFont fett = view_->font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    const QFontMetrics kopf(view_->horizontalHeader()->font());
    const int rand = 2 * view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 10;
    const int noetig = std::max(fm.horizontalAdvance(text), kopf.horizontalAdvance(model_->column(column).caption)) + rand;
    if (noetig > view_->columnWidth(column - 1))
        setColumnWidth(column, tw(noetig));
}

int DataGrid::columnWidth(int column) const
{
    return column >= 1 && column <= columnCount() ? model_->column(column).widthTwips : 0;
}

void DataGrid::setColumnHidden(int column, bool hidden)
{
    if (column < 1 || column > columnCount())
        return;
    model_->column(column).hidden = hidden;
    if (!model_->inUpdate())
        applyColumns();
}

void DataGrid::setColumnHidden(const QString& key, bool hidden) { setColumnHidden(columnNumber(key), hidden); }

bool DataGrid::isColumnHidden(int column) const
{
    return column >= 1 && column <= columnCount() && model_->column(column).hidden;
}

// A negative length becomes 0, no limit. createEditor reads the value, so an editor already open
// keeps its old limit.
void DataGrid::setMaxLength(int column, int length)
{
    if (column >= 1 && column <= columnCount())
        model_->column(column).maxLength = std::max(0, length);
}

void DataGrid::setDigitsOnly(int column, bool on)
{
    if (column >= 1 && column <= columnCount())
        model_->column(column).digitsOnly = on;
}

void DataGrid::setFooterText(int column, const QString& text)
{
    if (column < 1 || column > columnCount())
        return;
    model_->column(column).footer = text;
    footer_->update();
}

void DataGrid::setFooterText(const QString& key, const QString& text) { setFooterText(columnNumber(key), text); }

QString DataGrid::footerText(int column) const
{
    return column >= 1 && column <= columnCount() ? model_->column(column).footer : QString();
}

void DataGrid::setFooterVisible(bool on) { footer_->setVisible(on); }

void DataGrid::setFooterUnderRows(bool on)
{
    // The stretch item below must be added once and taken away once. Without this test a repeated
    // call would add a second one or remove the last real item of the layout.
    if (on == footerUnderRows_)
        return;
    footerUnderRows_ = on;
    auto* lay = static_cast<QVBoxLayout*>(layout());
    // The view gives up its claim to the free height and the item at the end takes it, so the
    // footer sits right below the last row and not at the lower edge.
    lay->setStretchFactor(view_, on ? 0 : 1);
    if (on) {
        lay->addStretch(1);
    } else if (QLayoutItem* rest = lay->takeAt(lay->count() - 1)) {
        // takeAt hands the item over to the caller, so it has to be deleted here.
        delete rest;
    }
    fitViewToRows();
}

// Limits the view to its header, its rows and its frame: 22 + 3 rows of 20 + 2 times 1 make 84
// pixels. It is only a maximum, so in a low window the view still shrinks and scrolls.
void DataGrid::fitViewToRows()
{
    if (!footerUnderRows_) {
        view_->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    QHeaderView* kopf = view_->horizontalHeader();
    const int kopfHoehe = kopf->isHidden() ? 0 : kopf->sizeHint().height();
    view_->setMaximumHeight(kopfHoehe + view_->verticalHeader()->length() + 2 * view_->frameWidth());
}
// Asks for isHidden because isVisible would also be false while the grid itself is not on screen;
// htmlReport relies on this answer.
bool DataGrid::footerVisible() const { return !footer_->isHidden(); }

QWidget* DataGrid::footer() const { return footer_; }

QRect DataGrid::footerCellRect(int column) const
{
    const QRect r = footer_->cellRect(column);
    // Moves the rectangle from the footer's coordinates to the grid's. An empty one, for a hidden
    // or unknown column, is passed on as it is.
    return r.isEmpty() ? r : r.translated(footer_->pos());
}

void DataGrid::setScrollBarsVisible(bool on)
{
    scrollBars_ = on;
    view_->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QScrollBar* inner = view_->horizontalScrollBar();
    hbar_->setVisible(on && inner->maximum() > inner->minimum());
}

void DataGrid::setCaption(const QString& text) { caption_->setText(text); }
QString DataGrid::caption() const { return caption_->text(); }
void DataGrid::setCaptionVisible(bool on) { caption_->setVisible(on); }
bool DataGrid::captionVisible() const { return !caption_->isHidden(); }

void DataGrid::setColors(const QColor& light, const QColor& dark, const QColor& captionText,
                         const QColor& oddRows, const QColor& evenRows)
{
    light_ = light;
    dark_ = dark;
    captionText_ = captionText;
    applyCaptionStyle();
    model_->setRowColors(oddRows, evenRows);
}

void DataGrid::applyCaptionStyle()
{
    const QString gradient = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                                 .arg(light_.name(), dark_.name());
    caption_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; }").arg(gradient, captionText_.name()));
    view_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: %2; border: 0px;"
                       " border-right: 1px solid #808080; border-bottom: 1px solid #808080; padding: 2px; }")
            .arg(gradient, captionText_.name()));
}

void DataGrid::setCellFont(const QFont& font)
{
    view_->setFont(font);
    // The row height comes from the font, with the same 6 pixels added as for the footer. The flag
    // makes loadFonts run again for the new font.
    view_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
    model_->setCellFont(font);
    fontsLoaded_ = false;
}

void DataGrid::setHeaderFont(const QFont& font)
{
    view_->horizontalHeader()->setFont(font);
    fontsLoaded_ = false;
}

void DataGrid::setCaptionFont(const QFont& font)
{
    caption_->setFont(font);
    fontsLoaded_ = false;
}

void DataGrid::setFooterFont(const QFont& font)
{
    footer_->setFont(font);
    fontsLoaded_ = false;
}

// Puts off the view's painting and the steps of a long list for two timer rounds: the first loads
// the fonts, the second paints. Events can be handled in between, so a new window is not held up
// by both at once.
void DataGrid::paintLater()
{
    static int zaehler = 0;
    // A number for each call, from 1 on, so 0 can mean that nothing is pending. A timer whose
    // number is no longer the current one does nothing, whether a later call or paintNow overtook
    // it.
    const int lauf = paintLater_ = ++zaehler;
    view_->setUpdatesEnabled(false);
    model_->stufenHalten(true);
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this, lauf] {
        if (lauf != paintLater_)
            return;
        loadFonts();
        QTimer::singleShot(1, Qt::PreciseTimer, this, [this, lauf] {
            if (lauf == paintLater_)
                paintNow();
        });
    });
}

void DataGrid::paintNow()
{
    if (paintLater_ == 0)
        return;
    // Set to 0 first, which makes the timers still running ineffective. Then the fonts are loaded,
    // and only after that may the view paint and the list go on with its steps.
    paintLater_ = 0;
    loadFonts();
    view_->setUpdatesEnabled(true);
    model_->stufenHalten(false);
}

void DataGrid::loadFonts()
{
    if (std::exchange(fontsLoaded_, true))
        return;
    // Drawing a few digits into a small image makes Qt load each font before the first real
    // painting needs it. Nothing of the image is used.
    QImage bild(64, 32, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&bild);
    QFont fett = view_->font();
    fett.setBold(true);
    for (const QFont& f : {view_->font(), fett, view_->horizontalHeader()->font(), footer_->font(), caption_->font()}) {
        p.setFont(f);
        p.drawText(0, 24, QStringLiteral("0123456789."));
    }
}

qint64 DataGrid::addRow(const QStringList& texts) { return model_->addRow(texts); }

void DataGrid::setCell(qint64 row, int column, const QString& text) { model_->setCell(row, column, text); }
void DataGrid::setCell(qint64 row, const QString& key, const QString& text)
{
    model_->setCell(row, columnNumber(key), text);
}
void DataGrid::setCellBold(qint64 row, int column, bool bold) { model_->setCellBold(row, column, bold); }
void DataGrid::setCellBackColor(qint64 row, int column, const QColor& colour)
{
    model_->setCellBackColor(row, column, colour);
}

QString DataGrid::cellText(qint64 row, int column) const { return model_->text(row, column); }
QString DataGrid::cellText(qint64 row, const QString& key) const { return model_->text(row, columnNumber(key)); }

void DataGrid::setVirtualRows(qint64 rows, std::function<void(VirtualRow&)> source)
{
    // One update around both calls, so the view does not meet the new source with the old row
    // count. The source goes first, because setRowCount looks at it to decide whether the rows are
    // told in steps.
    beginUpdate();
    model_->setVirtual(std::move(source));
    model_->setRowCount(rows);
    endUpdate();
}

void DataGrid::setRowCount(qint64 rows)
{
    // An open editor is dropped without storing, as the reset that follows would take its cell
    // away. resizeRows leaves the editor alone.
    endEdit(false);
    model_->setRowCount(rows);
}

void DataGrid::resizeRows(qint64 rows)
{
    model_->resizeRows(rows);
}

// Fills the cache with the rows on screen, so the next painting need not wait for the source.
// Asking for column 1 fetches the whole row, and the result itself is not needed. With row 101 on
// top, 400 pixels and rows of 20, rows 101 to 121 are fetched, the last one perhaps only partly
// visible.
void DataGrid::fetchVisibleRows()
{
    if (!model_->isVirtual() || model_->rows() == 0 || columnCount() == 0)
        return;
    const int hoehe = std::max(1, view_->verticalHeader()->defaultSectionSize());
    const qint64 oben = std::max(0, view_->rowAt(0)) + 1;
    const qint64 unten = std::min(model_->rows(), oben + view_->viewport()->height() / hoehe);
    for (qint64 r = oben; r <= unten; ++r)
        model_->cellAt(r, 1);
}

void DataGrid::refresh()
{
    int value = 0;
    // Asked before anything is painted, so requestedValue_ is up to date when the cells are drawn.
    // It is 0 if no slot answers.
    emit ValueRequest(value);
    requestedValue_ = value;
    model_->refresh();
    view_->viewport()->update();
    footer_->update();
}

qint64 DataGrid::currentRow() const
{
    const QModelIndex i = view_->currentIndex();
    // Gives 0 both when there is no current cell and when it lies in the row for adding.
    return i.isValid() && !model_->isNewRow(i.row()) ? i.row() + 1 : 0;
}

bool DataGrid::setCurrentRow(qint64 row)
{
    if (row < 1 || row > rowCount() || columnCount() == 0)
        return false;
    // The view must know the row before an index for it can be used, so a long list is told up to
    // there first.
    model_->zeigenBis(row);
    int c = std::max(0, view_->currentIndex().column());
    // Keeps the current column if it is shown, otherwise takes the next shown one to its right.
    while (c < columnCount() - 1 && isColumnHidden(c + 1))
        ++c;
    const QModelIndex i = model_->index(static_cast<int>(row - 1), c);
    view_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(i);
    return true;
}

int DataGrid::currentColumn() const
{
    const QModelIndex i = view_->currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

bool DataGrid::setCurrentColumn(int column)
{
    if (column < 1 || column > columnCount() || isColumnHidden(column))
        return false;
    // With no current cell the row is -1 and becomes 0, the first row.
    const int row = std::max(0, view_->currentIndex().row());
    if (row >= model_->rowCount())
        return false;
    const QModelIndex i = model_->index(row, column - 1);
    view_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(i);
    return true;
}

void DataGrid::scrollToRow(qint64 row, bool toTop)
{
    if (row < 1 || row > rowCount() || columnCount() == 0)
        return;
    model_->zeigenBis(row);
    const QModelIndex i = model_->index(static_cast<int>(row - 1), std::max(0, view_->currentIndex().column()));
    view_->scrollTo(i, toTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

void DataGrid::setMultiSelect(bool on)
{
    view_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

std::vector<qint64> DataGrid::selectedRows() const
{
    std::vector<qint64> rows;
    const QItemSelection sel = view_->selectionModel()->selection();
    for (const QItemSelectionRange& r : sel)
        for (int i = r.top(); i <= r.bottom(); ++i)
            if (!model_->isNewRow(i))
                rows.push_back(i + 1);
    // The selection may hold several ranges that touch the same row, in any order. Sorting and
    // dropping doubles gives each row once, in rising order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

qint64 DataGrid::selectedCount() const
{
    // Ranges of whole rows do not overlap in a row selection; count without listing rows.
    qint64 n = 0;
    const QItemSelection sel = view_->selectionModel()->selection();
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& r : sel)
        spans.emplace_back(r.top(), r.bottom());
    std::sort(spans.begin(), spans.end());
    int upTo = -1;
    // upTo is the last row counted, and each range begins after it at the earliest. Ranges 0 to 4
    // and 3 to 9 give 5, then 5 to 9 another 5, in total 10. The row for adding is the last of
    // all, so it can only be the end of a range.
    for (auto [top, bottom] : spans) {
        if (model_->isNewRow(bottom))
            --bottom;
        top = std::max(top, upTo + 1);
        if (bottom >= top) {
            n += bottom - top + 1;
            upTo = bottom;
        }
    }
    return n;
}

void DataGrid::selectAllRows()
{
    if (rowCount() == 0 || columnCount() == 0)
        return;
    if (view_->selectionMode() == QAbstractItemView::SingleSelection)
        return;
    // Rows told after the selection is made would not belong to it, so the view must know them all
    // first.
    model_->alleZeigen();
    const QItemSelection all(model_->index(0, 0), model_->index(static_cast<int>(rowCount() - 1), columnCount() - 1));
    view_->selectionModel()->select(all, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DataGrid::setEditable(bool on)
{
    model_->setEditable(on);
}

bool DataGrid::editCell(qint64 row, int column)
{
    if (column < 1 || column > columnCount() || isColumnHidden(column))
        return false;
    model_->zeigenBis(row);
    // The model's count includes the row for adding, so that row can be opened by its number too.
    const qint64 rows = model_->rowCount();
    if (row < 1 || row > rows)
        return false;
    const QModelIndex i = model_->index(static_cast<int>(row - 1), column - 1);
    // The cell is already being edited, so the text typed so far stays. Any other open editor is
    // stored before the current cell moves.
    if (view_->editing() && view_->currentIndex() == i)
        return true;
    endEdit(true);
    view_->setCurrentIndex(i);
    view_->scrollTo(i);
    return view_->openEditor(i);
}

void DataGrid::endEdit(bool keep)
{
    QLineEdit* ed = delegate_->editor();
    // The delegate may still name an editor that the view has closed already. Only the one now
    // open is stored or closed.
    if (!ed || !view_->editing() || ed != view_->openEditorWidget())
        return;
    // Sent by the delegate as if the user had finished, so the text takes the usual way through
    // setModelData and setData. If a slot closes the editor during the store, the view ignores the
    // second close.
    if (keep)
        emit delegate_->commitData(ed);
    emit delegate_->closeEditor(ed, QAbstractItemDelegate::NoHint);
}

void DataGrid::nextCell()
{
    // Taken before the store, during which a slot may move the current cell.
    const QModelIndex cur = view_->currentIndex();
    endEdit(true);
    if (!cur.isValid())
        return;
    // Index 4 is row 5, so 4 + 2 asks for row 6, the row below, in case the move goes there.
    model_->zeigenBis(cur.row() + 2);
    int row = cur.row();
    int c = cur.column() + 1;          // the column after, 0-based
    while (c < columnCount() && isColumnHidden(c + 1))
        ++c;
    if (c >= columnCount() && newRowActive_ && model_->isNewRow(row)) {
        // The end of a new row: it is taken, and the empty row after it is next.
        commitNewRow();
        // After a successful commit the empty row is one further down: from index 5, with 7 rows
        // now, the move goes to 6. If the owner refused, there are still 6 rows and it stays at 5,
        // at the first shown column.
        row = std::min(row + 1, model_->rowCount() - 1);
        c = 0;
        while (c < columnCount() - 1 && isColumnHidden(c + 1))
            ++c;
    } else if (c >= columnCount()) {
        // Past the last column the move goes on at the first shown column of the next row.
        c = 0;
        while (c < columnCount() && isColumnHidden(c + 1))
            ++c;
        if (row + 1 < model_->rowCount())
            ++row;
        else
            c = cur.column();          // the last cell of the grid: stay
    }
    const QModelIndex next = model_->index(row, c);
    view_->setCurrentIndex(next);
    view_->scrollTo(next);
}

void DataGrid::setAllowAddNew(bool on)
{
    endEdit(false);
    newRowActive_ = false;
    model_->setAllowAddNew(on);
}

// The owner reads the typed row here while it handles AddNewCommit. Right after that the row is
// emptied, whether it was taken or refused.
QString DataGrid::newRowCell(int column) const
{
    const QStringList& r = model_->newRow();
    return column >= 1 && column <= r.size() ? r[column - 1] : QString();
}

void DataGrid::commitNewRow()
{
    if (!newRowActive_)
        return;
    // Cleared before the signal, so a move of the current cell while the owner stores the row does
    // not commit it a second time.
    newRowActive_ = false;
    committingNewRow_ = true;
    addNewFailed_ = false;
    emit AddNewCommit();
    committingNewRow_ = false;
    // Read after the signal, which Qt delivers to a direct slot before emit returns; the owner's
    // answer is therefore known here.
    if (addNewFailed_) {
        // The owner could not store it: the grid stays as it was.
        model_->clearNewRow();
        editState_ = view_->editing() ? 1 : 0;
        return;
    }
    // The row joins the grid before AfterAddNew goes out, so a slot can already address it by its
    // number.
    model_->appendNewRow();
    editState_ = view_->editing() ? 1 : 0;
    emit AfterAddNew();
}

// ---------------------------------------------------------------- HTML export

HtmlReport DataGrid::htmlReport()
{
    // The report holds captions and footer texts as they are now, but its rows and page headings
    // are fetched through callbacks when the pages are written. Those use this grid, which must
    // outlive the report.
    HtmlReport r;
    r.title = reportTitle_;
    r.subtitle = reportSubtitle_;
    r.rowsPerPage = reportRowsPerPage_;
    r.rows = rowCount();
    // The callback gets its own copy of this list, so it writes the same columns as the captions
    // even if one is hidden meanwhile.
    std::vector<int> shown;                    // column numbers written
    for (int c = 1; c <= columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        shown.push_back(c);
        r.columns.push_back({model_->column(c).caption, htmlAlign(model_->column(c).align)});
    }
    r.styledCells = [this, shown](qint64 row, QStringList& cells, QBitArray& bold) {
        const std::vector<GridCell> all = model_->rowCells(row);
        bold.fill(false, static_cast<qsizetype>(shown.size()));
        for (size_t i = 0; i < shown.size(); ++i) {
            const size_t c = static_cast<size_t>(shown[i] - 1);
            if (c < all.size()) {
                cells << all[c].text;
                if (all[c].bold)
                    bold.setBit(static_cast<qsizetype>(i));
            } else {
                // A row with fewer cells than expected gets an empty text, so the later columns
                // stay under their captions.
                cells << QString();
            }
        }
    };
    r.header = [this](int page, int pages) {
        QString text;
        emit ReportHeader(page, pages, text);
        return text;
    };
    r.footer = [this](int page, int pages, qint64 total) {
        QString text;
        emit ReportFooter(page, pages, total, text);
        return text;
    };
    if (footerVisible()) {
        bool any = false;
        for (int c : shown) {
            r.footerRow << model_->column(c).footer;
            any = any || !model_->column(c).footer.isEmpty();
        }
        // A footer without any text is left out, so the report does not end in a blank row.
        if (!any)
            r.footerRow.clear();
    }
    return r;
}

Ergebnis DataGrid::exportHtml(const QString& file, const Progress& progress)
{
    // Text still being typed is stored first, so the file contains it.
    endEdit(true);
    HtmlPages pages;
    const Ergebnis status = exportHtmlReport(file, htmlReport(), &pages, progress);
    // Pages from an earlier export stay for the preview when this one fails.
    if (status.istOk())
        reportPages_ = std::move(pages);
    return status;
}

bool DataGrid::showReportPreview(bool maximised)
{
    // There is something to show only after an export that succeeded and wrote pages.
    if (reportPages_.count() == 0)
        return false;
    HtmlPreview preview(reportPages_, this);
    // The preview lives on the stack, so this pointer is good only while the dialog runs and is
    // cleared after it.
    preview_ = &preview;
    // The owner is asked before the preview closes, with button number 5, and before it prints,
    // with number 4. Setting cancel in the slot makes the answer no.
    preview.setCloseQuestion([this] {
        bool cancel = false;
        emit ReportButton(5, cancel);
        return !cancel;
    });
    preview.setPrintQuestion([this] {
        bool cancel = false;
        emit ReportButton(4, cancel);
        return !cancel;
    });
    if (maximised)
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    execModal(&preview);
    preview_ = nullptr;
    return true;
}

} // namespace platform
