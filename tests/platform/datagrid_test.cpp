// The data grid: virtual rows on demand, columns and footer, editing events, selection and
// the HTML export with its preview.
#include "platform/datagrid_ui.h"
#include "platform/htmlpreview_ui.h"
#include "platform/modal_ui.h"
#include "platform/twips_ui.h"
#include "support/testenv.h"
#include "support/warnungen.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTest>
#include <functional>
#include <memory>

using namespace platform;

namespace {

// A draw-history-like grid: 46 columns, the rows told on demand.
struct VirtualFixture {
    DataGrid grid;
    QSet<qint64> asked;
    qint64 calls = 0;

    explicit VirtualFixture(qint64 rows)
    {
        grid.resize(900, 500);
        grid.beginUpdate();
        grid.addColumn("lfdNr", "lfd.Nr", 750, GridAlign::Right);
        grid.addColumn("sep1", "", 100);
        grid.addColumn("datum", "Datum", 1300);
        grid.addColumn("sep2", "", 100);
        for (int i = 1; i <= 20; ++i)
            grid.addColumn(QStringLiteral("z%1").arg(i), QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')), 470);
        grid.addColumn("sep3", "", 100);
        for (int r = 0; r <= 20; ++r)
            grid.addColumn(QStringLiteral("w%1").arg(r), QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0')),
                           r >= 5 && r <= 7 ? 600 : 400);
        grid.endUpdate();
        grid.setVirtualRows(rows, [this](VirtualRow& row) {
            ++calls;
            asked.insert(row.row());
            row.setText(1, QString::number(row.row()));
            row.setText("datum", QStringLiteral("01.01.2024"));
            row.setBackColor(2, QColor(Qt::gray));
            row.setText("z1", QString::number(row.row() % 70 + 1));
            if (row.row() % 2 == 0) {
                row.setBold("z1", true);
                row.setBackColor("z1", QColor(0xFF, 0x80, 0x80));
            }
        });
    }
};

// Runs beimMalen at each paint of the widget it watches.
struct Anstrich : QObject {
    std::function<void()> beimMalen;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && beimMalen)
            beimMalen();
        return false;
    }
};

QString shown(const DataGrid& g, qint64 row, int column)
{
    return g.model()->index(static_cast<int>(row - 1), column - 1).data().toString();
}

} // namespace

TEST(DataGrid, MillionVirtualRowsAskOnlyForTheRowsOnScreen)
{
    VirtualFixture f(1'000'000);
    f.grid.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.grid.rowCount(), 1'000'000);
    EXPECT_EQ(f.grid.columnCount(), 46);
    EXPECT_GT(f.calls, 0);
    EXPECT_LT(f.calls, 200);                        // the first screen, not the million
    EXPECT_TRUE(f.asked.contains(1));
    EXPECT_FALSE(f.asked.contains(1000));
    EXPECT_EQ(shown(f.grid, 1, 1), "1");
    EXPECT_EQ(shown(f.grid, 1, 3), "01.01.2024");

    // Text, back colour and bold reach the view as told.
    const QModelIndex z1 = f.grid.model()->index(1, 4);
    EXPECT_EQ(z1.data().toString(), "3");
    EXPECT_TRUE(z1.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(z1.data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80));
    EXPECT_FALSE(f.grid.model()->index(0, 4).data(Qt::FontRole).value<QFont>().bold());

    // To the end: the last row is asked for and shown, still without a pass over the rest.
    const qint64 before = f.calls;
    ASSERT_TRUE(f.grid.setCurrentRow(1'000'000));
    QCoreApplication::processEvents();
    f.grid.view()->viewport()->repaint();
    EXPECT_TRUE(f.asked.contains(1'000'000));
    EXPECT_LT(f.calls - before, 200);
    EXPECT_EQ(f.grid.currentRow(), 1'000'000);
    EXPECT_EQ(f.grid.cellText(1'000'000, "lfdNr"), "1000000");
    const QRect last = f.grid.view()->visualRect(f.grid.model()->index(999'999, 0));
    EXPECT_TRUE(f.grid.view()->viewport()->rect().intersects(last));

    // A refresh forgets what was told; a new row count is taken at once.
    f.grid.setRowCount(3);
    EXPECT_EQ(f.grid.model()->rowCount(), 3);
    EXPECT_FALSE(f.grid.setCurrentRow(4));
    EXPECT_FALSE(f.grid.setCurrentRow(0));
}

// A long list reaches the view in steps while the window looks at events; the grid's calls
// and the keys count every row from the start, and a list replaced meanwhile stops the steps.
TEST(DataGrid, ALongListIsWholeForCallsAndKeysWhileTheViewLearnsItsRows)
{
    constexpr qint64 n = 300'000;
    const auto allesGezeigt = [](VirtualFixture& f) {
        (void)QTest::qWaitFor([&] { return f.grid.model()->rowCount() >= n; }, 10000);
        return f.grid.model()->rowCount();
    };
    {   // Ctrl+End at once: the last row.
        VirtualFixture f(n);
        f.grid.show();
        EXPECT_EQ(f.grid.rowCount(), n);
        f.grid.setCurrentRow(1);
        QTest::keyClick(f.grid.view(), Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(f.grid.currentRow(), n);
        EXPECT_EQ(shown(f.grid, n, 1), QString::number(n));
        EXPECT_EQ(allesGezeigt(f), n);
    }
    {   // Every row told in the end; the scroll range covers them all.
        VirtualFixture f(n);
        f.grid.show();
        EXPECT_EQ(allesGezeigt(f), n);
        QCoreApplication::processEvents();   // the view's layout after the last step
        QScrollBar* bar = f.grid.view()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        EXPECT_EQ(f.grid.view()->rowAt(f.grid.view()->viewport()->height() - 2) + 1, n);
    }
    {   // A row added at once, and the list replaced by a short one meanwhile.
        VirtualFixture f(n);
        f.grid.show();
        f.grid.resizeRows(n + 1);
        EXPECT_EQ(f.grid.model()->rowCount(), n + 1);
        EXPECT_EQ(shown(f.grid, n + 1, 1), QString::number(n + 1));
        f.grid.setRowCount(n);
        f.grid.setRowCount(3);
        QTest::qWait(20);
        EXPECT_EQ(f.grid.model()->rowCount(), 3);
        EXPECT_TRUE(f.grid.editCell(3, 3));
        EXPECT_FALSE(f.grid.editCell(4, 3));
    }
}

// A grid just filled paints after the window has looked at events, its fonts loaded in a
// turn before, and a long list's further rows are told after that first frame; a scroll
// meanwhile paints at once.
TEST(DataGrid, PaintLaterShowsTheFirstFrameBeforeTheFurtherRows)
{
    constexpr qint64 n = 300'000;
    for (const bool scrollen : {false, true}) {
        SCOPED_TRACE(scrollen ? "scrolled meanwhile" : "left alone");
        DataGrid grid;
        grid.resize(600, 400);
        grid.addColumn("lfdNr", "lfd.Nr", 900, GridAlign::Right);
        grid.setVirtualRows(n, [](VirtualRow& r) { r.setText(1, QString::number(r.row())); });
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid.model()->rowCount() == n; }, 10000));

        grid.setRowCount(n);   // the list filled anew
        grid.paintLater();
        Anstrich anstrich;
        qint64 gezeigtBeimMalen = -1;
        anstrich.beimMalen = [&] {
            if (gezeigtBeimMalen < 0)
                gezeigtBeimMalen = grid.model()->rowCount();
        };
        grid.view()->viewport()->installEventFilter(&anstrich);
        if (scrollen) {
            grid.scrollToRow(200, true);
            EXPECT_TRUE(grid.view()->updatesEnabled());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return gezeigtBeimMalen >= 0; }, 5000));
        EXPECT_GT(gezeigtBeimMalen, 0);
        EXPECT_LT(gezeigtBeimMalen, n);   // the first frame came before the rest of the rows
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid.model()->rowCount() == n; }, 10000));
        EXPECT_EQ(grid.cellText(n, 1), QString::number(n));
    }
}

