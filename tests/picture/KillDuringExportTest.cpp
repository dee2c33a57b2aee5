// The export's replace when the program dies while writing: a helper process writes a picture
// over an existing one and is killed with SIGKILL at a random moment, a few hundred times.
// After each kill the file is the old picture or the whole new one, and no temporary file is
// left, except in the one instant named below.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "tests/support/LeftBehind.h"
#include "tests/support/ReadyChild.h"

namespace quorvel {
namespace {

using testing::ReadyChild;

constexpr int kKills = 200;

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

ReadyChild Replacer(const QString& path, int g) {
    return ReadyChild({QUORVEL_PICTURE_REPLACER, path.toStdString(), std::to_string(g)});
}

TEST(KillDuringExport, TheFileIsTheOldPictureOrTheWholeNewOne) {
    QTemporaryDir dir;
    QTemporaryDir references;
    const QString path = dir.filePath(QStringLiteral("code.bmp"));
    // The two pictures, whole, and how long writing one takes once the helper is ready.
    std::array<QByteArray, 2> pictures;
    std::chrono::microseconds writing{};
    for (int g = 0; g < 2; ++g) {
        const QString reference = references.filePath(QStringLiteral("%1.bmp").arg(g));
        ReadyChild whole = Replacer(reference, g);
        const auto ready = std::chrono::steady_clock::now();
        ASSERT_EQ(whole.nextLine(), "done");
        writing = std::max(writing, std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - ready));
        ASSERT_EQ(whole.finish(), ReadyChild::End::Finished);
        pictures[std::size_t(g)] = Read(reference);
    }
    ASSERT_NE(pictures[0], pictures[1]);
    ASSERT_TRUE(QFile::copy(references.filePath(QStringLiteral("0.bmp")), path));

    const bool unnamedFiles = testing::MakesUnnamedFiles(dir.path().toStdString());
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(::testing::Message() << "random seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, writing.count() * 5 / 4);
    QByteArray old = pictures[0];
    std::map<std::string, int> outcomes;
    for (int g = 1; g <= kKills; ++g) {
        SCOPED_TRACE(::testing::Message() << "generation " << g);
        const QByteArray& fresh = pictures[std::size_t(g % 2)];
        const ReadyChild::End end =
            Replacer(path, g).killAfter(std::chrono::microseconds(delay(random)));
        ASSERT_NE(end, ReadyChild::End::Failed);
        const QByteArray now = Read(path);
        ASSERT_TRUE(now == old || now == fresh) << "a picture of " << now.size() << " bytes";

        const QString leftFile = testing::LeftTemporaryFile(dir.path(), QStringLiteral("code.bmp"));
        ASSERT_FALSE(HasFailure());
        if (!leftFile.isEmpty()) {
            const QByteArray left = Read(leftFile);
            if (unnamedFiles) {
                ASSERT_EQ(left, fresh) << "the left file is the whole new picture";
            } else {
                ASSERT_TRUE(fresh.startsWith(left)) << "the left file is the new picture's start";
            }
            QFile::remove(leftFile);
            ++outcomes[unnamedFiles
                           ? "killed between linking and renaming, leaving the whole new picture"
                           : "killed while writing a named temporary file, leaving it"];
        }
        ++outcomes[end == ReadyChild::End::Finished ? "finished"
                   : now == fresh && now != old     ? "killed after the replace"
                                                    : "killed before the replace"];
        old = now;
    }
    std::printf("writing takes %ld us\n", long(writing.count()));
    for (const auto& [outcome, count] : outcomes) {
        std::printf("%4d %s\n", count, outcome.c_str());
    }
}

}  // namespace
}  // namespace quorvel
