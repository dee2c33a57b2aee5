// The loader of the checks that render written files: the module found beside the program (the
// tests sit beside it in build/bin, as the window and quorvel-encode do), or why it is not. This
// test, like the window, decodes with the module's decoder rather than a linked one.
#include "picture/RenderedChecks.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/DigitalLink.h"
#include "core/Encode.h"

namespace quorvel {
namespace {

constexpr std::string_view kNotLoaded =
    "The checks that render written files could not be loaded: ";

TEST(RenderedChecks, TheModuleBesideTheProgramLoadsOnce) {
    const Outcome<const RenderedChecks*> loaded = LoadRenderedChecks();
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    ASSERT_NE(loaded.value()->vectorFiles, nullptr);
    ASSERT_NE(loaded.value()->sheetFile, nullptr);
    // The module's check renders an SVG itself; the picture library's reads its drawing.
    EXPECT_TRUE(loaded.value()->vectorFiles->readsFromFile(PictureType::Svg));
    EXPECT_EQ(LoadRenderedChecks().value(), loaded.value());
}

// A raster picture with a QR code beside the bar code, checked as the window checks it: both read
// through the module's decoder, which a program without a linked one finds there.
TEST(RenderedChecks, AProgramWithoutALinkedDecoderReadsWithTheModules) {
    ASSERT_EQ(DecoderProblem(), "");
    const Encoding encoding = Encode(SymbolKind::Bookland, "0-306-40615-2", true, "90000");
    ASSERT_TRUE(encoding.ok()) << encoding.message();
    const Outcome<std::string> uri = BuildDigitalLink(encoding.value(), {});
    ASSERT_TRUE(uri.ok()) << uri.message();
    QTemporaryDir dir;
    PictureJob job;
    job.barText = QString::fromStdString(encoding->barString);
    job.exact = ExactChoices{};
    job.exact->qr = QrChoices{};
    job.exact->qr->text = uri.value();
    job.fileName = dir.filePath(QStringLiteral("isbn.png"));
    job.expected = "9780306406157 90000";
    PictureMaker maker;
    const Outcome<MadePicture> made = MakeCheckedPicture(job, maker);
    ASSERT_TRUE(made.ok()) << made.message();
    ASSERT_TRUE(made->check.has_value());
    EXPECT_TRUE(made->check->passed()) << made->check->summary(job.dpi).toStdString();
    EXPECT_EQ(made->check->read, job.expected);
    EXPECT_EQ(made->check->readQr, uri.value());
}

TEST(RenderedChecks, AModuleThatDoesNotLoadSaysWhy) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("rendered-checks-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    const std::filesystem::path notLibrary = scratch / "quorvel-checks.so";
    std::ofstream(notLibrary) << "not a library\n";
    const std::filesystem::path missing = scratch / "none" / "quorvel-checks.so";
    const std::filesystem::path real = QUORVEL_CHECKS_MODULE;

    struct Row {
        std::vector<std::filesystem::path> places;
        bool loads;
        std::string said;  // what the message holds after kNotLoaded
        const char* why;
    };
    const std::vector<Row> rows{
        {{missing}, false, "quorvel-checks.so is not installed", "nothing to load, said so"},
        {{notLibrary}, false, notLibrary.string(), "the loader's reason names the file"},
        {{notLibrary, real}, true, "", "a broken file beside the program falls back"},
        {{missing, real}, true, "", "the library folder when nothing is beside it"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const Outcome<const RenderedChecks*> loaded = LoadRenderedChecksFrom(row.places);
        ASSERT_EQ(loaded.ok(), row.loads) << (loaded.ok() ? "" : loaded.message());
        if (!row.loads) {
            EXPECT_EQ(loaded.message().rfind(kNotLoaded, 0), 0u) << loaded.message();
            EXPECT_NE(loaded.message().find(row.said), std::string::npos) << loaded.message();
        }
    }
    std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace quorvel
