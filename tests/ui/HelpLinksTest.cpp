// Every way the program points outside itself, through the real windows, with the shell's
// requests recorded: the help page, the list of controls, the product page, and the About box's
// update check and manual.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/support/PlatformFakes.h"
#include "tests/support/QtPrinters.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;
using platform::ShellRequest;

class HelpLinksTest : public ::testing::Test {
public:
    fakes::Installed<fakes::FakeShell> shell;
    MainWindow form;
    AboutBox about{&form};

    void SetUp() override {
        form.setDialogs({nullptr, nullptr, &about, nullptr, nullptr});
        form.setHelpFilePath("/opt/quorvel/help/index.html");
        form.show();
    }
    template <class T>
    T* get(const char* name) {
        return form.findChild<T*>(QLatin1String(name));
    }
    QWidget* input() { return get<QWidget>("BarTextInput"); }
    // Opens the About box with its button and runs `inside` while it is open.
    void inAbout(const std::function<void()>& inside) {
        QTimer open;
        open.setSingleShot(true);
        QObject::connect(&open, &QTimer::timeout, [&] {
            ASSERT_EQ(QApplication::activeModalWidget(), &about);
            inside();
            about.close();
        });
        open.start(0);
        get<QAbstractButton>("SpeedButton1")->click();
    }
};

TEST_F(HelpLinksTest, TheMainWindowsHelpControls) {
    struct Row {
        const char* what;
        std::function<void(HelpLinksTest&)> act;
        ShellRequest request;
    };
    const Row rows[] = {
        {"Help button",
         [](HelpLinksTest& t) { t.get<QAbstractButton>("HelpButtonClick")->click(); },
         {"/opt/quorvel/help/index.html", "open"}},
        {"list of controls",
         [](HelpLinksTest& t) { t.get<QAbstractButton>("SpeedButton3")->click(); },
         {"tolmhlp/tolm.htm", "open"}},
        {"web address",
         [](HelpLinksTest& t) { QTest::mouseClick(t.get<QLabel>("StaticText3"), Qt::LeftButton); },
         {"https://www.veltrin.example/quorvel.htm"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        shell.requests.clear();
        get<QWidget>("BarTextOut")->setFocus();
        row.act(*this);
        ASSERT_EQ(shell.requests.size(), 1u);
        EXPECT_EQ(shell.requests[0], row.request);
        EXPECT_EQ(form.focusWidget(), input());
    }
}

TEST_F(HelpLinksTest, F1InTheInputBoxWithAnyModifiersOpensTheHelp) {
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        shell.requests.clear();
        QTest::keyClick(input(), Qt::Key_F1, modifiers);
        ASSERT_EQ(shell.requests.size(), 1u) << modifiers;
        EXPECT_EQ(shell.requests[0], (ShellRequest{"/opt/quorvel/help/index.html", "open"}));
    }
    shell.requests.clear();
    QTest::keyClick(get<QWidget>("BarTextOut"), Qt::Key_F1);
    QTest::keyClick(get<QWidget>("BooklandPrice"), Qt::Key_F1);
    EXPECT_TRUE(shell.requests.empty()) << "no other control reacts to F1";
}

TEST_F(HelpLinksTest, TheAboutBoxStandsBesideTheMainWindowWhereverItIs) {
    for (const QPoint at : {QPoint(100, 80), QPoint(420, 260)}) {
        form.move(at);
        QPoint shownAt;
        QString version;
        inAbout([&] {
            shownAt = about.frameGeometry().topLeft();
            version = about.versionText();
        });
        EXPECT_EQ(shownAt, form.frameGeometry().topLeft() + QPoint(139, 109));
        EXPECT_EQ(version, "V7.0");
        EXPECT_EQ(form.focusWidget(), input());
    }
}

TEST_F(HelpLinksTest, TheVersionLabelChecksForAnUpdateAndTheBoxStaysOpen) {
    get<QWidget>("BarTextOut")->setFocus();
    bool stillOpen = false;
    inAbout([&] {
        QTest::mouseClick(about.findChild<QLabel*>("CurVersion"), Qt::LeftButton);
        stillOpen = about.isVisible();
        EXPECT_EQ(form.focusWidget(), input()) << "set while the box is still open";
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0],
              (ShellRequest{"https://www.veltrin.example/file/update.php?v=q2tw81zk-7.0", "open"}));
}

TEST_F(HelpLinksTest, TheManualButtonOpensTheManualByItsName) {
    inAbout([&] { about.findChild<QAbstractButton*>("BitBtn2")->click(); });
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0], (ShellRequest{"EANs.pdf"}));
}

}  // namespace
}  // namespace quorvel
