#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "BarCodeSource.h"
#include "EncodingController.h"

class QDialog;
class QEvent;
class QCloseEvent;
namespace Ui {
class TForm1;
}

// The program's version as the About box shows it, after a "V".
inline constexpr const char* kProgramVersion = "7.0";

// The dialogs the main window opens or writes into; all are created before it is shown.
struct MainDialogs {
    QPointer<QDialog> warningBox;  // TWarningBox
    QPointer<QDialog> tip;         // TTip
    QPointer<QDialog> about;       // TForm2
    QPointer<QDialog> convert;     // TConvert
    QPointer<QDialog> labels;      // TForm3
    QPointer<QDialog> update;      // TForm4
};

// The two numbers of the yearly update-reminder rule, as loading the settings yields them.
struct ReminderNumbers {
    int monthStamp = 0;  // the current MonthStamp
    int instDt = 0;      // the stored InstDt
};

// The main window "Make an EAN bar code".
class TForm1 : public QWidget, public quorvel::BarCodeSource {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void setDialogs(const MainDialogs& dialogs) { dialogs_ = dialogs; }
    const MainDialogs& dialogs() const { return dialogs_; }

    quorvel::EncodingController& encoding() { return *encoding_; }
    const quorvel::EncodingController& encoding() const { return *encoding_; }

    // Run state.
    bool clipboardWarningDone() const { return clipboardWarningDone_; }
    void setClipboardWarningDone(bool done) { clipboardWarningDone_ = done; }
    bool dataFolderFound() const { return dataFolderFound_; }
    const QString& helpFilePath() const { return helpFilePath_; }
    bool startFormDone() const { return startFormDone_; }

    // BarCodeSource
    bool madeFlag() const override;
    QString barTextOutText() const override;
    QString pointSizeText() const override;
    bool sizeAChecked() const override;
    QString barFontName() const override;
    void showMessageInPreview(const QString& message) override;
    QWidget* mainWindow() override { return this; }
    void focusBarTextInput() override;

public slots:
    void StartForm();
    void FormClose();

    void MakeButtonClickClick();
    void EAN8BC();
    void EAN13BC();
    void BookLandBC();
    void PriceCodeClick();
    void SizeAClick();
    void PointSizeChange();
    void TipoftheDayClick();
    void SpeedButton1Click();
    void TipCheckBoxClick();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Start-up step 7: applies the stored settings to this window and the dialogs. nullopt
    // ends the start-up sequence (the settings file could not be written).
    std::optional<ReminderNumbers> loadSettingsAtStartup();
    // Start-up step 8: the update reminder, or the tip of the day.
    void tipOrReminderAtStartup(const ReminderNumbers& numbers);
    // Close step 1, only when the data folder was found at start.
    void saveSettingsAtClose();

    void buildHelpFilePath();
    void enterEan8InputState();
    void applyHintTime();
    bool checkDataFolder();
    void applyFonts();
    void applyPictures();
    void connectHandlers();
    void showModal(QDialog* dialog);

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<quorvel::EncodingController> encoding_;
    MainDialogs dialogs_;
    bool clipboardWarningDone_ = true;
    bool dataFolderFound_ = false;
    bool startFormDone_ = false;
    QString helpFilePath_;
    QMetaObject::Connection focusWatch_;
};
