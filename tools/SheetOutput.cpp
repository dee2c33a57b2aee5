#include "tools/SheetOutput.h"

#include <QFile>
#include <cstdio>

#include "core/Symbol.h"
#include "picture/ScanCheck.h"
#include "picture/Typeface.h"
#include "tools/EncodeLines.h"
#include "tools/PictureOutput.h"
#include "tools/RenderedChecks.h"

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
    if (!r.ok()) {
        AppendFailureLine(to, o_.tsv, r.message(), r.cleaned);
        return false;
    }
    const std::string& barString = r->barString;
    const Outcome<LabelSymbol> drawn =
        DrawLabelSymbol(QString::fromStdString(barString), sheet_, maker_);
    if (!drawn.ok()) {
        AppendFailureLine(to, o_.tsv, drawn.message(), r.cleaned);
        return false;
    }
    const LabelSymbol& symbol = drawn.value();
    if (const Done placed = CheckPlacement(sheet_, symbol.drawing, pdf_.labels(), o_.copies);
        !placed.ok()) {
        AppendFailureLine(to, o_.tsv, placed.message(), r.cleaned);
        return false;
    }
    if (picture_.verify) {
        const ScanCheck check = CheckPicture(QString(), PictureType::Pdf, symbol.drawing,
                                             ScannedText(barString), PictureCheck{});
        if (!check.passed()) {
            AppendFailureLine(to, o_.tsv,
                              "scan check: read " + check.read.value_or("nothing") + ", expected " +
                                  check.expected,
                              r.cleaned);
            return false;
        }
    }
    if (symbol.fit.verdict == LabelFit::Verdict::Shortened && !shortenedTold_) {
        std::fprintf(stderr, "quorvel-encode: %s: %s\n", sheet_.stock.name.c_str(),
                     symbol.fit.message.c_str());
        shortenedTold_ = true;
    }
    module_ = ModuleText(ChooseModule(symbol.fit.moduleMm, sheet_.dpi));
    if (picture_.verify) {
        runs_.push_back({pdf_.labels(), o_.copies, ScannedText(barString)});
    }
    pdf_.add(symbol.drawing, o_.copies);
    AppendSuccessLine(to, o_.tsv, r);
    return true;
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
    const Outcome<const RenderedChecks*> checks = LoadRenderedChecks();
    if (!checks.ok()) {
        return Failure(checks.message());
    }
    return checks.value()->sheetFile(QFile::decodeName(picture_.nameTemplate.c_str()), sheet_,
                                     runs_);
}

}  // namespace quorvel::tools
