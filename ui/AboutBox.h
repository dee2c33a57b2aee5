#pragma once

#include <QPoint>
#include <QString>
#include <memory>

#include "ui/widgets/PlacedDialog.h"

namespace Ui {
class AboutBox;
}

namespace quorvel {

// The About box: product, maker's address, version label and the manual button.
class AboutBox : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{139, 109};
    static inline const QString kCopyrightLine = QStringLiteral("\u00A9 2015 Veltrin Fonts, Inc.");

    explicit AboutBox(QWidget* mainWindow = nullptr);
    ~AboutBox() override;

    // The version label, for example "V7.0".
    void setVersionText(const QString& text);
    QString versionText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::AboutBox> ui;
};

}  // namespace quorvel
