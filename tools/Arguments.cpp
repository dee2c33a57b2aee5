#include "tools/Arguments.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <tuple>

#include "core/Bookland.h"
#include "core/DigitalLink.h"
#include "core/Gs1Size.h"
#include "core/Kinds.h"
#include "core/Numbers.h"
#include "core/Resolution.h"
#include "picture/QrSymbol.h"

namespace quorvel::tools {

namespace {

// Sizes the command line takes at all; GS1's range is narrower and only warned about.
constexpr int kFewestPercent = 10;
constexpr int kMostPercent = 1000;
constexpr double kSmallestXMm = 0.03;
constexpr double kLargestXMm = 3.3;
// The farthest a printer's offset moves a sheet's labels.
constexpr double kLargestOffsetMm = 50;

// "--addon is for ean13", "--price and --no-price are for bookland".
std::string OnlyFor(const Kind& kind) {
    const bool two = !kind.options[1].empty();
    return std::string(kind.options[0]) + (two ? " and " + std::string(kind.options[1]) : "") +
           (two ? " are for " : " is for ") + std::string(kind.word);
}

// Two values separated by one comma, "ROW,COLUMN" or "X,Y".
std::optional<std::pair<std::string_view, std::string_view>> SplitPair(std::string_view s) {
    const std::size_t comma = s.find(',');
    if (comma == std::string_view::npos || s.find(',', comma + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{s.substr(0, comma), s.substr(comma + 1)};
}

// Millimetres that may be negative: "-1.5".
std::optional<double> ParseSignedMm(std::string_view s) {
    const bool negative = s.starts_with('-');
    const auto value = ParseDecimal(negative ? s.substr(1) : s);
    if (!value || *value > kLargestOffsetMm) {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

std::optional<HeightLetter> ParseHeight(std::string_view s) {
    constexpr std::string_view kLetters = "abcde";
    if (s.size() != 1) {
        return std::nullopt;
    }
    const std::size_t at = kLetters.find(static_cast<char>(s[0] | 0x20));  // either case
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<HeightLetter>(at);
}

// Whole dots ("2"), or a length in millimetres ("0.02mm") or micrometres ("20um").
std::optional<BarReduction> ParseReduction(std::string_view s) {
    const auto length = [&](std::string_view unit, double perMm) -> std::optional<BarReduction> {
        if (!s.ends_with(unit)) {
            return std::nullopt;
        }
        const auto value = ParseDecimal(s.substr(0, s.size() - unit.size()));
        return value ? std::optional(BarReduction{*value / perMm, true}) : std::nullopt;
    };
    if (auto mm = length("mm", 1)) {
        return mm;
    }
    if (auto um = length("um", 1000)) {
        return um;
    }
    const auto dots = ParseWholeNumber(s, 0, 1'000'000);
    return dots ? std::optional(BarReduction{double(*dots), false}) : std::nullopt;
}

// A count of labels: digits only, from 1 to the largest long. The sheet is streamed, so no
// count is too large for the memory; the disk says when one is too large for it.
std::optional<long> ParseCount(std::string_view s) {
    long count = 0;
    const char* begin = s.data();
    const char* end = begin + s.size();
    const auto [at, error] = std::from_chars(begin, end, count);
    if (s.empty() || s[0] < '0' || s[0] > '9' || error != std::errc{} || at != end || count < 1) {
        return std::nullopt;
    }
    return count;
}

std::string DpiText(int dpi) {
    return std::to_string(dpi) + " dpi";
}

class Parser {
public:
    Parser(int argc, char** argv) : argc_(argc), argv_(argv) {}

    Outcome<Options> run() {
        if (argc_ < 2) {
            return Failure("");
        }
        const Kind* kind = FindKind(argv_[1]);
        if (kind == nullptr) {
            return Failure("quorvel-encode: the first argument is the kind: " + KindWords());
        }
        o_.kind = kind->kind;
        o_.price = std::string(kDefaultPrice);
        for (int i = 2; i < argc_; ++i) {
            if (const Done read = argument(i); !read.ok()) {
                return Failure("quorvel-encode: " + read.message());
            }
        }
        if (const Done finished = finish(); !finished.ok()) {
            return Failure("quorvel-encode: " + finished.message());
        }
        return std::move(o_);
    }

private:
    // Done, or the failure `why` when not `ok`.
    static Done unless(bool ok, std::string_view why) {
        if (ok) {
            return {};
        }
        return Failure(why);
    }

    Done argument(int& i) {
        const std::string_view a = argv_[i];
        if (onlyNumbers_ || a.empty() || a[0] != '-' || a == "-") {
            o_.numbers.push_back(a);
            return {};
        }
        if (a == "--") {
            onlyNumbers_ = true;
            return {};
        }
        if (flag(a)) {
            return {};
        }
        if (!takesValue(a)) {
            return Failure("unknown option " + std::string(a));
        }
        if (i + 1 >= argc_) {
            return Failure(std::string(a) + " needs a value");
        }
        return value(a, argv_[++i]);
    }

    bool flag(std::string_view a) {
        const std::array<std::pair<std::string_view, bool*>, 9> flags{{
            {"--digital-link", &digitalLink_},
            {"--dl-only", &dlOnly_},
            {"--tsv", &o_.tsv},
            {"--no-price", &noPrice_},
            {"--plain", &plain_},
            {"--exact", &exact_},
            {"--light-margins", &lightMargins_},
            {"--verify", &verify_},
            {"--outline", &outline_},
        }};
        for (const auto& [name, set] : flags) {
            if (a == name) {
                *set = true;
                if (name == "--no-price") {
                    kindOptionsGiven_.insert(name);
                }
                sheetOption_ |= name == "--outline";
                pictureOption_ |= name != "--tsv" && name != "--no-price" && name != "--outline" &&
                                  name != "--digital-link";
                return true;
            }
        }
        return false;
    }

    static bool takesValue(std::string_view a) {
        for (const std::string_view name :
             {"--price",    "--addon",     "--variant",   "--issue",          "--picture",
              "--dpi",      "--height",    "--size",      "--magnification",  "--x-dim",
              "--bwr",      "--sheet",     "--start",     "--copies",         "--offset",
              "--dl-batch", "--dl-serial", "--dl-expiry", "--dl-best-before", "--dl-resolver"}) {
            if (a == name) {
                return true;
            }
        }
        return false;
    }

    Done value(std::string_view a, std::string_view v) {
        if (a == "--price") {
            priceGiven_ = true;
            kindOptionsGiven_.insert(a);
            o_.price = v;
            return {};
        }
        if (a == "--addon" || a == "--variant" || a == "--issue") {
            return kindOption(a, v);
        }
        if (a == "--sheet" || a == "--start" || a == "--copies" || a == "--offset") {
            return sheetOption(a, v);
        }
        if (a.starts_with("--dl-")) {
            return digitalLinkOption(a, v);
        }
        pictureOption_ |= a != "--picture";
        if (a == "--picture") {
            pictureGiven_ = true;
            picture_.nameTemplate = v;
            const auto type = TypeOfTemplate(v);
            picture_.type = type.value_or(picture_.type);
            return unless(type.has_value(),
                          "--picture needs a file name ending in .bmp, .gif, .jpg, "
                          ".png, .svg, .pdf or .eps");
        }
        if (a == "--dpi") {
            dpi_ = ParseWholeNumber(v, kLowestExactDpi, kHighestExactDpi);
            return unless(dpi_.has_value(), dpiRange());
        }
        if (a == "--height") {
            const auto height = ParseHeight(v);
            picture_.height = height.value_or(picture_.height);
            return unless(height.has_value(), "--height takes a letter from a to e");
        }
        if (a == "--size") {
            sizeGiven_ = true;
            const auto size = ParseWholeNumber(v, 1, kMaxPointSize);
            picture_.pointSize = size.value_or(picture_.pointSize);
            return unless(size.has_value(), "--size takes a point size from 1 to 1000");
        }
        if (a == "--magnification") {
            percent_ = ParseDecimal(v);
            return unless(percent_ && *percent_ >= kFewestPercent && *percent_ <= kMostPercent,
                          "--magnification takes a percentage from 10 to 1000");
        }
        if (a == "--x-dim") {
            xDimMm_ = ParseDecimal(v);
            return unless(xDimMm_ && *xDimMm_ >= kSmallestXMm && *xDimMm_ <= kLargestXMm,
                          "--x-dim takes millimetres from 0.03 to 3.3");
        }
        reduction_ = ParseReduction(v);
        return unless(reduction_.has_value(),
                      "--bwr takes whole dots (0 and up), or a length such as 0.02mm or 20um");
    }

    // The add-ons and the ISSN's variant: digits only, checked here, for their kind.
    Done kindOption(std::string_view a, std::string_view v) {
        const bool digits = v.find_first_not_of("0123456789") == std::string_view::npos;
        kindOptionsGiven_.insert(a);
        if (a == "--addon") {
            o_.addOn = v;
            return unless(digits && (v.size() == 2 || v.size() == 5),
                          "--addon takes two or five digits");
        }
        (a == "--variant" ? o_.variant : o_.issue) = v;
        return unless(digits && v.size() == 2, std::string(a) + " takes two digits, 00 to 99");
    }

    // The Digital Link's attributes, each checked against GS1's rule for it.
    Done digitalLinkOption(std::string_view a, std::string_view v) {
        dlOptionGiven_ = std::string(a);
        const std::array<std::tuple<std::string_view, DigitalLinkField, std::string*>, 5> fields{{
            {"--dl-batch", DigitalLinkField::Batch, &dl_.batch},
            {"--dl-serial", DigitalLinkField::Serial, &dl_.serial},
            {"--dl-expiry", DigitalLinkField::Expiry, &dl_.expiry},
            {"--dl-best-before", DigitalLinkField::BestBefore, &dl_.bestBefore},
            {"--dl-resolver", DigitalLinkField::Resolver, &dl_.resolver},
        }};
        for (const auto& [name, field, set] : fields) {
            if (a != name) {
                continue;
            }
            if (v.empty()) {
                return Failure(std::string(a) + " needs a value that is not empty");
            }
            *set = v;
            if (const std::string fault = FieldFault(field, v); !fault.empty()) {
                return Failure(std::string(a) + " \"" + std::string(v) + "\" " + fault);
            }
        }
        return {};
    }

    Done sheetOption(std::string_view a, std::string_view v) {
        if (a == "--sheet") {
            auto stock = ParseStock(v);
            if (!stock.ok()) {
                return Failure("--sheet: " + stock.message());
            }
            stock_ = std::move(stock.value());
            return {};
        }
        sheetOption_ = true;
        if (a == "--copies") {
            const auto copies = ParseCount(v);
            o_.copies = copies.value_or(1);
            return unless(copies.has_value(), "--copies takes a whole number of labels from 1 to " +
                                                  std::to_string(std::numeric_limits<long>::max()));
        }
        const auto pair = SplitPair(v);
        if (a == "--start") {
            const auto row = pair ? ParseWholeNumber(pair->first, 1, 1000) : std::nullopt;
            const auto column = pair ? ParseWholeNumber(pair->second, 1, 1000) : std::nullopt;
            start_ = {row.value_or(0), column.value_or(0)};
            return unless(row && column,
                          "--start takes the first free label as ROW,COLUMN, from 1,1");
        }
        const auto x = pair ? ParseSignedMm(pair->first) : std::nullopt;
        const auto y = pair ? ParseSignedMm(pair->second) : std::nullopt;
        offset_ = {x.value_or(0), y.value_or(0)};
        return unless(x && y, "--offset takes the printer's offset as X,Y in mm, -50 to 50");
    }

    // The sheet, and the picture options that size its bar codes.
    Done sheetChoices(const LabelStock& stock) {
        if (picture_.type != PictureType::Pdf) {
            return Failure("--sheet writes a PDF: give --picture FILE.pdf");
        }
        if (sizeGiven_) {
            return Failure(
                "--size is for pictures drawn in the typeface; a sheet's bar codes take "
                "--magnification or --x-dim");
        }
        if (percent_ && xDimMm_) {
            return Failure("--magnification and --x-dim both set the size; give one of them");
        }
        SheetChoices sheet;
        sheet.stock = stock;
        sheet.startRow = start_.first;
        sheet.startColumn = start_.second;
        if (const Done start = CheckStart(sheet); !start.ok()) {
            return Failure("--start: " + start.message());
        }
        sheet.outline = outline_;
        sheet.offsetXMm = offset_.first;
        sheet.offsetYMm = offset_.second;
        sheet.dpi = dpi_.value_or(picture_.dpi);
        sheet.height = picture_.height;
        sheet.humanReadable = !plain_;
        if (percent_ || xDimMm_) {
            sheet.wantedModuleMm =
                xDimMm_ ? *xDimMm_ : percent_.value_or(100) / 100 * kNominalModuleMm;
            if (SizeForModule(*sheet.wantedModuleMm, 1).range != Gs1Range::InRange) {
                o_.notes.push_back(
                    "warning: " +
                    std::to_string(Percent(*sheet.wantedModuleMm / kNominalModuleMm)) +
                    " % is outside the GS1 range of 80 to 200 %");
            }
        }
        sheet.reduction = reduction_.value_or(BarReduction{});
        sheet.lightMargins = lightMargins_;
        if (digitalLink_) {
            // Each label's QR code holds its number's URI, given when the label is drawn.
            sheet.qr = QrChoices{{}, kDigitalLinkFigures.targetModuleMm, dlOnly_};
            if (const Outcome<QrModule> qr = ChooseQrModule(sheet.qr->moduleMm, sheet.dpi);
                !qr.ok()) {
                return Failure("--digital-link: " + qr.message());
            }
        }
        picture_.verify = verify_;
        o_.sheet = std::move(sheet);
        o_.picture = std::move(picture_);
        return {};
    }

    // Whether any option that only this kind reads was given.
    bool givenFor(const Kind& kind) const {
        for (const std::string_view option : kind.options) {
            if (!option.empty() && kindOptionsGiven_.contains(option)) {
                return true;
            }
        }
        return false;
    }

    static std::string dpiRange() {
        return "--dpi takes 300, 600, 900 or 1200, or with --exact any resolution from 100 to "
               "4800";
    }

    Done finish() {
        if (sheetOption_ && !stock_) {
            return Failure("--start, --copies, --outline and --offset need --sheet");
        }
        if (stock_ && !pictureGiven_) {
            return Failure("--sheet writes a PDF: give --picture FILE.pdf");
        }
        if (pictureOption_ && !pictureGiven_) {
            return Failure("the picture options need --picture FILE");
        }
        if (pictureGiven_ && !stock_ && o_.numbers.size() > 1 &&
            !HasPlaceholder(picture_.nameTemplate)) {
            return Failure("a picture name without {data} or {n} takes one number");
        }
        for (const Kind& kind : Kinds()) {
            if (kind.kind != o_.kind && givenFor(kind)) {
                return Failure(OnlyFor(kind));
            }
        }
        if (priceGiven_ && noPrice_) {
            return Failure("--price and --no-price contradict each other");
        }
        if (!dlOptionGiven_.empty() && !digitalLink_) {
            return Failure(dlOptionGiven_ + " needs --digital-link");
        }
        if (dlOnly_ && !digitalLink_) {
            return Failure("--dl-only needs --digital-link");
        }
        if (digitalLink_) {
            o_.digitalLink = dl_;
        }
        o_.priceOn = !noPrice_;
        if (!pictureGiven_) {
            return {};
        }
        picture_.humanReadable = !plain_;
        if (stock_) {
            return sheetChoices(*stock_);
        }
        picture_.verify = verify_;
        if (Done exact = exactChoices(); !exact.ok()) {
            return exact;
        }
        o_.picture = std::move(picture_);
        return {};
    }

    // The size, the reduction and the resolution, and what to tell the user about them.
    Done exactChoices() {
        exact_ |= percent_ || xDimMm_ || reduction_ || lightMargins_ || digitalLink_;
        const int dpi = dpi_.value_or(picture_.dpi);
        if (!exact_) {
            picture_.dpi = dpi;
            return unless(RowForDpi(dpi).has_value(), dpiRange());
        }
        if (percent_ && xDimMm_) {
            return Failure("--magnification and --x-dim both set the size; give one of them");
        }
        ExactChoices exact;
        exact.size = xDimMm_
                         ? ExactSize{ExactSize::By::ModuleMm, *xDimMm_}
                         : ExactSize{ExactSize::By::Magnification, percent_.value_or(100) / 100};
        exact.reduction = reduction_.value_or(BarReduction{});
        exact.lightMargins = lightMargins_;
        const double wantedMm = WantedModuleMm(exact.size, picture_.height);
        const ExactModule module = ChooseModule(wantedMm, dpi);
        const bool raster = !IsVectorType(picture_.type);
        if (dpi_ && exact.reduction.inMm) {
            // At a stated resolution a length is whole dots of it, in a vector file as well.
            exact.reduction = {ReductionDots(exact.reduction, dpi, true), false};
        }
        const double reduction = ReductionDots(exact.reduction, dpi, raster);
        if (reduction >= module.dots) {
            return Failure("--bwr leaves no bar: the module is " + std::to_string(module.dots) +
                           " dots at " + DpiText(dpi) + ", so the reduction must stay below it");
        }
        if (SizeForModule(wantedMm, 1).range != Gs1Range::InRange) {
            o_.notes.push_back("warning: " + std::to_string(Percent(wantedMm / kNominalModuleMm)) +
                               " % is outside the GS1 range of 80 to 200 %");
        }
        std::string note =
            "exact pictures at " + DpiText(dpi) + ": " + ModuleText(module).toStdString();
        if (const QString unreachable = UnreachableText(module, dpi); !unreachable.isEmpty()) {
            note += "; " + unreachable.toStdString();
        }
        o_.notes.push_back(note);
        if (digitalLink_) {
            // The QR code's text is each number's URI, filled in when its picture is made.
            exact.qr = QrChoices{{}, kDigitalLinkFigures.targetModuleMm, dlOnly_};
            const Outcome<QrModule> qr = ChooseQrModule(exact.qr->moduleMm, dpi);
            if (!qr.ok()) {
                return Failure("--digital-link: " + qr.message());
            }
        }
        picture_.dpi = dpi;
        picture_.exact = exact;
        return {};
    }

    int argc_;
    char** argv_;
    Options o_;
    PictureChoices picture_;
    bool onlyNumbers_ = false;
    bool priceGiven_ = false, noPrice_ = false;
    std::set<std::string_view> kindOptionsGiven_;
    bool pictureGiven_ = false, pictureOption_ = false;
    bool plain_ = false, exact_ = false, lightMargins_ = false, verify_ = false;
    bool outline_ = false, sheetOption_ = false, sizeGiven_ = false;
    bool digitalLink_ = false, dlOnly_ = false;
    std::string dlOptionGiven_;  // the last --dl-... option given
    DigitalLinkData dl_;
    std::optional<LabelStock> stock_;
    std::pair<int, int> start_{1, 1};
    std::pair<double, double> offset_{0, 0};
    std::optional<int> dpi_;
    std::optional<double> percent_, xDimMm_;
    std::optional<BarReduction> reduction_;
};

}  // namespace

Outcome<Options> ParseArguments(int argc, char** argv) {
    return Parser(argc, argv).run();
}

}  // namespace quorvel::tools
