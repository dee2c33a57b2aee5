#pragma once

#include <QPoint>
#include <array>
#include <memory>

#include "PlacedDialog.h"

class QRadioButton;
namespace Ui {
class TConvert;
}
namespace quorvel {
class BarCodeSource;
struct ResolutionRow;
}  // namespace quorvel

// The export dialog: the resolution choice and the Save As button. The save-file type
// index is kept here so that it outlives each save-file dialog and can be stored.
class TConvert : public PlacedDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{68, 101};
    // The save-file type list starts at 1; 2 is GIF.
    static constexpr int kDefaultFilterIndex = 2;

    explicit TConvert(QWidget* mainWindow = nullptr);
    ~TConvert() override;

    QRadioButton* rb300() const;
    QRadioButton* rb600() const;
    QRadioButton* rb900() const;
    QRadioButton* rb1200() const;
    // RB300, RB600, RB900, RB1200 in that order.
    std::array<QRadioButton*, 4> resolutionButtons() const;

    int filterIndex() const { return filterIndex_; }
    void setFilterIndex(int index) { filterIndex_ = index; }

    // The main window's Export button: before a successful Make only the main window's
    // message; otherwise this dialog, modally, reading the main window given.
    void BuildGraphicClick(quorvel::BarCodeSource& source);
    // The main window the pictures are made from.
    void setSource(quorvel::BarCodeSource* source) { source_ = source; }

    // The checked row; RB1200, RB900 and RB600 are tested in that order, else 300 dpi.
    const quorvel::ResolutionRow& checkedResolution() const;

public slots:
    // Save As: builds the picture, asks for the file and writes it. The dialog stays open.
    void MakeGraphicClick();

private:
    std::unique_ptr<Ui::TConvert> ui;
    quorvel::BarCodeSource* source_ = nullptr;
    int filterIndex_ = kDefaultFilterIndex;
};