// Cells are painted exactly as the style paints them: alignments, bold, back colours, the
// selected row, empty cells and a text too long for its cell.
TEST(DataGrid, CellsLookAsTheStylePaintsThem)
{
    DataGrid grid;
    grid.addColumn("links", "Links", 900);
    grid.addColumn("mitte", "Mitte", 600, GridAlign::Center, GridAlign::Center);
    grid.addColumn("rechts", "Rechts", 900, GridAlign::Right);
    grid.addColumn("kurz", "Kurz", 300);
    grid.setColors(QColor(0xFF, 0xE8, 0xD0), QColor(0xE7, 0x52, 0x00), Qt::black, QColor(0xD0, 0xE8, 0xFF));
    const QString texte[] = {"1.000.000", "07", "", "Ein Text, der nicht in seine Zelle passt", "Äöü ß", "70"};
    for (int r = 0; r < 12; ++r)
        grid.addRow({texte[r % 6], texte[(r + 1) % 6], texte[(r + 2) % 6], texte[(r + 3) % 6]});
    grid.setCellBold(2, 2, true);
    grid.setCellBold(3, 3, true);
    grid.setCellBackColor(4, 1, QColor(0xFF, 0x80, 0x80));
    grid.resize(500, 400);
    grid.show();
    QCoreApplication::processEvents();
    grid.setCurrentRow(6);
    grid.view()->clearFocus();   // the current cell's focus frame is the style's own
    QCoreApplication::processEvents();
    ASSERT_EQ(grid.view()->style()->name(), "fusion");   // the style the grid paints as

    const QImage unsere = grid.view()->viewport()->grab().toImage();
    QStyledItemDelegate stil;
    QAbstractItemDelegate* eigener = grid.view()->itemDelegate();
    grid.view()->setItemDelegate(&stil);
    const QImage vomStil = grid.view()->viewport()->grab().toImage();
    grid.view()->setItemDelegate(eigener);
    ASSERT_EQ(unsere.size(), vomStil.size());
    EXPECT_TRUE(unsere == vomStil);
}

