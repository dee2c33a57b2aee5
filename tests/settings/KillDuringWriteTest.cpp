// The settings file when the program dies while writing it: a helper process writes the close
// sequence's settings and is killed with SIGKILL at a random moment, a few hundred times. After
// each kill the file reads, each key holds its old or its new value (the keys written first
// holding the new ones), every other byte is as it was, and no temporary file is left, except
// in the one instant named below.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "settings/ProfileFile.h"
#include "settings/Settings.h"
#include "tests/settings/KillGenerations.h"
#include "tests/support/LeftBehind.h"
#include "tests/support/ReadyChild.h"

namespace quorvel {
namespace {

using testing::ReadyChild;

struct Key {
    const char16_t* section;
    const char16_t* name;
};

// What the close sequence writes, in its order.
constexpr std::array<Key, 44> kWritten{{
    {u"TipoftheDay", u"Enabled"},
    {u"Settings", u"Left"},
    {u"Settings", u"Top"},
    {u"Settings", u"Type"},
    {u"Settings", u"FontSize"},
    {u"Settings", u"PointSize"},
    {u"Settings", u"HumanReadable"},
    {u"Settings", u"Data"},
    {u"Settings", u"Price"},
    {u"Settings", u"PriceCode"},
    {u"Settings", u"Resolution"},
    {u"Settings", u"Format"},
    {u"Settings", u"LabelSize"},
    {u"Settings", u"LabelExplain"},
    // The keys added since, after the counters the file already holds.
    {u"Settings", u"ExactPicture"},
    {u"Settings", u"ExactSizeBy"},
    {u"Settings", u"Magnification"},
    {u"Settings", u"BarReduction"},
    {u"Settings", u"CheckAfterSave"},
    {u"Settings", u"SheetStock"},
    {u"Settings", u"SheetCustom"},
    {u"Settings", u"SheetStartRow"},
    {u"Settings", u"SheetStartColumn"},
    {u"Settings", u"SheetCopies"},
    {u"Settings", u"SheetOutline"},
    {u"Settings", u"SheetOffsetX"},
    {u"Settings", u"SheetOffsetY"},
    {u"Settings", u"ExactDpi"},
    {u"Settings", u"ListFolder"},
    {u"Settings", u"ListPattern"},
    {u"Settings", u"ListKind"},
    {u"Settings", u"ListColumn"},
    {u"Settings", u"ListSheetStock"},
    {u"Settings", u"ListSheetCustom"},
    {u"Settings", u"ListSheetStartRow"},
    {u"Settings", u"ListSheetStartColumn"},
    {u"Settings", u"ListSheetCopies"},
    {u"Settings", u"ListSheetOutline"},
    {u"Settings", u"ListSheetOffsetX"},
    {u"Settings", u"ListSheetOffsetY"},
    {u"Settings", u"DigitalLink"},
    {u"Settings", u"DigitalLinkBatch"},
    {u"Settings", u"DigitalLinkSerial"},
    {u"Settings", u"DigitalLinkExpiry"},
}};

// The installed tips with a few bytes no program writes (CRLF, a Latin-1 line, a comment),
// and the counters the close never writes.
constexpr char kInstalled[] =
    "; made by hand\n"
    "[TipoftheDay]\n"
    "Position=3\n"
    "Maximum=2\n"
    "Enabled=1\n"
    "\n"
    "[Tips]\r\n"
    "0=The first tip\r\n"
    "1=Caf\xE9 au lait\n"
    "2=The third tip\n"
    "\n"
    "[Settings]\n"
    "Count=7\n"
    "InstDt=1506\n";

constexpr int kKills = 300;

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

std::vector<QString> Values(const QString& path) {
    const ProfileFile file(path);
    std::vector<QString> values;
    for (const Key& key : kWritten) {
        values.push_back(file.readString(QString::fromUtf16(key.section),
                                         QString::fromUtf16(key.name), QStringLiteral("<none>")));
    }
    return values;
}

// The file as it must be when the keys hold these values: the first generation's file with
// each written key's line holding its value, and every other line as it was.
QByteArray WithValues(const QByteArray& first, const std::vector<QString>& values) {
    QByteArray expected;
    QByteArray section;
    for (const QByteArray& line : first.split('\n')) {
        QByteArray out = line;
        if (line.startsWith('[')) {
            section = line.mid(1, line.indexOf(']') - 1);
        }
        for (std::size_t k = 0; k < kWritten.size(); ++k) {
            const QByteArray name = QString::fromUtf16(kWritten[k].name).toUtf8();
            if (section == QString::fromUtf16(kWritten[k].section).toUtf8() &&
                line.startsWith(name + '=')) {
                out = name + '=' + values[k].toUtf8();
            }
        }
        expected += out + '\n';
    }
    expected.chop(1);
    return expected;
}

// The Tips section's bytes: from its header up to the next section.
QByteArray TipsSection(const QByteArray& file) {
    const qsizetype from = file.indexOf("[Tips]");
    return file.mid(from, file.indexOf("\n[", from) - from);
}

class KillDuringWriteTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QTemporaryDir references;
    QString path = dir.filePath(QStringLiteral("quorveltips.ini"));

