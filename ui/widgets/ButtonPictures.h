#pragma once

#include <QIcon>
#include <QString>

namespace quorvel {

// Makes the program's pictures (":/pictures/<name>.svg") available; the forms name them.
// Safe to call more than once.
void LoadPictures();

// A button picture from one of the program's own SVG files, crisp at any size.
QIcon ButtonPicture(const QString& name);

}  // namespace quorvel
