// SVG: the glyphs as one filled path on a white page, in pixels of the chosen resolution; the
// page's size in points makes it print as large as the raster picture at that resolution.
#include "picture/Drawing.h"
#include "picture/formats/Encoders.h"
#include "picture/formats/VectorText.h"

namespace quorvel::encoders {

bool EncodeSvg(const Drawing& drawing, Sink& sink) {
    const QByteArray width = QByteArray::number(drawing.width);
    const QByteArray height = QByteArray::number(drawing.height);
    QByteArray svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           PageSide(drawing.width, drawing.dpi) + "pt\" height=\"" +
           PageSide(drawing.height, drawing.dpi) + "pt\" viewBox=\"0 0 " + width + ' ' + height +
           "\">\n";
    svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#fff\"/>\n";
    if (!drawing.outline.empty()) {
        svg += "<path fill=\"#000\" d=\"" + PathText(drawing.outline, kSvgPath) + "\"/>\n";
    }
    svg += "</svg>\n";
    return Write(sink, svg);
}

}  // namespace quorvel::encoders
