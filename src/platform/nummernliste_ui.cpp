#include "platform/nummernliste_ui.h"

#include <QComboBox>
#include <QListView>
#include <climits>

namespace platform {

void Nummernliste::setAnzahl(qint64 n)
{
    beginResetModel();
    n_ = static_cast<int>(std::clamp<qint64>(n, 0, INT_MAX));
    endResetModel();
}

QVariant Nummernliste::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return QString::number(index.row() + 1);
}

QModelIndexList Nummernliste::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                    Qt::MatchFlags flags) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QAbstractListModel::match(start, role, value, hits, flags);
    // Only a whole number names an entry; "007" is the text of no entry.
    bool ok = false;
    const QString text = value.toString();
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > n_ || text != QString::number(n) || hits == 0)
        return {};
    return {index(n - 1, 0)};
}

void nummernlisteEinrichten(QComboBox* combo, Nummernliste* liste)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setDuplicatesEnabled(true);   // Enter then neither searches nor inserts
    combo->setCompleter(nullptr);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(6);
    combo->setModel(liste);
    if (auto* v = qobject_cast<QListView*>(combo->view())) {
        // Laid out in steps while the list is open: a long list opens at once.
        v->setUniformItemSizes(true);
        v->setLayoutMode(QListView::Batched);
        v->setBatchSize(2000);
    }
}

} // namespace platform
