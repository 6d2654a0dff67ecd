#pragma once
// The entries "1" to n of a drop-down list (the slip lists "von" and "bis", the range of the
// draw analysis), made when they are shown: a list of 200,000 slips costs nothing up front,
// finding the entry of a typed number takes no walk over the list, and typing ahead in the
// list finds the next entry that begins with the keys, as in a list of the texts.
//
// How to use it:
//   auto* liste = new platform::Nummernliste(this);
//   platform::nummernlisteEinrichten(cmbVon, liste);   // editable, nothing inserted on Enter
//   liste->setAnzahl(AnzahlScheine);
//   connect(cmbVon, qOverload<int>(&QComboBox::activated), ...);          // an entry chosen
//   connect(cmbVon->lineEdit(), &QLineEdit::returnPressed, ...);          // Enter, once
//   platform::nummernlisteEinrichten(cmbBis, liste, false);  // a list that takes only its entries
#include <QAbstractListModel>

class QComboBox;

namespace platform {

class Nummernliste : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    void setAnzahl(qint64 n);
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : n_; }
    QVariant data(const QModelIndex& index, int role) const override;
    // The entry of a number at once (the combo box looks typed texts up through it).
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

private:
    // The first entry from ab on that begins with anfang (rundum: else the first of all); 0: none.
    int vorne(const QString& anfang, qint64 ab, bool rundum) const;

    int n_ = 0;
};

// Makes combo a list over liste. Editable: no completer, nothing inserted on Enter (and no
// search of the list then), the width not taken from the entries. Not editable: the list
// keeps its own settings and takes only its entries.
void nummernlisteEinrichten(QComboBox* combo, Nummernliste* liste, bool editierbar = true);

} // namespace platform
