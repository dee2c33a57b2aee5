#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <array>
#include <memory>

class QRadioButton;
namespace Ui {
class TConvert;
}

// The export dialog: the resolution choice and the Save As button. The save-file type
// index is kept here so that it outlives each save-file dialog and can be stored.
class TConvert : public QDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{68, 101};
    // The save-file type list starts at 1; 2 is GIF.
    static constexpr int kDefaultFilterIndex = 2;

    explicit TConvert(QWidget* mainWindow = nullptr);
    ~TConvert() override;

    void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

    QRadioButton* rb300() const;
    QRadioButton* rb600() const;
    QRadioButton* rb900() const;
    QRadioButton* rb1200() const;
    // RB300, RB600, RB900, RB1200 in that order.
    std::array<QRadioButton*, 4> resolutionButtons() const;

    int filterIndex() const { return filterIndex_; }
    void setFilterIndex(int index) { filterIndex_ = index; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TConvert> ui;
    QPointer<QWidget> mainWindow_;
    int filterIndex_ = kDefaultFilterIndex;
};
