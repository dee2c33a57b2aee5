#include "picture/PictureWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "picture/Encoders.h"

namespace quorvel {

namespace encoders {

bool Write(Sink& sink, const void* data, std::size_t length) {
    errno = 0;
    if (sink.device.write(static_cast<const char*>(data), static_cast<qint64>(length)) ==
        static_cast<qint64>(length))
        return true;
    sink.systemError = errno;
    return false;
}

void GreyRow(const QImage& rgb32, int y, uchar* out) {
    const QRgb* in = Row(rgb32, y);
    const int width = rgb32.width();
    for (int x = 0; x < width; ++x)
        out[x] = static_cast<uchar>(qBlue(in[x]));
}

void RgbRow(const QImage& rgb32, int y, uchar* out) {
    const QRgb* in = Row(rgb32, y);
    const int width = rgb32.width();
    for (int x = 0; x < width; ++x) {
        *out++ = static_cast<uchar>(qRed(in[x]));
        *out++ = static_cast<uchar>(qGreen(in[x]));
        *out++ = static_cast<uchar>(qBlue(in[x]));
    }
}

}  // namespace encoders

namespace {

using encoders::Sink;

QImage AsRgb32(const QImage& picture) {
    return picture.format() == QImage::Format_RGB32 ? picture
                                                    : picture.convertToFormat(QImage::Format_RGB32);
}

bool Encode(const QImage& rgb32, PictureType type, Sink& sink) {
    switch (type) {
        case PictureType::Bmp:
            return encoders::EncodeBmp(rgb32, sink);
        case PictureType::Gif:
            return encoders::EncodeGif(rgb32, sink);
        case PictureType::Jpeg:
            return encoders::EncodeJpeg(rgb32, sink);
        case PictureType::Png:
            break;
    }
    return encoders::EncodePng(rgb32, sink);
}

QString EncodingFailureReason(const Sink& sink, const QFileDevice& file) {
    if (sink.systemError != 0)
        return qt_error_string(sink.systemError);
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QStringLiteral("The picture could not be encoded.");
}

}  // namespace

bool IsGreyPicture(const QImage& picture) {
    const QImage rgb32 = AsRgb32(picture);
    const int width = rgb32.width();
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* in = encoders::Row(rgb32, y);
        for (int x = 0; x < width; ++x) {
            // Zero when blue equals green and green equals red.
            if (((in[x] ^ (in[x] >> 8)) & 0xffff) != 0)
                return false;
        }
    }
    return true;
}

std::optional<QString> WritePicture(const QImage& picture, PictureType type,
                                    const QString& fileName) {
    const QString fullName = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    const auto failure = [&fullName](const QString& reason) {
        return QStringLiteral("Cannot create file \"%1\". %2").arg(fullName, reason);
    };
    if (picture.isNull())
        return failure(QStringLiteral("The picture is empty."));
    QSaveFile file(fileName);
    // Unbuffered, so that a failing write is seen, with its reason, where it happens.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file.errorString());
    Sink sink{file};
    if (!Encode(AsRgb32(picture), type, sink)) {
        const QString reason = EncodingFailureReason(sink, file);
        file.cancelWriting();
        return failure(reason);
    }
    errno = 0;
    if (!file.commit())
        return failure(errno != 0 ? qt_error_string(errno) : file.errorString());
    return std::nullopt;
}

}  // namespace quorvel
