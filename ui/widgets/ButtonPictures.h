#pragma once

#include <QIcon>
#include <QString>

namespace quorvel {

// Makes the program's pictures (":/pictures/<name>.svg") available; the forms name them.
// Safe to call more than once.
void LoadPictures();

// A button picture drawn from one of the program's own SVG files, rendered at 1x and 2x so it
// stays crisp on scaled screens.
QIcon ButtonPicture(const QString& name);

}  // namespace quorvel
