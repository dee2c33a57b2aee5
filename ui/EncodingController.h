#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "core/BarFont.h"
#include "core/Encode.h"
#include "ui/BarCodeSource.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;
class QWidget;

namespace quorvel {

// The main window's controls that Make, the switches and the preview work on.
struct EncodingControls {
    QLineEdit* barTextInput = nullptr;
    QLineEdit* barTextOut = nullptr;
    QTextEdit* barCodeOut = nullptr;  // the preview
    QComboBox* pointSize = nullptr;
    std::array<QRadioButton*, 4> sizeAtoD{};  // SizeA .. SizeD; none checked means E
    QCheckBox* humanReadable = nullptr;
    QRadioButton* ean8Button = nullptr;
    QRadioButton* ean13Button = nullptr;
    QCheckBox* priceCode = nullptr;
    QLineEdit* booklandPrice = nullptr;
    QLabel* prompt = nullptr;      // StaticText5
    QLabel* priceLabel = nullptr;  // StaticText8
    QLabel* sizeLine = nullptr;    // the bar code's size in GS1 terms
};

// The size line: the module X of the typeface at a point size in a document and in an exported
// picture, each with its magnification, and in plain words when it lies outside the range GS1
// allows: "40 pt: X 0.353 mm (107 %) in a document, 0.452 mm (137 %) in an exported picture".
QString SizeLineText(int points, double documentMm, double pictureMm);

// The prompt above BarTextInput, and BarTextInput's hint, for a symbol kind.
QString InputPrompt(SymbolKind kind);
QString InputHint(SymbolKind kind);

// The encoding state of one run (MadeFlag, BarString, DataDigits) and the operations that
// change it or show it: Make, the symbol-kind and price-code switches and the preview's
// restyling. Each public operation is one handler of the main window.
class EncodingController {
public:
    explicit EncodingController(const EncodingControls& controls);

    // Where the size line learns the X of an exported picture: the export dialog knows the
    // resolution and whether the picture is exact.
    void setPictureModule(std::function<double(HeightLetter, int)> pictureModuleMm) {
        pictureModuleMm_ = std::move(pictureModuleMm);
    }

    bool madeFlag() const { return madeFlag_; }
    const QString& barString() const { return barString_; }
    const QString& dataDigits() const { return dataDigits_; }

    SymbolKind symbolKind() const;
    HeightLetter heightLetter() const;
    QString barFontName() const;
    // The point size, or nullopt after the user has been told in a box over parent why the text
    // of PointSize is not one.
    std::optional<int> pointSize(QWidget* parent) const;
    // What the outputs take.
    BarCodeChoice currentChoice() const;
    // Shows the size of the bar code made, at the current point size and typeface.
    void refreshSizeLine();

    void showMessageInPreview(const QString& message);
    void make();
    void selectSymbolKind(SymbolKind kind);  // the three symbol-kind switches
    void priceCodeClick();
    void sizeAClick();  // a height button, HumanReadable, or leaving PointSize
    void pointSizeChange();
    // Restyles the preview's characters in BarFontName at the point size. False (nothing
    // changed) when the point size is not a whole number; the user has been told.
    bool refreshPreviewFont();

private:
    void setPreviewFont(const QString& family, int pointSize);
    void setPreviewContent(const QString& text);
    void clearOutputs();
    void showPriceControls(bool visible);
    void focusInput();
    QWidget* messageParent() const;

    EncodingControls c_;
    std::function<double(HeightLetter, int)> pictureModuleMm_;
    bool madeFlag_ = false;
    QString barString_;
    QString dataDigits_;
};

}  // namespace quorvel
