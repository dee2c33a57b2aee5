#pragma once

#include <QString>
#include <optional>

// The picture types of the export, in the order of the save-file dialog's type list.
namespace quorvel {

enum class PictureType { Bmp, Gif, Jpeg, Png, Svg, Pdf, Eps };

// The type at a position of the type list, counted from 1: 1 to 3 are BMP, GIF and JPEG, 5 to 7
// SVG, PDF and EPS, any other position PNG.
PictureType PictureTypeAt(int listPosition);
int ListPositionOf(PictureType type);

// The type list as "Windows BMP file|*.bmp|Windows GIF file|*.gif|...".
QString PictureTypeList();

// SVG, PDF and EPS hold the glyphs' outlines; the others hold pixels.
bool IsVectorType(PictureType type);

// "bmp", "gif", "jpg", "png", "svg", "pdf" or "eps": the extension without its dot, also the
// name the settings file stores. A name that is none of them is PNG.
QString PictureTypeName(PictureType type);
PictureType PictureTypeNamed(const QString& name);

// The type whose extension (without the dot) this is, letter case ignored, or nullopt.
std::optional<PictureType> PictureTypeOfExtension(const QString& extension);

// The file name with its last extension (in its last path component) replaced by the type's,
// or the type's appended when it has none: "a/code.png" as GIF is "a/code.gif".
QString WithPictureExtension(const QString& fileName, PictureType type);

}  // namespace quorvel
