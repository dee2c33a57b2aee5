#pragma once

#include <QTextEdit>

namespace quorvel {

// The preview of the bar code. A copy of it carries the characters with their typeface and size
// as RTF too, besides Qt's HTML and plain text, since word processors paste RTF most faithfully.
class PreviewBox : public QTextEdit {
    Q_OBJECT

public:
    using QTextEdit::QTextEdit;

    // Selects the whole content and copies it to the clipboard.
    void copyAll();

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace quorvel
