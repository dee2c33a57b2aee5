// EPS: the glyphs as one filled path on a white box the size of the picture at its
// resolution. The bounding box in whole points rounds up; the exact one is the high-resolution
// box.
#include <cmath>

#include "core/Units.h"
#include "picture/Drawing.h"
#include "picture/formats/Encoders.h"
#include "picture/formats/VectorText.h"

namespace quorvel::encoders {

namespace {

constexpr PathWords kPostScriptPath{"m", "l", "c", "h", false};

QByteArray WholePoints(int pixels, int dpi) {
    return QByteArray::number(static_cast<qint64>(std::ceil(DotsToPoints(pixels, dpi) - 1e-9)));
}

}  // namespace

bool EncodeEps(const Drawing& drawing, Sink& sink) {
    const QByteArray scale = Number(DotsToPoints(1, drawing.dpi));
    QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n";
    eps += "%%BoundingBox: 0 0 " + WholePoints(drawing.width, drawing.dpi) + ' ' +
           WholePoints(drawing.height, drawing.dpi) + '\n';
    eps += "%%HiResBoundingBox: 0 0 " + PageSide(drawing.width, drawing.dpi) + ' ' +
           PageSide(drawing.height, drawing.dpi) + '\n';
    eps += "%%Creator: Quorvel\n%%LanguageLevel: 2\n%%EndComments\n";
    eps +=
        "%%BeginProlog\n/m /moveto load def /l /lineto load def /c /curveto load def "
        "/h /closepath load def\n%%EndProlog\n";
    eps += "gsave\n0 " + Points(drawing.height, drawing.dpi) + " translate " + scale + " -" +
           scale + " scale\n";
    eps += "1 setgray 0 0 " + QByteArray::number(drawing.width) + ' ' +
           QByteArray::number(drawing.height) + " rectfill\n";
    if (!drawing.outline.empty()) {
        eps += "0 setgray newpath\n" + PathText(drawing.outline, kPostScriptPath) + "fill\n";
    }
    eps += "grestore\nshowpage\n%%EOF\n";
    return Write(sink, eps);
}

}  // namespace quorvel::encoders
