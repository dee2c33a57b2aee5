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
constexpr std::array<TypeRow, 4> kTypes{{
    {PictureType::Bmp, "Windows BMP file", "bmp"},
    {PictureType::Gif, "Windows GIF file", "gif"},
    {PictureType::Jpeg, "Windows JPG file", "jpg"},
    {PictureType::Png, "Windows PNG file", "png"},
}};
constexpr PictureType kOtherwise = PictureType::Png;

const TypeRow& rowOf(PictureType type) {
    return *std::find_if(kTypes.begin(), kTypes.end(),
                         [type](const TypeRow& row) { return row.type == type; });
}

}  // namespace

PictureType PictureTypeAt(int listPosition) {
    if (listPosition < 1 || listPosition > int(kTypes.size()))
        return kOtherwise;
    return kTypes[std::size_t(listPosition - 1)].type;
}

int ListPositionOf(PictureType type) {
    return int(&rowOf(type) - kTypes.data()) + 1;
}

QString PictureTypeList() {
    QStringList parts;
    for (const TypeRow& row : kTypes)
        parts << QString::fromLatin1(row.description) << QStringLiteral("*.") + row.extension;
    return parts.join(u'|');
}

QString PictureTypeName(PictureType type) {
    return QString::fromLatin1(rowOf(type).extension);
}

PictureType PictureTypeNamed(const QString& name) {
    for (const TypeRow& row : kTypes) {
        if (name == QLatin1String(row.extension))
            return row.type;
    }
    return kOtherwise;
}

QString WithPictureExtension(const QString& fileName, PictureType type) {
    const qsizetype lastSeparator =
        std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(QDir::separator()));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > lastSeparator ? fileName.left(dot) : fileName;
    return stem + u'.' + PictureTypeName(type);
}

}  // namespace quorvel
