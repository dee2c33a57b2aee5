#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "core/BarFont.h"
#include "core/Encode.h"

// The bar codes the documents show, made by the program's own encoders and drawn in the
// program's own typefaces, so an example can never disagree with the program.
namespace quorvel::docs {

struct BarCodeExample {
    SymbolKind kind = SymbolKind::Ean13;
    QString input;  // as the user types it
    bool priceOn = false;
    QString price;
    HeightLetter height = HeightLetter::D;
    bool humanReadable = true;
    int pointSize = 40;

    QString barString;  // made by the encoder
    QString family;     // the typeface the choices above name
    QString number;     // what a scanner reads: every digit, check digit included
};

// From directive arguments: KIND NUMBER [price=NNNNN] [height=a..e] [plain] [size=N], KIND
// being ean8, ean13 or bookland. Throws SourceError on bad arguments or input the encoder refuses.
BarCodeExample MakeExample(const QStringList& args);

// The same number with other typeface choices.
BarCodeExample WithFace(BarCodeExample example, HeightLetter height, bool humanReadable, int size);

QString KindName(SymbolKind kind);
QString HeightName(HeightLetter height);  // "A" to "E"

// The typeface at a pixel size; throws std::runtime_error when fontconfig does not find it,
// so that no document is ever made with a substitute.
QFont BarFont(const QString& family);

// The symbol on white with a margin of three modules, or ten to the right of an add-on, whose
// right quiet zone the typeface leaves to the page. modulePixels is the width of one module.
QImage DrawExample(const BarCodeExample& example, int modulePixels);

}  // namespace quorvel::docs
