#pragma once

// What the format writers share: the file being written, and the picture as rows (raster
// types) or as a drawing (vector types). Private to the picture library.

#include <QByteArray>
#include <QIODevice>
#include <cstddef>
#include <vector>

#include "picture/PictureRows.h"

namespace quorvel {
struct Drawing;
}

namespace quorvel::encoders {

// The file being written and, after a failed write, the system's reason (errno), which says
// more than the device's own message.
struct Sink {
    QIODevice& device;
    int systemError = 0;
};

bool Write(Sink& sink, const void* data, std::size_t length);
bool Write(Sink& sink, const QByteArray& data);
// Writes at a position of the file; the file grows as needed.
bool WriteAt(Sink& sink, qint64 position, const void* data, std::size_t length);

// Each writes the whole file to the sink. The raster types also store the resolution the
// picture is made for, so that a layout program places it at its size (GIF has no such field).
bool EncodeBmp(PictureRows& rows, int dpi, Sink& sink);
bool EncodeGif(PictureRows& rows, Sink& sink);
// `exact`: one grey component at quality 100, nothing subsampled; otherwise colour at quality 90.
bool EncodeJpeg(PictureRows& rows, int dpi, Sink& sink, bool exact = false);
bool EncodePng(PictureRows& rows, int dpi, Sink& sink);

// Dots per inch as dots per metre, as BMP and PNG store a resolution.
int DotsPerMetre(int dpi);

bool EncodeSvg(const Drawing& drawing, Sink& sink);
bool EncodePdf(const Drawing& drawing, Sink& sink);

// A PDF page: its sides in points and its operators, y up from the bottom-left corner.
struct PdfPage {
    QByteArray width;
    QByteArray height;
    QByteArray content;
};
// A document of these pages, each content stream compressed.
bool EncodePdfPages(const std::vector<PdfPage>& pages, Sink& sink);
bool EncodeEps(const Drawing& drawing, Sink& sink);

// A PDF written object by object as its pages come, for documents of any length; the page
// tree and the catalog go last. Each call answers false once writing failed.
class PdfStream {
public:
    explicit PdfStream(Sink& sink);
    // A form of that content in a box of points, drawn on pages by "/F<number> Do"; its number,
    // or 0 when it could not be written.
    int addForm(const QByteArray& content, const QByteArray& box);
    // A page using those forms.
    bool addPage(const QByteArray& width, const QByteArray& height, const QByteArray& content,
                 const std::vector<int>& forms);
    bool finish();
    long pages() const { return static_cast<long>(pages_.size()); }

private:
    int object(const QByteArray& body);
    int stream(const QByteArray& dictionary, const QByteArray& data);
    bool reaches(qint64 offset);

    Sink& sink_;
    qint64 at_ = 0;
    std::vector<qint64> offsets_;  // of objects 1, 2, ...; the catalog and page tree last
    std::vector<int> pages_;
    bool ok_ = true;
};

}  // namespace quorvel::encoders
