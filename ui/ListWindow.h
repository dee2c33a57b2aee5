#pragma once

#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

#include "core/ListInput.h"
#include "picture/SheetPdf.h"
#include "settings/StoredChoices.h"
#include "ui/widgets/PlacedDialog.h"

class QCloseEvent;
class QMimeData;
namespace Ui {
class ListWindow;
}

namespace quorvel {

class BarCodeSource;
class ExportDialog;
class ListModel;
class ListPictureRun;
struct ListExportReport;

// "Bar codes from a list", beside the main window and not modal: a pasted column, a CSV file or
// a sequence in a table, each row checked, and pictures, a label sheet, copies and a TSV file of
// the ready rows. The size, height and typeface come from the main window, the pictures' type
// and choices from the export dialog; the label sheet is the window's own.
class ListWindow : public PlacedDialog {
    Q_OBJECT

public:
    static constexpr QPoint kOffsetFromMain{40, 60};

    explicit ListWindow(QWidget* mainWindow = nullptr);
    ~ListWindow() override;

    void setSources(BarCodeSource* main, ExportDialog* exportDialog);

    // Shows the window, or brings it to the front.
    void showWindow();

    const ListModel& model() const { return *model_; }
    // Whether pictures are being written.
    bool running() const { return run_ != nullptr; }

    // Reads a paste or a file's bytes into the table; `source` names it in the window.
    void readList(const QByteArray& bytes, const QString& source);

    // The sheet area's choices (the bar code's height and digits not yet filled in), or the
    // message why they are unusable.
    Outcome<SheetChoices> sheetChoices() const;

    void applyChoices(const StoredChoices& choices);
    void collectChoices(StoredChoices& choices) const;

public slots:
    void paste();
    void openFile();
    void makeSequence();
    void exportPictures();
    void printSheet();
    void copyAll();
    void saveList();
    void cancelRun();

protected:
    void buildForm() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void useColumn(int index);
    void kindChanged();
    void showCounts();
    void updateSheetControls();
    void applySheet(const StoredChoices& choices);
    void setRunning(bool running);
    void runFinished(const ListExportReport& report, const QString& folder);
    bool anyReady();
    void tell(const QString& message);
    QString startFolder() const;
    QString skippedRows() const;

    std::unique_ptr<Ui::ListWindow> ui;
    ListModel* model_ = nullptr;
    BarCodeSource* main_ = nullptr;
    ExportDialog* exportDialog_ = nullptr;
    std::unique_ptr<ListPictureRun> run_;
    std::optional<ListText> text_;  // the last paste or file, for a change of column
    QString source_;                // what it came from, as the window names it
    QString folder_;                // ListFolder
    int preferredColumn_ = 1;       // ListColumn
    std::optional<StoredChoices> pendingChoices_;
};

}  // namespace quorvel
