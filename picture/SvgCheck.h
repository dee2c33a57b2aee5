#pragma once

#include "picture/ScanCheck.h"

namespace quorvel {

// Reads a vector file back by rendering the written file at its resolution without smoothing, as
// a printer would: SVG with Qt SVG, PDF with Qt PDF, EPS with Ghostscript run as a separate
// program when it is installed (it is never linked). The other types as the picture library
// reads them.
class VectorFileCheck final : public PictureCheck {
public:
    bool readsFromFile(PictureType type) const override;
    QString notRendered(PictureType type) const override;
    ReadBackOutcome readBack(const QString& fileName, PictureType type, const Drawing& drawing,
                             MeasuredRow& row) const override;
};

}  // namespace quorvel
