#pragma once

#include <QString>

namespace quorvel {

// What the output dialogs read from, and do to, the main window.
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
};

}  // namespace quorvel
