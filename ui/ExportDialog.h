#pragma once

#include <QPoint>
#include <array>
#include <memory>

#include "picture/PictureType.h"
#include "core/Resolution.h"
#include "ui/widgets/PlacedDialog.h"

class QRadioButton;
namespace Ui {
class ExportDialog;
}

namespace quorvel {

class BarCodeSource;
struct StoredChoices;

// The export dialog: the resolution choice and the Save As button. The picture type last
// chosen in the save-file dialog is kept here, so that it outlives each save-file dialog and
// can be stored.
class ExportDialog : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{68, 101};

    explicit ExportDialog(QWidget* mainWindow = nullptr);
    ~ExportDialog() override;

    // The main window's Export button: before a successful Make only the main window's
    // message; otherwise this dialog, modally, making pictures of what the source shows.
    void exportFrom(BarCodeSource& source);

    // The checked row; 1200, 900 and 600 dpi are tested in that order, else 300 dpi.
    const ResolutionRow& checkedResolution() const;
    PictureType pictureType() const { return pictureType_; }

    // The stored resolution and picture type.
    void applyChoices(const StoredChoices& choices);
    void collectChoices(StoredChoices& choices) const;

public slots:
    // Save As: builds the picture, asks for the file and writes it. The dialog stays open.
    void saveAs();

protected:
    void buildForm() override;

private:
    // In the order of kResolutionRows.
    std::array<QRadioButton*, kResolutionRows.size()> resolutionButtons() const;

    std::unique_ptr<Ui::ExportDialog> ui;
    BarCodeSource* source_ = nullptr;
    PictureType pictureType_ = PictureType::Gif;
};

}  // namespace quorvel
