#include "picture/formats/VectorText.h"

#include <charconv>
#include <cmath>

#include "core/Units.h"
#include "picture/Outline.h"

namespace quorvel::encoders {

QByteArray Number(double value) {
    // Thousandths of a pixel are far below what any printer resolves.
    double rounded = std::round(value * 1000) / 1000;
    if (rounded == 0) {
        rounded = 0;  // no "-0"
    }
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, 3);
    QByteArray number(text, end.ptr - text);
    while (number.endsWith('0')) {
        number.chop(1);
    }
    if (number.endsWith('.')) {
        number.chop(1);
    }
    return number;
}

QByteArray Points(int pixels, int dpi) {
    const qint64 hundredths = qint64{pixels} * 7200;
    if (hundredths % dpi == 0) {
        const qint64 h = hundredths / dpi;
        QByteArray text = QByteArray::number(h / 100);
        if (h % 100 != 0) {
            text += '.' + QByteArray::number(h % 100 + 100).mid(1);
        }
        while (text.contains('.') && text.endsWith('0')) {
            text.chop(1);
        }
        return text;
    }
    return QByteArray::number(DotsToPoints(pixels, dpi), 'f', 6);
}

QByteArray PageSide(int pixels, int dpi) {
    QByteArray text = QByteArray::number(DotsToPoints(pixels, dpi) - 0.0001, 'f', 4);
    while (text.endsWith('0')) {
        text.chop(1);
    }
    if (text.endsWith('.')) {
        text.chop(1);
    }
    return text;
}

QByteArray PathText(const Outline& outline, const PathWords& words) {
    QByteArray text;
    const auto put = [&](const char* word, std::initializer_list<OutlinePoint> points) {
        if (words.operatorFirst) {
            text += word;
        }
        for (const OutlinePoint& p : points) {
            if (!text.isEmpty() && !text.endsWith('\n')) {
                text += ' ';
            }
            text += Number(p.x) + ' ' + Number(p.y);
        }
        if (!words.operatorFirst) {
            if (points.size() > 0) {
                text += ' ';
            }
            text += word;
        }
        text += '\n';
    };
    outline.walk([&](OutlinePoint p) { put(words.move, {p}); },
                 [&](OutlinePoint p) { put(words.line, {p}); },
                 [&](OutlinePoint c1, OutlinePoint c2, OutlinePoint end) {
                     put(words.cubic, {c1, c2, end});
                 },
                 [&] { put(words.close, {}); });
    return text;
}

}  // namespace quorvel::encoders
