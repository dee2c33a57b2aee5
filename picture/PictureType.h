#pragma once

#include <QString>

// The picture types of the export, in the order of the save-file dialog's type list.
namespace quorvel {

enum class PictureType { Bmp, Gif, Jpeg, Png };

// The type at a position of the type list, counted from 1: 1 to 3 are BMP, GIF and JPEG, any
// other position PNG.
PictureType PictureTypeAt(int listPosition);
int ListPositionOf(PictureType type);

// The type list as "Windows BMP file|*.bmp|Windows GIF file|*.gif|...".
QString PictureTypeList();

// "bmp", "gif", "jpg" or "png": the extension without its dot, also the name the settings
// file stores. A name that is none of them is PNG.
QString PictureTypeName(PictureType type);
PictureType PictureTypeNamed(const QString& name);

// The file name with its last extension (in its last path component) replaced by the type's,
// or the type's appended when it has none: "a/code.png" as GIF is "a/code.gif".
QString WithPictureExtension(const QString& fileName, PictureType type);

}  // namespace quorvel
