#pragma once

#include <QPoint>
#include <QString>
#include <memory>

#include "PlacedDialog.h"

namespace Ui {
class TForm2;
}

// The About box: product, maker's address, version label and the manual button.
class TForm2 : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{139, 109};
    static inline const QString kCopyrightLine = QStringLiteral("\u00A9 2015 Veltrin Fonts, Inc.");

    explicit TForm2(QWidget* mainWindow = nullptr);
    ~TForm2() override;

    // The version label, for example "V7.0".
    void setVersionText(const QString& text);
    QString versionText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TForm2> ui;
};
