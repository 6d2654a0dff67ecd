#include "mainwindow/grid_ui.h"

#include "core/formate.h"
#include "core/modSevMsgbox.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QVBoxLayout>
#include <climits>

using namespace grid;

namespace {


QString zweistellig(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

QFont schrift(const QString& familie, qreal punkte, bool fett = false)
{
    QFont f(familie);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

} // namespace

// ---------------------------------------------------------------- model

Grid1Model::Grid1Model(QObject* parent) : QAbstractTableModel(parent) {}

bool Grid1Model::fuellen(const QString& pfad, int tippsJeSchein)
{
    beginResetModel();
    neu_ = false;
    liste_.setTippsJeSchein(tippsJeSchein);
    const bool ok = liste_.oeffnen(pfad);
    endResetModel();
    return ok;
}

void Grid1Model::leeren()
{
    beginResetModel();
    neu_ = false;
    liste_.schliessen();
    endResetModel();
}

void Grid1Model::setAkzent(uint32_t bgr)
{
    akzent_ = bgrFarbe(bgr);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, Spaltenzahl - 1), {Qt::BackgroundRole});
}

void Grid1Model::setHervorheben(bool an, const std::array<uint8_t, 21>& zahlen)
{
    hervorheben_ = an;
    treffer_.fill(false);
    for (size_t i = 1; i < zahlen.size(); ++i)
        if (zahlen[i] != 0)
            treffer_[zahlen[i]] = true;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, Spaltenzahl - 1), {Qt::BackgroundRole});
}

void Grid1Model::zeilenLaden(qint64 von, qint64 bis)
{
    for (qint64 n = std::max<qint64>(von, 1); n <= std::min<qint64>(bis, liste_.anzahl()); ++n)
        liste_.zeile(n);
}

TippSatz Grid1Model::tipp(qint64 zeile) const
{
    if (neu_ && zeile == neueZeileNr())
        return neuSatz_;
    return liste_.zeile(zeile);
}

bool Grid1Model::platzhalterZeile(qint64 zeile) const
{
    return zeile == 1 && liste_.platzhalter() && !neu_;
}

void Grid1Model::neueZeileBeginnen(const QString& scheinNr)
{
    if (neu_ || !liste_.offen())
        return;
    neuSatz_ = TippSatz{};
    neuSatz_.setScheinNr(scheinNr.trimmed());
    neuSatz_.einsatz = 100;
    const qint64 n = liste_.anzahl();
    if (n > 0) {
        beginInsertRows({}, static_cast<int>(n), static_cast<int>(n));
        neu_ = true;
        endInsertRows();
    } else {
        neu_ = true;
        emit dataChanged(index(0, 0), index(0, Spaltenzahl - 1));
    }
}

bool Grid1Model::neueZeileHatZahlen() const
{
    if (!neu_)
        return false;
    for (uint8_t z : neuSatz_.z)
        if (z != 0)
            return true;
    return false;
}

bool Grid1Model::neueZeileSchreiben()
{
    if (!neu_)
        return false;
    // Rows another window appended meanwhile come first: the row then takes the slip number
    // of the place it is written to (that of the row above, or one of its own on a new slip).
    if (liste_.angehaengtVonAnderen())
        neuSatz_.setScheinNr(liste_.neueScheinNr(liste_.anzahl() + 1));
    if (!liste_.anhaengen(neuSatz_))
        return false;
    neu_ = false;
    const int r = static_cast<int>(liste_.anzahl() - 1);
    emit dataChanged(index(r, 0), index(r, Spaltenzahl - 1));
    return true;
}

void Grid1Model::neueZeileVerwerfen()
{
    if (!neu_)
        return;
    const qint64 n = liste_.anzahl();
    if (n > 0) {
        verwerfend_ = true;
        beginRemoveRows({}, static_cast<int>(n), static_cast<int>(n));
        neu_ = false;
        verwerfend_ = false;
        endRemoveRows();
    } else {
        neu_ = false;
        emit dataChanged(index(0, 0), index(0, Spaltenzahl - 1));
    }
}

int Grid1Model::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    qint64 n = liste_.zeilen();
    if (neu_ && liste_.anzahl() > 0)
        ++n;
    return static_cast<int>(std::min<qint64>(n, INT_MAX));
}

int Grid1Model::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Spaltenzahl;
}

