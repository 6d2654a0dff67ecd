#include "platform/nummernliste_ui.h"

#include <QComboBox>
#include <QListView>
#include <algorithm>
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
    const QString text = value.toString();
    if ((flags & Qt::MatchTypeMask) == Qt::MatchStartsWith) {
        if (hits != 1)
            return QAbstractListModel::match(start, role, value, hits, flags);
        const int z = vorne(text, start.isValid() ? start.row() + 1 : 1, flags.testFlag(Qt::MatchWrap));
        return z > 0 ? QModelIndexList{index(z - 1, 0)} : QModelIndexList{};
    }
    // Only a whole number names an entry; "007" is the text of no entry.
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > n_ || text != QString::number(n) || hits == 0)
        return {};
    return {index(n - 1, 0)};
}

int Nummernliste::vorne(const QString& anfang, qint64 ab, bool rundum) const
{
    if (n_ < 1)
        return 0;
    ab = std::clamp<qint64>(ab, 1, n_);
    if (anfang.isEmpty())
        return static_cast<int>(ab);
    // The entries that begin with p are p, p0..p9, p00..p99, ..: ranges that follow each other.
    if (anfang.size() > 10 || anfang.front() == QLatin1Char('0'))
        return 0;
    qint64 p = 0;
    for (const QChar c : anfang) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        p = p * 10 + (c.unicode() - '0');
    }
    for (qint64 unten = p, breite = 1; unten <= n_; unten *= 10, breite *= 10) {
        const qint64 oben = std::min<qint64>(unten + breite - 1, n_);
        if (oben >= ab)
            return static_cast<int>(std::max(unten, ab));
    }
    return rundum && p <= n_ ? static_cast<int>(p) : 0;
}

void nummernlisteEinrichten(QComboBox* combo, Nummernliste* liste, bool editierbar)
{
    if (editierbar) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setDuplicatesEnabled(true);   // Enter then neither searches nor inserts
        combo->setCompleter(nullptr);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(6);
    }
    combo->setModel(liste);
    if (auto* v = qobject_cast<QListView*>(combo->view())) {
        // Laid out in steps while the list is open: a long list opens at once.
        v->setUniformItemSizes(true);
        v->setLayoutMode(QListView::Batched);
        v->setBatchSize(2000);
    }
}

} // namespace platform