    // The values generation g writes, found by writing it into a copy.
    std::vector<QString> valuesOf(int g) {
        const QString copy = references.filePath(QStringLiteral("g%1.ini").arg(g));
        QFile file(copy);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kInstalled);
        file.close();
        ProfileFile profile(copy);
        const testing::Generation gen = testing::GenerationOf(g);
        SaveSettings(profile, gen.tipEnabled, gen.position, gen.choices);
        return Values(copy);
    }

    ReadyChild writer(int g) {
        return ReadyChild({QUORVEL_SETTINGS_WRITER, path.toStdString(), std::to_string(g)});
    }
};

TEST_F(KillDuringWriteTest, EachKeyHoldsItsOldOrItsNewValueAndNothingElseChanges) {
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kInstalled);
    }
    // Generation 0, whole: the file every kill starts from, and how long the writing takes once
    // the helper is ready.
    std::chrono::microseconds writing{};
    {
        ReadyChild whole = writer(0);
        const auto ready = std::chrono::steady_clock::now();
        ASSERT_EQ(whole.nextLine(), "done");
        writing = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - ready);
        ASSERT_EQ(whole.finish(), ReadyChild::End::Finished);
    }
    const QByteArray first = Read(path);
    const QByteArray tips = TipsSection(first);
    ASSERT_EQ(WithValues(first, Values(path)), first);

    const bool unnamedFiles = testing::MakesUnnamedFiles(dir.path().toStdString());
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(::testing::Message() << "random seed " << seed);
    std::mt19937 random(seed);
    // From the helper's start of writing to a little past its end.
    std::uniform_int_distribution<long> delay(0, writing.count() * 5 / 4);
    std::vector<QString> old = Values(path);
    std::map<std::string, int> outcomes;
    for (int g = 1; g <= kKills; ++g) {
        SCOPED_TRACE(::testing::Message() << "generation " << g);
        const std::vector<QString> fresh = valuesOf(g);
        const ReadyChild::End end = writer(g).killAfter(std::chrono::microseconds(delay(random)));
        ASSERT_NE(end, ReadyChild::End::Failed);

        ASSERT_TRUE(ProfileFile(path).sectionExists(u"Settings")) << "the file reads";
        const std::vector<QString> now = Values(path);
        // Keys are written one after another, so the new values are those of the first few.
        bool oldSeen = false;
        int newKeys = 0;
        for (std::size_t k = 0; k < kWritten.size(); ++k) {
            const bool isOld = now[k] == old[k];
            const bool isNew = now[k] == fresh[k];
            ASSERT_TRUE(isOld || isNew) << QString::fromUtf16(kWritten[k].name).toStdString()
                                        << " holds " << now[k].toStdString();
            ASSERT_FALSE(isNew && !isOld && oldSeen) << "a key written out of order";
            oldSeen |= isOld && !isNew;
            newKeys += isNew && !isOld;
        }
        const QByteArray bytes = Read(path);
        ASSERT_EQ(bytes.toStdString(), WithValues(first, now).toStdString());
        ASSERT_EQ(TipsSection(bytes), tips);
        const QString leftFile =
            testing::LeftTemporaryFile(dir.path(), QStringLiteral("quorveltips.ini"));
        ASSERT_FALSE(HasFailure());
        if (!leftFile.isEmpty()) {
            // The next write is that of the first key without its new value, or the rewrite
            // of a key whose new value is the one it holds (a switch written on again), which
            // leaves the file as it is.
            std::vector<QString> next = now;
            std::size_t k = 0;
            while (k < kWritten.size() && now[k] == fresh[k]) {
                ++k;
            }
            if (k < kWritten.size()) {
                next[k] = fresh[k];
            }
            const QByteArray left = Read(leftFile);
            const QByteArray written = WithValues(first, next), same = WithValues(first, now);
            if (unnamedFiles) {
                ASSERT_TRUE(left == written || left == same)
                    << "the left file is the next key's finished write:\n"
                    << left.toStdString();
            } else {
                ASSERT_TRUE(written.startsWith(left) || same.startsWith(left))
                    << "the left file is the start of the next key's write";
            }
            QFile::remove(leftFile);
            ++outcomes[unnamedFiles ? "killed between linking and renaming, leaving the finished "
                                      "next version"
                                    : "killed while writing a named temporary file, leaving it"];
        }
        ++outcomes[end == ReadyChild::End::Finished ? "finished"
                   : newKeys == 0                   ? "killed before a key was written"
                   : oldSeen                        ? "killed between keys"
                                                    : "killed after the last key"];
        old = now;
    }
    std::printf("writing takes %ld us\n", long(writing.count()));
    for (const auto& [outcome, count] : outcomes) {
        std::printf("%4d %s\n", count, outcome.c_str());
    }
}

}  // namespace
}  // namespace quorvel
