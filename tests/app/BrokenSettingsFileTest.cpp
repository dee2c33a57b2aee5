// The program started on settings files that no program wrote, or on something that is no file:
// it starts, says what it must, never hangs, and loses none of the user's other lines. Each run
// is bounded generously (it takes milliseconds); a hang would meet the bound or the test's
// timeout.
#include <sys/stat.h>

#include <QFileInfo>
#include <functional>
#include <random>

#include "tests/app/ProgramRun.h"
#include "tests/support/Fingerprint.h"

namespace quorvel {
namespace {

using testing::Fingerprint;
using testing::kInstalledSettings;

constexpr auto kTipsNotFound =
    "The Tip-of-the-Day file could not be found! Please re-install this product.";

QByteArray Garbage() {
    QByteArray bytes(64 << 10, '\0');
    std::mt19937 random(15);
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

// The installed file with a tip that is not UTF-8 and a Data value that is Latin-1.
const QByteArray kNotUtf8 =
    QByteArray(kInstalledSettings)
        .replace("1=Second tip", "1=Caf\xE9 \xFF\xFE broken \xC3( \xED\xA0\x80")
        .replace("Data=123456", "Data=caf\xE9");

const QByteArray kLongLine =
    QByteArray(kInstalledSettings).replace("1=Second tip", "1=" + QByteArray(1 << 20, 't'));

class BrokenSettingsFileTest : public testing::ProgramRun {
protected:
    void SetUp() override { useDocuments(scratch.path()); }

    // Starts and closes the program; a hang is the test run's time limit's to catch.
    void run() {
        start();
        closeWindow();
        EXPECT_FALSE(form().isVisible());
    }
};

// Contents the program reads as well as it can; it writes its own keys and keeps every other
// byte.
TEST_F(BrokenSettingsFileTest, ContentsThatNoProgramWroteKeepEveryOtherLine) {
    const struct {
        QByteArray file;
        QStringList messages;
        QByteArray kept;  // bytes the file still holds afterwards
        QString data;     // what the input box showed
        const char* why;
    } rows[] = {
        {Garbage(),
         {QString::fromLatin1(kTipsNotFound)},
         Garbage(),
         {},
         "binary garbage: a first run, after every byte of it"},
        {kNotUtf8,
         {},
         "1=Caf\xE9 \xFF\xFE broken \xC3( \xED\xA0\x80\n",
         QStringLiteral("caf\u00E9"),
         "invalid UTF-8; a Latin-1 value reads as Latin-1"},
        {kLongLine,
         {},
         "1=" + QByteArray(1 << 20, 't') + "\n",
         QStringLiteral("123456"),
         "a line of 1 MB"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        boxes.shown.clear();
        putSettings(row.file);
        windows = CreateAppWindows();
        run();
        EXPECT_EQ(boxes.texts(), row.messages);
        EXPECT_EQ(main<QLineEdit>("BarTextInput")->text(), row.data);
        EXPECT_TRUE(settingsBytes().contains(row.kept));
        EXPECT_EQ(strayFiles(), QStringList());
    }
}

// Something at the path that is no settings file: it is neither read nor replaced, and the
// start and the close say so as they say it of a file they may not write.
TEST_F(BrokenSettingsFileTest, SomethingThatIsNoSettingsFileIsLeftAlone) {
    const struct {
        std::function<bool(const QString&)> make;
        const char* why;
    } rows[] = {
        {[](const QString& path) { return QDir().mkdir(path); }, "a folder"},
        {[](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); },
         "a link to /dev/zero"},
        {[](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "a named pipe"},
        {[](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write(kInstalledSettings) > 0 &&
                    file.resize(100 << 20);
         },
         "a file of 100 MB"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        boxes.shown.clear();
        QFile::remove(settingsPath());
        QDir(settingsPath()).removeRecursively();
        ASSERT_TRUE(row.make(settingsPath()));
        const QString before = Fingerprint(settingsPath());
        windows = CreateAppWindows();
        run();
        EXPECT_EQ(boxes.texts(), QStringList({unableToWrite(), unableToWrite()}));
        EXPECT_EQ(Fingerprint(settingsPath()), before);
        EXPECT_EQ(strayFiles(), QStringList());
    }
}

}  // namespace
}  // namespace quorvel
