#pragma once

#include <QString>

class QWidget;

namespace quorvel {

// What the dialogs read from, and do to, the main window.
class BarCodeSource {
public:
    virtual ~BarCodeSource() = default;
    virtual bool madeFlag() const = 0;
    virtual QString barTextOutText() const = 0;  // text of BarTextOut
    virtual QString pointSizeText() const = 0;   // text of PointSize
    virtual bool sizeAChecked() const = 0;       // HeightLetter is A
    virtual QString barFontName() const = 0;     // BarFontName
    virtual void showMessageInPreview(const QString& message) = 0;
    virtual void focusBarTextInput() = 0;
    // Selects the preview's whole content and copies it, characters with typeface and size.
    virtual void copyPreview() = 0;
    // Where warnings stand: 100 pixels right of and below this window's corner.
    virtual QWidget& mainWindow() = 0;
};

}  // namespace quorvel
