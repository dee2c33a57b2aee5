// PDF: one page the size of the picture at its resolution, the glyphs as one filled path in
// a compressed content stream. Pixels are drawn as they are, y down, through the page's
// transformation. A label sheet's pages are written by the same code.
#include <zlib.h>

#include <cerrno>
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

PdfStream::PdfStream(Sink& sink) : sink_(sink) {
    // Objects 1 and 2, the catalog and the page tree, are written by finish().
    offsets_ = {0, 0};
    const QByteArray header = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    ok_ = Write(sink_, header);
    at_ = header.size();
}

int PdfStream::object(const QByteArray& body) {
    if (!ok_ || !reaches(at_)) {
        return 0;
    }
    offsets_.push_back(at_);
    const int number = static_cast<int>(offsets_.size());
    const QByteArray text = QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    ok_ = Write(sink_, text);
    at_ += text.size();
    return ok_ ? number : 0;
}

int PdfStream::stream(const QByteArray& dictionary, const QByteArray& data) {
    const QByteArray compressed = Compressed(data);
    if (compressed.isEmpty()) {
        ok_ = false;
        return 0;
    }
    return object("<< " + dictionary + " /Length " + QByteArray::number(compressed.size()) +
                  " /Filter /FlateDecode >>\nstream\n" + compressed + "\nendstream");
}

int PdfStream::addForm(const QByteArray& content, const QByteArray& box) {
    return stream("/Type /XObject /Subtype /Form /BBox [" + box + "]", content);
}

bool PdfStream::addPage(const QByteArray& width, const QByteArray& height,
                        const QByteArray& content, const std::vector<int>& forms) {
    const int contents = stream({}, content);
    QByteArray used;
    for (const int form : forms) {
        used += " /F" + QByteArray::number(form) + ' ' + QByteArray::number(form) + " 0 R";
    }
    const int page = object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + width + ' ' + height +
                            "] /Resources << /XObject <<" + used + " >> >> /Contents " +
                            QByteArray::number(contents) + " 0 R >>");
    pages_.push_back(page);
    return ok_;
}

// The cross-reference table gives each object's place in ten digits: a file that would place
// one farther is refused as too large, never written with a table that points wrong.
bool PdfStream::reaches(qint64 offset) {
    constexpr qint64 kFarthestOffset = 9'999'999'999;
    if (offset > kFarthestOffset) {
        sink_.systemError = EFBIG;
        ok_ = false;
    }
    return ok_;
}

bool PdfStream::finish() {
    if (!ok_) {
        return false;
    }
    QByteArray tail;
    const auto put = [&](int number, const QByteArray& body) {
        offsets_[static_cast<std::size_t>(number - 1)] = at_ + tail.size();
        reaches(at_ + tail.size());
        tail += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    put(1, "<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (const int page : pages_) {
        kids += (kids.isEmpty() ? "" : " ") + QByteArray::number(page) + " 0 R";
    }
    put(2, "<< /Type /Pages /Kids [" + kids + "] /Count " +
               QByteArray::number(static_cast<qsizetype>(pages_.size())) + " >>");
    const qint64 xref = at_ + tail.size();
    tail += "xref\n0 " + QByteArray::number(static_cast<qsizetype>(offsets_.size()) + 1) +
            "\n0000000000 65535 f \n";
    for (const qint64 offset : offsets_) {
        tail += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    if (!ok_) {
        return false;
    }
    tail += "trailer\n<< /Size " + QByteArray::number(static_cast<qsizetype>(offsets_.size()) + 1) +
            " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    ok_ = Write(sink_, tail);
    return ok_;
}

bool EncodePdf(const Drawing& drawing, Sink& sink) {
    return EncodePdfPages({{PageSide(drawing.width, drawing.dpi),
                            PageSide(drawing.height, drawing.dpi), PageContent(drawing)}},
                          sink);
}

}  // namespace quorvel::encoders
