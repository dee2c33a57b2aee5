#pragma once

#include "picture/ScanCheck.h"

namespace quorvel {

// Reads an SVG file back by rendering it with Qt SVG, as another program would show it; the
// other types as the picture library reads them. Needs a GUI application.
class SvgFileCheck final : public PictureCheck {
public:
    bool readsFromFile(PictureType type) const override;
    ReadBackOutcome readBack(const QString& fileName, PictureType type,
                             const Drawing& drawing) const override;
};

}  // namespace quorvel
