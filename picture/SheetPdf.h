#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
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

    // The first free label as an index into the sheet, row by row.
    int firstLabel() const { return (startRow - 1) * stock.columns + (startColumn - 1); }
};

// Whether the start lies on the stock's sheet, and if not, why.
Done CheckStart(const SheetChoices& choices);

// A label's symbol: how it fits the stock and its drawing, or the message why there is none.
struct LabelSymbol {
    LabelFit fit;
    std::optional<Drawing> drawing;
    QString error;
};

LabelSymbol DrawLabelSymbol(const QString& barString, const SheetChoices& choices,
                            PictureMaker& maker);

// The pages of a run, label after label in the order they are added.
class SheetPdf {
public:
    explicit SheetPdf(SheetChoices choices);

    // Puts `copies` labels of the drawing on the next free labels.
    void add(const Drawing& drawing, long copies);
    long labels() const { return labels_; }
    long pages() const { return static_cast<long>(pages_.size()); }

    // Writes the PDF, replacing an existing file only with a complete one; the message when
    // it could not be written. A run without labels writes nothing.
    std::optional<QString> write(const QString& fileName) const;

private:
    QByteArray& page(long index);

    SheetChoices c_;
    std::vector<QByteArray> pages_;
    long labels_ = 0;
};

}  // namespace quorvel
