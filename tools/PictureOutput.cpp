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

#include "core/Symbol.h"
#include "picture/PicturePath.h"
#include "picture/SvgCheck.h"
#include "picture/Typeface.h"

namespace quorvel::tools {

namespace {

constexpr std::array<std::string_view, 2> kPlaceholders{"{data}", "{n}"};

// Progress appears on a terminal once a run has made this many files, then every kProgressStep.
constexpr long kProgressFrom = 300;
constexpr long kProgressStep = 100;

constexpr unsigned kMostWorkers = 8;

std::string_view FolderOf(std::string_view nameTemplate) {
    std::size_t fixed = nameTemplate.size();
    for (const std::string_view placeholder : kPlaceholders) {
        fixed = std::min(fixed, nameTemplate.find(placeholder));
    }
    const std::size_t slash = nameTemplate.substr(0, fixed).rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : nameTemplate.substr(0, slash + 1);
}

// Whether a path relative to a folder stays inside it: not absolute, no ".." on the way.
bool StaysInside(std::string_view rest) {
    if (rest.starts_with('/')) {
        return false;
    }
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..") {
            return false;
        }
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return true;
}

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

bool HasPlaceholder(std::string_view nameTemplate) {
    for (const std::string_view placeholder : kPlaceholders) {
        if (nameTemplate.find(placeholder) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

namespace {

// The file name for one number: {data} is the cleaned number, {n} its line number.
struct PictureName {
    std::string name;
    std::string refusal;  // why the name is not used; empty when it is
};

PictureName NameFor(std::string_view nameTemplate, std::string_view data, long line) {
    const std::string number = std::to_string(line);
    PictureName result;
    for (std::size_t at = 0; at < nameTemplate.size();) {
        if (nameTemplate.substr(at).starts_with(kPlaceholders[0])) {
            result.name += data;
            at += kPlaceholders[0].size();
        } else if (nameTemplate.substr(at).starts_with(kPlaceholders[1])) {
            result.name += number;
            at += kPlaceholders[1].size();
        } else {
            result.name += nameTemplate[at++];
        }
    }
    const std::string_view folder = FolderOf(nameTemplate);
    if (!StaysInside(std::string_view(result.name).substr(folder.size()))) {
        result.refusal = "The picture name \"" + result.name + "\" leaves the folder \"" +
                         (folder.empty() ? std::string(".") : std::string(folder)) + "\"";
    }
    return result;
}

// One picture, drawn, written and checked by a worker with its own typefaces.
std::optional<std::string> WriteOne(const PictureChoices& c, PictureMaker& maker,
                                    const std::string& barString, const std::string& data,
                                    long line, const std::string& uri) {
    const PictureName name = NameFor(c.nameTemplate, data, line);
    if (!name.refusal.empty()) {
        return name.refusal;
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
    const Outcome<MadePicture> outcome = MakePicture(job, maker, VectorFileCheck{});
    if (!outcome.ok()) {
        return outcome.message();
    }
    if (outcome->check && !outcome->check->passed()) {
        const ScanCheck& check = *outcome->check;
        if (!check.unreadable.isEmpty()) {
            return "scan check: " + check.unreadable.toStdString() + ", expected " + check.expected;
        }
        if (!check.expectedQr.empty() && check.readQr != check.expectedQr) {
            return "scan check: the QR code read " + check.readQr.value_or("nothing") +
                   ", expected " + check.expectedQr;
        }
        if (!check.gtinFault.isEmpty()) {
            return "scan check: " + check.gtinFault.toStdString();
        }
        if (check.expected.empty() || check.read == check.expected) {
            return "scan check: " + check.widthFault.toStdString();
        }
        return "scan check: read " + check.read.value_or("nothing") + ", expected " +
               check.expected;
    }
    return std::nullopt;
}

using Job = std::packaged_task<std::optional<std::string>(PictureMaker&)>;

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

std::future<std::optional<std::string>> PictureOutput::start(const Encoded& encoded,
                                                             std::string_view data, long line,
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
