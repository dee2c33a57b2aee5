#pragma once

#include <QIcon>
#include <QString>

// A button picture drawn from one of the program's own SVG files (":/pictures/<name>.svg"),
// rendered at 1x and 2x so it stays crisp on scaled screens.
QIcon ButtonPicture(const QString& name);
