#include "picture/SheetPdf.h"

#include <string>

#include "core/Gs1Size.h"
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

LabelSymbol DrawLabelSymbol(const QString& barString, const SheetChoices& c, PictureMaker& maker) {
    LabelSymbol symbol;
    const QString text = TrimLeadingControls(barString);
    const auto box = SymbolBoxOf(text.toStdString(), c.height, c.humanReadable);
    if (!box) {
        symbol.error = QStringLiteral("\"%1\" is no bar code.").arg(text);
        return symbol;
    }
    std::optional<int> chosenDots;
    if (c.wantedModuleMm) {
        chosenDots = ChooseModule(*c.wantedModuleMm, c.dpi).dots;
    }
    symbol.fit = FitLabel(*box, c.stock, c.dpi, chosenDots);
    if (symbol.fit.verdict == LabelFit::Verdict::Refused) {
        symbol.error = QString::fromStdString(symbol.fit.message);
        return symbol;
    }
    PictureJob job;
    job.barText = text;
    job.height = c.height;
    job.humanReadable = c.humanReadable;
    job.dpi = c.dpi;
    job.type = PictureType::Pdf;
    job.exact = ExactChoices{{ExactSize::By::ModuleMm, symbol.fit.moduleMm},
                             c.reduction,
                             c.lightMargins,
                             symbol.fit.shortenModules};
    auto drawn = DrawPicture(job, maker);
    if (auto* message = std::get_if<QString>(&drawn)) {
        symbol.error = *message;
        return symbol;
    }
    symbol.drawing = std::move(std::get<Drawing>(drawn));
    return symbol;
}

SheetPdf::SheetPdf(SheetChoices choices) : c_(std::move(choices)) {}

QByteArray& SheetPdf::page(long index) {
    const double pageHeight = SizeOf(c_.stock.paper).heightMm;
    while (static_cast<long>(pages_.size()) <= index) {
        pages_.emplace_back(c_.outline ? Outlines(c_, pageHeight) : QByteArray());
    }
    return pages_[static_cast<std::size_t>(index)];
}

void SheetPdf::add(const Drawing& drawing, long copies) {
    const double pageHeight = SizeOf(c_.stock.paper).heightMm;
    const double widthMm = DotsToMm(drawing.width, drawing.dpi);
    const double heightMm = DotsToMm(drawing.height, drawing.dpi);
    // The drawing's pixels, y down, scaled to points and set on the label.
    const QByteArray scale = encoders::Number(DotsToPoints(1, drawing.dpi));
    const QByteArray path =
        "0 g\n" + encoders::PathText(drawing.outline, encoders::kPdfPath) + "f\n";
    for (long i = 0; i < copies; ++i) {
        const LabelPlace at = PlaceOf(c_.stock, c_.firstLabel(), labels_++);
        const RectMm label = LabelRect(c_.stock, at.row, at.column, c_.offsetXMm, c_.offsetYMm);
        const RectMm symbol = CentredIn(label, widthMm, heightMm);
        page(at.page) += "q " + scale + " 0 0 -" + scale + ' ' + Pt(symbol.left) + ' ' +
                         Pt(pageHeight - symbol.top) + " cm\n" + path + "Q\n";
    }
}

std::optional<QString> SheetPdf::write(const QString& fileName) const {
    if (pages_.empty()) {
        return std::nullopt;
    }
    const PaperSize paper = SizeOf(c_.stock.paper);
    std::vector<encoders::PdfPage> pages;
    pages.reserve(pages_.size());
    for (const QByteArray& content : pages_) {
        pages.push_back({Pt(paper.widthMm), Pt(paper.heightMm), content});
    }
    return WriteThroughTemporaryFile(
        fileName, [&](encoders::Sink& sink) { return encoders::EncodePdfPages(pages, sink); });
}

}  // namespace quorvel
