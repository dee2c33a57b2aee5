// PDF: one page the size of the picture at its resolution, the glyphs as one filled path in
// a compressed content stream. Pixels are drawn as they are, y down, through the page's
// transformation. A label sheet's pages are written by the same code.
#include <zlib.h>

#include <vector>

#include "core/Units.h"
#include "picture/Drawing.h"
#include "picture/formats/Encoders.h"
#include "picture/formats/VectorText.h"

namespace quorvel::encoders {

namespace {

QByteArray Compressed(const QByteArray& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    out.resize(static_cast<qsizetype>(size));
    return out;
}

QByteArray PageContent(const Drawing& drawing) {
    const QByteArray scale = Number(DotsToPoints(1, drawing.dpi));
    QByteArray content =
        "q " + scale + " 0 0 -" + scale + " 0 " + Points(drawing.height, drawing.dpi) + " cm\n";
    content += "1 g 0 0 " + QByteArray::number(drawing.width) + ' ' +
               QByteArray::number(drawing.height) + " re f\n";
    if (!drawing.outline.empty()) {
        content += "0 g\n" + PathText(drawing.outline, kPdfPath) + "f\n";
    }
    content += "Q\n";
    return content;
}

}  // namespace

bool EncodePdfPages(const std::vector<PdfPage>& pages, Sink& sink) {
    QByteArray kids;
    // Each page is an object followed by its contents, from object 3 on.
    for (qsizetype page = 0; page < qsizetype(pages.size()); ++page) {
        kids += (page == 0 ? "" : " ") + QByteArray::number(3 + 2 * page) + " 0 R";
    }
    std::vector<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " +
            QByteArray::number(qsizetype(pages.size())) + " >>",
    };
    for (const PdfPage& page : pages) {
        const QByteArray content = Compressed(page.content);
        if (content.isEmpty()) {
            return false;
        }
        const QByteArray contentObject = QByteArray::number(qsizetype(objects.size()) + 2);
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + page.width + ' ' +
                          page.height + "] /Resources << >> /Contents " + contentObject +
                          " 0 R >>");
        objects.push_back("<< /Length " + QByteArray::number(content.size()) +
                          " /Filter /FlateDecode >>\nstream\n" + content + "\nendstream");
    }
    QByteArray pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    std::vector<qsizetype> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += QByteArray::number(qsizetype(i) + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf +=
        "xref\n0 " + QByteArray::number(qsizetype(objects.size()) + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) {
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(qsizetype(objects.size()) + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return Write(sink, pdf);
}

bool EncodePdf(const Drawing& drawing, Sink& sink) {
    return EncodePdfPages({{PageSide(drawing.width, drawing.dpi),
                            PageSide(drawing.height, drawing.dpi), PageContent(drawing)}},
                          sink);
}

}  // namespace quorvel::encoders
