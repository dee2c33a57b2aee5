// Picture export at its largest: 1200 dpi, point size 60, letter E, Bookland with its add-on.
// Building the picture, then writing it in each of the four types. Run with the build's
// typefaces visible (the program sets FONTCONFIG_FILE to them unless it is already set).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/Bookland.h"
#include "picture/Picture.h"
#include "picture/PictureWriter.h"

namespace {

quorvel::PictureRequest LargestRequest() {
    const auto encoded = quorvel::EncodeBookland("9780306406157", true, "51595");
    return {QString::fromStdString(encoded.encoded->barString), QStringLiteral("Sample EAN e"), 60,
            quorvel::kResolutionRows[3], false};
}

const QImage& LargestPicture() {
    static const QImage picture = quorvel::BuildPicture(LargestRequest());
    return picture;
}

void SetPixelCounters(benchmark::State& state, const QImage& picture) {
    const double pixels = double(picture.width()) * picture.height();
    state.counters["width"] = picture.width();
    state.counters["height"] = picture.height();
    state.counters["Mpx"] = pixels / 1e6;
    // Seconds per pixel, shown by the library as time per million pixels.
    state.counters["per_Mpx"] = benchmark::Counter(
        pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BuildPicture(benchmark::State& state) {
    const auto request = LargestRequest();
    QImage picture;
    for (auto _ : state) {
        picture = quorvel::BuildPicture(request);
        benchmark::DoNotOptimize(picture.constBits());
    }
    SetPixelCounters(state, picture);
}
BENCHMARK(BM_BuildPicture)->Unit(benchmark::kMillisecond);

void BM_Write(benchmark::State& state, quorvel::PictureType type) {
    const QImage& picture = LargestPicture();
    QTemporaryDir dir;
    const QString file = dir.filePath("largest." + quorvel::PictureTypeName(type));
    for (auto _ : state) {
        if (quorvel::WritePicture(picture, type, file)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    SetPixelCounters(state, picture);
    state.counters["file_kB"] = double(QFile(file).size()) / 1024;
}
BENCHMARK_CAPTURE(BM_Write, Png, quorvel::PictureType::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, Gif, quorvel::PictureType::Gif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, Jpeg, quorvel::PictureType::Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, Bmp, quorvel::PictureType::Bmp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", QUORVEL_BENCH_FONTCONFIG);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
