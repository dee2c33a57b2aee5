#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BarFont.h"
#include "core/LabelSheet.h"
#include "core/LabelStocks.h"
#include "core/Outcome.h"
#include "picture/Drawing.h"
#include "picture/ExactPicture.h"

// Label sheets: each label's bar code drawn as an exact picture sized for the stock, and the
// sheets written as one PDF whose pages are the stock's paper, the bars kept as vectors.
namespace quorvel {

struct SheetChoices {
    LabelStock stock;
    int startRow = 1;  // the first free label of the first sheet, from 1
    int startColumn = 1;
    bool outline = false;  // a hairline around every label, a proof on plain paper
    // The printer's offset: where it puts the page's origin, measured on a printed proof.
    double offsetXMm = 0;
    double offsetYMm = 0;
    int dpi = kDefaultDpi;  // the printer's dots, to which every module is whole
    HeightLetter height = HeightLetter::D;
    bool humanReadable = true;
    std::optional<double> wantedModuleMm;  // a size the user chose, else the largest that fits
    BarReduction reduction;
    bool lightMargins = false;
    // A GS1 Digital Link QR code on every label, right of the bar code or alone; its text is
    // each number's own, given to DrawLabelSymbol.
    std::optional<QrChoices> qr;

    // The first free label as an index into the sheet, row by row.
    int firstLabel() const { return (startRow - 1) * stock.columns + (startColumn - 1); }
};

// Whether the start lies on the stock's sheet, and if not, why.
Done CheckStart(const SheetChoices& choices);

// A label's symbol: how it fits the stock and its drawing.
struct LabelSymbol {
    LabelFit fit;
    Drawing drawing;
};

// The symbol, or the message why there is none. With the choices' QR code, `qrText` is what it
// holds: the bar code's module is fitted around the QR code, whose module stays as chosen; a
// label that cannot hold both (or the QR code alone) refuses rather than shrink it.
Outcome<LabelSymbol> DrawLabelSymbol(const QString& barString, const SheetChoices& choices,
                                     PictureMaker& maker, const std::string& qrText = {});

// Whether the drawing on labels `from` to `from + count - 1` of the run lies on its label and
// the paper, and if not, why.
Done CheckPlacement(const SheetChoices& choices, const Drawing& drawing, long from, long count);

class StreamedFile;
namespace encoders {
class PdfStream;
}

// The pages of a run, label after label in the order they are added, written to the file as
// each sheet is full: a run of any length takes the memory of one page. Each bar code is drawn
// once, as a form that its labels place.
class SheetPdf {
public:
    SheetPdf(SheetChoices choices, QString fileName);
    ~SheetPdf();
    SheetPdf(const SheetPdf&) = delete;
    SheetPdf& operator=(const SheetPdf&) = delete;

    // Puts `copies` labels of the drawing on the next free labels.
    void add(const Drawing& drawing, long copies);
    long labels() const { return labels_; }
    long pages() const;
    // For the tests: label `index` of the run gets a white band across its bars when added, so
    // that the check of the written sheet has a label to catch.
    void spoilLabel(long index) { spoiled_ = index; }

    // Writes the last page and completes the file, which replaces an existing one only whole;
    // the message, with the system's reason, when it could not be written (nothing is left
    // under the name then). A run without labels writes nothing.
    Done finish();

private:
    bool open();
    bool endPage();
    void countLabels(long more);

    SheetChoices c_;
    QString fileName_;
    std::unique_ptr<StreamedFile> file_;
    std::unique_ptr<encoders::PdfStream> pdf_;
    Done opened_;      // the message when the file could not be created
    QByteArray page_;  // the content of the page being filled
    long pageIndex_ = -1;
    std::vector<int> forms_;  // the forms it places
    long labels_ = 0;
    long spoiled_ = -1;
};

}  // namespace quorvel
