#include "picture/ListExport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <mutex>
#include <thread>

#include "core/PictureNames.h"
#include "core/Symbol.h"
#include "picture/RenderedChecks.h"

namespace quorvel {

namespace {

// How many clashes and rows a refusal names before it says how many more there are.
constexpr std::size_t kMostNamed = 5;

constexpr unsigned kMostWorkers = 8;

std::string RowList(const std::vector<long>& lines) {
    std::string out = "rows ";
    const std::size_t named = std::min(lines.size(), kMostNamed);
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) {
            out += i + 1 == named && named == lines.size() ? " and " : ", ";
        }
        out += std::to_string(lines[i]);
    }
    if (named < lines.size()) {
        out += " and " + std::to_string(lines.size() - named) + " more";
    }
    return out;
}

// The name with the type's extension, unless it already ends in it.
QString WithExtension(const std::string& name, PictureType type) {
    QString file = QString::fromStdString(name);
    const qsizetype dot = file.lastIndexOf(u'.');
    const qsizetype slash = file.lastIndexOf(u'/');
    if (dot > slash && PictureTypeOfExtension(file.mid(dot + 1)) == type) {
        return file;
    }
    return file + u'.' + PictureTypeName(type);
}

std::string Files(long n) {
    return std::to_string(n) + (n == 1 ? " file was" : " files were");
}

}  // namespace

Outcome<std::vector<ListPictureFile>> PlanListPictures(const ListPictureChoices& choices,
                                                       std::span<const ListRow> rows) {
    if (choices.pattern.empty()) {
        return Failure("The name pattern is empty");
    }
    std::vector<ListPictureFile> files;
    std::vector<std::string> refusals;
    QHash<QString, std::vector<long>> byName;
    std::vector<QString> names;  // in the order of their first row
    for (const ListRow& row : rows) {
        if (!row.ok) {
            continue;
        }
        const PictureName name = PictureNameFor(
            choices.pattern, PictureData(choices.kind, row.input, row.cleaned), row.line);
        // The folder is the one chosen, so the whole name must stay inside it.
        if (!StaysInside(name.name)) {
            refusals.push_back("Row " + std::to_string(row.line) + ": The picture name \"" +
                               name.name + "\" leaves the folder \"" +
                               QDir::toNativeSeparators(choices.folder).toStdString() + "\"");
            continue;
        }
        const QString file = WithExtension(name.name, choices.job.type);
        std::vector<long>& lines = byName[file.toCaseFolded()];
        if (lines.empty()) {
            names.push_back(file);
        }
        lines.push_back(row.line);
        files.push_back({row.line, row.encoded.barString, QDir(choices.folder).filePath(file)});
    }
    std::size_t clashes = 0;
    for (const QString& name : names) {
        const std::vector<long>& lines = byName[name.toCaseFolded()];
        if (lines.size() < 2) {
            continue;
        }
        if (++clashes <= kMostNamed) {
            std::string message = RowList(lines) +
                                  (lines.size() == 2 ? " would both be" : " would all be") +
                                  " written to " + name.toStdString();
            message[0] = 'R';
            refusals.push_back(message);
        }
    }
    if (clashes > kMostNamed) {
        refusals.push_back("and " + std::to_string(clashes - kMostNamed) + " more names clash");
    }
    if (clashes > 0) {
        refusals.push_back("Put {n} in the name pattern to tell the rows apart");
    }
    if (!refusals.empty()) {
        std::string message = "Nothing was written:";
        for (const std::string& refusal : refusals) {
            message += "\n" + refusal;
        }
        return Failure(message);
    }
    if (files.empty()) {
        return Failure("No row is ok, so there is no picture to write");
    }
    return files;
}

ListExportReport WriteListPictures(const ListPictureChoices& choices,
                                   std::span<const ListPictureFile> files,
                                   const std::atomic<bool>& cancel, const ListProgress& progress) {
    ListExportReport report;
    std::mutex mutex;
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> stop = false;
    std::atomic<long> written = 0;
    std::atomic<long> done = 0;
    const long total = static_cast<long>(files.size());
    const auto work = [&] {
        PictureMaker maker;
        PictureJob job = choices.job;
        while (!cancel.load() && !stop.load()) {
            const std::size_t i = next++;
            if (i >= files.size()) {
                return;
            }
            const ListPictureFile& file = files[i];
            job.barText = QString::fromStdString(file.barString);
            job.fileName = file.fileName;
            job.expected = choices.check ? ScannedText(file.barString) : std::string();
            const Outcome<MadePicture> made = MakeCheckedPicture(job, maker);
            if (!made.ok()) {
                std::lock_guard lock(mutex);
                if (!stop.exchange(true)) {
                    report.stopped = "Row " + std::to_string(file.line) + ", " +
                                     QDir::toNativeSeparators(file.fileName).toStdString() + ": " +
                                     made.message();
                }
                return;
            }
            if (made->check && !made->check->passed()) {
                // A file that does not scan as its number is not left for someone to print.
                QFile::remove(file.fileName);
                std::lock_guard lock(mutex);
                report.refused.push_back("Row " + std::to_string(file.line) + ": " +
                                         made->check->summary(job.dpi).toStdString() +
                                         "; the file was removed");
            } else {
                ++written;
            }
            const long finished = ++done;
            if (progress) {
                progress(finished, total);
            }
        }
    };
    const unsigned workers = std::min<std::size_t>(
        std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers), files.size());
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    report.written = written.load();
    if (!report.stopped.empty()) {
        report.stopped += ". The run stopped; " + Files(report.written) + " written";
    }
    report.cancelled = cancel.load() && done.load() < total;
    return report;
}

struct ListPictureRun::State {
    std::atomic<bool> cancel = false;
    std::thread thread;
    ListExportReport report;
};

ListPictureRun::ListPictureRun(ListPictureChoices choices, std::vector<ListPictureFile> files,
                               ListProgress progress,
                               std::function<void(const ListExportReport&)> finished)
    : state_(std::make_unique<State>()) {
    state_->thread =
        std::thread([state = state_.get(), choices = std::move(choices), files = std::move(files),
                     progress = std::move(progress), finished = std::move(finished)] {
            state->report = WriteListPictures(choices, files, state->cancel, progress);
            if (finished) {
                finished(state->report);
            }
        });
}

ListPictureRun::~ListPictureRun() {
    cancel();
    if (state_->thread.joinable()) {
        state_->thread.join();
    }
}

void ListPictureRun::cancel() {
    state_->cancel = true;
}

ListExportReport ListPictureRun::wait() {
    if (state_->thread.joinable()) {
        state_->thread.join();
    }
    return state_->report;
}

}  // namespace quorvel
