#pragma once

#include <QPoint>
#include <QString>
#include <array>

#include "settings/StoredChoices.h"

// What the settings writer of the kill test writes in generation g: everything the close
// sequence writes, each value different from the generation before, so that after a kill
// every key shows whether it holds the old value or the new one.
namespace quorvel::testing {

struct Generation {
    bool tipEnabled = true;
    QPoint position;
    StoredChoices choices;
};

inline Generation GenerationOf(int g) {
    constexpr std::array kResolutions{"300", "600", "900", "1200"};
    constexpr std::array kFormats{"bmp", "gif", "jpg", "png"};
    Generation gen;
    gen.tipEnabled = g % 2 == 0;
    gen.position = {g, 1000 + g};
    StoredChoices& c = gen.choices;
    c.type = static_cast<SymbolKind>(g % 3);
    c.height = static_cast<HeightLetter>(g % 5);
    c.pointSize = QString::number(10 + g);
    c.humanReadable = g % 2 == 1;
    c.data = QStringLiteral("data of generation %1").arg(g);
    c.price = QString::number(90000 + g);
    c.priceCode = g % 2 == 0;
    c.resolution = QString::fromLatin1(kResolutions[std::size_t(g % 4)]);
    c.format = QString::fromLatin1(kFormats[std::size_t(g % 4)]);
    c.labelSize = 1 + g % 9;
    c.labelExplain = g % 2 == 1;
    // Every later key differs from one generation to the next as well.
    c.exactPicture = g % 2 == 0;
    c.exactSizeBy = g % 2 == 0 ? QStringLiteral("pointsize") : QStringLiteral("magnification");
    c.magnification = 80 + g;
    c.barReduction = g % 3;
    c.checkAfterSave = g % 2 == 1;
    c.sheetStock = g % 2 == 0 ? QStringLiteral("a4-21") : QStringLiteral("vf060");
    c.sheetCustom = QStringLiteral("%1,1,10,10,0,0,10,10,a4").arg(1 + g % 5);
    c.sheetStartRow = 1 + g % 7;
    c.sheetStartColumn = 1 + g % 2;
    c.sheetCopies = g;
    c.sheetOutline = g % 2 == 0;
    c.sheetOffsetX = QString::number(g / 10.0);
    c.sheetOffsetY = QString::number(-g / 10.0);
    return gen;
}

}  // namespace quorvel::testing
