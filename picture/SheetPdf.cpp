#include "picture/SheetPdf.h"

#include <limits>
#include <string>

#include "core/Gs1Size.h"
#include "core/Units.h"
#include "picture/PicturePath.h"
#include "picture/formats/Encoders.h"
#include "picture/formats/FileWriting.h"
#include "picture/formats/VectorText.h"

namespace quorvel {

namespace {

QByteArray Pt(double mm) {
    return encoders::Number(MmToPoints(mm));
}

// The hairlines around every label of a page; half a point, which a proof shows and a
// sheet's die-cut hides.
QByteArray Outlines(const SheetChoices& c, double pageHeightMm) {
    QByteArray content = "q 0.5 w 0 G\n";
    for (int row = 0; row < c.stock.rows; ++row) {
        for (int column = 0; column < c.stock.columns; ++column) {
            const RectMm r = LabelRect(c.stock, row, column, c.offsetXMm, c.offsetYMm);
            content += Pt(r.left) + ' ' + Pt(pageHeightMm - r.top - r.height) + ' ' + Pt(r.width) +
                       ' ' + Pt(r.height) + " re S\n";
        }
    }
    return content + "Q\n";
}

// The QR code alone on a label (side quiet zones included): it fits with the label's margins or
// is refused naming both sizes. The bar code is not drawn; its module is only the nominal one.
LabelFit FitQrAlone(double sideMm, const SheetChoices& c) {
    LabelFit fit;
    // Half a tenth up, as the bar code's refusal says a stock's size.
    const auto mm = [](double v) { return QString::number(v + 1e-9, 'f', 1).toStdString(); };
    if (sideMm > c.stock.width - 2 * kLabelMarginMm ||
        sideMm > c.stock.height - 2 * kLabelMarginMm) {
        fit.message = "the QR code does not fit a label of " + c.stock.title() + ": " + mm(sideMm) +
                      " mm square, it needs " + mm(sideMm + 2 * kLabelMarginMm) + " x " +
                      mm(sideMm + 2 * kLabelMarginMm) + " mm of the label's " + mm(c.stock.width) +
                      " x " + mm(c.stock.height) + " mm, its margins of " + mm(kLabelMarginMm) +
                      " mm included";
        return fit;
    }
    const ExactModule nominal = ChooseModule(kNominalModuleMm, c.dpi);
    fit.verdict = LabelFit::Verdict::Fits;
    fit.moduleDots = nominal.dots;
    fit.moduleMm = nominal.mm;
    return fit;
}

}  // namespace

Done CheckStart(const SheetChoices& c) {
    if (c.startRow < 1 || c.startRow > c.stock.rows || c.startColumn < 1 ||
        c.startColumn > c.stock.columns) {
        return Failure("The first label " + std::to_string(c.startRow) + "," +
                       std::to_string(c.startColumn) + " is not on the sheet of " +
                       std::to_string(c.stock.rows) + " rows and " +
                       std::to_string(c.stock.columns) + " columns.");
    }
    return {};
}

Outcome<LabelSymbol> DrawLabelSymbol(const QString& barString, const SheetChoices& c,
                                     PictureMaker& maker, const std::string& qrText) {
    const QString text = TrimLeadingControls(barString);
    auto box = SymbolBoxOf(text.toStdString(), c.height, c.humanReadable);
    if (!box) {
        return Failure(QStringLiteral("\"%1\" is no bar code.").arg(text).toStdString());
    }
    std::optional<QrChoices> qr = c.qr;
    if (qr) {
        qr->text = qrText;
        const Outcome<QrPlan> plan = PlanQr(*qr, c.dpi);
        if (!plan.ok()) {
            return Failure(plan.message());
        }
        box->besideMm = DotsToMm(plan->sideDots, c.dpi);
    }
    std::optional<int> chosenDots;
    if (c.wantedModuleMm) {
        chosenDots = ChooseModule(*c.wantedModuleMm, c.dpi).dots;
    }
    // The QR code alone: the bar code's module does not matter, only the QR code has to fit.
    LabelFit fit =
        qr && qr->alone ? FitQrAlone(box->besideMm, c) : FitLabel(*box, c.stock, c.dpi, chosenDots);
    if (fit.verdict == LabelFit::Verdict::Refused) {
        return Failure(fit.message);
    }
    PictureJob job;
    job.barText = text;
    job.height = c.height;
    job.humanReadable = c.humanReadable;
    job.dpi = c.dpi;
    job.type = PictureType::Pdf;
    job.exact = ExactChoices{{ExactSize::By::ModuleMm, fit.moduleMm},
                             c.reduction,
                             c.lightMargins,
                             fit.shortenModules,
                             std::move(qr)};
    auto drawn = DrawPicture(job, maker);
    if (!drawn.ok()) {
        return Failure(drawn.message());
    }
    return LabelSymbol{std::move(fit), std::move(drawn.value())};
}

Done CheckPlacement(const SheetChoices& c, const Drawing& drawing, long from, long count) {
    const Placement placement{&c.stock,
                              c.firstLabel(),
                              DotsToMm(drawing.width, drawing.dpi),
                              DotsToMm(drawing.height, drawing.dpi),
                              c.offsetXMm,
                              c.offsetYMm};
    return CheckPlacement(placement, from, count);
}

SheetPdf::SheetPdf(SheetChoices choices, QString fileName)
    : c_(std::move(choices)), fileName_(std::move(fileName)) {}

SheetPdf::~SheetPdf() = default;

long SheetPdf::pages() const {
    return SheetsFor(c_.stock, c_.firstLabel(), labels_);
}

bool SheetPdf::open() {
    if (!opened_.ok()) {
        return false;
    }
    if (!file_) {
        file_ = std::make_unique<StreamedFile>(fileName_);
        opened_ = file_->open();
        if (!opened_.ok()) {
            return false;
        }
        pdf_ = std::make_unique<encoders::PdfStream>(file_->sink());
    }
    return true;
}

bool SheetPdf::endPage() {
    if (pageIndex_ < 0) {
        return true;
    }
    const PaperSize paper = SizeOf(c_.stock.paper);
    const bool written = pdf_->addPage(Pt(paper.widthMm), Pt(paper.heightMm), page_, forms_);
    page_.clear();
    forms_.clear();
    return written;
}

// Counted without wrapping round: a run's labels are only counted once writing has failed.
void SheetPdf::countLabels(long more) {
    labels_ = more > std::numeric_limits<long>::max() - labels_ ? std::numeric_limits<long>::max()
                                                                : labels_ + more;
}

void SheetPdf::add(const Drawing& drawing, long copies) {
    if (copies <= 0) {
        return;
    }
    if (!open()) {
        countLabels(copies);
        return;
    }
    const double pageHeight = SizeOf(c_.stock.paper).heightMm;
    const double widthMm = DotsToMm(drawing.width, drawing.dpi);
    const double heightMm = DotsToMm(drawing.height, drawing.dpi);
    // The drawing's pixels, y down, scaled to points below the form's origin.
    const QByteArray scale = encoders::Number(DotsToPoints(1, drawing.dpi));
    const int form =
        pdf_->addForm("q " + scale + " 0 0 -" + scale + " 0 0 cm\n0 g\n" +
                          encoders::PathText(drawing.outline, encoders::kPdfPath) + "f\nQ\n",
                      "0 -" + Pt(heightMm) + ' ' + Pt(widthMm) + " 0");
    const QByteArray name = "/F" + QByteArray::number(form) + " Do Q\n";
    for (long i = 0; i < copies; ++i) {
        const bool spoiled = labels_ == spoiled_;
        const LabelPlace at = PlaceOf(c_.stock, c_.firstLabel(), labels_);
        if (at.page != pageIndex_) {
            // A refused write ends the run at once, however many copies are left.
            if (!endPage()) {
                countLabels(copies - i);
                return;
            }
            pageIndex_ = at.page;
            if (c_.outline) {
                page_ = Outlines(c_, pageHeight);
            }
        }
        ++labels_;
        if (forms_.empty() || forms_.back() != form) {
            forms_.push_back(form);
        }
        const RectMm label = LabelRect(c_.stock, at.row, at.column, c_.offsetXMm, c_.offsetYMm);
        const RectMm symbol = OnDots(CentredIn(label, widthMm, heightMm), c_.dpi);
        page_ += "q 1 0 0 1 " + Pt(symbol.left) + ' ' + Pt(pageHeight - symbol.top) + " cm " + name;
        if (spoiled) {
            page_ += "q 1 g " + Pt(symbol.left + symbol.width / 3) + ' ' +
                     Pt(pageHeight - symbol.top - symbol.height) + ' ' + Pt(symbol.width / 3) +
                     ' ' + Pt(symbol.height) + " re f Q\n";
        }
    }
}

Done SheetPdf::finish() {
    if (labels_ == 0) {
        return {};
    }
    if (!opened_.ok()) {
        return opened_;
    }
    endPage();
    pageIndex_ = -1;
    return file_->commit(pdf_->finish());
}

}  // namespace quorvel
