#pragma once

// Writing one picture file, shared by the two halves of the library. Private to it.

#include <QString>
#include <functional>
#include <memory>

#include "core/Outcome.h"
#include "picture/PictureType.h"

namespace quorvel {

class PictureRows;
class QSaveFileHolder;

namespace encoders {
struct Sink;
}

// The user's message: Cannot create file "<full name>". <reason>
Failure CannotCreate(const QString& fileName, const QString& reason);

// Runs `encode` on a temporary file beside the target and renames it over the target once
// complete; on failure removes it and returns the message.
Done WriteThroughTemporaryFile(const QString& fileName,
                               const std::function<bool(encoders::Sink&)>& encode);

// A file written piece by piece, as a long document's pages come, through a temporary file
// beside the target that replaces it only once complete; dropped unless committed.
class StreamedFile {
public:
    explicit StreamedFile(QString fileName);
    ~StreamedFile();
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    // The message when the temporary file could not be created.
    Done open();
    encoders::Sink& sink();
    // `written`: whether every piece was written. Renames the file over the target, or drops it
    // and returns the message with the system's reason.
    Done commit(bool written);

private:
    QString fileName_;
    std::unique_ptr<QSaveFileHolder> file_;
};

// A raster type's file from the picture's rows, made for the resolution dpi.
Done WritePictureRows(PictureRows& rows, PictureType type, int dpi, const QString& fileName);

}  // namespace quorvel