QVariant Grid1Model::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const qint64 n = index.row() + 1;
    const int sp = index.column() + 1;
    const int tjs = liste_.tippsJeSchein();

    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (sp == SpTippNr)
            return formatAnzahl(n);
        if (sp == SpSep0 || sp == SpSep1)
            return QString();
        const TippSatz t = tipp(n);
        if (istZahlenspalte(sp)) {
            const int v = t.z[static_cast<size_t>(sp - SpZ1)];
            return v ? zweistellig(v) : QString();
        }
        if (platzhalterZeile(n))
            return QString();
        if (sp == SpScheinNr)
            return scheinNrAnzeige(t);
        return QString::number(t.einsatz);
    }
    case Qt::ToolTipRole:
        if (sp == SpTippNr)
            return QStringLiteral("SpielscheinNr. ") + formatAnzahl(scheinDerZeile(n, tjs))
                   + QStringLiteral(" der Tippliste");
        if (sp == SpScheinNr)
            return QStringLiteral("PLUS5-SpielscheinNr.");
        if (sp == SpEinsatz)
            return QStringLiteral("Spieleinsatz in EuroCent (100, 200, 500 o. 1000)");
        return {};
    case Qt::BackgroundRole:
        if (sp == SpTippNr || sp == SpScheinNr || sp == SpEinsatz)
            return bgrFarbe(scheinFarbe(n, tjs));
        if (sp == SpSep0 || sp == SpSep1)
            return QGuiApplication::palette().button();
        if (hervorheben_) {
            const int v = tipp(n).z[static_cast<size_t>(sp - SpZ1)];
            if (v != 0 && treffer_[static_cast<size_t>(v)])
                return bgrFarbe(FarbeTreffer);
        }
        if (n % 2 == 1 && akzent_.isValid())
            return akzent_;
        return {};
    case Qt::FontRole:
        if (istZahlenspalte(sp)) {
            static const QFont fett = schrift(QStringLiteral("Arial"), 9.75, true);
            return fett;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (sp == SpTippNr || sp == SpEinsatz)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant Grid1Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int sp = section + 1;
    if (sp == SpTippNr)
        return QStringLiteral("TippNr");
    if (istZahlenspalte(sp))
        return QStringLiteral("z") + zweistellig(sp - SpZ1 + 1);
    if (sp == SpScheinNr)
        return QStringLiteral("PLUS5");
    if (sp == SpEinsatz)
        return QStringLiteral("Einsatz");
    return QString();
}

Qt::ItemFlags Grid1Model::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && istZahlenspalte(index.column() + 1))
        f |= Qt::ItemIsEditable;
    return f;
}

bool Grid1Model::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int sp = index.column() + 1;
    if (!index.isValid() || role != Qt::EditRole || !istZahlenspalte(sp))
        return false;
    const qint64 n = index.row() + 1;
    const uint8_t wert = zahlAusText(value.toString());
    const int slot = sp - SpZ1 + 1;
    if (neu_ && n == neueZeileNr()) {
        neuSatz_.z[static_cast<size_t>(slot - 1)] = wert;
        emit dataChanged(index, index);
        return true;
    }
    const bool warPlatzhalter = liste_.platzhalter();
    if (!liste_.zahlSetzen(n, slot, wert)) {
        emit schreibfehler(QStringLiteral("Fehler beim Speichern der Tippreihe\r\n")
                           + QString::number(liste_.fehlercode()) + QLatin1Char(' ') + liste_.fehlertext());
        return false;
    }
    if (warPlatzhalter)
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), Spaltenzahl - 1));
    else
        emit dataChanged(index, index);
    return true;
}

// ---------------------------------------------------------------- delegate

QWidget* Grid1Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const
{
    auto* ed = new QLineEdit(parent);
    ed->setMaxLength(2);
    ed->setFrame(false);
    ed->setAlignment(Qt::AlignCenter);
    ed->setFont(schrift(QStringLiteral("Arial"), 9.75, true));
    ed->setProperty("zelle", QVariant::fromValue(QPersistentModelIndex(index)));
    auto* self = const_cast<Grid1Delegate*>(this);
    // A right click in the cell being edited is one on its cell: the Bearbeiten menu.
    ed->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ed, &QWidget::customContextMenuRequested, self,
            [self, zelle = QPersistentModelIndex(index)] { emit self->kontextmenue(zelle); });
    // While typing: a value above 70 is refused at once and what was typed is dropped.
    connect(ed, &QLineEdit::textEdited, self, [self, ed = QPointer<QLineEdit>(ed)](const QString& text) {
        if (!ed || !zahlZuGross(text) || ed->property("verworfen").toBool())
            return;
        ed->setProperty("verworfen", true);
        self->meldung(ed, 16, QStringLiteral("Die Zahl muß zwischen 1 und 70 liegen.\r\nDie fehlerhafte Eingabe wird gelöscht!"),
                      QStringLiteral("Eingabefehler"), true);
        if (ed)
            self->schliessen(ed, false);
    });
    editor_ = ed;
    emit self->bearbeitungBeginnt();
    return ed;
}

