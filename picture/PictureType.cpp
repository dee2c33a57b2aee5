#include "picture/PictureType.h"

#include <QDir>
#include <algorithm>
#include <array>

namespace quorvel {

namespace {

struct TypeRow {
    PictureType type;
    const char* description;
    const char* extension;  // without the dot; also the stored name
};

// In the order of the type list; PNG is the type for anything not listed.
// The vector types come after the raster ones, so that the first four keep their positions.
constexpr std::array<TypeRow, 7> kTypes{{
    {PictureType::Bmp, "Windows BMP file", "bmp"},
    {PictureType::Gif, "Windows GIF file", "gif"},
    {PictureType::Jpeg, "Windows JPG file", "jpg"},
    {PictureType::Png, "Windows PNG file", "png"},
    {PictureType::Svg, "SVG vector file", "svg"},
    {PictureType::Pdf, "PDF vector file", "pdf"},
    {PictureType::Eps, "EPS vector file", "eps"},
}};
constexpr PictureType kOtherwise = PictureType::Png;

const TypeRow& RowOf(PictureType type) {
    return *std::find_if(kTypes.begin(), kTypes.end(),
                         [type](const TypeRow& row) { return row.type == type; });
}

}  // namespace

PictureType PictureTypeAt(int listPosition) {
    if (listPosition < 1 || listPosition > int(kTypes.size())) {
        return kOtherwise;
    }
    return kTypes[std::size_t(listPosition - 1)].type;
}

int ListPositionOf(PictureType type) {
    return int(&RowOf(type) - kTypes.data()) + 1;
}

QString PictureTypeList() {
    QStringList parts;
    for (const TypeRow& row : kTypes) {
        parts << QString::fromLatin1(row.description) << QStringLiteral("*.") + row.extension;
    }
    return parts.join(u'|');
}

bool IsVectorType(PictureType type) {
    return type == PictureType::Svg || type == PictureType::Pdf || type == PictureType::Eps;
}

QString PictureTypeName(PictureType type) {
    return QString::fromLatin1(RowOf(type).extension);
}

PictureType PictureTypeNamed(const QString& name) {
    for (const TypeRow& row : kTypes) {
        if (name == QLatin1String(row.extension)) {
            return row.type;
        }
    }
    return kOtherwise;
}

std::optional<PictureType> PictureTypeOfExtension(const QString& extension) {
    for (const TypeRow& row : kTypes) {
        if (extension.compare(QLatin1String(row.extension), Qt::CaseInsensitive) == 0) {
            return row.type;
        }
    }
    return std::nullopt;
}

QString WithPictureExtension(const QString& fileName, PictureType type) {
    const qsizetype lastSeparator =
        std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(QDir::separator()));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > lastSeparator ? fileName.left(dot) : fileName;
    return stem + u'.' + PictureTypeName(type);
}

}  // namespace quorvel
