#pragma once

#include <QPoint>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/BarFont.h"
#include "core/Outcome.h"
#include "core/Resolution.h"
#include "picture/ExactPicture.h"
#include "picture/PictureType.h"
#include "settings/StoredChoices.h"
#include "ui/widgets/PlacedDialog.h"

class QRadioButton;
namespace Ui {
class ExportDialog;
}

namespace quorvel {

class BarCodeSource;

// The export dialog: the resolution choice and the Save As button, and below them the exact
// pictures' choices and the check of each saved file. The picture type last chosen in the
// save-file dialog is kept here, so that it outlives each save-file dialog and can be stored.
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
    // The resolution a picture is made for: the printer resolution field's while "Exact for
    // printing" is on, otherwise the checked row's.
    int pictureDpi() const;
    // The exact pictures' choices, when "Exact for printing" is on.
    std::optional<ExactChoices> exactChoices() const;
    // The GS1 Digital Link of the bar code shown and the attributes typed, while "Add a GS1
    // Digital Link QR code" is on; empty when it is off; or the rule a field breaks.
    Outcome<std::string> digitalLinkUri() const;
    // The same for another bar code, such as the one the label dialog puts on a sheet.
    Outcome<std::string> digitalLinkUriOf(const QString& barText) const;
    // X in a picture of the typeface at a point size, as this dialog would save it.
    double pictureModuleMm(HeightLetter letter, int points) const;

    // The stored resolution, picture type and exact choices.
    void applyChoices(const StoredChoices& choices);
    void collectChoices(StoredChoices& choices) const;

public slots:
    // Save As: builds the picture, asks for the file, writes it and checks it. The dialog stays
    // open.
    void saveAs();

protected:
    void buildForm() override;

private:
    // In the order of kResolutionRows.
    std::array<QRadioButton*, kResolutionRows.size()> resolutionButtons() const;
    // The module, the width and what could not be met, for the choices of the moment.
    void showReadout();
    void showCheck(const QString& summary, bool passed);
    // The QR code's module and size, or why there can be none.
    void showDigitalLinkReadout(const std::optional<ExactChoices>& exact, int dpi);

    void applyToForm(const StoredChoices& choices);

    std::unique_ptr<Ui::ExportDialog> ui;
    BarCodeSource* source_ = nullptr;
    PictureType pictureType_ = PictureType::Gif;
    std::optional<StoredChoices> pendingChoices_;  // applied when the form is made
    QString lastFolder_;  // where the last picture was saved; the save dialog starts there
};

}  // namespace quorvel
