#pragma once

#include <QString>
#include <array>

#include "core/BarFont.h"
#include "core/Encode.h"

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
};

// The prompt above BarTextInput, and BarTextInput's hint, for a symbol kind.
QString InputPrompt(SymbolKind kind);
QString InputHint(SymbolKind kind);

// The encoding state of one run (MadeFlag, BarString, DataDigits) and the operations that
// change it or show it: Make, the symbol-kind and price-code switches and the preview's
// restyling. Each public operation is one handler of the main window.
class EncodingController {
public:
    explicit EncodingController(const EncodingControls& controls);

    bool madeFlag() const { return madeFlag_; }
    const QString& barString() const { return barString_; }
    const QString& dataDigits() const { return dataDigits_; }

    SymbolKind symbolKind() const;
    HeightLetter heightLetter() const;
    QString barFontName() const;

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
    bool madeFlag_ = false;
    QString barString_;
    QString dataDigits_;
};

}  // namespace quorvel
