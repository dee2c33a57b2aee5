// The scan check's read-back on arbitrary files, as if one had been swapped in for the picture
// just written. Byte 0 chooses the type (bits 0-1) and how narrow the picture handed to the
// decoder is (bits 2-7, so that the shrinking runs too); bytes 1-2 and 3-4 are the width and height
// that were written (the low 12 bits, big-endian, plus one); the rest is the file.
//
// Whatever the file, the read-back ends, takes no more memory than the picture written needs,
// and gives either a picture of the written size shrunk to the width asked for, or a message.
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "picture/ReadBack.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "read-back property broken: %s\n", what);
        std::abort();
    }
}

constexpr quorvel::PictureType kTypes[] = {quorvel::PictureType::Bmp, quorvel::PictureType::Gif,
                                           quorvel::PictureType::Jpeg, quorvel::PictureType::Png};

// In memory: a file is written and read back on every execution.
const QString& FileName() {
    static const QString name =
        QStringLiteral("/dev/shm/quorvel-fuzz-read-back-%1").arg(qint64(getpid()));
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) {
        return 0;
    }
    const quorvel::PictureType type = kTypes[data[0] & 3];
    const int widest = 1 + (data[0] >> 2) * 32;
    const quorvel::PictureSize written{1 + ((data[1] << 8 | data[2]) & 0xFFF),
                                       1 + ((data[3] << 8 | data[4]) & 0xFFF)};
    {
        QFile file(FileName());
        Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the scratch file opens");
        file.write(reinterpret_cast<const char*>(data) + 5, qint64(size) - 5);
    }
    const quorvel::ReadBackOutcome back =
        quorvel::ReadRasterFile(FileName(), type, written, widest);
    if (!back.ok()) {
        Require(!back.message().empty(), "a refusal says why");
        return 0;
    }
    const auto& picture = back.value();
    const int factor = quorvel::ShrinkFactor(written.width, widest);
    Require(picture.width == (written.width + factor - 1) / factor, "the width written, shrunk");
    Require(picture.height == (written.height + factor - 1) / factor, "the height written, shrunk");
    Require(picture.width <= widest, "no wider than asked");
    Require(picture.pixels.size() == std::size_t(picture.width) * std::size_t(picture.height),
            "a pixel for every place");
    return 0;
}
