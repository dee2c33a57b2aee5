// The last step of start-up: the update reminder when it is due, else the tip of the day,
// through the real windows, with the clock, the documents folder, the message boxes and the
// shell answered by the test.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>

#include "app/AppWindows.h"
#include "app/StartAndClose.h"
#include "platform/Documents.h"
#include "settings/ProfileFile.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/QtPrinters.h"
#include "ui/MainWindow.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;

constexpr char kTips[] = "[Tips]\n0=zero\n1=one\n";

class TipOrReminderTest : public ::testing::Test {
protected:
    QTemporaryDir documentsDir;
    fakes::Installed<fakes::FakeDocuments> documents{documentsDir.path()};
    fakes::Installed<fakes::FakeClock> clock;
    fakes::Installed<fakes::FakeMessageBoxes> boxes;
    fakes::Installed<fakes::FakeShell> shell;
    AppWindows windows;
    QStringList opened;  // the modal dialogs that came up, by form name
    // The button to press in a dialog that comes up, by form name; no entry: its close box.
    std::map<QString, QString> answers;
    std::optional<QDate> dateAtAnswer;  // the clock moves on while a dialog is open
    QTimer answerer;

    void SetUp() override {
        ASSERT_TRUE(QDir(documentsDir.path()).mkdir("Quorvel"));
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) {
                return;
            }
            opened << modal->objectName();
            if (dateAtAnswer) {
                clock.date = *dateAtAnswer;
            }
            const auto answer = answers.find(modal->objectName());
            if (answer == answers.end()) {
                modal->close();
            } else {
                modal->findChild<QAbstractButton*>(answer->second)->click();
            }
        });
        answerer.start();
    }
    void TearDown() override { windows.mainWindow->hide(); }

    QString path() const { return SettingsFilePath(platform::DataFolder()); }
    void put(const QByteArray& text) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString stored(QStringView section, QStringView key) const {
        return ProfileFile(path()).readString(section, key, "<none>");
    }
    void start() {
        windows = CreateAppWindows();
        CentreOnDesktop(*windows.mainWindow);
        windows.mainWindow->show();
        windows.mainWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return windows.sequences->startedUp(); }));
    }
    bool tipBoxChecked() {
        return windows.mainWindow->findChild<QCheckBox*>("TipCheckBox")->isChecked();
    }
};

// A later run's file (Count 4 unless told), so that the stored InstDt is the one compared.
QByteArray SettingsWith(const char* instDt, const char* enabled, const char* count = "4") {
    QByteArray text = "[TipoftheDay]\nPosition=0\nMaximum=1\n";
    if (enabled != nullptr) {
        text += QByteArray("Enabled=") + enabled + "\n";
    }
    text += QByteArray("\n") + kTips + "\n[Settings]\nCount=" + count + "\n";
    if (instDt != nullptr) {
        text += QByteArray("InstDt=") + instDt + "\n";
    }
    return text;
}

struct DueRow {
    const char* instDt;  // nullptr: no key, which reads 1001
    int year, month;
    bool due;
};

// The integers are compared, not the months: 100 for every year, 1 for every month.
TEST_F(TipOrReminderTest, TheReminderIsDueWhenTodayIsMoreThanAHundredAboveInstDt) {
    const DueRow rows[] = {
        {"1503", 2016, 3, false},   // 100
        {"1503", 2016, 4, true},    // 101
        {"1512", 2016, 1, false},   // 89
        {"1512", 2016, 12, false},  // 100
        {"1512", 2017, 1, true},    // 189
        {nullptr, 2015, 3, true},   // 1503 - 1001 = 502
        {"1604", 2015, 3, false},   // -101: later than today
        {"1506", 2016, 6, false},   // twelve months back: the tip
        {"1505", 2016, 6, true},    // thirteen months back: the reminder
    };
    for (const DueRow& row : rows) {
        SCOPED_TRACE(std::string(row.instDt ? row.instDt : "no InstDt") + " in " +
                     std::to_string(row.year) + "-" + std::to_string(row.month));
        if (windows.mainWindow) {
            windows.mainWindow->hide();
        }
        opened.clear();
        clock.date = QDate(row.year, row.month, 10);
        put(SettingsWith(row.instDt, "1"));
        start();
        EXPECT_EQ(opened, QStringList{row.due ? "TForm4" : "TTip"});
    }
}

