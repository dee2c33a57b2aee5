#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/BarFont.h"
#include "core/Encoding.h"
#include "core/Outcome.h"
#include "core/PictureNames.h"
#include "core/Resolution.h"
#include "picture/ExactPicture.h"
#include "picture/PictureType.h"

// quorvel-encode's pictures: one file per number, named from a template, drawn by the same
// code as the export dialog's.
namespace quorvel::tools {

// What --picture and its companions chose. The defaults are those of the window's first run.
struct PictureChoices {
    std::string nameTemplate;
    PictureType type = PictureType::Png;
    int dpi = kDefaultDpi;
    HeightLetter height = HeightLetter::D;
    bool humanReadable = true;
    int pointSize = 40;
    std::optional<ExactChoices> exact;  // exact to the dot, or drawn in the typeface
    bool verify = false;                // each written file read back and decoded
};

// The type named by the template's extension (.bmp .gif .jpg .png .svg .pdf .eps, any letter
// case), or nullopt.
std::optional<PictureType> TypeOfTemplate(std::string_view nameTemplate);

// Whether the template holds {data} or {n}: core/PictureNames.h, shared with the list.
using quorvel::HasPlaceholder;

// Whether the family is installed, with the message that says how to install it when not; for
// the pictures and the sheets.
Done TypefaceInstalled(PictureMaker& maker, const QString& family);

// Writes the pictures of a run on a few threads of its own, each drawing and writing whole
// pictures, and on a terminal shows how many are done once there are many.
class PictureOutput {
public:
    PictureOutput(PictureChoices choices, bool showProgress);
    // Waits for the pictures still being made.
    ~PictureOutput();
    PictureOutput(const PictureOutput&) = delete;
    PictureOutput& operator=(const PictureOutput&) = delete;

    // Whether the typeface is installed; if not, what to tell the user.
    Done typefaceInstalled();

    // Starts the picture of one encoded number; the answer is done when it was written (and,
    // asked to, read back as it should be), or the message why not.
    // `uri` is the GS1 Digital Link its QR code holds, when the choices draw one.
    std::future<Done> start(const Encoded& encoded, std::string_view data, long line,
                            std::string uri = {});

    // Counts a picture written, for the progress shown on a terminal. Called by the thread
    // that collects the answers, in their order.
    void written();

private:
    struct Run;
    std::unique_ptr<Run> run_;
};

}  // namespace quorvel::tools
