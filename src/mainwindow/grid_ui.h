#pragma once
// Grid1, the tip grid of the main window: a table view over a model that reads the open
// tip list in blocks on demand (grid::TippListe), a delegate for the number cells with the
// input checks, and the frame with the caption line and the footer.
#include "core/modGrid.h"
#include "platform/farben_ui.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <array>
#include <functional>

class QLabel;


class Grid1Model : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Grid1Model(QObject* parent = nullptr);

    bool fuellen(const QString& pfad, int tippsJeSchein);   // shows the list at pfad
    void leeren();                                          // no list, no rows
    grid::TippListe& liste() { return liste_; }
    void setAkzent(uint32_t bgr);                           // back colour of odd rows
    void setHervorheben(bool an, const std::array<uint8_t, 21>& zahlen);

    // Reads rows von..bis into the model (with their repairs) before they are drawn.
    void zeilenLaden(qint64 von, qint64 bis);
    // The row as the grid shows it (the new row while it is entered).
    TippSatz tipp(qint64 zeile) const;
    bool platzhalterZeile(qint64 zeile) const;

    // A new row being entered: shown after the last record (in place of the placeholder
    // of an empty list) and written only by neueZeileSchreiben().
    // False already while the new row is being removed, so that the view's move of the
    // current row away from it does not try to finish it.
    bool neueZeileAktiv() const { return neu_ && !verwerfend_; }
    qint64 neueZeileNr() const { return liste_.anzahl() + 1; }
    void neueZeileBeginnen(const QString& scheinNr);
    bool neueZeileHatZahlen() const;
    bool neueZeileSchreiben();
    void neueZeileVerwerfen();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void schreibfehler(const QString& text);   // a cell could not be written

private:
    mutable grid::TippListe liste_;
    bool neu_ = false;
    bool verwerfend_ = false;
    TippSatz neuSatz_;
    QColor akzent_;
    bool hervorheben_ = false;
    std::array<bool, 256> treffer_{};
};

class Grid1Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    QLineEdit* editor() const { return editor_; }
    // Ends the running edit and drops what was typed.
    void verwerfen();
    // Ends the running edit and takes what was typed (checked as on Enter).
    void uebernehmen();
    // After a message about the edit: the keyboard focus back to the grid.
    void fokusZurueck() const;

signals:
    void bearbeitungBeginnt();
    void bearbeitungEndet();
    void eingabeTaste(const QModelIndex& index);            // Enter in a cell
    void nachbarzelle(const QModelIndex& index, int schritt);  // arrows: -1 left, +1 right
    void kontextmenue(const QModelIndex& index);            // right click in the editor

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void schliessen(QLineEdit* ed, bool uebernehmen);
    // Shows a message about the running edit (plain system box when einfach).
    void meldung(QLineEdit* ed, int flags, const QString& text, const QString& titel, bool einfach);
    mutable QPointer<QLineEdit> editor_;
};

class Grid1View : public QTableView {
    Q_OBJECT
public:
    explicit Grid1View(QWidget* parent = nullptr);
    using QTableView::edit;
    Grid1Delegate* delegate() const { return delegate_; }
    bool bearbeitet() const { return state() == EditingState; }
    // The rows about to become visible are read in before they are painted.
    void sichtbareZeilenLaden();

signals:
    // A mouse button went down on cell (zeile, spalte), both counted from 1.
    void zelleGedrueckt(qint64 zeile, int spalte, Qt::MouseButton taste);
    void zeileVerlassen(qint64 zeile);
    // The current cell moved to (zeile, spalte), both counted from 1.
    void zelleGewaehlt(qint64 zeile, int spalte);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Grid1Delegate* delegate_;
};

// The grid with its caption line (the list's path) and the footer of column 1.
class Grid1Widget : public QFrame {
    Q_OBJECT
public:
    explicit Grid1Widget(QWidget* parent = nullptr);
    Grid1View* view() const { return view_; }
    Grid1Model* model() const { return model_; }
    void setCaption(const QString& text);
    QString caption() const;
    void setFooter(const QString& text);
    QString footer() const;
    void setFarben(uint32_t hell, uint32_t dunkel, uint32_t akzent);
    // The two gradient colours (&HBBGGRR) the grid carries now.
    uint32_t farbeHell() const { return hell_; }
    uint32_t farbeDunkel() const { return dunkel_; }
    void spaltenbreiten(const std::function<int(int)>& twipsZuPixel);
    int benoetigteBreite() const;   // all columns and the vertical scroll bar

private:
    QLabel* caption_;
    Grid1View* view_;
    Grid1Model* model_;
    QLabel* footer_;
    uint32_t hell_ = 0xFFE8D0;
    uint32_t dunkel_ = 0xE75200;
};
