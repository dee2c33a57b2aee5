#pragma once

#include <QList>
#include <QStringList>

#include "docs/generator/BarCodes.h"
#include "docs/generator/Forms.h"

// Tables whose numbers the build measures instead of anyone typing them: the typefaces' bar
// heights, the printed sizes for each point size, and the exported pictures. Each is a list of
// rows, the header first, with cells in the sources' inline markup.
namespace quorvel::docs {

// Letter, hint of its Height button, the two typefaces, bar height in modules and in mm.
QList<QStringList> TypefaceTable(const QList<Form>& forms);

// For each size of the main window's point-size list: module, magnification, symbol widths.
QList<QStringList> SizeTable(const QList<Form>& forms);

// For each export resolution: scale, margins, and the picture made for the example.
QList<QStringList> ResolutionTable(const BarCodeExample& example);

// Checks that the ten typefaces are the ones the documents describe; throws otherwise.
void CheckTypefaces();

}  // namespace quorvel::docs
