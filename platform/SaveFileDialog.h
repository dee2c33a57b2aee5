#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Replaceable.h"

class QWidget;

namespace quorvel::platform {

// What the export asks of the save-file dialog.
struct SaveFileRequest {
    QStringList filters;  // "description (*.ext)", shown in this order
    int filterIndex = 1;  // preselected, counted from 1
    QString folder;       // where the dialog starts
};

struct SaveFileAnswer {
    QString fileName;     // as the user gave it, full path
    int filterIndex = 1;  // the type left selected, counted from 1
};

// The save-file dialog, without an overwrite prompt. Tests install a fake to answer it.
class SaveFileDialog : public Replaceable<SaveFileDialog> {
public:
    virtual ~SaveFileDialog() = default;
    // nullopt when the user cancels.
    virtual std::optional<SaveFileAnswer> run(QWidget* parent, const SaveFileRequest& request) = 0;

    static SaveFileDialog& current();
};

// "Name|*.ext|Name|*.ext" pairs as Qt's "Name (*.ext)" filters.
QStringList FiltersFromPairs(const QString& pairs);

}  // namespace quorvel::platform
