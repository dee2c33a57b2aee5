#pragma once

// Recording fakes of the platform services, for tests. Declare one as Installed<FakeBeeper>
// to have it stand in for its service for as long as it lives.

#include <QDate>
#include <QPoint>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/Documents.h"
#include "platform/MessageBoxes.h"
#include "platform/OpenDialogs.h"
#include "platform/PrintDialog.h"
#include "platform/Replaceable.h"
#include "platform/SaveFileDialog.h"
#include "platform/Shell.h"

namespace quorvel::platform::testing {

struct ShownMessage {
    enum class Kind { Warning, Error };
    Kind kind;
    QString text;
    QPoint topLeft;  // warnings: where the real box would stand; errors: null point
    const QWidget* owner = nullptr;  // warnings: the window the box belongs to
};

class FakeMessageBoxes : public MessageBoxes {
public:
    std::vector<ShownMessage> shown;
    // Runs while the "box" is open, e.g. to check what the program shows behind it.
    std::function<void(const ShownMessage&)> onShow;

    void warning(QWidget& owner, const QWidget& mainWindow, const QString& text) override {
        record({ShownMessage::Kind::Warning, text, WarningBoxTopLeft(mainWindow), &owner});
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

class FakeBeeper : public Beeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

class FakeShell : public Shell {
public:
    std::vector<ShellRequest> requests;
    void open(const ShellRequest& request) override { requests.push_back(request); }
};

// Answers the print dialog by choosing a PDF file at the given resolution, or by cancelling.
class FakePrintDialog : public PrintDialog {
public:
    QString pdfFile;  // empty: the user cancels
    int resolution = 600;
    int runs = 0;
    bool run(QWidget*, QPrinter& printer) override {
        ++runs;
        if (pdfFile.isEmpty()) {
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        printer.setResolution(resolution);
        // The printable area is the whole page, so positions on it are positions on paper.
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        return true;
    }
};

// Answers the save-file dialogs in turn, and records what each was asked; with no answer left
// the user cancels.
class FakeSaveFileDialog : public SaveFileDialog {
public:
    std::deque<std::optional<SaveFileAnswer>> answers;  // nullopt: the user cancels
    std::vector<SaveFileRequest> requests;

    std::optional<SaveFileAnswer> run(QWidget*, const SaveFileRequest& request) override {
        requests.push_back(request);
        if (answers.empty()) {
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Answers the open-file and folder dialogs from queues; an empty queue is a cancel.
class FakeOpenDialogs : public OpenDialogs {
public:
    std::deque<QString> files;
    std::deque<QString> folders;
    QStringList startFolders;  // where each dialog was asked to start

    std::optional<QString> openFile(QWidget*, const QString&, const QStringList&,
                                    const QString& folder) override {
        return next(files, folder);
    }
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString& folder) override {
        return next(folders, folder);
    }

private:
    std::optional<QString> next(std::deque<QString>& answers, const QString& folder) {
        startFolders << folder;
        if (answers.empty()) {
            return std::nullopt;
        }
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class FakeClock : public Clock {
public:
    QDate date{2015, 6, 15};
    QDate today() override { return date; }
};

class FakeDocuments : public Documents {
public:
    QString path;
    explicit FakeDocuments(QString folder) : path(std::move(folder)) {}
    QString folder() override { return path; }
};

template <class Service>
Service* ServiceOf(Replaceable<Service>*);  // only named in decltype

// A fake that is the installed service from its construction to its destruction.
template <class Fake>
class Installed final : public Fake {
public:
    template <class... Args>
    explicit Installed(Args&&... args) : Fake(std::forward<Args>(args)...), scope_(*this) {}

private:
    ScopedFake<std::remove_pointer_t<decltype(ServiceOf(static_cast<Fake*>(nullptr)))>> scope_;
};

}  // namespace quorvel::platform::testing
