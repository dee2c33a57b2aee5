#pragma once

#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include <optional>
#include "picture/SheetPdf.h"

#include "settings/StoredChoices.h"
#include "ui/widgets/PlacedDialog.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
namespace Ui {
class LabelDialog;
}

namespace quorvel {

class BarCodeSource;

// A sheet area's controls: the label dialog's, and the list window's of its own.
struct SheetControls {
    QComboBox* stock;
    QLineEdit* custom;
    QSpinBox* startRow;
    QSpinBox* startColumn;
    QCheckBox* outline;
    QDoubleSpinBox* offsetX;
    QDoubleSpinBox* offsetY;
};

// The stocks of the table, each with its name as data, and Custom last.
void FillStockList(QComboBox& box);
// The sheet choices as the controls hold them (the bar code's height and digits not yet filled
// in), or the message why they are unusable.
Outcome<SheetChoices> SheetChoicesOf(const SheetControls& controls);
// The stored stock's entry, its name compared as --sheet compares it; vf161 for any other.
int StockIndex(const QComboBox& box, const QString& stored);
// A stored number, or the default when it is none or not finite.
double FiniteOr(const QString& stored, const QString& fallback);

// The label dialog: the label-sheet choice and whether to explain pasting.
class LabelDialog : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{83, 25};

    explicit LabelDialog(QWidget* mainWindow = nullptr);
    ~LabelDialog() override;

    // The main window's Labels button: before a successful Make only the main window's
    // message; otherwise this dialog, modally, for the bar code the source shows.
    void openFor(BarCodeSource& source);

    // 1 to 8 for the checked one of L1 to L8, else 9 (Custom).
    int labelSize() const;
    // "vf167.rtf" to "vf164.rtf" for L1 to L8, "custom.rtf" for Custom.
    QString templateName() const;

    // The sheet choices as the controls hold them (the bar code's height and digits not yet
    // filled in), or the message why they are unusable.
    Outcome<SheetChoices> sheetChoices() const;
    // The labels Print Sheet prints: the rest of the sheet, or the number asked for.
    long sheetLabels(const SheetChoices& choices) const;

    // The GS1 Digital Link URI that the export dialog's choice gives a bar code: empty for none,
    // or why it cannot be built. Print Sheet puts its QR code beside each label's EAN.
    using DigitalLinkOf = std::function<Outcome<std::string>(const QString& barText)>;
    void setDigitalLink(DigitalLinkOf uriOf);

    // The stored label size, paste explanation and sheet choices.
    void applyChoices(const StoredChoices& choices);
    void collectChoices(StoredChoices& choices) const;

public slots:
    // Copies the bar code, explains the paste when asked to, and opens the chosen template in
    // the word processor. The dialog closes in every outcome.
    void printLabels();
    // Return: closes without copying or opening anything.
    void returnToMain();
    // Prints the bar code on the chosen label sheet through the print dialog; a refusal or a
    // printer's failure is a message box and the dialog stays open.
    void printSheet();

protected:
    void buildForm() override;

private:
    // L1 to L9.
    std::array<QRadioButton*, 9> labelButtons() const;

    // False, after the user has been told, when the template is not in the data folder.
    bool templateFound(const QString& path, const QString& folder);

    // Custom's numbers only for Custom; the number of labels only when not filling the sheet;
    // and what the bar code's fit on the stock will be.
    void updateSheetControls();
    void applyToForm(const StoredChoices& choices);

    std::unique_ptr<Ui::LabelDialog> ui;
    BarCodeSource* source_ = nullptr;
    DigitalLinkOf digitalLink_;
    std::optional<StoredChoices> pendingChoices_;  // applied when the form is made
};

}  // namespace quorvel
