#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "core/Outcome.h"
#include "picture/Drawing.h"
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

    // Encodes one number and puts its labels on the sheet; appends its output line to `to`
    // and returns whether it succeeded.
    bool add(std::string_view number, std::string& to);

    // Writes the PDF and tells on standard error what it holds; false when it could not be
    // written.
    bool finish();

private:
    const Options& o_;
    PictureMaker maker_;
    SheetPdf pdf_;
    bool shortenedTold_ = false;
    QString module_;  // the module of the last label, for the summary
};

}  // namespace quorvel::tools
