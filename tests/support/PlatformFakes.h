#pragma once

// Recording fakes of the platform services, for tests. Install one with
// quorvel::platform::ScopedFake<Service> for the length of a test.

#include <QDate>
#include <QPoint>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/Documents.h"
#include "platform/MessageBoxes.h"
#include "platform/PrintDialog.h"
#include "platform/Shell.h"

namespace quorvel::platform::testing {

struct ShownMessage {
    enum class Kind { Warning, Error };
    Kind kind;
    QString text;
    QPoint topLeft;  // warnings: where the real box would stand; errors: null point
};

class FakeMessageBoxes final : public MessageBoxes {
public:
    std::vector<ShownMessage> shown;
    // Runs while the "box" is open, e.g. to check what the program shows behind it.
    std::function<void(const ShownMessage&)> onShow;

    void warning(QWidget& mainWindow, const QString& text) override {
        record({ShownMessage::Kind::Warning, text, warningBoxTopLeft(mainWindow)});
    }
    void error(QWidget*, const QString& text) override {
        record({ShownMessage::Kind::Error, text, {}});
    }
    QStringList texts() const {
        QStringList list;
        for (const auto& m : shown) {
            list << m.text;
        }
        return list;
    }

private:
    void record(const ShownMessage& m) {
        shown.push_back(m);
        if (onShow) {
            onShow(m);
        }
    }
};

class FakeBeeper final : public Beeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

class FakeShell final : public Shell {
public:
    std::vector<ShellRequest> requests;
    void open(const ShellRequest& request) override { requests.push_back(request); }
};

// Answers the print dialog by choosing a PDF file at the given resolution, or by cancelling.
class FakePrintDialog final : public PrintDialog {
public:
    QString pdfFile;  // empty: the user cancels
    int resolution = 600;
    int runs = 0;
    bool run(QWidget*, QPrinter& printer) override {
        ++runs;
        if (pdfFile.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        printer.setResolution(resolution);
        // The printable area is the whole page, so positions on it are positions on paper.
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        return true;
    }
};

class FakeClock final : public Clock {
public:
    QDate date{2015, 6, 15};
    QDate today() override { return date; }
};

class FakeDocuments final : public Documents {
public:
    QString path;
    explicit FakeDocuments(QString folder) : path(std::move(folder)) {}
    QString folder() override { return path; }
};

}  // namespace quorvel::platform::testing
