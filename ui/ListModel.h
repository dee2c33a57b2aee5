#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

#include "core/Kinds.h"
#include "core/ListInput.h"
#include "core/ListRows.h"

namespace quorvel {

// The list window's table: every row checked by the encoder of the list's kind, again when its
// input is edited, and rows with a number seen before marked. A model, not widgets per row, so
// that a list of 100,000 rows stays quick.
class ListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { kLine, kInput, kNumber, kStatus, kBarString, kColumns };

    explicit ListModel(QObject* parent = nullptr);

    // Replaces the rows.
    void setEntries(const std::vector<ListEntry>& entries);
    // The kind and Bookland's price add-on (empty for none); every row is checked again.
    void setKind(SymbolKind kind, const QString& price);
    SymbolKind kind() const { return kind_; }

    const std::vector<ListRow>& rows() const { return rows_; }
    const ListCounts& counts() const { return counts_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The counts changed.
    void countsChanged();

private:
    EncodeOptions options() const;
    void recount();

    std::vector<ListRow> rows_;
    SymbolKind kind_ = SymbolKind::Ean13;
    std::string price_;
    ListCounts counts_;
};

}  // namespace quorvel
