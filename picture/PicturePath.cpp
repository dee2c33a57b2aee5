#include "picture/PicturePath.h"

#include <cmath>
#include <string>

#include "core/Resolution.h"
#include "picture/PictureWriter.h"
#include "picture/Typeface.h"

namespace quorvel {

namespace {

QString FamilyName(const PictureJob& job) {
    return QString::fromLatin1(BarFontName(job.height, job.humanReadable));
}

Failure CannotMakeAt(int pointSize) {
    return Failure("Cannot make a picture at point size " + std::to_string(pointSize) + ".");
}

Outcome<Drawing> DrawFromTypeface(const PictureJob& job, PictureMaker& maker) {
    const auto row = RowForDpi(job.dpi);
    if (!row) {
        return Failure(
            "Pictures drawn in the typeface are made for 300, 600, 900 or 1200 dpi, not " +
            std::to_string(job.dpi) + ".");
    }
    if (auto drawing = maker.draw(
            {job.barText, FamilyName(job), job.pointSize, *row, job.height == HeightLetter::A})) {
        return std::move(*drawing);
    }
    return CannotMakeAt(job.pointSize);
}

ExactChoices ChoicesOf(const PictureJob& job) {
    ExactChoices choices = job.exact.value_or(ExactChoices{});
    if (choices.size.by == ExactSize::By::PointSize) {
        choices.size.value = job.pointSize;
    }
    return choices;
}

Outcome<Drawing> DrawExactly(const PictureJob& job, PictureMaker& maker) {
    if (job.dpi < kLowestExactDpi || job.dpi > kHighestExactDpi) {
        return Failure("Exact pictures are made for " + std::to_string(kLowestExactDpi) + " to " +
                       std::to_string(kHighestExactDpi) + " dpi, not " + std::to_string(job.dpi) +
                       ".");
    }
    // The digits come from the typeface itself, never from a substitute for it.
    const QString family = FamilyName(job);
    Typeface* digits = job.humanReadable ? maker.installedTypeface(family) : nullptr;
    return DrawExact({job.barText, job.height, job.humanReadable, job.dpi, ChoicesOf(job),
                      !IsVectorType(job.type)},
                     digits);
}

// What the bars of an exact picture measure in dots, when the reduction is whole dots.
std::optional<BarDots> BarDotsOf(const PictureJob& job) {
    if (!job.exact || (job.exact->qr && job.exact->qr->alone)) {
        return std::nullopt;
    }
    const double reduction =
        ReductionDots(ChoicesOf(job).reduction, job.dpi, !IsVectorType(job.type));
    if (reduction != std::round(reduction)) {
        return std::nullopt;
    }
    return BarDots{ChooseModule(WantedModuleMm(ChoicesOf(job).size, job.height), job.dpi).dots,
                   static_cast<int>(reduction)};
}

}  // namespace

ExactModule ModuleOf(const PictureJob& job) {
    return ChooseModule(WantedModuleMm(ChoicesOf(job).size, job.height), job.dpi);
}

Outcome<Drawing> DrawPicture(const PictureJob& job, PictureMaker& maker) {
    return job.exact ? DrawExactly(job, maker) : DrawFromTypeface(job, maker);
}

Outcome<MadePicture> MakePicture(const PictureJob& job, PictureMaker& maker,
                                 const PictureCheck& reader) {
    MadePicture made;
    auto drawn = DrawPicture(job, maker);
    if (!drawn.ok()) {
        return Failure(drawn.message());
    }
    Drawing& drawing = drawn.value();
    if (job.alterDrawing) {
        job.alterDrawing(drawing);
    }
    const QrChoices* qr = job.exact && job.exact->qr ? &*job.exact->qr : nullptr;
    if (job.exact) {
        made.module = ModuleOf(job);
    }
    if (qr != nullptr) {
        const Outcome<QrPlan> plan = PlanQr(*qr, job.dpi);
        if (plan.ok()) {
            made.qrSize = QrSizeText(plan->module, plan->symbol.size);
        }
    }
    if (const Done written = WritePicture(drawing, job.type, job.fileName); !written.ok()) {
        return Failure(written.message());
    }
    if (!job.expected.empty()) {
        // A QR code alone has no bar code to read; beside one, both are read.
        made.check = CheckPicture(job.fileName, job.type, drawing,
                                  qr != nullptr && qr->alone ? std::string() : job.expected, reader,
                                  BarDotsOf(job), qr != nullptr ? qr->text : std::string());
    }
    return made;
}

}  // namespace quorvel
