#pragma once

#include <QString>
#include <vector>

#include "core/Outcome.h"
#include "picture/ScanCheck.h"
#include "picture/SheetCheck.h"

// The checks that render a written file: a sheet's PDF with Qt PDF, an SVG, PDF or EPS picture
// with Qt SVG, Qt PDF or Ghostscript. Those libraries take longer to load than a picture takes
// to make, so quorvel-encode keeps them in a module of their own (quorvel-checks.so, beside the
// program or in its library folder) and loads it only when a run checks such a file.
namespace quorvel::tools {

struct RenderedChecks {
    const PictureCheck* vectorFiles;
    Done (*sheetFile)(const QString& fileName, const SheetChoices& choices,
                      const std::vector<SheetRun>& runs);
};

// The module's checks, loaded on the first call; or why the module could not be loaded.
Outcome<const RenderedChecks*> LoadRenderedChecks();

}  // namespace quorvel::tools

// The module's one entry point, found by name.
extern "C" const quorvel::tools::RenderedChecks* QuorvelRenderedChecks();
