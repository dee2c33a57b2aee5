#include "docs/generator/BarCodes.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <stdexcept>

#include "docs/generator/Markdown.h"

namespace quorvel::docs {

namespace {

struct KindRow {
    std::string_view word;  // in a directive
    SymbolKind kind;
    const char* name;  // in the text
};

constexpr std::array<KindRow, 3> kKinds{{
    {"ean8", SymbolKind::Ean8, "EAN-8"},
    {"ean13", SymbolKind::Ean13, "EAN-13"},
    {"bookland", SymbolKind::Bookland, "Bookland"},
}};

// A module is this part of the em in every typeface but a, whose module is twice as wide.
constexpr int kModulesPerEm = 40;
constexpr int kModulesPerEmA = 20;

[[noreturn]] void Bad(const QString& why) {
    throw SourceError(why.toStdString());
}

SymbolKind KindOf(const QString& word) {
    for (const KindRow& row : kKinds) {
        if (word == QLatin1String(row.word.data(), qsizetype(row.word.size()))) {
            return row.kind;
        }
    }
    Bad(QStringLiteral("not a bar-code kind: %1").arg(word));
}

HeightLetter HeightOf(const QString& letter) {
    static constexpr std::array kLetters{HeightLetter::A, HeightLetter::B, HeightLetter::C,
                                         HeightLetter::D, HeightLetter::E};
    if (letter.size() == 1 && letter[0] >= QLatin1Char('a') && letter[0] <= QLatin1Char('e')) {
        return kLetters[std::size_t(letter[0].unicode() - 'a')];
    }
    Bad(QStringLiteral("not a height letter: %1").arg(letter));
}

void ApplyOption(BarCodeExample& e, const QString& option) {
    const QString value = option.section(QLatin1Char('='), 1);
    bool ok = true;
    if (option.startsWith(QLatin1String("price="))) {
        e.priceOn = true, e.price = value;
    } else if (option.startsWith(QLatin1String("height="))) {
        e.height = HeightOf(value);
    } else if (option == QLatin1String("plain")) {
        e.humanReadable = false;
    } else if (option.startsWith(QLatin1String("size="))) {
        e.pointSize = value.toInt(&ok);
    } else {
        ok = false;
    }
    if (!ok || e.pointSize < 1) {
        Bad(QStringLiteral("not a bar-code option: %1").arg(option));
    }
}

void Encode(BarCodeExample& e) {
    const QByteArray input = e.input.toUtf8();
    const QByteArray price = e.price.toUtf8();
    const Encoding r =
        quorvel::Encode(e.kind, std::string_view(input.constData(), input.size()), e.priceOn,
                        std::string_view(price.constData(), price.size()));
    if (!r.ok()) {
        Bad(QStringLiteral("%1 does not encode: %2").arg(e.input, QString::fromUtf8(r.message())));
    }
    e.barString = QString::fromStdString(r->barString);
    // DataDigits hold the data without the check digit; Bookland adds a blank and the price.
    const QString data = QString::fromStdString(r->dataDigits).section(QLatin1Char(' '), 0, 0);
    e.number = data + QString::number(r->checkDigit);
}

void Name(BarCodeExample& e) {
    const std::string_view f = BarFontName(e.height, e.humanReadable);
    e.family = QString::fromLatin1(f);
}

}  // namespace

BarCodeExample MakeExample(const QStringList& args) {
    if (args.size() < 2) {
        Bad(QStringLiteral("a bar code needs a kind and a number"));
    }
    BarCodeExample e;
    e.kind = KindOf(args[0]);
    e.input = args[1];
    for (qsizetype i = 2; i < args.size(); ++i) {
        ApplyOption(e, args[i]);
    }
    if (e.priceOn && e.kind != SymbolKind::Bookland) {
        Bad(QStringLiteral("only Bookland takes a price"));
    }
    Encode(e);
    Name(e);
    return e;
}

BarCodeExample WithFace(BarCodeExample example, HeightLetter height, bool humanReadable, int size) {
    example.height = height;
    example.humanReadable = humanReadable;
    example.pointSize = size;
    Name(example);
    return example;
}

QString KindName(SymbolKind kind) {
    for (const KindRow& row : kKinds) {
        if (row.kind == kind) {
            return QString::fromLatin1(row.name);
        }
    }
    return {};
}

QString HeightName(HeightLetter height) {
    return QString(QChar(u'A' + static_cast<int>(height)));
}

QFont BarFont(const QString& family) {
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QString found = QFontInfo(font).family();
    if (found != family) {
        throw std::runtime_error("the typeface \"" + family.toStdString() +
                                 "\" is not installed (fontconfig offers \"" + found.toStdString() +
                                 "\")");
    }
    return font;
}

QImage DrawExample(const BarCodeExample& example, int modulePixels) {
    QFont font = BarFont(example.family);
    const bool letterA = example.height == HeightLetter::A;
    font.setPixelSize(modulePixels * (letterA ? kModulesPerEmA : kModulesPerEm));
    const QFontMetricsF metrics(font);
    const int margin = 3 * modulePixels;
    const int right = example.priceOn ? 10 * modulePixels : margin;
    const QSize size(qCeil(metrics.horizontalAdvance(example.barString)) + margin + right,
                     qCeil(metrics.ascent() + metrics.descent()) + 2 * margin);
    QImage picture(size, QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(margin, margin + metrics.ascent()), example.barString);
    return picture;
}

}  // namespace quorvel::docs
