// quorvel-install-tips as the install step runs it: the shipped tips into a new settings file,
// and into a user's file without touching what is already there.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "settings/ProfileFile.h"

namespace quorvel {
namespace {

int Install(const QString& tips, const QString& settings) {
    QProcess run;
    run.start(QUORVEL_INSTALL_TIPS, {tips, settings});
    run.waitForFinished(60000);
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The shipped tips as their source lists them.
QStringList ShippedTips() {
    QStringList tips;
    for (const QByteArray& line : Read(QUORVEL_TIPS_SOURCE).split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#')) {
            tips << QString::fromUtf8(line);
        }
    }
    return tips;
}

class InstallTipsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString settings = dir.filePath("quorveltips.ini");
};

TEST_F(InstallTipsTest, EveryShippedTipIsOneReadableLineAndMaximumCountsThem) {
    const QStringList tips = ShippedTips();
    ASSERT_GE(tips.size(), 30);
    ASSERT_EQ(Install(QUORVEL_TIPS_SOURCE, settings), 0);
    const ProfileFile file(settings);
    EXPECT_EQ(file.readInteger(u"TipoftheDay", u"Maximum", -1), tips.size() - 1);
    EXPECT_EQ(file.readInteger(u"TipoftheDay", u"Position", -1), 0);
    EXPECT_TRUE(file.readBool(u"TipoftheDay", u"Enabled", false));
    for (qsizetype i = 0; i < tips.size(); ++i) {
        SCOPED_TRACE(tips[i].toStdString());
        EXPECT_LT(tips[i].size(), ProfileFile::MaxValueLength);
        EXPECT_FALSE(tips[i].contains(u'\r'));
        EXPECT_EQ(tips[i], tips[i].trimmed()) << "blanks around a value are not kept";
        EXPECT_NE(tips[i], "XXXX");
        EXPECT_EQ(file.readString(u"Tips", QString::number(i), {}), tips[i]);
    }
    EXPECT_EQ(file.readString(u"Tips", QString::number(tips.size()), "none"), "none");
}

TEST_F(InstallTipsTest, AUsersFileGetsOnlyTheMissingSectionsAndKeepsEveryLine) {
    struct Row {
        const char* why;
        QByteArray before;
        bool tipOfTheDayAdded;
        bool tipsAdded;
    };
    const Row rows[] = {
        {"settings only", "; mine\r\n[Settings]\r\nCount=3\r\nData=  x  \r\n", true, true},
        {"a rotation of its own", "[TipoftheDay]\nPosition=7\n[Settings]\nCount=3\n", false, true},
        {"tips of its own", "[Tips]\n0=My tip\n", true, false},
        {"both already there", "[TipoftheDay]\nEnabled=0\n[Tips]\n0=My tip\n", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        Write(settings, row.before);
        ASSERT_EQ(Install(QUORVEL_TIPS_SOURCE, settings), 0);
        const QByteArray after = Read(settings);
        EXPECT_TRUE(after.startsWith(row.before)) << after.toStdString();
        const ProfileFile file(settings);
        EXPECT_EQ(file.readString(u"TipoftheDay", u"Maximum", "none") != "none",
                  row.tipOfTheDayAdded);
        EXPECT_EQ(file.readString(u"Tips", u"1", "none") != "none", row.tipsAdded);
        if (!row.tipOfTheDayAdded && !row.tipsAdded) {
            EXPECT_EQ(after, row.before) << "nothing to add, nothing written";
        }
    }
}

TEST_F(InstallTipsTest, ATipTooLongForTheReaderIsRefused) {
    const QString tips = dir.filePath("tips.txt");
    Write(tips, "A short tip.\n" + QByteArray(2048, 'x') + "\n");
    EXPECT_EQ(Install(tips, settings), 1);
    EXPECT_FALSE(QFile::exists(settings));
}

}  // namespace
}  // namespace quorvel
