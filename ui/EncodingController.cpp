/*
 * Turns the typed number into a bar code string and shows it in a preview set in the bar code
 * typeface. The radio buttons, check boxes and edits hold the choices and are read afresh at each
 * use; what is stored here is the last encoding and a flag saying that the outputs show it. Make
 * raises the flag, while switching the symbol kind or price code lowers it and empties the
 * outputs. Changes of height or size restyle the preview only while the flag is up. Most paths end
 * by giving the input box the focus; a bad or unfinished point size does not.
 */
#include "ui/EncodingController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <array>

#include "core/Encode.h"
#include "core/Gs1Size.h"
#include "platform/Beeper.h"
#include "platform/MessageBoxes.h"
#include "ui/PointSize.h"

namespace quorvel {

namespace {

struct KindTexts {
    const char* prompt;
    const char* inputHint;
};

// Prompt above BarTextInput and its hint, per symbol kind (in SymbolKind order).
constexpr std::array<KindTexts, 3> kKindTexts{{
    {"Enter your EAN 8 data here:",
     "Enter the 7 digit number to bar code, or 8 digits with checksum"},
    {"Enter your EAN 13 data here:",
     "Enter the 12 digit number to bar code, or 13 digits with checksum"},
    {"Enter your ISBN number:",
     "Enter the 10 digit (old) ISBN number or the (new) 13 digit ISBN number"},
}};

// The preview's message style.
constexpr const char* kMessageFamily = "Arial";
constexpr int kMessagePointSize = 12;

// PointSizeChange applies a typed size only from two characters and 18 points on, so that
// typing "36" does not first apply 3 points.
constexpr int kMinTypedLength = 2;
constexpr int kMinTypedPointSize = 18;

}  // namespace

namespace {

QString SizeText(double mm) {
    // The last % in the pattern has no digit after it, so arg() leaves it as a plain sign. The
    // bracket stays open until the end, so that the range words fall inside it: 0.353 with 107
    // gives "0.353 mm (107 %" and then ")".
    const Gs1Size size = SizeForModule(mm, 1);
    QString text = QStringLiteral("%1 mm (%2 %")
                       .arg(mm, 0, 'f', 3)
                       .arg(QString::fromStdString(PercentText(size.magnification)));
    if (size.range == Gs1Range::TooSmall) {
        text += QStringLiteral(", too small");
    } else if (size.range == Gs1Range::TooLarge) {
        text += QStringLiteral(", too large");
    }
    return text + u')';
}

}  // namespace

QString SizeLineText(int points, double documentMm, double pictureMm) {
    // Both size texts go in with one arg() call, so the first is not searched for place markers
    // when the second is filled in.
    return QStringLiteral("%1 pt: X %2 in a document, %3 in an exported picture")
        .arg(points)
        .arg(SizeText(documentMm), SizeText(pictureMm));
}

QString InputPrompt(SymbolKind kind) {
    // The kind's numeric value is the table index, so a new or reordered SymbolKind needs the same
    // change in kKindTexts; at() throws for a value past the end.
    return QString::fromLatin1(kKindTexts.at(static_cast<std::size_t>(kind)).prompt);
}

QString InputHint(SymbolKind kind) {
    return QString::fromLatin1(kKindTexts.at(static_cast<std::size_t>(kind)).inputHint);
}

// The struct is copied but its widgets are borrowed, so they must outlive the controller. Only
// sizeLine is tested for null before use; the others must be set.
EncodingController::EncodingController(const EncodingControls& controls) : c_(controls) {}

SymbolKind EncodingController::symbolKind() const {
    if (c_.ean8Button->isChecked()) {
        return SymbolKind::Ean8;
    }
    if (c_.ean13Button->isChecked()) {
        return SymbolKind::Ean13;
    }
    return SymbolKind::Bookland;
}

HeightLetter EncodingController::heightLetter() const {
    constexpr std::array kLetters{HeightLetter::A, HeightLetter::B, HeightLetter::C,
                                  HeightLetter::D};
    // Positions in sizeAtoD and kLetters must match: if the third button is the checked one, i is
    // 2 and the letter is C.
    for (std::size_t i = 0; i < c_.sizeAtoD.size(); ++i) {
        if (c_.sizeAtoD[i]->isChecked()) {
            return kLetters[i];
        }
    }
    return HeightLetter::E;
}

QString EncodingController::barFontName() const {
    const std::string_view name = BarFontName(heightLetter(), c_.humanReadable->isChecked());
    return QString::fromLatin1(name);
}

std::optional<int> EncodingController::pointSize(QWidget* parent) const {
    // Reads the text anew at each call, and a failed reading opens a box; currentChoice() makes
    // the same reading silently and leaves the telling to its caller.
    const PointSizeReading reading = ReadPointSize(c_.pointSize->currentText());
    if (!reading.ok()) {
        platform::ShowError(parent, QString::fromStdString(reading.message()));
        return std::nullopt;
    }
    return reading.value();
}

BarCodeChoice EncodingController::currentChoice() const {
    return {c_.barTextOut->text(), heightLetter(), c_.humanReadable->isChecked(),
            ReadPointSize(c_.pointSize->currentText())};
}

void EncodingController::refreshSizeLine() {
    if (c_.sizeLine == nullptr) {
        return;
    }
    const auto reading = ReadPointSize(c_.pointSize->currentText());
    // Without a bar code made, or with an unreadable size, the line goes blank rather than showing
    // a size that no longer applies.
    if (!madeFlag_ || !reading.ok()) {
        c_.sizeLine->clear();
        return;
    }
    const HeightLetter letter = heightLetter();
    // Until setPictureModule() has supplied a function, the picture's module is worked out for
    // kDefaultRow.
    const double picture = pictureModuleMm_ ? pictureModuleMm_(letter, reading.value())
                                            : PictureModuleMm(letter, reading.value(), kDefaultRow);
    c_.sizeLine->setText(
        SizeLineText(reading.value(), DocumentModuleMm(letter, reading.value()), picture));
}

void EncodingController::showMessageInPreview(const QString& message) {
    // The font must be set before the content, because setPreviewContent() takes the character
    // format from the widget's font.
    setPreviewFont(QString::fromLatin1(kMessageFamily), kMessagePointSize);
    setPreviewContent(message);
    c_.barTextOut->clear();
    if (c_.sizeLine != nullptr) {
        c_.sizeLine->clear();
    }
    platform::Beep();
    focusInput();
}

void EncodingController::make() {
    // Tested first, so that a bad size leaves the state and both boxes as they were.
    const auto points = pointSize(messageParent());
    if (!points) {
        return;
    }
    // Lowered before encoding, so a failure leaves it down. barString_ and dataDigits_ then still
    // hold the previous result, so madeFlag() has to be asked before they are used.
    madeFlag_ = false;
    focusInput();
    const SymbolKind kind = symbolKind();
    const Encoding result =
        Encode(kind, c_.barTextInput->text().toStdString(), c_.priceCode->isChecked(),
               c_.booklandPrice->text().toStdString());
    if (kind == SymbolKind::Bookland) {
        // The cleaned number goes back into the input box even when encoding failed, so the user
        // corrects the cleaned form.
        c_.barTextInput->setText(QString::fromUtf8(result.cleaned));
    }
    if (!result.ok()) {
        showMessageInPreview(QString::fromUtf8(result.message()));
        return;
    }
    barString_ = QString::fromUtf8(result->barString);
    dataDigits_ = QString::fromUtf8(result->dataDigits);
    // Must be raised before refreshSizeLine() below, which blanks the line while the flag is down.
    madeFlag_ = true;
    setPreviewFont(barFontName(), *points);
    c_.barTextOut->setText(barString_);
    // The preview gets a leading space that barTextOut and barString_ do not have.
    setPreviewContent(QLatin1Char(' ') + barString_);
    refreshSizeLine();
    focusInput();
}

// Sets only the texts and visibility for the kind passed in. make() asks the radio buttons through
// symbolKind(), so the matching button has to be checked as well.
void EncodingController::selectSymbolKind(SymbolKind kind) {
    madeFlag_ = false;
    clearOutputs();
    c_.prompt->setText(InputPrompt(kind));
    c_.prompt->adjustSize();  // the label sizes itself to the prompt, which may be longer
    const bool bookland = kind == SymbolKind::Bookland;
    c_.priceCode->setVisible(bookland);
    // The price field follows two conditions; the tick in priceCode survives a switch to another
    // kind, so returning to Bookland brings the field back.
    showPriceControls(bookland && c_.priceCode->isChecked());
    c_.barTextInput->setToolTip(InputHint(kind));
    focusInput();
}

void EncodingController::priceCodeClick() {
    madeFlag_ = false;
    clearOutputs();
    // PriceCode's own visibility belongs to the symbol-kind switches: a program-made change of
    // the box while EAN 8 or EAN 13 is chosen must leave all three hidden.
    showPriceControls(c_.priceCode->isChecked() && symbolKind() == SymbolKind::Bookland);
    focusInput();
}

void EncodingController::sizeAClick() {
    // A bad point size stops here, the focus included, so the user can correct it.
    if (madeFlag_ && !refreshPreviewFont()) {
        return;
    }
    focusInput();
}

void EncodingController::pointSizeChange() {
    const QString text = c_.pointSize->currentText();
    // Tested before parsing, so an empty box or a single character brings no error message. Typing
    // 36 waits at "3" and applies at "36"; a finished 12 also waits, until sizeAClick() applies it
    // when the box is left.
    if (text.size() < kMinTypedLength) {
        c_.pointSize->setFocus();
        return;
    }
    const auto value = ParseWholeNumber(text);
    if (!value) {
        platform::ShowError(messageParent(), NotWholeNumberMessage(text));
        return;
    }
    // Small, zero or negative sizes wait: the user may still be typing.
    if (*value < kMinTypedPointSize) {
        c_.pointSize->setFocus();
        return;
    }
    // With nothing made there is no bar code to restyle, so a valid size just moves the focus on.
    if (madeFlag_ && !refreshPreviewFont()) {
        return;
    }
    focusInput();
}

bool EncodingController::refreshPreviewFont() {
    const auto points = pointSize(messageParent());
    if (!points) {
        return false;
    }
    // The text is taken out before clearing and put back under the new font; it already includes
    // the leading space from make(), so none is added.
    const QString content = c_.barCodeOut->toPlainText();
    c_.barCodeOut->clear();
    setPreviewFont(barFontName(), *points);
    setPreviewContent(content);
    refreshSizeLine();
    return true;
}

void EncodingController::setPreviewFont(const QString& family, int pointSize) {
    // Starts from the widget's present font, so attributes other than family and size carry over.
    QFont font = c_.barCodeOut->font();
    font.setFamilies({family});
    font.setPointSize(pointSize);
    c_.barCodeOut->setFont(font);
}

// The typeface and size go onto the characters themselves, not only onto the widget, so that
// a copy of the preview carries them to the clipboard.
void EncodingController::setPreviewContent(const QString& text) {
    const QFont font = c_.barCodeOut->font();
    QTextCharFormat format;
    format.setFontFamilies(font.families());
    // pointSize() is -1 for a font sized in pixels; the other branch then copies the properties
    // set explicitly on the font.
    if (font.pointSize() > 0) {
        format.setFontPointSize(font.pointSize());
    } else {
        format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    }
    c_.barCodeOut->clear();
    c_.barCodeOut->setCurrentCharFormat(format);
    QTextCursor cursor(c_.barCodeOut->document());
    cursor.insertText(text, format);
    // The text went in through a separate cursor, so the format is set again for whatever is next
    // typed at the editor's own cursor.
    c_.barCodeOut->setCurrentCharFormat(format);
}

void EncodingController::clearOutputs() {
    c_.barTextOut->clear();
    c_.barCodeOut->clear();
    if (c_.sizeLine != nullptr) {
        c_.sizeLine->clear();
    }
}

// Hiding does not empty the price; make() passes its text and the priceCode tick to Encode for
// whichever kind is chosen.
void EncodingController::showPriceControls(bool visible) {
    c_.priceLabel->setVisible(visible);
    c_.booklandPrice->setVisible(visible);
}

void EncodingController::focusInput() {
    c_.barTextInput->setFocus();
}

QWidget* EncodingController::messageParent() const {
    // The top-level window, so message boxes belong to it and not to the edit field.
    return c_.barTextInput->window();
}

}  // namespace quorvel