TEST_F(TipOrReminderTest, TheFirstRunAndACountOfZeroNeverShowTheReminder) {
    clock.date = QDate(2030, 1, 1);
    put(QByteArray("[TipoftheDay]\nPosition=0\nMaximum=1\n\n") + kTips);
    start();
    EXPECT_EQ(opened, QStringList{"TTip"}) << "first run";
    EXPECT_EQ(stored(u"Settings", u"InstDt"), "3001");

    windows.mainWindow->hide();
    opened.clear();
    put(SettingsWith("1001", "1", "0"));
    start();
    EXPECT_EQ(opened, QStringList{"TTip"}) << "Count 0";
}

struct AnswerRow {
    const char* button;  // nullptr: the close box
    const char* instDtAfter;
    bool visited;
};

TEST_F(TipOrReminderTest, TheRemindersThreeAnswers) {
    clock.date = QDate(2016, 4, 10);
    for (const AnswerRow& row :
         {AnswerRow{"CheckUpdate", "1503", true}, AnswerRow{"NoUpdate", "1503", false},
          AnswerRow{nullptr, "1503", false}, AnswerRow{"StopUpdateCheck", "1605", false}}) {
        SCOPED_TRACE(row.button ? row.button : "close box");
        if (windows.mainWindow) {
            windows.mainWindow->hide();
        }
        opened.clear();
        shell.requests.clear();
        answers.clear();
        if (row.button != nullptr) {
            answers["TForm4"] = row.button;
        }
        put(SettingsWith("1503", "0"));
        // The month moves on while the reminder is open: Stop takes the month of the answer.
        clock.date = QDate(2016, 4, 10);
        dateAtAnswer = QDate(2016, 5, 2);
        start();
        EXPECT_EQ(opened, QStringList{"TForm4"}) << "no tip on a start that shows the reminder";
        EXPECT_EQ(stored(u"Settings", u"InstDt"), row.instDtAfter);
        EXPECT_FALSE(tipBoxChecked()) << "Enabled=0 is read in this branch too";
        if (row.visited) {
            ASSERT_EQ(shell.requests.size(), 1u);
            EXPECT_EQ(
                shell.requests[0],
                (platform::ShellRequest{"https://www.veltrin.example/update.php?p=EAN", "open"}));
            EXPECT_EQ(windows.mainWindow->focusWidget(),
                      windows.mainWindow->findChild<QWidget*>("BarTextInput"));
        } else {
            EXPECT_TRUE(shell.requests.empty());
        }
    }
}

TEST_F(TipOrReminderTest, EnterAnswersYes) {
    clock.date = QDate(2016, 4, 10);
    put(SettingsWith("1503", "1"));
    bool entered = false;
    answerer.stop();
    QTimer enter;
    enter.setInterval(10);
    QObject::connect(&enter, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !entered) {
            entered = true;
            QTest::keyClick(modal, Qt::Key_Return);
        }
    });
    enter.start();
    start();
    EXPECT_TRUE(entered);
    EXPECT_EQ(shell.requests.size(), 1u);
}

TEST_F(TipOrReminderTest, WithoutTheReminderTheStoredChoiceDecidesTheTip) {
    for (const char* enabled : std::initializer_list<const char*>{"1", "0", nullptr}) {
        SCOPED_TRACE(enabled ? enabled : "no Enabled key");
        if (windows.mainWindow) {
            windows.mainWindow->hide();
        }
        opened.clear();
        put(SettingsWith("1506", enabled));
        start();
        const bool on = enabled == nullptr || std::string_view(enabled) == "1";
        EXPECT_EQ(tipBoxChecked(), on);
        EXPECT_EQ(opened, on ? QStringList{"TTip"} : QStringList{});
    }
    // The Tips button opens the dialog whatever the choice.
    opened.clear();
    windows.mainWindow->findChild<QAbstractButton*>("TipoftheDay")->click();
    EXPECT_EQ(opened, QStringList{"TTip"});
}

TEST_F(TipOrReminderTest, WithoutTheTipsSectionsTheStartSaysSoAndShowsNoTip) {
    put("[Settings]\nCount=4\nInstDt=1506\n");
    start();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{"The Tip-of-the-Day file could not be found! Please "
                                         "re-install this product."});
    EXPECT_TRUE(tipBoxChecked()) << "the box keeps the form's state";
}

}  // namespace
}  // namespace quorvel
