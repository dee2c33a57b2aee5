#pragma once

#include <functional>

#include "picture/Drawing.h"
#include "picture/SheetPdf.h"

class QPainter;

// A label sheet painted on a printer's page, the same labels in the same places as the sheet
// PDF of the command line.
namespace quorvel {

// Paints `count` labels of the drawing from the choices' first free label on, one sheet a page,
// on a device of `resolution` dots per inch whose origin is the paper's corner. `newPage` turns
// to the next sheet and answers false when the device cannot. False when a page failed.
bool PaintSheet(QPainter& painter, const SheetChoices& choices, const Drawing& drawing, long count,
                int resolution, const std::function<bool()>& newPage);

}  // namespace quorvel
