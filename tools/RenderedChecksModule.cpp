// quorvel-checks.so: the checks that render written files, with the libraries they need.
#include "picture/SvgCheck.h"
#include "tools/RenderedChecks.h"

extern "C" __attribute__((visibility("default"))) const quorvel::tools::RenderedChecks*
QuorvelRenderedChecks() {
    static const quorvel::VectorFileCheck vectorFiles;
    static const quorvel::tools::RenderedChecks checks{&vectorFiles, &quorvel::CheckSheetFile};
    return &checks;
}
