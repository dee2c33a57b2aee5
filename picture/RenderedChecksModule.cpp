// quorvel-checks.so: the checks that render written files, with the libraries they need.
#include "picture/RenderedChecks.h"
#include "picture/SvgCheck.h"

extern "C" __attribute__((visibility("default"))) const quorvel::RenderedChecks*
QuorvelRenderedChecks() {
    static const quorvel::VectorFileCheck vectorFiles;
    static const quorvel::RenderedChecks checks{&vectorFiles, &quorvel::CheckSheetFile,
                                                &quorvel::ScanPicture, &quorvel::ScanQr};
    return &checks;
}
