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
    return gen;
}

}  // namespace quorvel::testing
