// Every BarString kind, set in every one of the ten typefaces at the sizes the export uses,
// drawn by Qt the way the export draws it, must read back exactly with an independent decoder.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "core/Bookland.h"
#include "core/Ean.h"
#include "tests/support/Scan.h"

namespace {

enum class Kind { Ean8, Ean13, Bookland };

struct Number {
    Kind kind;
    std::string_view input;
    std::string_view price;  // Bookland add-on; empty means no add-on
    std::string_view main;   // what a scanner must read, check digit included
    std::string_view addOn;  // what a scanner must read as the add-on
    // Also drawn at the two largest sizes; kept to a few, as those pictures are slow to check.
    bool atLargeSizes = false;
};

// Expected readings worked out by hand from the standard's check-digit rules.
constexpr std::array kNumbers{
    // EAN-8: a left quiet zone of 7 modules only; every set A pattern.
    Number{Kind::Ean8, "9638507", "", "96385074", "", true},
    Number{Kind::Ean8, "1234567", "", "12345670", ""},
    Number{Kind::Ean8, "0000000", "", "00000000", ""},  // one pattern repeated
    Number{Kind::Ean8, "5512345", "", "55123457", ""},
    Number{Kind::Ean8, "7351353", "", "73513537", ""},
    Number{Kind::Ean8, "4012345", "", "40123455", ""},
    // EAN-13: one row per leading digit, so every parity row and every leading-digit glyph.
    Number{Kind::Ean13, "001234567890", "", "0012345678905", "", true},
    Number{Kind::Ean13, "123456789012", "", "1234567890128", ""},
    Number{Kind::Ean13, "211234567890", "", "2112345678900", ""},
    Number{Kind::Ean13, "301762042200", "", "3017620422003", ""},
    Number{Kind::Ean13, "400638133393", "", "4006381333931", ""},
    Number{Kind::Ean13, "590123412345", "", "5901234123457", "", true},
    Number{Kind::Ean13, "629104150021", "", "6291041500213", ""},
    Number{Kind::Ean13, "762221044928", "", "7622210449283", ""},
    Number{Kind::Ean13, "871125300120", "", "8711253001202", ""},
    Number{Kind::Ean13, "931077930000", "", "9310779300005", ""},
    // Bookland without add-on: no phantom add-on may be read.
    Number{Kind::Bookland, "9780306406158", "", "9780306406157", "", true},
    Number{Kind::Bookland, "979-10-90636-07-1", "", "9791090636071", ""},
    // Bookland with add-on: the space and the add-on guard must leave a gap a scanner accepts;
    // prices chosen for add-on checksums 0, 1, 2, 3, 5, 6 and 7.
    Number{Kind::Bookland, "0-306-40615-2", "90000", "9780306406157", "90000", true},
    Number{Kind::Bookland, "030640615X", "51595", "9780306406157", "51595"},
    Number{Kind::Bookland, "979-10-90636-07-1", "00000", "9791090636071", "00000", true},
    Number{Kind::Bookland, "978-0-13-110362-7", "54999", "9780131103627", "54999"},
    Number{Kind::Bookland, "0201633612", "99999", "9780201633610", "99999"},
    Number{Kind::Bookland, "ISBN 978-3-16-148410-0", "12345", "9783161484100", "12345"},
    Number{Kind::Bookland, "1-86197-271-7", "50795", "9781861972712", "50795"},
};

std::string BarStringOf(const Number& n) {
    const quorvel::Encoding r = n.kind == Kind::Ean8 ? quorvel::EncodeEan8(n.input)
                                : n.kind == Kind::Ean13
                                    ? quorvel::EncodeEan13(n.input)
                                    : quorvel::EncodeBookland(n.input, !n.price.empty(), n.price);
    return r.ok() ? r->barString : std::string{};
}

int InkTopRow(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(row[x]) < 128) {
                return y;
            }
        }
    }
    return picture.height();
}

struct FamilyCase {
    const char* family;
    bool halfSize;  // family a is set at half the point size, with twice the module
};

// Keeps the test names readable in ctest's listing.
void PrintTo(const FamilyCase& family, std::ostream* out) {
    *out << family.family;
}

