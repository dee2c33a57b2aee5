#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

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

    // Empty when the typeface of the digits is installed; otherwise what to tell the user.
    std::string missingTypeface();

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
    QString module_;              // the module of the last label, for the summary
    std::vector<SheetRun> runs_;  // with --verify: what each line's labels must read
};

}  // namespace quorvel::tools
