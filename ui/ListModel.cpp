#include "ui/ListModel.h"

#include <QBrush>
#include <QColor>
#include <array>

namespace quorvel {

namespace {

const std::array<const char*, ListModel::kColumns> kHeaders{"Line", "Input", "Number", "Status",
                                                            "BarString"};

QString Text(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

EncodeOptions ListModel::options() const {
    EncodeOptions o;
    o.priceOn = !price_.empty();
    o.price = price_;
    return o;
}

void ListModel::recount() {
    counts_ = CountList(rows_);
    emit countsChanged();
}

void ListModel::setEntries(const std::vector<ListEntry>& entries) {
    beginResetModel();
    rows_ = CheckList(kind_, entries, options());
    endResetModel();
    recount();
}

void ListModel::setKind(SymbolKind kind, const QString& price) {
    kind_ = kind;
    price_ = price.trimmed().toStdString();
    if (rows_.empty()) {
        return;
    }
    std::vector<ListEntry> entries;
    entries.reserve(rows_.size());
    for (const ListRow& row : rows_) {
        entries.push_back({row.line, row.input});
    }
    rows_ = CheckList(kind_, entries, options());
    emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
    recount();
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const ListRow& row = rows_[std::size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
            case kLine:
                return qlonglong(row.line);
            case kInput:
                return Text(row.input);
            case kNumber:
                return row.ok ? Text(row.number) : QString();
            case kStatus:
                return Text(row.status);
            case kBarString:
                return row.ok ? Text(row.encoded.barString) : QString();
            default:
                return {};
        }
    }
    if (role == Qt::ToolTipRole) {
        if (!row.ok) {
            return Text(row.status);
        }
        if (row.duplicateOf != 0) {
            return tr("The same number as line %1").arg(row.duplicateOf);
        }
        return {};
    }
    if (role == Qt::BackgroundRole) {
        if (!row.ok) {
            return QBrush(QColor(0xff, 0xe0, 0xe0));
        }
        if (row.duplicateOf != 0) {
            return QBrush(QColor(0xff, 0xf0, 0xb0));
        }
    }
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumns) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return tr(kHeaders.at(std::size_t(section)));
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == kInput) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != kInput || index.row() >= rowCount()) {
        return false;
    }
    ListRow& row = rows_[std::size_t(index.row())];
    row = CheckListEntry(kind_, {row.line, value.toString().toStdString()}, options());
    // Another row's mark may follow this one's number.
    MarkDuplicates(rows_);
    emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, kColumns - 1));
    recount();
    return true;
}

}  // namespace quorvel
