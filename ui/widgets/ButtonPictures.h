#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quorvel {

// Makes the program's pictures (":/pictures/<name>.svg") available; the forms name them.
// Safe to call more than once.
void LoadPictures();

// A button picture from one of the program's own SVG files, crisp at any size.
QIcon ButtonPicture(const QString& name);

// A dialog's picture from one of the program's own SVG files, at the size the file gives.
QPixmap DialogPicture(const QString& name);

}  // namespace quorvel
