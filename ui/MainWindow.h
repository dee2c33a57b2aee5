#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "ui/BarCodeSource.h"
#include "ui/EncodingController.h"

class QCloseEvent;
class QEvent;
namespace Ui {
class MainWindow;
}

namespace quorvel {

class AboutBox;
class ClipboardWarning;
class ExportDialog;
class LabelDialog;
class ListWindow;
class TipDialog;
struct StoredChoices;

// The main window "Make an EAN bar code": the input, the switches, Make and the preview, and
// the buttons that open the dialogs.
class MainWindow : public QWidget, public BarCodeSource {
    Q_OBJECT

public:
    // The dialogs the buttons open. All exist before the window is shown.
    struct Dialogs {
        ClipboardWarning* clipboardWarning = nullptr;
        TipDialog* tip = nullptr;
        AboutBox* about = nullptr;
        ExportDialog* exportDialog = nullptr;
        LabelDialog* labels = nullptr;
        ListWindow* list = nullptr;
    };

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void setDialogs(const Dialogs& dialogs);

    EncodingController& encoding() { return *encoding_; }
    const EncodingController& encoding() const { return *encoding_; }

    // Run state.
    bool clipboardWarningDone() const { return clipboardWarningDone_; }
    void setClipboardWarningDone(bool done) { clipboardWarningDone_ = done; }
    const QString& helpFilePath() const { return helpFilePath_; }
    void setHelpFilePath(const QString& path) { helpFilePath_ = path; }

    // The prompt, price controls and focus of EAN 8, as start-up leaves them.
    void enterEan8InputState();
    // "Tip of the day?"
    bool tipOnStartup() const;
    void setTipOnStartup(bool on);

    // The stored choices this window shows. Applying runs the click reactions of the controls
    // it changes, as a user's click would.
    void applyChoices(const StoredChoices& choices);
    void collectChoices(StoredChoices& choices) const;

    // BarCodeSource
    bool madeFlag() const override;
    BarCodeChoice currentChoice() const override;
    void showMessageInPreview(const QString& message) override;
    void focusBarTextInput() override;
    void copyPreview() override;
    QWidget& mainWindow() override { return *this; }

signals:
    // The window is on the screen or became active, whichever came first: start-up runs now,
    // once.
    void readyToStart();
    // The clipboard warning was closed with OK and "Don't show this warning box again" ticked.
    void clipboardWarningDeclined();
    // The user closes the window; the program ends after it.
    void closing();

public slots:
    void copyToClipboard();
    void printLabels();
    void printSample();
    void exportPicture();
    void openList();  // the list window, beside this one
    void showTips();
    void showAbout();
    void openHelp();          // the Help button and F1 in the input box
    void openControlsList();  // the list of every control of the program
    void openProductPage();   // the web address under the preview

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDue();
    void applyFonts();
    void applyPictures();
    void connectHandlers();

    std::unique_ptr<Ui::MainWindow> ui;
    std::unique_ptr<EncodingController> encoding_;
    Dialogs dialogs_;
    bool clipboardWarningDone_ = true;
    bool startDue_ = false;
    QString helpFilePath_;
    QMetaObject::Connection focusWatch_;
};

}  // namespace quorvel
