#include "picture/PictureWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cmath>

#include "picture/Drawing.h"
#include "picture/Raster.h"
#include "picture/formats/Encoders.h"
#include "picture/formats/FileWriting.h"

namespace quorvel {

namespace encoders {

bool Write(Sink& sink, const void* data, std::size_t length) {
    errno = 0;
    if (sink.device.write(static_cast<const char*>(data), static_cast<qint64>(length)) ==
        static_cast<qint64>(length)) {
        return true;
    }
    sink.systemError = errno;
    return false;
}

bool Write(Sink& sink, const QByteArray& data) {
    return Write(sink, data.constData(), static_cast<std::size_t>(data.size()));
}

int DotsPerMetre(int dpi) {
    return static_cast<int>(std::lround(dpi / 0.0254));
}

bool WriteAt(Sink& sink, qint64 position, const void* data, std::size_t length) {
    errno = 0;
    if (!sink.device.seek(position)) {
        sink.systemError = errno;
        return false;
    }
    return Write(sink, data, length);
}

}  // namespace encoders

namespace {

QString EncodingFailureReason(const encoders::Sink& sink, const QFileDevice& file) {
    if (sink.systemError != 0) {
        return qt_error_string(sink.systemError);
    }
    if (file.error() != QFileDevice::NoError) {
        return file.errorString();
    }
    return QStringLiteral("The picture could not be encoded.");
}

// The switches over picture types name every type and have no default, so that a type added
// without its writer is a compiler warning.
bool EncodeRaster(PictureRows& rows, PictureType type, int dpi, encoders::Sink& sink, bool exact) {
    switch (type) {
        case PictureType::Bmp:
            return encoders::EncodeBmp(rows, dpi, sink);
        case PictureType::Gif:
            return encoders::EncodeGif(rows, sink);
        case PictureType::Jpeg:
            return encoders::EncodeJpeg(rows, dpi, sink, exact);
        case PictureType::Png:
        // The vector types are written from the outline, never from rows; PNG stands in.
        case PictureType::Svg:
        case PictureType::Pdf:
        case PictureType::Eps:
            break;
    }
    return encoders::EncodePng(rows, dpi, sink);
}

}  // namespace

Failure CannotCreate(const QString& fileName, const QString& reason) {
    const QString fullName = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    return Failure(
        QStringLiteral("Cannot create file \"%1\". %2").arg(fullName, reason).toStdString());
}

namespace {

// Only a regular file is replaced, as the settings file is: the rename would put a picture
// where a device, a pipe or a folder stood (a link to /dev/full named out.png would replace
// the system's device). A link is followed only to a regular file.
Done Replaceable(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.isSymLink() && !info.exists()) {
        return {};
    }
    if (info.isFile()) {
        return {};
    }
    return CannotCreate(
        fileName,
        info.isSymLink() && !info.exists()
            ? QStringLiteral("It is a link to nothing; only a regular file is replaced.")
            : QStringLiteral("It is not a regular file (a folder, a device or a pipe); only a "
                             "regular file is replaced."));
}

}  // namespace

Done WriteThroughTemporaryFile(const QString& fileName,
                               const std::function<bool(encoders::Sink&)>& encode) {
    if (Done replaceable = Replaceable(fileName); !replaceable.ok()) {
        return replaceable;
    }
    QSaveFile file(fileName);
    // Unbuffered, so that a failing write is seen, with its reason, where it happens. The reason
    // is the system's ("Read-only file system", "Permission denied") when there is one, not
    // QSaveFile's own sentence about the file.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return CannotCreate(fileName, errno != 0 ? qt_error_string(errno) : file.errorString());
    }
    encoders::Sink sink{file};
    if (!encode(sink)) {
        const QString reason = EncodingFailureReason(sink, file);
        file.cancelWriting();
        return CannotCreate(fileName, reason);
    }
    errno = 0;
    if (!file.commit()) {
        return CannotCreate(fileName, errno != 0 ? qt_error_string(errno) : file.errorString());
    }
    return {};
}

class QSaveFileHolder {
public:
    explicit QSaveFileHolder(const QString& fileName) : file(fileName), sink{file} {}
    QSaveFile file;
    encoders::Sink sink;
};

StreamedFile::StreamedFile(QString fileName) : fileName_(std::move(fileName)) {}

StreamedFile::~StreamedFile() = default;

Done StreamedFile::open() {
    if (Done replaceable = Replaceable(fileName_); !replaceable.ok()) {
        return replaceable;
    }
    file_ = std::make_unique<QSaveFileHolder>(fileName_);
    errno = 0;
    if (!file_->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return CannotCreate(fileName_,
                            errno != 0 ? qt_error_string(errno) : file_->file.errorString());
    }
    return {};
}

encoders::Sink& StreamedFile::sink() {
    return file_->sink;
}

Done StreamedFile::commit(bool written) {
    if (!written) {
        const QString reason = EncodingFailureReason(file_->sink, file_->file);
        file_->file.cancelWriting();
        file_.reset();
        return CannotCreate(fileName_, reason);
    }
    errno = 0;
    if (!file_->file.commit()) {
        return CannotCreate(fileName_,
                            errno != 0 ? qt_error_string(errno) : file_->file.errorString());
    }
    return {};
}

Done WritePictureRows(PictureRows& rows, PictureType type, int dpi, const QString& fileName) {
    return WriteThroughTemporaryFile(
        fileName, [&](encoders::Sink& sink) { return EncodeRaster(rows, type, dpi, sink, false); });
}

Done WritePicture(const Drawing& drawing, PictureType type, const QString& fileName) {
    if (!IsVectorType(type)) {
        RasterRows rows(std::make_shared<const RasterEdges>(drawing));
        return WriteThroughTemporaryFile(fileName, [&](encoders::Sink& sink) {
            return EncodeRaster(rows, type, drawing.dpi, sink, drawing.blackAndWhite);
        });
    }
    return WriteThroughTemporaryFile(fileName, [&](encoders::Sink& sink) {
        switch (type) {
            case PictureType::Svg:
                return encoders::EncodeSvg(drawing, sink);
            case PictureType::Pdf:
                return encoders::EncodePdf(drawing, sink);
            case PictureType::Eps:
            // The raster types went through their rows above.
            case PictureType::Bmp:
            case PictureType::Gif:
            case PictureType::Jpeg:
            case PictureType::Png:
                break;
        }
        return encoders::EncodeEps(drawing, sink);
    });
}

}  // namespace quorvel
