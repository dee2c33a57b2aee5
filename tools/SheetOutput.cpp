#include "tools/SheetOutput.h"

#include <QFile>
#include <cstdio>

#include "core/DigitalLink.h"
#include "core/Symbol.h"
#include "picture/ExactPicture.h"
#include "picture/RenderedChecks.h"
#include "picture/ScanCheck.h"
#include "picture/Typeface.h"
#include "tools/EncodeLines.h"
#include "tools/PictureOutput.h"

namespace quorvel::tools {

SheetOutput::SheetOutput(const Options& options)
    : o_(options),
      sheet_(options.sheet.value()),
      picture_(options.picture.value()),
      pdf_(sheet_, QFile::decodeName(picture_.nameTemplate.c_str())) {}

Done SheetOutput::typefaceInstalled() {
    if (!sheet_.humanReadable) {
        return {};
    }
    return TypefaceInstalled(maker_, QString::fromUtf8(BarFontName(sheet_.height, true)));
}

bool SheetOutput::add(std::string_view number, std::string& to, std::string& cleaned) {
    const Encoding r = Encode(o_.kind, number, o_.encodeOptions());
    cleaned = r.cleaned;
    const bool dl = o_.digitalLink.has_value();
    if (!r.ok()) {
        AppendFailureLine(to, o_.tsv, r.message(), r.cleaned, dl);
        return false;
    }
    std::string uri;
    if (dl) {
        const Outcome<std::string> built = BuildDigitalLink(r.value(), *o_.digitalLink);
        if (!built.ok()) {
            AppendFailureLine(to, o_.tsv, built.message(), r.cleaned, dl);
            return false;
        }
        uri = built.value();
    }
    const bool alone = sheet_.qr && sheet_.qr->alone;
    const std::string& barString = r->barString;
    const Outcome<LabelSymbol> drawn =
        DrawLabelSymbol(QString::fromStdString(barString), sheet_, maker_, uri);
    if (!drawn.ok()) {
        AppendFailureLine(to, o_.tsv, drawn.message(), r.cleaned, dl);
        return false;
    }
    const LabelSymbol& symbol = drawn.value();
    if (const Done placed = CheckPlacement(sheet_, symbol.drawing, pdf_.labels(), o_.copies);
        !placed.ok()) {
        AppendFailureLine(to, o_.tsv, placed.message(), r.cleaned, dl);
        return false;
    }
    const std::string expected = alone ? std::string() : ScannedText(barString);
    if (picture_.verify) {
        const ScanCheck check = CheckPicture(QString(), PictureType::Pdf, symbol.drawing, expected,
                                             PictureCheck{}, std::nullopt, uri);
        if (!check.passed()) {
            std::string message = "scan check: " + check.summary(sheet_.dpi).toStdString();
            if (!check.expected.empty() && check.read != check.expected) {
                message = "scan check: read " + check.read.value_or("nothing") + ", expected " +
                          check.expected;
            } else if (check.readQr != check.expectedQr) {
                message = "scan check: the QR code read " + check.readQr.value_or("nothing") +
                          ", expected " + check.expectedQr;
            }
            AppendFailureLine(to, o_.tsv, message, r.cleaned, dl);
            return false;
        }
    }
    if (symbol.fit.verdict == LabelFit::Verdict::Shortened && !shortenedTold_) {
        std::fprintf(stderr, "quorvel-encode: %s: %s\n", sheet_.stock.name.c_str(),
                     symbol.fit.message.c_str());
        shortenedTold_ = true;
    }
    module_ = alone ? QString() : ModuleText(ChooseModule(symbol.fit.moduleMm, sheet_.dpi));
    if (const std::optional<QrChoices>& qr = sheet_.qr) {
        module_ += QString::fromStdString((alone ? "" : ", ") + qrText(uri, qr->moduleMm));
    }
    if (picture_.verify) {
        runs_.push_back({pdf_.labels(), o_.copies, expected, uri});
    }
    pdf_.add(symbol.drawing, o_.copies);
    AppendSuccessLine(to, o_.tsv, r, dl ? &uri : nullptr);
    return true;
}

// The QR code's module and size, as the summary tells them.
std::string SheetOutput::qrText(const std::string& uri, double moduleMm) const {
    const Outcome<QrPlan> plan = PlanQr(QrChoices{uri, moduleMm}, sheet_.dpi);
    if (!plan.ok()) {
        return {};
    }
    return QrSizeText(plan->module, plan->symbol.size) + ", version " +
           std::to_string(plan->symbol.version);
}

bool SheetOutput::finish() {
    const std::string& name = picture_.nameTemplate;
    if (pdf_.labels() == 0) {
        std::fprintf(stderr, "quorvel-encode: no labels; %s is not written\n", name.c_str());
        return true;
    }
    if (const Done written = pdf_.finish(); !written.ok()) {
        failure_ = "the sheet is not written: " + written.message();
        std::fprintf(stderr, "quorvel-encode: %s\n", written.message().c_str());
        return false;
    }
    if (const Done checked = checkWritten(); !checked.ok()) {
        failure_ = "the sheet does not pass its scan check: " + checked.message();
        std::fprintf(stderr, "quorvel-encode: %s: %s\n", name.c_str(), checked.message().c_str());
        return false;
    }
    std::fprintf(stderr, "quorvel-encode: %ld labels on %ld %s of %s, %s\n", pdf_.labels(),
                 pdf_.pages(), pdf_.pages() == 1 ? "sheet" : "sheets", sheet_.stock.title().c_str(),
                 module_.toStdString().c_str());
    return true;
}

// With --verify, why the written sheet does not read as it should; nothing without it.
Done SheetOutput::checkWritten() const {
    if (runs_.empty()) {
        return {};
    }
    return CheckWrittenSheet(QFile::decodeName(picture_.nameTemplate.c_str()), sheet_, runs_);
}

}  // namespace quorvel::tools
