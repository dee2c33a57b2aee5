#include "tools/PictureOutput.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "core/PictureNames.h"
#include "core/Symbol.h"
#include "picture/PicturePath.h"
#include "picture/RenderedChecks.h"
#include "picture/Typeface.h"

namespace quorvel::tools {

namespace {

// Progress appears on a terminal once a run has made this many files, then every kProgressStep.
constexpr long kProgressFrom = 300;
constexpr long kProgressStep = 100;

constexpr unsigned kMostWorkers = 8;

}  // namespace

std::optional<PictureType> TypeOfTemplate(std::string_view nameTemplate) {
    const std::size_t slash = nameTemplate.rfind('/');
    const std::string_view last =
        slash == std::string_view::npos ? nameTemplate : nameTemplate.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view extension = last.substr(dot + 1);
    return PictureTypeOfExtension(QString::fromUtf8(extension));
}

namespace {

// One picture, drawn, written and checked by a worker with its own typefaces.
Done WriteOne(const PictureChoices& c, PictureMaker& maker, const std::string& barString,
              const std::string& data, long line, const std::string& uri) {
    const PictureName name = PictureNameFor(c.nameTemplate, data, line);
    if (!name.refusal.empty()) {
        return Failure(name.refusal);
    }
    PictureJob job;
    job.barText = QString::fromStdString(barString);
    job.height = c.height;
    job.humanReadable = c.humanReadable;
    job.pointSize = c.pointSize;
    job.dpi = c.dpi;
    job.exact = c.exact;
    if (job.exact && job.exact->qr) {
        job.exact->qr->text = uri;
    }
    job.type = c.type;
    job.fileName = QFile::decodeName(name.name.c_str());
    if (c.verify) {
        job.expected = ScannedText(barString);
    }
    // Only a vector file's check loads the module that renders it.
    const Outcome<MadePicture> outcome = MakeCheckedPicture(job, maker);
    if (!outcome.ok()) {
        return Failure(outcome.message());
    }
    if (const std::optional<ScanCheck>& scanned = outcome->check; scanned && !scanned->passed()) {
        const ScanCheck& check = *scanned;
        if (!check.unreadable.isEmpty()) {
            return Failure("scan check: " + check.unreadable.toStdString() + ", expected " +
                           check.expected);
        }
        if (!check.expectedQr.empty() && check.readQr != check.expectedQr) {
            return Failure("scan check: the QR code read " + check.readQr.value_or("nothing") +
                           ", expected " + check.expectedQr);
        }
        if (!check.gtinFault.isEmpty()) {
            return Failure("scan check: " + check.gtinFault.toStdString());
        }
        if (check.expected.empty() || check.read == check.expected) {
            return Failure("scan check: " + check.widthFault.toStdString());
        }
        return Failure("scan check: read " + check.read.value_or("nothing") + ", expected " +
                       check.expected);
    }
    return {};
}

using Job = std::packaged_task<Done(PictureMaker&)>;

}  // namespace

struct PictureOutput::Run {
    PictureChoices choices;
    bool showProgress = false;
    QString typeface;
    long written = 0;
    bool progressShown = false;

    std::mutex mutex;
    std::condition_variable jobsWaiting;
    std::deque<Job> jobs;
    bool closing = false;
    std::vector<std::thread> workers;

    void work() {
        PictureMaker maker;
        for (;;) {
            std::unique_lock lock(mutex);
            jobsWaiting.wait(lock, [this] { return closing || !jobs.empty(); });
            if (jobs.empty()) {
                return;
            }
            Job job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            job(maker);
        }
    }
};

PictureOutput::PictureOutput(PictureChoices choices, bool showProgress)
    : run_(std::make_unique<Run>()) {
    const std::string_view family = BarFontName(choices.height, choices.humanReadable);
    run_->typeface = QString::fromUtf8(family);
    run_->choices = std::move(choices);
    run_->showProgress = showProgress;
    // One more than the cores: a worker that waits for the disk leaves its core to another.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency() + 1, 2u, kMostWorkers);
    for (unsigned i = 0; i < workers; ++i) {
        run_->workers.emplace_back([run = run_.get()] { run->work(); });
    }
}

PictureOutput::~PictureOutput() {
    {
        std::lock_guard lock(run_->mutex);
        run_->closing = true;
    }
    run_->jobsWaiting.notify_all();
    for (std::thread& worker : run_->workers) {
        worker.join();
    }
    if (run_->progressShown) {
        std::fprintf(stderr, "\rquorvel-encode: %ld pictures written\n", run_->written);
    }
}

Done TypefaceInstalled(PictureMaker& maker, const QString& family) {
    if (maker.installedTypeface(family) != nullptr) {
        return {};
    }
    return Failure("the typeface \"" + family.toStdString() +
                   "\" is not installed (./run.sh installs it, or set FONTCONFIG_FILE)");
}

Done PictureOutput::typefaceInstalled() {
    PictureMaker maker;
    return TypefaceInstalled(maker, run_->typeface);
}

std::future<Done> PictureOutput::start(const Encoded& encoded, std::string_view data, long line,
                                       std::string uri) {
    Job job([run = run_.get(), barString = encoded.barString, data = std::string(data), line,
             uri = std::move(uri)](PictureMaker& maker) {
        return WriteOne(run->choices, maker, barString, data, line, uri);
    });
    auto answer = job.get_future();
    {
        std::lock_guard lock(run_->mutex);
        run_->jobs.push_back(std::move(job));
    }
    run_->jobsWaiting.notify_one();
    return answer;
}

void PictureOutput::written() {
    ++run_->written;
    if (run_->showProgress && run_->written >= kProgressFrom &&
        run_->written % kProgressStep == 0) {
        std::fprintf(stderr, "\rquorvel-encode: %ld pictures written", run_->written);
        std::fflush(stderr);
        run_->progressShown = true;
    }
}

}  // namespace quorvel::tools
