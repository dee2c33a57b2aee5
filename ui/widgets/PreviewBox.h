#pragma once

#include <QTextEdit>

namespace quorvel {

// The preview of the bar code. A copy of it carries the characters with their typeface and size
// as RTF too, besides Qt's HTML and plain text, since word processors paste RTF most faithfully.
class PreviewBox : public QTextEdit {
    Q_OBJECT

public:
    explicit PreviewBox(QWidget* parent = nullptr);

    // Copies the whole content to the clipboard and leaves nothing selected.
    void copyAll();

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace quorvel
