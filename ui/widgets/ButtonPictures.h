#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quorvel {

// Makes the program's pictures available. They are drawn from the SVG files in ui/pictures when
// the program is built (ui/CMakeLists.txt). Safe to call more than once.
void LoadPictures();

// A button picture from ui/pictures/<name>.svg, crisp at the sizes the windows use.
QIcon ButtonPicture(const QString& name);

// A dialog's picture from ui/pictures/<name>.svg, at the size the file gives.
QPixmap DialogPicture(const QString& name);

}  // namespace quorvel