TEST(DataGrid, ColumnsFooterAndCaptionBar)
{
    VirtualFixture f(50);
    f.grid.setCaption("Ziehungsergebnisse - Wiederholungen der Vorrunde sind  rot hinterlegt");
    f.grid.setFooterText("w5", "1.234");
    f.grid.setFooterText(1, "Summe");
    f.grid.setFooterVisible(true);
    f.grid.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(f.grid.columnNumber("W5"), 31);        // keys ignore letter case
    EXPECT_EQ(f.grid.columnNumber("fehlt"), 0);
    EXPECT_EQ(f.grid.columnKey(3), "datum");
    EXPECT_EQ(f.grid.model()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Z01");
    EXPECT_EQ(f.grid.view()->columnWidth(2), twipsToPixelsX(1300, &f.grid));
    EXPECT_TRUE(f.grid.captionBar()->isVisible());
    EXPECT_EQ(f.grid.caption(), "Ziehungsergebnisse - Wiederholungen der Vorrunde sind  rot hinterlegt");
    EXPECT_EQ(f.grid.footerText(31), "1.234");

    // A width given later in twips (footer text longer than two characters).
    f.grid.setColumnWidth(31, 180 * 5);
    EXPECT_EQ(f.grid.view()->columnWidth(30), twipsToPixelsX(900, &f.grid));
    EXPECT_EQ(f.grid.columnWidth(31), 900);

    // The footer cells stand under their columns, before and after horizontal scrolling.
    QHeaderView* h = f.grid.view()->horizontalHeader();
    h->resizeSection(2, h->sectionSize(2) + 30);      // as the user drags the edge
    EXPECT_NEAR(f.grid.columnWidth(3), 1300 + pixelsToTwipsX(30, &f.grid), 15);
    f.grid.refresh();
    EXPECT_TRUE(f.grid.footerCellRect(4).x() == f.grid.footerCellRect(3).right() + 1);
    auto underColumn = [&](int c) {
        const QRect cell = f.grid.footerCellRect(c);
        const QPoint head = h->mapTo(&f.grid, QPoint(h->sectionViewportPosition(c - 1), 0));
        return cell.x() == head.x() && cell.width() == h->sectionSize(c - 1);
    };
    EXPECT_TRUE(underColumn(1));
    EXPECT_TRUE(underColumn(31));
    QScrollBar* bar = f.grid.findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());                    // 46 columns do not fit into 900 pixels
    const int x31 = f.grid.footerCellRect(31).x();
    QScrollBar* inner = f.grid.view()->horizontalScrollBar();
    EXPECT_EQ(bar->maximum(), inner->maximum());
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    EXPECT_GT(inner->value(), 0);
    EXPECT_EQ(inner->value(), bar->value());
    EXPECT_TRUE(underColumn(31));
    EXPECT_EQ(f.grid.footerCellRect(31).x(), x31 - inner->value());
    // The footer lies below the rows and above the scroll bar.
    EXPECT_GE(f.grid.footer()->y(), f.grid.view()->geometry().bottom());
    EXPECT_GE(bar->y(), f.grid.footer()->geometry().bottom());

    // Hidden columns keep their numbers and leave no footer cell.
    f.grid.setColumnHidden("w5", true);
    EXPECT_TRUE(h->isSectionHidden(30));
    EXPECT_TRUE(f.grid.footerCellRect(31).isEmpty());
    EXPECT_EQ(f.grid.cellText(2, 5), "3");
    f.grid.setColumnHidden(31, false);
    EXPECT_FALSE(f.grid.footerCellRect(31).isEmpty());

    f.grid.setScrollBarsVisible(false);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(f.grid.view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    f.grid.setCaptionVisible(false);
    f.grid.setFooterVisible(false);
    EXPECT_FALSE(f.grid.captionBar()->isVisible());
    EXPECT_FALSE(f.grid.footer()->isVisible());

    // Clearing leaves no columns and no rows; widths survive a rebuild in a bulk update.
    f.grid.clear();
    EXPECT_EQ(f.grid.columnCount(), 0);
    EXPECT_EQ(f.grid.rowCount(), 0);
    f.grid.beginUpdate();
    f.grid.addColumn("a", "A", 1440);
    f.grid.addColumn("b", "B", 720);
    f.grid.endUpdate();
    EXPECT_EQ(f.grid.view()->columnWidth(0), twipsToPixelsX(1440, &f.grid));
    EXPECT_EQ(f.grid.view()->columnWidth(1), twipsToPixelsX(720, &f.grid));
}

TEST(DataGrid, StoredRowsSelectionAndCurrentCell)
{
    DataGrid grid;
    grid.addColumn("typ", "Typ", 600, GridAlign::Right);
    grid.addColumn("tAnz", "Anz.Tipps", 1000);
    for (int t = 2; t <= 10; ++t) {
        const qint64 r = grid.addRow({QString::number(t)});
        grid.setCell(r, "tAnz", t == 3 ? "--" : QString::number(t * 10));
    }
    grid.setCellBold(4, 2, true);
    grid.resize(400, 300);
    grid.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.rowCount(), 9);
    EXPECT_EQ(grid.cellText(2, "tanz"), "--");
    EXPECT_EQ(grid.cellText(9, 1), "10");
    EXPECT_TRUE(grid.model()->index(3, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);

    std::vector<qint64> changes;
    QObject::connect(&grid, &DataGrid::RowChange, [&](qint64 r) { changes.push_back(r); });
    ASSERT_TRUE(grid.setCurrentRow(5));
    EXPECT_TRUE(grid.setCurrentColumn(2));
    EXPECT_EQ(grid.currentRow(), 5);
    EXPECT_EQ(grid.currentColumn(), 2);
    EXPECT_EQ(changes, std::vector<qint64>{5});

    // Several rows at once: Shift+click, Ctrl+A; one row without multi-select.
    grid.setMultiSelect(true);
    grid.setCurrentRow(2);
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      grid.view()->visualRect(grid.model()->index(4, 0)).center());
    EXPECT_EQ(grid.selectedRows(), (std::vector<qint64>{2, 3, 4, 5}));
    EXPECT_EQ(grid.selectedCount(), 4);
    grid.selectAllRows();
    EXPECT_EQ(grid.selectedCount(), 9);
    grid.setMultiSelect(false);
    grid.setCurrentRow(7);
    EXPECT_EQ(grid.selectedRows(), std::vector<qint64>{7});

    // Keys go to the owner first; what it takes the grid does not act on.
    std::vector<int> keys;
    QObject::connect(&grid, &DataGrid::KeyDown, [&](int key, Qt::KeyboardModifiers, bool& handled) {
        keys.push_back(key);
        if (key == Qt::Key_End) {
            grid.setCurrentRow(grid.rowCount());
            handled = true;
        }
    });
    grid.view()->setFocus();
    QTest::keyClick(grid.view(), Qt::Key_End);
    EXPECT_EQ(grid.currentRow(), 9);
    EXPECT_EQ(keys, std::vector<int>{Qt::Key_End});

    int headers = 0;
    QObject::connect(&grid, &DataGrid::HeaderClick, [&](int c) { headers = c; });
    QHeaderView* h = grid.view()->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(headers, 2);
}

