#pragma once
// The entries "1" to n of an editable drop-down list (the slip lists "von" and "bis"), made
// when they are shown: a list of 200,000 slips costs nothing up front, and finding the entry
// of a typed number takes no walk over the list.
//
// How to use it:
//   auto* liste = new platform::Nummernliste(this);
//   platform::nummernlisteEinrichten(cmbVon, liste);   // editable, nothing inserted on Enter
//   liste->setAnzahl(AnzahlScheine);
//   connect(cmbVon, qOverload<int>(&QComboBox::activated), ...);          // an entry chosen
//   connect(cmbVon->lineEdit(), &QLineEdit::returnPressed, ...);          // Enter, once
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
    int n_ = 0;
};

// Makes combo an editable list over liste: no completer, nothing inserted on Enter (and no
// search of the list then), the width not taken from the entries.
void nummernlisteEinrichten(QComboBox* combo, Nummernliste* liste);

} // namespace platform
