#include "tools/PictureOutput.h"

#include <QFile>
#include <QString>
#include <array>
#include <cstdio>

#include "picture/Drawing.h"
#include "picture/PictureWriter.h"
#include "picture/Typeface.h"

namespace quorvel::tools {

namespace {

constexpr std::array<std::string_view, 2> kPlaceholders{"{data}", "{n}"};

// Progress appears on a terminal once a run has made this many files, then every kProgressStep.
constexpr long kProgressFrom = 300;
constexpr long kProgressStep = 100;

std::string_view FolderOf(std::string_view nameTemplate) {
    std::size_t fixed = nameTemplate.size();
    for (const std::string_view placeholder : kPlaceholders)
        fixed = std::min(fixed, nameTemplate.find(placeholder));
    const std::size_t slash = nameTemplate.substr(0, fixed).rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : nameTemplate.substr(0, slash + 1);
}

// Whether a path relative to a folder stays inside it: not absolute, no ".." on the way.
bool StaysInside(std::string_view rest) {
    if (rest.starts_with('/'))
        return false;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..")
            return false;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return true;
}

ResolutionRow RowFor(int dpi) {
    for (const ResolutionRow& row : kResolutionRows) {
        if (row.dpi == dpi)
            return row;
    }
    return kResolutionRows[0];
}

}  // namespace

std::optional<PictureType> TypeOfTemplate(std::string_view nameTemplate) {
    const std::size_t slash = nameTemplate.rfind('/');
    const std::string_view last =
        slash == std::string_view::npos ? nameTemplate : nameTemplate.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view extension = last.substr(dot + 1);
    return PictureTypeOfExtension(
        QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size())));
}

bool HasPlaceholder(std::string_view nameTemplate) {
    for (const std::string_view placeholder : kPlaceholders) {
        if (nameTemplate.find(placeholder) != std::string_view::npos)
            return true;
    }
    return false;
}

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

struct PictureOutput::Run {
    PictureChoices choices;
    bool showProgress;
    QString typeface;
    PictureMaker maker;
    long written = 0;
    bool progressShown = false;
};

PictureOutput::PictureOutput(PictureChoices choices, bool showProgress)
    : run_(std::make_unique<Run>()) {
    const std::string_view family = BarFontName(choices.height, choices.humanReadable);
    run_->typeface = QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
    run_->choices = std::move(choices);
    run_->showProgress = showProgress;
}

PictureOutput::~PictureOutput() {
    if (run_->progressShown)
        std::fprintf(stderr, "\rquorvel-encode: %ld pictures written\n", run_->written);
}

std::string PictureOutput::missingTypeface() {
    const Typeface* face = run_->maker.typeface(run_->typeface);
    if (face != nullptr && face->family().compare(run_->typeface, Qt::CaseInsensitive) == 0)
        return {};
    return "quorvel-encode: the typeface \"" + run_->typeface.toStdString() +
           "\" is not installed (./run.sh installs it, or set FONTCONFIG_FILE)\n";
}

std::optional<std::string> PictureOutput::write(const Encoded& encoded, std::string_view data,
                                                long line) {
    const PictureChoices& c = run_->choices;
    const PictureName name = NameFor(c.nameTemplate, data, line);
    if (!name.refusal.empty())
        return name.refusal;
    const auto drawing =
        run_->maker.draw({QString::fromStdString(encoded.barString), run_->typeface, c.pointSize,
                          RowFor(c.dpi), c.height == HeightLetter::A});
    if (!drawing)
        return "Cannot make a picture at point size " + std::to_string(c.pointSize) + ".";
    if (const auto error = WritePicture(*drawing, c.type, QFile::decodeName(name.name.c_str())))
        return error->toStdString();
    ++run_->written;
    if (run_->showProgress && run_->written >= kProgressFrom &&
        run_->written % kProgressStep == 0) {
        std::fprintf(stderr, "\rquorvel-encode: %ld pictures written", run_->written);
        std::fflush(stderr);
        run_->progressShown = true;
    }
    return std::nullopt;
}

}  // namespace quorvel::tools
