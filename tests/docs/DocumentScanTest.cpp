// The bar codes of the manual and of the help page, read back as a scanner reads them: the PDF
// as poppler prints it at 300 dpi, the help page's pictures as they are. Every symbol must read
// as the number the example stands for, add-on included, and nothing else may be read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/Scan.h"

namespace {

const QString kDocuments = QStringLiteral(QUORVEL_DOCUMENTS_DIR);

struct Symbol {
    std::string_view format;
    std::string_view text;  // the number, and the add-on after a blank
    int inManual;           // how many the PDF holds
    int onHelpPage;         // how many pictures the help page shows
};

// The numbers worked out by hand from the examples' inputs and the standard's check digits.
constexpr std::array kSymbols{
    // ISBN 978-0-306-40615-7 with the price add-on 90000: title page and Bookland chapter.
    Symbol{"EAN-13", "9780306406157 90000", 2, 1},
    // ISBN 030640615X (old form, X dropped) with the US dollar add-on 51595.
    Symbol{"EAN-13", "9780306406157 51595", 1, 1},
    // Bookland without the add-on: no add-on may be read beside it.
    Symbol{"EAN-13", "9780306406157", 1, 1},
    // EAN-8 1234567 with its check digit 0.
    Symbol{"EAN-8", "12345670", 1, 1},
    // EAN-13 590123412345 with its check digit 7: the first bar code, the EAN-13 chapter's (one
    // picture for both on the help page) and the ten typefaces.
    Symbol{"EAN-13", "5901234123457", 12, 11},
};

using Readings = std::map<std::string, int>;  // "format text" -> times read

std::string Key(std::string_view format, std::string_view text) {
    return std::string(format) + ' ' + std::string(text);
}

// A page is cut into the islands of ink that white space separates, and each island is read
// alone: ZXing 1.4 stops on an assertion when it reads many symbols of one picture at once.
// Rows apart by less than kRowGap, and columns by less than kColumnGap, stay together, so a
// symbol keeps its digits and its add-on; a margin of white goes with each island.
constexpr int kRowGap = 16;     // pixels at 300 dpi
constexpr int kColumnGap = 80;  // more than the gap before an add-on, less than a column's
constexpr int kMargin = 30;     // the quiet zones a scanner needs around a symbol
constexpr int kInk = 160;       // grey levels below this are ink

// Runs of indices where `inked` holds, runs closer than `gap` joined.
template <typename Inked>
QList<std::pair<int, int>> Runs(int count, int gap, Inked inked) {
    QList<std::pair<int, int>> runs;
    for (int i = 0; i < count; ++i) {
        if (!inked(i)) {
            continue;
        }
        if (!runs.isEmpty() && i - runs.last().second <= gap) {
            runs.last().second = i;
        } else {
            runs.append({i, i});
        }
    }
    return runs;
}

QList<QRect> Islands(const QImage& grey) {
    const auto dark = [&](int x, int y) { return grey.constScanLine(y)[x] < kInk; };
    QList<QRect> islands;
    const auto rowInked = [&](int y) {
        for (int x = 0; x < grey.width(); ++x) {
            if (dark(x, y)) {
                return true;
            }
        }
        return false;
    };
    for (const auto& [top, bottom] : Runs(grey.height(), kRowGap, rowInked)) {
        const auto columnInked = [&](int x) {
            for (int y = top; y <= bottom; ++y) {
                if (dark(x, y)) {
                    return true;
                }
            }
            return false;
        };
        for (const auto& [left, right] : Runs(grey.width(), kColumnGap, columnInked)) {
            islands << QRect(QPoint(left, top), QPoint(right, bottom))
                           .adjusted(-kMargin, -kMargin, kMargin, kMargin)
                           .intersected(grey.rect());
        }
    }
    return islands;
}

void ReadPage(const QImage& page, Readings& readings) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    for (const QRect& island : Islands(grey)) {
        const quorvel::testing::ScanResult scan = quorvel::testing::Scan(grey.copy(island));
        if (scan.found) {
            ++readings[Key(scan.format, scan.text)];
        }
    }
}

void ExpectReadings(const Readings& readings, int Symbol::*count) {
    Readings expected;
    for (const Symbol& s : kSymbols) {
        expected[Key(s.format, s.text)] = s.*count;
    }
    EXPECT_EQ(readings, expected);
}

// Page number `page` of the manual as a grey picture at 300 dpi, or a null picture after the
// last page. Uncompressed and one page at a time: quick, and light on the disk.
QImage ManualPage(const QTemporaryDir& dir, int page) {
    const QString base = dir.filePath(QStringLiteral("page"));
    QFile::remove(base + QStringLiteral(".pgm"));
    QProcess::execute(QStringLiteral(QUORVEL_PDFTOPPM),
                      {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                       QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                       QStringLiteral("-l"), QString::number(page),
                       kDocuments + QStringLiteral("/EANs.pdf"), base});
    return QImage(base + QStringLiteral(".pgm"));
}

TEST(DocumentScan, EveryBarCodeOfTheManualReadsAtThreeHundredDpi) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Readings readings;
    int page = 1;
    for (QImage picture = ManualPage(dir, page); !picture.isNull();
         picture = ManualPage(dir, ++page)) {
        ReadPage(picture, readings);
    }
    ASSERT_GT(page, 1) << "pdftoppm made no page";
    ExpectReadings(readings, &Symbol::inManual);
}

TEST(DocumentScan, EveryPictureOfTheHelpPageIsOneBarCode) {
    const QDir images(kDocuments + QStringLiteral("/help/images"));
    const QStringList names = images.entryList({QStringLiteral("*.png")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    Readings readings;
    for (const QString& name : names) {
        const quorvel::testing::ScanResult scan =
            quorvel::testing::Scan(QImage(images.filePath(name)));
        EXPECT_TRUE(scan.found) << name.toStdString();
        ++readings[Key(scan.format, scan.text)];
    }
    ExpectReadings(readings, &Symbol::onHelpPage);
}

}  // namespace