namespace {

// A slip-number-like grid: two read-only columns, two editable ones with maximum lengths.
struct EditFixture {
    QStringList log;
    DataGrid grid;

    EditFixture()
    {
        grid.addColumn("sNr", "TippSchein", 1250, GridAlign::Right);
        grid.addColumn("sep", "", 120);
        grid.addColumn("plus5", "PLUS5", 1000);
        grid.addColumn("einsatz", "Einsatz", 1000);
        grid.setMaxLength(3, 5);
        grid.setMaxLength(4, 4);
        for (int s = 1; s <= 3; ++s)
            grid.addRow({QString::number(s), "", "00000", "100"});
        grid.resize(500, 300);
        QObject::connect(&grid, &DataGrid::BeforeEdit, [this](int c, bool& cancel) {
            log << QStringLiteral("BeforeEdit %1").arg(c);
            cancel = c < 3;
        });
        QObject::connect(&grid, &DataGrid::EditBegin, [this] {
            log << QStringLiteral("EditBegin %1").arg(grid.editState());
        });
        QObject::connect(&grid, &DataGrid::EditEnd, [this] { log << QStringLiteral("EditEnd %1").arg(grid.editState()); });
        QObject::connect(&grid, &DataGrid::EditKeyPress, [](int& key) {
            if (key != 8 && key != 13 && key != 27 && (key < '0' || key > '9'))
                key = 0;
        });
        QObject::connect(&grid, &DataGrid::ValidateCell, [this](qint64 r, int c, QString& text) {
            log << QStringLiteral("ValidateCell %1 %2 %3").arg(r).arg(c).arg(text);
            if (c == 3)
                text = QStringLiteral("%1").arg(std::max(1, text.toInt()), 5, 10, QLatin1Char('0'));
        });
        QObject::connect(&grid, &DataGrid::AfterEdit, [this](qint64 r, int c, const QString& text) {
            log << QStringLiteral("AfterEdit %1 %2 %3").arg(r).arg(c).arg(text);
        });
        grid.show();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(DataGrid, EditingRaisesTheEventsInOrder)
{
    EditFixture f;
    QStringList changes;
    QObject::connect(&f.grid, &DataGrid::EditChange, [&](const QString& t) { changes << t; });

    // A refused column opens no editor.
    EXPECT_FALSE(f.grid.editCell(2, 1));
    EXPECT_EQ(f.grid.editState(), 0);
    EXPECT_EQ(f.log, QStringList{"BeforeEdit 1"});
    f.log.clear();

    // The owner opens a cell; letters are swallowed, the maximum length holds, Enter stores
    // the corrected text and moves on to the next cell.
    ASSERT_TRUE(f.grid.editCell(2, 3));
    ASSERT_NE(f.grid.editor(), nullptr);
    EXPECT_EQ(f.grid.editState(), 1);
    f.grid.editor()->selectAll();
    QTest::keyClicks(f.grid.editor(), "1a2b3");
    EXPECT_EQ(f.grid.editor()->text(), "123");
    QTest::keyClicks(f.grid.editor(), "4567");
    EXPECT_EQ(f.grid.editor()->text(), "12345");
    EXPECT_EQ(changes.last(), "12345");
    QTest::keyClick(f.grid.editor(), Qt::Key_Backspace);
    QTest::keyClick(f.grid.editor(), Qt::Key_Return);
    EXPECT_EQ(f.log, (QStringList{"BeforeEdit 3", "EditBegin 1", "ValidateCell 2 3 1234",
                                  "AfterEdit 2 3 01234", "EditEnd 0"}));
    EXPECT_EQ(f.grid.cellText(2, "plus5"), "01234");
    EXPECT_EQ(f.grid.editState(), 0);
    EXPECT_EQ(f.grid.currentRow(), 2);
    EXPECT_EQ(f.grid.currentColumn(), 4);

    // Typing on the grid opens the current cell with the typed key; Enter at the end of a
    // row moves to the first cell of the next one.
    f.log.clear();
    int stateAtKey = -1;
    auto keyState = QObject::connect(&f.grid, &DataGrid::EditKeyPress, [&](int&) { stateAtKey = f.grid.editState(); });
    f.grid.view()->setFocus();
    QTest::keyClick(f.grid.view(), Qt::Key_5);
    EXPECT_EQ(stateAtKey, 1);                 // the key that opened the editor finds the edit begun
    QObject::disconnect(keyState);
    ASSERT_NE(f.grid.editor(), nullptr);
    EXPECT_EQ(f.grid.editor()->text(), "5");
    QTest::keyClicks(f.grid.editor(), "00");
    QTest::keyClick(f.grid.editor(), Qt::Key_Enter);
    EXPECT_EQ(f.grid.cellText(2, 4), "500");
    EXPECT_EQ(f.grid.currentRow(), 3);
    EXPECT_EQ(f.grid.currentColumn(), 1);

    // nextCell() from the owner (what a sent TAB did) ends the edit and moves on, here
    // from the change event once the editor is full.
    QObject::connect(&f.grid, &DataGrid::EditChange, &f.grid, [&](const QString& t) {
        if (t.size() == 5)
            f.grid.nextCell();
    });
    f.log.clear();
    ASSERT_TRUE(f.grid.editCell(1, 3));
    f.grid.editor()->selectAll();
    QTest::keyClicks(f.grid.editor(), "98765");
    QCoreApplication::processEvents();
    EXPECT_EQ(f.grid.cellText(1, 3), "98765");
    EXPECT_EQ(f.grid.currentColumn(), 4);
    EXPECT_EQ(f.grid.editState(), 0);
    EXPECT_EQ(f.log.last(), "EditEnd 0");

    // A mouse press names the cell; the owner may open it at once.
    qint64 pressedRow = 0;
    int pressedCol = 0;
    QObject::connect(&f.grid, &DataGrid::CellMouseDown, [&](qint64 r, int c) {
        pressedRow = r;
        pressedCol = c;
        if (c >= 3)
            f.grid.editCell(r, c);
    });
    QTest::mouseClick(f.grid.view()->viewport(), Qt::LeftButton, {},
                      f.grid.view()->visualRect(f.grid.model()->index(2, 3)).center());
    EXPECT_EQ(pressedRow, 3);
    EXPECT_EQ(pressedCol, 4);
    EXPECT_EQ(f.grid.editState(), 1);
    // Escape drops the edit: nothing stored.
    f.log.clear();
    QTest::keyClicks(f.grid.editor(), "2");
    QTest::keyClick(f.grid.editor(), Qt::Key_Escape);
    EXPECT_EQ(f.grid.editState(), 0);
    EXPECT_EQ(f.grid.cellText(3, 4), "100");
    EXPECT_FALSE(f.log.join(' ').contains("AfterEdit"));
}

// A grid destroyed with a cell open (its window closed while the player types): the editor is
// closed while the grid is still whole, its text is not stored, and nothing of the edit reaches
// the grid after its destructor.
TEST(DataGrid, AGridDestroyedWithACellOpenClosesItWhileWhole)
{
    auto f = std::make_unique<EditFixture>();
    ASSERT_TRUE(f->grid.editCell(2, 3));
    f->grid.editor()->setFocus();
    QTest::keyClicks(f->grid.editor(), "777");
    QWidget* grid = &f->grid;
    int geschlossen = 0;
    bool danach = false;
    QObject::connect(f->grid.view(), &DataGridView::editorClosed, [&] {
        ++geschlossen;
        danach = danach || dynamic_cast<DataGrid*>(grid) == nullptr;   // the grid's own part is gone
    });
    f->log.clear();
    QStringList log;
    QObject::connect(&f->grid, &DataGrid::AfterEdit, [&](qint64, int, const QString& t) { log << t; });
    f.reset();
    EXPECT_EQ(geschlossen, 1);
    EXPECT_FALSE(danach);
    EXPECT_TRUE(log.isEmpty());
}

TEST(DataGrid, VirtualRowsTakeAnEditThroughTheOwner)
{
    std::vector<QString> daten = {"a", "b", "c"};
    DataGrid grid;
    grid.addColumn("x", "X", 1000);
    grid.addColumn("y", "Y", 1000);
    grid.setVirtualRows(3, [&](VirtualRow& r) {
        r.setText(1, daten[static_cast<size_t>(r.row() - 1)]);
        r.setText(2, QStringLiteral("fest"));
    });
    QObject::connect(&grid, &DataGrid::AfterEdit, [&](qint64 r, int c, const QString& t) {
        if (c == 1)
            daten[static_cast<size_t>(r - 1)] = t.toUpper();   // column 2 is not stored
    });
    grid.resize(300, 200);
    grid.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(grid.editCell(2, 1));
    grid.editor()->setText("neu");
    QTest::keyClick(grid.editor(), Qt::Key_Return);
    EXPECT_EQ(daten[1], "NEU");
    EXPECT_EQ(grid.cellText(2, 1), "NEU");        // asked again after the edit
    ASSERT_TRUE(grid.editCell(2, 2));
    grid.editor()->setText("weg");
    QTest::keyClick(grid.editor(), Qt::Key_Return);
    EXPECT_EQ(grid.cellText(2, 2), "fest");
}

TEST(DataGrid, AnOwnerThatRefillsTheGridAfterAnEditLeavesQtNothingToWarnAbout)
{
    // The history window shows the files anew after every correction: the rows go while the
    // edited cell's editor is being closed. The grid closes only the editor it still has.
    std::vector<QString> daten = {"a", "b", "c"};
    DataGrid grid;
    grid.addColumn("x", "X", 1000);
    const auto fuellen = [&] {
        grid.setVirtualRows(static_cast<qint64>(daten.size()),
                            [&](VirtualRow& r) { r.setText(1, daten[static_cast<size_t>(r.row() - 1)]); });
    };
    fuellen();
    QObject::connect(&grid, &DataGrid::AfterEdit, [&](qint64 r, int, const QString& t) {
        daten[static_cast<size_t>(r - 1)] = t;
        fuellen();
    });
    grid.resize(300, 200);
    grid.show();
    QCoreApplication::processEvents();
    testenv::QtWarnungen warnungen;
    for (const char* text : {"neu", "noch"}) {
        ASSERT_TRUE(grid.editCell(2, 1));
        grid.editor()->setText(QString::fromLatin1(text));
        QTest::keyClick(grid.editor(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(daten[1], "noch");
    EXPECT_EQ(grid.cellText(2, 1), "noch");
    EXPECT_TRUE(warnungen.texte().isEmpty()) << warnungen.texte().join('\n').toStdString();
}

TEST(DataGrid, AColumnWidensToItsLongestValueAndNeverNarrows)
{
    // The winnings of a large list: "24.683.407,00" in a column made for a few euros.
    DataGrid grid;
    grid.addColumn("win", "Gewinn in Euro", 400);
    grid.addRow({QStringLiteral("24.683.407,00")});
    grid.resize(200, 150);
    grid.show();
    QFont fett = grid.view()->font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    grid.widenColumnToText(1, QStringLiteral("24.683.407,00"));
    const int breite = grid.view()->columnWidth(0);
    EXPECT_GE(breite, fm.horizontalAdvance(QStringLiteral("24.683.407,00")));
    EXPECT_GE(breite, QFontMetrics(grid.view()->horizontalHeader()->font()).horizontalAdvance(QStringLiteral("Gewinn in Euro")));
    grid.widenColumnToText(1, QStringLiteral("1,00"));
    EXPECT_EQ(grid.view()->columnWidth(0), breite);
}

TEST(DataGrid, TheOwnerTakesKeysRefusesTextsAndAddsRowsInPlace)
{
    std::vector<QString> daten(50, QStringLiteral("1"));
    DataGrid grid;
    grid.addColumn("a", "A", 1000);
    grid.addColumn("b", "B", 1000);
    grid.setDigitsOnly(1, true);
    grid.setVirtualRows(50, [&](VirtualRow& r) {
        r.setText(1, daten[static_cast<size_t>(r.row() - 1)]);
        r.setToolTip(1, QStringLiteral("Zeile %1").arg(r.row()));
    });
    QStringList log;
    QObject::connect(&grid, &DataGrid::EditKeyDown, [&](int key, Qt::KeyboardModifiers, bool& handled) {
        if (key != Qt::Key_Down)
            return;
        handled = true;   // the owner's own move: the text is taken, the editor closes
        grid.endEdit(true);
        log << QStringLiteral("runter");
    });
    QObject::connect(&grid, &DataGrid::ValidateCell, [&](qint64, int, QString& text) {
        if (text == QLatin1String("0"))
            grid.refuseEdit();
    });
    QObject::connect(&grid, &DataGrid::AfterEdit, [&](qint64 r, int, const QString& t) {
        daten[static_cast<size_t>(r - 1)] = t;
        log << QStringLiteral("AfterEdit %1 %2").arg(r).arg(t);
    });
    Qt::MouseButton taste = Qt::NoButton;
    QObject::connect(&grid, &DataGrid::CellMouseDown, [&](qint64, int) { taste = grid.mouseButton(); });
    grid.resize(300, 300);
    grid.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(grid.model()->index(4, 0).data(Qt::ToolTipRole).toString(), "Zeile 5");
    EXPECT_FALSE(grid.model()->index(4, 1).data(Qt::ToolTipRole).isValid());

    // A digits-only editor takes no letter; a key the owner takes over never reaches it.
    ASSERT_TRUE(grid.editCell(2, 1));
    grid.editor()->selectAll();
    QTest::keyClicks(grid.editor(), "7x");
    EXPECT_EQ(grid.editor()->text(), "7");
    QTest::keyClick(grid.editor(), Qt::Key_Down);
    EXPECT_EQ(log, (QStringList{"AfterEdit 2 7", "runter"}));
    EXPECT_EQ(grid.editState(), 0);
    EXPECT_EQ(grid.cellText(2, 1), "7");

    // A refused text is neither stored nor told to the owner.
    log.clear();
    ASSERT_TRUE(grid.editCell(3, 1));
    grid.editor()->selectAll();
    QTest::keyClicks(grid.editor(), "0");
    QTest::keyClick(grid.editor(), Qt::Key_Return);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(grid.cellText(3, 1), "1");
    EXPECT_EQ(daten[2], "1");

    // The mouse button of a press is told with it.
    QTest::mouseClick(grid.view()->viewport(), Qt::RightButton, {},
                      grid.view()->visualRect(grid.model()->index(0, 1)).center());
    EXPECT_EQ(taste, Qt::RightButton);

    // Rows added and removed at the end leave the current row and the scrolling as they were.
    ASSERT_TRUE(grid.setCurrentRow(40));
    const int oben = grid.view()->verticalScrollBar()->value();
    ASSERT_GT(oben, 0);
    daten.push_back(QStringLiteral("9"));
    grid.resizeRows(51);
    EXPECT_EQ(grid.rowCount(), 51);
    EXPECT_EQ(grid.cellText(51, 1), "9");
    EXPECT_EQ(grid.currentRow(), 40);
    EXPECT_EQ(grid.view()->verticalScrollBar()->value(), oben);
    grid.resizeRows(50);
    EXPECT_EQ(grid.rowCount(), 50);
    EXPECT_EQ(grid.currentRow(), 40);
    EXPECT_EQ(grid.view()->verticalScrollBar()->value(), oben);
}

TEST(DataGrid, NewRowIsProposedCommittedAndCounted)
{
    std::vector<QStringList> daten = {{"1", "x"}, {"2", "y"}};
    DataGrid grid;
    grid.addColumn("nr", "Nr", 800);
    grid.addColumn("t", "Text", 1500);
    grid.setVirtualRows(2, [&](VirtualRow& r) {
        r.setText(1, daten[static_cast<size_t>(r.row() - 1)][0]);
        r.setText(2, daten[static_cast<size_t>(r.row() - 1)][1]);
    });
    grid.setAllowAddNew(true);
    QStringList log;
    QObject::connect(&grid, &DataGrid::BeforeInsert, [&](int c, QString& value, bool&) {
        log << QStringLiteral("BeforeInsert %1 %2").arg(c).arg(grid.editState());
        if (c == 1)
            value = QString::number(grid.rowCount() + 1);
    });
    QObject::connect(&grid, &DataGrid::AddNewCommit, [&] {
        log << "AddNewCommit";
        daten.push_back({grid.newRowCell(1), grid.newRowCell(2)});
    });
    QObject::connect(&grid, &DataGrid::AfterAddNew, [&] { log << QStringLiteral("AfterAddNew %1").arg(grid.rowCount()); });
    grid.resize(300, 200);
    grid.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.model()->rowCount(), 3);       // the empty row after the last one
    ASSERT_TRUE(grid.editCell(3, 2));
    EXPECT_EQ(grid.editState(), 2);
    EXPECT_EQ(grid.newRowCell(1), "3");
    QTest::keyClicks(grid.editor(), "neu");
    QTest::keyClick(grid.editor(), Qt::Key_Return);   // stays in the new row: last column -> next row
    EXPECT_EQ(grid.newRowCell(2), QString());           // committed: the new row is empty again
    EXPECT_EQ(log, (QStringList{"BeforeInsert 1 2", "BeforeInsert 2 2", "AddNewCommit", "AfterAddNew 3"}));
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cellText(3, 1), "3");
    EXPECT_EQ(grid.cellText(3, 2), "neu");
    EXPECT_EQ(grid.editState(), 0);

    // A row the owner cannot store is reported and not added.
    bool voll = true;
    QObject::connect(&grid, &DataGrid::AddNewCommit, [&] {
        if (voll)
            grid.reportAddNewError(61, "Datenträger voll");
    });
    int addNewCode = 0;
    QObject::connect(&grid, &DataGrid::AddNewError, [&](int c, const QString&) { addNewCode = c; });
    ASSERT_TRUE(grid.editCell(4, 2));
    QTest::keyClicks(grid.editor(), "zu viel");
    QTest::keyClick(grid.editor(), Qt::Key_Return);
    EXPECT_EQ(addNewCode, 61);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.newRowCell(2), QString());
    EXPECT_EQ(grid.editState(), 0);

    int code = 0;
    QString text;
    QObject::connect(&grid, &DataGrid::UpdateError, [&](int c, const QString& t) { code = c; text = t; });
    grid.reportUpdateError(61, "Datenträger voll");
    EXPECT_EQ(code, 61);
    EXPECT_EQ(text, "Datenträger voll");
}

class DataGridExport : public ProgramFolderTest {};

TEST_F(DataGridExport, WritesShownColumnsBoldCellsAndTheFooterRow)
{
    DataGrid grid;
    grid.addColumn("tippnr", "TippNr", 700, GridAlign::Right);
    grid.addColumn("tipprow", "Tipp-Reihe", 1000);
    grid.addColumn("t0", "0 Treffer", 900);
    grid.addColumn("t2", "2 Treffer", 900);
    grid.setColumnHidden("t0", true);
    grid.setVirtualRows(120, [](VirtualRow& r) {
        r.setText(1, QString::number(r.row()));
        r.setText(2, QStringLiteral("03 17"));
        r.setText(3, QStringLiteral("geheim"));
        r.setText(4, r.row() == 7 ? QStringLiteral("1") : QStringLiteral("--"));
        r.setBold(4, r.row() == 7);
    });
    grid.setFooterText(2, "TREFFERSUMMEN");
    grid.setFooterText(3, "verborgen");
    grid.setFooterText(4, "1");
    grid.setFooterVisible(true);
    grid.setReportTitle("Gewinnermittelung im KENO");
    grid.setReportSubtitle("Detail-Trefferauswertung");
    grid.setReportRowsPerPage(50);
    std::vector<qint64> progress;
    QStringList texts;
    QObject::connect(&grid, &DataGrid::ReportHeader, [&](int p, int n, QString& t) {
        t = QStringLiteral("Seite %1 von %2|>Stand: heute").arg(p).arg(n);
    });
    QObject::connect(&grid, &DataGrid::ReportFooter, [&](int p, int n, qint64 total, QString& t) {
        t = p == n ? QStringLiteral("Anzahl: %1|>Endsumme: %2").arg(total).arg(progress.size())
                   : QStringLiteral(">Zwischensumme: %1").arg(progress.size());
        texts << t;
    });
    const QString file = path("Report/Report.htm");
    QDir().mkpath(path("Report"));
    ASSERT_EQ(grid.exportHtml(file, [&](qint64 r, qint64) { progress.push_back(r); return true; }).art, Ergebnis::Ok);
    ASSERT_EQ(progress.size(), 120u);
    EXPECT_EQ(progress.back(), 120);
    EXPECT_EQ(texts, (QStringList{">Zwischensumme: 50", ">Zwischensumme: 100", "Anzahl: 120|>Endsumme: 120"}));
    EXPECT_EQ(grid.reportPages().count(), 3);

    const QByteArray html = testenv::readFile(file);
    EXPECT_FALSE(html.contains("0 Treffer"));          // the hidden column is left out
    EXPECT_FALSE(html.contains("geheim"));
    EXPECT_FALSE(html.contains("verborgen"));
    EXPECT_EQ(html.count("<th class=\"r\">TippNr</th><th>Tipp-Reihe</th><th>2 Treffer</th></tr>"), 3);
    EXPECT_EQ(html.count("<td><b>1</b></td>"), 1);    // row 7, the only bold cell
    EXPECT_EQ(html.count("<b>"), 1);
    // The footer row once, at the end of the last page's rows.
    EXPECT_EQ(html.count("<tr><th class=\"r\">&nbsp;</th><th>TREFFERSUMMEN</th><th>1</th></tr>"), 1);
    const qsizetype footerRow = html.indexOf("TREFFERSUMMEN");
    EXPECT_GT(footerRow, html.indexOf(">120<"));
    EXPECT_LT(footerRow, html.indexOf("Endsumme: 120"));
    EXPECT_TRUE(html.contains("<td>Anzahl: 120</td><td class=\"r\">Endsumme: 120</td>"));

    // No footer row while the footer is hidden.
    grid.setFooterVisible(false);
    ASSERT_EQ(grid.exportHtml(file).art, Ergebnis::Ok);
    EXPECT_FALSE(testenv::readFile(file).contains("TREFFERSUMMEN"));
}

TEST_F(DataGridExport, CancelStopsAfterTheRowAndThePreviewAsksItsOwner)
{
    DataGrid grid;
    grid.addColumn("a", "A", 1000);
    for (int i = 1; i <= 80; ++i)
        grid.addRow({QString::number(i)});
    const QString file = path("report.htm");
    ASSERT_EQ(grid.exportHtml(file).art, Ergebnis::Ok);
    const QByteArray before = testenv::readFile(file);

    qint64 last = 0;
    const auto cancelAt = [&](qint64 r, qint64) {
        last = r;
        return r != 30;
    };
    EXPECT_EQ(grid.exportHtml(file, cancelAt).art, Ergebnis::Abgebrochen);
    EXPECT_EQ(last, 30);
    EXPECT_EQ(testenv::readFile(file), before);

    // The preview: print (4) taken over by the owner, close (5) refused once, then allowed.
    std::vector<int> buttons;
    int refusals = 1;
    QObject::connect(&grid, &DataGrid::ReportButton, [&](int b, bool& cancel) {
        buttons.push_back(b);
        if (b == 4)
            cancel = true;
        if (b == 5 && refusals-- > 0)
            cancel = true;
    });
    int page = 0;
    QString pageFile;
    queueModalHandler([&](QDialog* d) {
        auto* p = qobject_cast<HtmlPreview*>(d);
        EXPECT_EQ(p, grid.reportPreview());
        p->showPage(2);
        page = p->currentPage();
        pageFile = p->pageFile();
        EXPECT_FALSE(p->printCurrentPage());
        p->closeButton()->click();
        EXPECT_TRUE(p->isVisible());
        p->closeButton()->click();
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_TRUE(grid.showReportPreview());
    EXPECT_EQ(buttons, (std::vector<int>{4, 5, 5}));
    EXPECT_EQ(page, 2);
    EXPECT_EQ(pageFile, file);
    EXPECT_EQ(grid.reportPreview(), nullptr);
}
