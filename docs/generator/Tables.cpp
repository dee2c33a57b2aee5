#include "docs/generator/Tables.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>
#include <array>
#include <stdexcept>

#include "picture/Drawing.h"
#include "core/Resolution.h"
#include "picture/Typeface.h"

namespace quorvel::docs {

namespace {

constexpr double kMmPerPoint = 25.4 / 72;
// The EAN standard's nominal module: 100 % magnification.
constexpr double kNominalModuleMm = 0.33;
// A typeface measured at this pixel size; its digit glyphs are seven modules wide.
constexpr int kMeasureEm = 1000;
constexpr int kModulesPerDigit = 7;
// The bar heights are quoted at the size the program starts with.
constexpr int kQuotedPointSize = 40;

constexpr std::array kLetters{HeightLetter::A, HeightLetter::B, HeightLetter::C, HeightLetter::D,
                              HeightLetter::E};

struct FaceMeasure {
    double moduleEm = 0;    // one module as a part of the em
    double barModules = 0;  // height of the normal bars, in modules
    QFont font;             // at kMeasureEm pixels
};

QString Family(HeightLetter letter, bool humanReadable) {
    const std::string_view f = BarFontName(letter, humanReadable);
    return QString::fromLatin1(f);
}

// The plain face's set A zero ("A") is its bars alone: seven modules wide, one bar high.
FaceMeasure Measure(HeightLetter letter) {
    QFont font = BarFont(Family(letter, false));
    font.setPixelSize(kMeasureEm);
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("A"));
    const double module = raw.advancesForGlyphIndexes(glyphs).at(0).x() / kModulesPerDigit;
    const double height = raw.pathForGlyph(glyphs.at(0)).boundingRect().height();
    return {module / kMeasureEm, height / module, font};
}

double WidthInModules(const FaceMeasure& face, const QString& barString) {
    return QFontMetricsF(face.font).horizontalAdvance(barString) / (face.moduleEm * kMeasureEm);
}

QString Mm(double mm, int decimals = 1) {
    return QStringLiteral("%1 mm").arg(mm, 0, 'f', decimals);
}

QString BarStringOf(const char* kind, const char* number) {
    return MakeExample({QString::fromLatin1(kind), QString::fromLatin1(number)}).barString;
}

const FormControl& Control(const QList<Form>& forms, const char* form, const char* name) {
    const Form* f = FindForm(forms, QString::fromLatin1(form));
    const FormControl* c = f ? f->control(QString::fromLatin1(name)) : nullptr;
    if (!c) {
        throw std::runtime_error(std::string("no control ") + form + "." + name);
    }
    return *c;
}

}  // namespace

QList<QStringList> TypefaceTable(const QList<Form>& forms) {
    QList<QStringList> rows{{QStringLiteral("Height"), QStringLiteral("Its hint"),
                             QStringLiteral("With digits"), QStringLiteral("Plain"),
                             QStringLiteral("Bar height"),
                             QStringLiteral("Bars at %1 points").arg(kQuotedPointSize)}};
    for (const HeightLetter letter : kLetters) {
        const FaceMeasure face = Measure(letter);
        const QString button = QStringLiteral("Size") + HeightName(letter);
        const double moduleMm = face.moduleEm * kQuotedPointSize * kMmPerPoint;
        rows << QStringList{
            QStringLiteral("**%1**").arg(HeightName(letter)),
            Control(forms, "TForm1", button.toLatin1().constData()).hint,
            Family(letter, true),
            Family(letter, false),
            QStringLiteral("%1 modules").arg(qRound(face.barModules)),
            QStringLiteral("%1 × %2").arg(Mm(moduleMm, 2), Mm(face.barModules * moduleMm))};
    }
    return rows;
}

QList<QStringList> SizeTable(const QList<Form>& forms) {
    const FaceMeasure d = Measure(HeightLetter::D);
    const double ean13 = WidthInModules(d, BarStringOf("ean13", "590123412345"));
    const double ean8 = WidthInModules(d, BarStringOf("ean8", "1234567"));
    const ResolutionRow& row = kResolutionRows[1];
    QList<QStringList> rows{{QStringLiteral("Point size"), QStringLiteral("Module"),
                             QStringLiteral("Magnification"), QStringLiteral("EAN-13 width"),
                             QStringLiteral("EAN-8 width"),
                             QStringLiteral("Module of an exported picture")}};
    for (const QString& item : Control(forms, "TForm1", "PointSize").items) {
        const int points = item.toInt();
        const double moduleMm = d.moduleEm * points * kMmPerPoint;
        const double pictureEmPixels = PointsToPixels(ExportFontSize(points, row, false));
        const double pictureModuleMm = d.moduleEm * pictureEmPixels / row.dpi * 25.4;
        rows << QStringList{item,
                            Mm(moduleMm, 3),
                            QStringLiteral("%1 %").arg(qRound(100 * moduleMm / kNominalModuleMm)),
                            Mm(ean13 * moduleMm),
                            Mm(ean8 * moduleMm),
                            Mm(pictureModuleMm, 3)};
    }
    return rows;
}

QList<QStringList> ResolutionTable(const BarCodeExample& example) {
    QList<QStringList> rows{{QStringLiteral("Resolution"), QStringLiteral("Scale"),
                             QStringLiteral("Typeface size"), QStringLiteral("Margins f, e, d"),
                             QStringLiteral("Picture"),
                             QStringLiteral("Printed at that resolution")}};
    const bool letterA = example.height == HeightLetter::A;
    PictureMaker maker;
    Typeface* typeface = maker.typeface(example.family);
    if (typeface == nullptr) {
        throw std::runtime_error("no typeface for the resolution table");
    }
    for (const ResolutionRow& r : kResolutionRows) {
        const int size = ExportFontSize(example.pointSize, r, letterA);
        const PictureLayout l =
            LayoutPicture(example.barString, *typeface, PointsToPixels(size), r, letterA);
        rows << QStringList{
            QStringLiteral("%1 dpi").arg(r.dpi),
            QStringLiteral("× %1").arg(r.scale),
            QStringLiteral("%1 points").arg(size),
            QStringLiteral("%1, %2, %3 pixels")
                .arg(r.side)
                .arg(letterA ? r.topLetterA : r.top)
                .arg(r.bottom),
            QStringLiteral("%1 × %2 pixels").arg(l.width).arg(l.height),
            QStringLiteral("%1 × %2").arg(Mm(l.width * 25.4 / r.dpi), Mm(l.height * 25.4 / r.dpi))};
    }
    return rows;
}

void CheckTypefaces() {
    for (const HeightLetter letter : kLetters) {
        BarFont(Family(letter, true));
        BarFont(Family(letter, false));
    }
}

}  // namespace quorvel::docs
