#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <memory>

namespace Ui {
class TTip;
}

// The tip of the day: one tip at a time over a drawn background, with a Tip N of M counter.
class TTip : public QDialog {
    Q_OBJECT

public:
    // Shown at this offset from the main window's frame corner at every opening.
    static constexpr QPoint kOffsetFromMain{81, 100};

    explicit TTip(QWidget* mainWindow = nullptr);
    ~TTip() override;

    void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TTip> ui;
    QPointer<QWidget> mainWindow_;
};