void Grid1Delegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* ed = qobject_cast<QLineEdit*>(editor);
    if (!ed || ed->property("verworfen").toBool())
        return;
    ed->setProperty("verworfen", true);   // one commit per edit
    const QString text = ed->text();
    if (text == index.data(Qt::EditRole).toString() || zahlZuGross(text))
        return;
    if (auto* m = qobject_cast<Grid1Model*>(model)) {
        const Einwand e = zahlPruefen(m->tipp(index.row() + 1), index.column() + 1, text);
        if (!e.ok()) {
            const_cast<Grid1Delegate*>(this)->meldung(ed, 48, e.text, e.titel, false);
            return;
        }
    }
    // A failed write reports itself in a box: the editor stays until the edit ends.
    const QPointer<QLineEdit> schutz = ed;
    ed->setProperty("meldung", true);
    model->setData(index, text, Qt::EditRole);
    if (schutz)
        schutz->setProperty("meldung", false);
}

void Grid1Delegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor_ == editor)
        editor_ = nullptr;
    emit const_cast<Grid1Delegate*>(this)->bearbeitungEndet();
    QStyledItemDelegate::destroyEditor(editor, index);
}

void Grid1Delegate::meldung(QLineEdit* ed, int flags, const QString& text, const QString& titel, bool einfach)
{
    // The box takes the focus from the editor while it runs its own event loop; the editor
    // must not close (and be deleted) under the running edit then: it is ended afterwards.
    const QPointer<QLineEdit> schutz = ed;
    if (ed)
        ed->setProperty("meldung", true);
    if (einfach)
        ShowPlainMsgBox(text, flags, titel);
    else
        ShowMsgBox(text, flags, titel);
    fokusZurueck();
    if (schutz)
        schutz->setProperty("meldung", false);
}

void Grid1Delegate::fokusZurueck() const
{
    // The rejected edit ends; the keys go to the grid again (its window gives the focus
    // back there once the box has closed), so the user types on at the same cell.
    if (auto* view = qobject_cast<QWidget*>(parent()))
        view->setFocus(Qt::OtherFocusReason);
}

void Grid1Delegate::schliessen(QLineEdit* ed, bool uebernehmen)
{
    if (uebernehmen)
        emit commitData(ed);
    emit closeEditor(ed, uebernehmen ? NoHint : RevertModelCache);
}

void Grid1Delegate::uebernehmen()
{
    if (QLineEdit* ed = editor_; ed && !ed->property("verworfen").toBool())
        schliessen(ed, true);
}

void Grid1Delegate::verwerfen()
{
    if (QLineEdit* ed = editor_) {
        ed->setProperty("verworfen", true);
        schliessen(ed, false);
    }
}

bool Grid1Delegate::eventFilter(QObject* object, QEvent* event)
{
    auto* ed = qobject_cast<QLineEdit*>(object);
    if (ed && event->type() == QEvent::FocusOut && ed->property("meldung").toBool())
        return true;   // a message box about this edit took the focus
    if (!ed || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    const QModelIndex zelle = ed->property("zelle").value<QPersistentModelIndex>();
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        schliessen(ed, true);
        emit eingabeTaste(zelle);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Backtab:
        schliessen(ed, true);
        emit nachbarzelle(zelle, -1);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Tab:
        schliessen(ed, true);
        emit nachbarzelle(zelle, +1);
        return true;
    case Qt::Key_Backspace:
        return true;
    default:
        break;
    }
    const QString t = ke->text();
    if (!t.isEmpty() && t.at(0).isPrint() && !(t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9')))
        return true;   // only digits are typed into a number cell
    return QStyledItemDelegate::eventFilter(object, event);
}

// ---------------------------------------------------------------- view

Grid1View::Grid1View(QWidget* parent) : QTableView(parent), delegate_(new Grid1Delegate(this))
{
    setObjectName(QStringLiteral("Grid1View"));
    setItemDelegate(delegate_);
    connect(delegate_, &Grid1Delegate::kontextmenue, this, [this](const QModelIndex& i) {
        if (i.isValid())
            emit zelleGedrueckt(i.row() + 1, i.column() + 1, Qt::RightButton);
    });
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    setFont(schrift(QStringLiteral("Arial"), 9.75));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollMode(ScrollPerPixel);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setFont(schrift(QStringLiteral("Verdana"), 9.75));
}

bool Grid1View::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && index.column() + 1 == SpTippNr && (editTriggers() & trigger)) {
        bool versuch = trigger == DoubleClicked || trigger == EditKeyPressed;
        if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(event)->text();
            versuch = !t.isEmpty() && t.at(0).isPrint();
        }
        if (versuch) {
            ShowMsgBox(QStringLiteral("Die TippNr. wird automatisch vergeben!"), vbExclamation,
                       QStringLiteral("Eingabe ist nich zulässig."));
            return false;
        }
    }
    return QTableView::edit(index, trigger, event);
}

