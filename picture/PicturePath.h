#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/BarFont.h"
#include "core/Outcome.h"
#include "picture/Drawing.h"
#include "picture/ExactPicture.h"
#include "picture/PictureType.h"
#include "picture/ScanCheck.h"

// The one way a picture is made, for the export dialog, the command line and the label sheets:
// the choices, the drawing, the file, and the check that the file scans.
namespace quorvel {

struct PictureJob {
    QString barText;  // what is drawn: the output box's text, or a BarString
    HeightLetter height = HeightLetter::D;
    bool humanReadable = true;
    int pointSize = 40;     // the typeface's size; exact pictures may take their module from it
    int dpi = kDefaultDpi;  // one of the export's four, or for an exact picture 100 to 4800
    std::optional<ExactChoices> exact;
    PictureType type = PictureType::Png;
    QString fileName;
    // What the written file must scan as; no check when empty.
    std::string expected;
    // Tests change the drawing between drawing and writing, to see the check fail.
    std::function<void(Drawing&)> alterDrawing;
};

// A picture written: what the window and the command line tell about it.
struct MadePicture {
    std::optional<ExactModule> module;  // an exact picture's module
    std::optional<ScanCheck> check;     // when the file was checked
    std::string qrSize;                 // with a QR code, its module and size (QrSizeText)
};

// The module of an exact job: its size, the point size where the size follows it.
ExactModule ModuleOf(const PictureJob& job);

// The job's drawing, or the message that says why there is none.
Outcome<Drawing> DrawPicture(const PictureJob& job, PictureMaker& maker);

// Draws, writes and checks the job's picture, or says why nothing was written. An existing file
// is replaced only by a complete one; a failed check leaves the file written.
Outcome<MadePicture> MakePicture(const PictureJob& job, PictureMaker& maker,
                                 const PictureCheck& reader = PictureCheck{});

}  // namespace quorvel
