#pragma once

#include <QString>

#include "core/BarFont.h"
#include "ui/PointSize.h"

class QWidget;

namespace quorvel {

// What an output takes from the main window at the moment of use, as values.
struct BarCodeChoice {
    QString barText;  // the text of BarTextOut as it stands (the user may have typed in it)
    HeightLetter height = HeightLetter::D;
    bool humanReadable = true;
    PointSizeReading pointSize;  // the caller tells the user when the text is not a size
};

// What the dialogs read from, and do to, the main window.
class BarCodeSource {
public:
    virtual ~BarCodeSource() = default;
    virtual bool madeFlag() const = 0;
    virtual BarCodeChoice currentChoice() const = 0;
    virtual void showMessageInPreview(const QString& message) = 0;
    virtual void focusBarTextInput() = 0;
    // Selects the preview's whole content and copies it, characters with typeface and size.
    virtual void copyPreview() = 0;
    // Where warnings stand: 100 pixels right of and below this window's corner.
    virtual QWidget& mainWindow() = 0;
};

}  // namespace quorvel