void Grid1View::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex idx = indexAt(event->position().toPoint());
    const int spalte = idx.isValid() ? idx.column() + 1 : 0;
    if (!istZahlenspalte(spalte))
        delegate_->verwerfen();
    if (idx.isValid())
        emit zelleGedrueckt(idx.row() + 1, spalte, event->button());
    QTableView::mousePressEvent(event);
}

void Grid1View::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (previous.isValid() && current.row() != previous.row())
        emit zeileVerlassen(previous.row() + 1);
    if (current.isValid())
        emit zelleGewaehlt(current.row() + 1, current.column() + 1);
}

void Grid1View::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);   // moves the header; painting follows later
    sichtbareZeilenLaden();
}

void Grid1View::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    sichtbareZeilenLaden();
}

void Grid1View::sichtbareZeilenLaden()
{
    auto* m = qobject_cast<Grid1Model*>(model());
    if (!m || m->rowCount() == 0)
        return;
    // The rows the viewport shows after a scroll, which has already moved the header.
    const int erste = std::max(0, rowAt(0));
    int letzte = rowAt(viewport()->height() - 1);
    if (letzte < 0)
        letzte = m->rowCount() - 1;
    m->zeilenLaden(erste + 1, letzte + 1);
}

// ---------------------------------------------------------------- frame

Grid1Widget::Grid1Widget(QWidget* parent)
    : QFrame(parent), caption_(new QLabel(this)), view_(new Grid1View(this)),
      model_(new Grid1Model(this)), footer_(new QLabel(this))
{
    setObjectName(QStringLiteral("Grid1"));
    caption_->setObjectName(QStringLiteral("Grid1Caption"));
    footer_->setObjectName(QStringLiteral("Grid1Footer"));
    caption_->setFont(schrift(QStringLiteral("Verdana"), 9.75));
    caption_->setContentsMargins(4, 2, 4, 2);
    footer_->setFont(schrift(QStringLiteral("Verdana"), 9, true));
    footer_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    view_->setModel(model_);
    connect(model_, &QAbstractItemModel::modelReset, view_, &Grid1View::sichtbareZeilenLaden);

    auto* unten = new QHBoxLayout;
    unten->setContentsMargins(0, 0, 0, 0);
    unten->addWidget(footer_);
    unten->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(caption_);
    lay->addWidget(view_, 1);
    lay->addLayout(unten);
}

void Grid1Widget::setCaption(const QString& text) { caption_->setText(text); }
QString Grid1Widget::caption() const { return caption_->text(); }
void Grid1Widget::setFooter(const QString& text)
{
    footer_->setText(text);
    // Under column 1, but wide enough for a long count.
    const int breite = footer_->fontMetrics().horizontalAdvance(text) + footer_->contentsMargins().left()
                     + footer_->contentsMargins().right() + 4;
    footer_->setFixedWidth(std::max(view_->columnWidth(0) + view_->frameWidth(), breite));
}
QString Grid1Widget::footer() const { return footer_->text(); }

void Grid1Widget::setFarben(uint32_t hell, uint32_t dunkel, uint32_t akzent)
{
    hell_ = hell;
    dunkel_ = dunkel;
    const QString verlauf = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                                .arg(bgrFarbe(hell).name(), bgrFarbe(dunkel).name());
    caption_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: black; }").arg(verlauf));
    view_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: black; border: 0px;"
                       " border-right: 1px solid #808080; padding: 2px; }").arg(verlauf));
    model_->setAkzent(akzent);
}

void Grid1Widget::spaltenbreiten(const std::function<int(int)>& twipsZuPixel)
{
    static const int breiten[Spaltenzahl] = {840, 90, 470, 470, 470, 470, 470, 470, 470, 470, 470, 470, 90, 800, 840};
    for (int i = 0; i < Spaltenzahl; ++i)
        view_->setColumnWidth(i, twipsZuPixel(breiten[i]));
    // Row numbers of a very long list ("1.000.000") get the room they need.
    const QString laengste = formatAnzahl(static_cast<qint64>(std::max(1, model_->rowCount())));
    const int tippNr = view_->fontMetrics().horizontalAdvance(laengste) + 8;
    if (tippNr > view_->columnWidth(0))
        view_->setColumnWidth(0, tippNr);
    setFooter(footer_->text());
}

int Grid1Widget::benoetigteBreite() const
{
    int breite = 2 * view_->frameWidth() + view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    for (int i = 0; i < Spaltenzahl; ++i)
        breite += view_->columnWidth(i);
    return breite + 2 * frameWidth();
}
