#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Outcome.h"
#include "picture/Drawing.h"
#include "picture/SheetCheck.h"
#include "picture/SheetPdf.h"
#include "tools/Arguments.h"

// quorvel-encode --sheet: every number that encodes takes `copies` labels of one PDF, in the
// order of the input; a number that fails takes none.
namespace quorvel::tools {

class SheetOutput {
public:
    explicit SheetOutput(const Options& options);

    // Whether the typeface of the digits is installed; if not, what to tell the user.
    Done typefaceInstalled();

    // Encodes one number and puts its labels on the sheet; appends its output line to `to`,
    // sets `cleaned` to its cleaned input and returns whether it succeeded.
    bool add(std::string_view number, std::string& to, std::string& cleaned);

    // Writes the PDF (and with --verify reads it back) and tells on standard error what it
    // holds; false when it could not be written or does not scan, and then failure() is the
    // message for each line that was to go on it.
    bool finish();
    const std::string& failure() const { return failure_; }

private:
    Done checkWritten() const;
    std::string qrText(const std::string& uri, double moduleMm) const;

    const Options& o_;
    const SheetChoices& sheet_;
    const PictureChoices& picture_;
    PictureMaker maker_;
    SheetPdf pdf_;
    bool shortenedTold_ = false;
    QString module_;              // the module of the last label, for the summary
    std::vector<SheetRun> runs_;  // with --verify: what each line's labels must read
    std::string failure_;
};

}  // namespace quorvel::tools