constexpr std::array kFamilies{
    FamilyCase{"Sample EAN a", true},  FamilyCase{"Sample EAN a plain", true},
    FamilyCase{"Sample EAN b", false}, FamilyCase{"Sample EAN b plain", false},
    FamilyCase{"Sample EAN c", false}, FamilyCase{"Sample EAN c plain", false},
    FamilyCase{"Sample EAN d", false}, FamilyCase{"Sample EAN d plain", false},
    FamilyCase{"Sample EAN e", false}, FamilyCase{"Sample EAN e plain", false},
};

// Pixels per em for 24 pt at 300 dpi, 40 pt at 300, 600 and 1200 dpi, and 60 pt at 1200 dpi.
constexpr std::array kEmSizes{128, 213, 427, 853, 1280};
constexpr int kLargeEm = 853;

// The export's sizing: line box = ascent + descent; family a raised by a quarter of the line
// and cut. Dark walls stand right against the symbol's advance box, as neighbouring text would,
// so the quiet zones must be inside the glyphs; only the add-on, whose last glyph ends in a bar,
// gets the standard's 5 modules of light space beside its wall.
class SymbolPainter {
public:
    SymbolPainter(const FamilyCase& family, int emPixels)
        : font_(QString::fromLatin1(family.family)),
          module_(family.halfSize ? emPixels / 2 / 20.0 : emPixels / 40.0),
          cut_(family.halfSize) {
        font_.setPixelSize(family.halfSize ? (emPixels + 1) / 2 : emPixels);
    }

    const QFont& font() const { return font_; }

    // The whole line box, uncut, with no walls yet.
    QImage paint(const QString& text, bool addOn) const {
        const QFontMetrics metrics(font_);
        const int right = addOn ? static_cast<int>(5 * module_) + 1 : 0;
        QImage picture(wall() + metrics.horizontalAdvance(text) + right + wall(), metrics.height(),
                       QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setFont(font_);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(wall(), metrics.ascent()), text);
        return picture;
    }

    // What the export keeps, with the walls added.
    QImage cutAndWall(const QImage& whole) const {
        QImage picture = whole.copy(0, cutRows(), whole.width(), whole.height() - cutRows());
        QPainter painter(&picture);
        painter.fillRect(0, 0, wall(), picture.height(), Qt::black);
        painter.fillRect(picture.width() - wall(), 0, wall(), picture.height(), Qt::black);
        return picture;
    }

    int cutRows() const { return cut_ ? QFontMetrics(font_).height() / 4 : 0; }

private:
    int wall() const { return static_cast<int>(4 * module_) + 1; }

    QFont font_;
    double module_;
    bool cut_;
};

class FontScan : public ::testing::TestWithParam<std::tuple<FamilyCase, int>> {};

TEST_P(FontScan, EveryKindReadsBackExactly) {
    const auto [family, em] = GetParam();
    const SymbolPainter painter(family, em);
    ASSERT_EQ(QFontInfo(painter.font()).family().toStdString(), family.family)
        << "typeface not found; is FONTCONFIG_FILE set to the build's fonts.conf?";

    for (const Number& n : kNumbers) {
        if (em >= kLargeEm && !n.atLargeSizes) {
            continue;
        }
        SCOPED_TRACE(std::string(n.input) + " " + std::string(n.price));
        const std::string barString = BarStringOf(n);
        ASSERT_FALSE(barString.empty());
        const QImage whole = painter.paint(QString::fromStdString(barString), !n.addOn.empty());
        EXPECT_GE(InkTopRow(whole), painter.cutRows()) << "ink in the part the export cuts off";
        const quorvel::testing::ScanResult scan = quorvel::testing::Scan(painter.cutAndWall(whole));
        ASSERT_TRUE(scan.found) << "not readable: " << barString;
        EXPECT_EQ(scan.number(), n.main) << barString;
        EXPECT_EQ(scan.addOn(), n.addOn) << barString;
    }
}

std::string CaseName(const ::testing::TestParamInfo<FontScan::ParamType>& info) {
    std::string name = std::get<0>(info.param).family;
    for (char& c : name) {
        if (c == ' ') {
            c = '_';
        }
    }
    return name + "_" + std::to_string(std::get<1>(info.param)) + "px";
}

INSTANTIATE_TEST_SUITE_P(AllFamiliesAllSizes, FontScan,
                         ::testing::Combine(::testing::ValuesIn(kFamilies),
                                            ::testing::ValuesIn(kEmSizes)),
                         CaseName);

}  // namespace
