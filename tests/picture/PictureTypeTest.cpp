#include "picture/PictureType.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace quorvel {
namespace {

TEST(PictureTypeTest, ListPositionChoosesTheType) {
    struct Row {
        int position;
        const char* name;
        const char* why;
    };
    constexpr std::array<Row, 9> rows{{
        {1, "bmp", "the first of the list"},
        {2, "gif", ""},
        {3, "jpg", ""},
        {4, "png", ""},
        {5, "svg", "the vector types follow the raster ones"},
        {6, "pdf", ""},
        {7, "eps", ""},
        {0, "png", "any other position is PNG, not BMP"},
        {8, "png", "past the end"},
    }};
    for (const Row& r : rows) {
        const PictureType type = PictureTypeAt(r.position);
        EXPECT_EQ(PictureTypeName(type), r.name) << r.position << " " << r.why;
    }
    for (int position = 1; position <= 7; ++position) {
        EXPECT_EQ(ListPositionOf(PictureTypeAt(position)), position);
    }
}

TEST(PictureTypeTest, StoredNamesAreExactAndAnythingElseIsPng) {
    struct Row {
        const char* stored;
        PictureType type;
    };
    constexpr std::array<Row, 11> rows{{
        {"bmp", PictureType::Bmp},
        {"gif", PictureType::Gif},
        {"jpg", PictureType::Jpeg},
        {"png", PictureType::Png},
        {"svg", PictureType::Svg},
        {"pdf", PictureType::Pdf},
        {"eps", PictureType::Eps},
        {"PNG", PictureType::Png},   // letter case counts: by the arm for anything else
        {"GIF", PictureType::Png},   // not GIF
        {"SVG", PictureType::Png},   // not SVG either
        {"jpeg", PictureType::Png},  // only the listed spelling
    }};
    for (const Row& r : rows) {
        EXPECT_EQ(PictureTypeNamed(r.stored), r.type) << r.stored;
    }
}

TEST(PictureTypeTest, TheSaveDialogsTypeList) {
    EXPECT_EQ(PictureTypeList(),
              "Windows BMP file|*.bmp|Windows GIF file|*.gif|Windows JPG file|*.jpg|"
              "Windows PNG file|*.png|SVG vector file|*.svg|PDF vector file|*.pdf|"
              "EPS vector file|*.eps");
}

TEST(PictureTypeTest, OnlyTheVectorTypesHoldOutlines) {
    for (int position = 1; position <= 7; ++position) {
        EXPECT_EQ(IsVectorType(PictureTypeAt(position)), position >= 5) << position;
    }
}

// The command line takes the type from a file name's extension.
TEST(PictureTypeTest, ExtensionsNameTheirTypeInAnyLetterCase) {
    struct Row {
        const char* extension;
        std::optional<PictureType> type;
    };
    const std::array<Row, 8> rows{{
        {"png", PictureType::Png},
        {"PNG", PictureType::Png},
        {"Jpg", PictureType::Jpeg},
        {"eps", PictureType::Eps},
        {"jpeg", std::nullopt},  // not a listed extension
        {"tif", std::nullopt},
        {"", std::nullopt},
        {".png", std::nullopt},  // without its dot only
    }};
    for (const Row& r : rows) {
        EXPECT_EQ(PictureTypeOfExtension(r.extension), r.type) << r.extension;
    }
}

TEST(PictureTypeTest, OnlyTheLastExtensionOfTheFileNameIsReplaced) {
    struct Row {
        const char* typed;
        PictureType type;
        const char* saved;
    };
    constexpr std::array<Row, 4> rows{{
        {"/tmp/code.png", PictureType::Gif, "/tmp/code.gif"},
        {"/tmp/code", PictureType::Bmp, "/tmp/code.bmp"},
        {"/tmp/a.b/code", PictureType::Jpeg, "/tmp/a.b/code.jpg"},  // a dot in a folder name
        {"/tmp/code.tar.gz", PictureType::Png, "/tmp/code.tar.png"},
    }};
    for (const Row& r : rows) {
        EXPECT_EQ(WithPictureExtension(r.typed, r.type), r.saved) << r.typed;
    }
}

}  // namespace
}  // namespace quorvel
