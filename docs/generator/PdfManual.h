#pragma once

#include <QString>

#include "docs/generator/HtmlBuilder.h"

namespace quorvel::docs {

// The printed manual: a title page, the contents with page numbers, and one chapter a page
// onwards, laid out by QTextDocument and written by QPdfWriter with the typefaces embedded.
// Throws std::runtime_error when the file cannot be written.
void WritePdfManual(const Sources& sources, const QString& iconPath, const QString& path);

}  // namespace quorvel::docs
