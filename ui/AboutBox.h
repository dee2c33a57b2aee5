#pragma once

#include <QPoint>
#include <QString>
#include <memory>

#include "ui/widgets/PlacedDialog.h"

namespace Ui {
class AboutBox;
}

namespace quorvel {

class BarCodeSource;

// The About box: product, maker's address, the version label that checks for an update, and
// the manual button.
class AboutBox : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{139, 109};

    explicit AboutBox(QWidget* mainWindow = nullptr);
    ~AboutBox() override;

    // Modally, for the main window given.
    void openFor(BarCodeSource& source);

    // The version label, for example "V7.0".
    void setVersionText(const QString& text);
    QString versionText() const;

public slots:
    // The version label: the main window's input gets the focus back, the update check opens
    // in the browser, and the box stays open.
    void checkForUpdate();
    void openManual();

protected:
    void buildForm() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::AboutBox> ui;
    BarCodeSource* source_ = nullptr;
    QString versionText_;  // until the form is made
};

}  // namespace quorvel
