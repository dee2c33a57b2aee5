// The windows as a window manager frames and stacks them: run on a virtual display with openbox
// (under_openbox.sh). Where a window stands is read from the X server, frame included, not from
// Qt's idea of it.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppWindows.h"
#include "app/StartAndClose.h"
#include "platform/Documents.h"
#include "platform/WindowManager.h"
#include "settings/ProfileFile.h"
#include "tests/support/PlatformFakes.h"
#include "ui/MainWindow.h"
#include "ui/TipDialog.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;

// The X server's view of the program's windows.
class XServer {
public:
    XServer() : x_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(x_.get())).data->root;
    }
    bool connected() const { return xcb_connection_has_error(x_.get()) == 0; }

    // The frame's rectangle on the screen, once the window is mapped and the window manager
    // (if one runs) has framed it.
    std::optional<QRect> frame(xcb_window_t window) const {
        const auto attributes = reply(xcb_get_window_attributes_reply(
            x_.get(), xcb_get_window_attributes(x_.get(), window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
            return std::nullopt;
        }
        std::vector<std::uint32_t> extents = cardinals(window, "_NET_FRAME_EXTENTS");
        // Without a window manager a window is its own frame.
        if (extents.empty() && qEnvironmentVariableIsSet("QUORVEL_TEST_BARE_X")) {
            extents.assign(4, 0);
        }
        if (extents.size() != 4) {
            return std::nullopt;
        }
        const auto geometry =
            reply(xcb_get_geometry_reply(x_.get(), xcb_get_geometry(x_.get(), window), nullptr));
        const auto onRoot = reply(xcb_translate_coordinates_reply(
            x_.get(), xcb_translate_coordinates(x_.get(), window, root_, 0, 0), nullptr));
        if (!geometry || !onRoot) {
            return std::nullopt;
        }
        // _NET_FRAME_EXTENTS: left, right, top, bottom.
        const int left = int(extents[0]);
        const int top = int(extents[2]);
        return QRect(onRoot->dst_x - left, onRoot->dst_y - top,
                     geometry->width + left + int(extents[1]),
                     geometry->height + top + int(extents[3]));
    }

    // The managed windows from the bottom of the stack to the top.
    std::vector<std::uint32_t> stacking() const {
        return cardinals(root_, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    }

private:
    template <class T>
    static std::unique_ptr<T, decltype(&std::free)> reply(T* r) {
        return {r, &std::free};
    }
    std::vector<std::uint32_t> cardinals(xcb_window_t window, const char* name,
                                         xcb_atom_t type = XCB_ATOM_CARDINAL) const {
        const auto atom = reply(xcb_intern_atom_reply(
            x_.get(), xcb_intern_atom(x_.get(), 1, std::uint16_t(std::strlen(name)), name),
            nullptr));
        if (!atom || atom->atom == XCB_ATOM_NONE) {
            return {};
        }
        const auto property = reply(xcb_get_property_reply(
            x_.get(), xcb_get_property(x_.get(), 0, window, atom->atom, type, 0, 1024), nullptr));
        if (!property || property->format != 32) {
            return {};
        }
        const auto* values =
            static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
        return {values, values + xcb_get_property_value_length(property.get()) / 4};
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x_;
    xcb_window_t root_ = 0;
};

// The frame of a window once it has stood still for a moment: a window put right after it
// appeared has jumped before the user's eyes, and counts where it first stood still.
std::optional<QRect> SettledFrame(const XServer& x, const QWidget& window) {
    const auto id = xcb_window_t(window.winId());
    std::optional<QRect> last;
    int stillFor = 0;
    for (int tries = 0; tries < 150 && stillFor < 5; ++tries) {
        QTest::qWait(20);
        const std::optional<QRect> now = x.frame(id);
        stillFor = now && now == last ? stillFor + 1 : 0;
        last = now;
    }
    return stillFor >= 5 ? last : std::nullopt;
}

// A start of a later run: tips installed and on or off, the run count, the main window's place
// and the installation month (the clock says June 2015).
QByteArray Settings(bool tipAtStart, int count, const char* instDt) {
    return QByteArray("[TipoftheDay]\nPosition=0\nMaximum=1\nEnabled=") + (tipAtStart ? "1" : "0") +
           "\n\n[Tips]\n0=First tip\n1=Second tip\n\n[Settings]\nCount=" +
           QByteArray::number(count) + "\nLeft=200\nTop=150\nInstDt=" + instDt + "\n";
}

class DesktopTest : public ::testing::Test {
protected:
    QTemporaryDir documentsDir;
    fakes::Installed<fakes::FakeDocuments> documents{documentsDir.path()};
    fakes::Installed<fakes::FakeClock> clock;  // June 2015
    fakes::Installed<fakes::FakeBeeper> beeper;
    fakes::Installed<fakes::FakeShell> shell;
    XServer x;
    AppWindows windows;

    void SetUp() override { ASSERT_TRUE(x.connected()); }
    void TearDown() override {
        if (windows.mainWindow) {
            windows.mainWindow->hide();
        }
    }
    MainWindow& form() { return *windows.mainWindow; }
    void click(const char* name) {
        form().findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    }
    void make() {
        form().findChild<QLineEdit*>(QStringLiteral("BarTextInput"))->setText("1234567");
        click("MakeButtonClick");
    }
    void useSettings(const QByteArray* settings) {
        if (settings == nullptr) {
            return;  // no data folder
        }
        ASSERT_TRUE(QDir(documentsDir.path()).mkpath(QStringLiteral("Quorvel")));
        QFile file(SettingsFilePath(platform::DataFolder()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*settings);
    }
    void start() {
        windows = CreateAppWindows();
        ShowMainWindow(form());
    }
    enum class Modal { Close, Leave, Take };
    // Runs `act` with a watch on the modal windows: the first that `wanted` takes is handed to
    // `seen`; those it leaves stay open until then; every other one is closed, and so is
    // everything once a window was taken. Returns once the start-up is over, `act` has
    // returned and a window was taken.
    bool whileModal(const std::function<Modal(QWidget&)>& wanted,
                    const std::function<void(QWidget&)>& seen, const std::function<void()>& act) {
        bool done = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) {
                return;
            }
            const Modal what = done ? Modal::Close : wanted(*modal);
            if (what == Modal::Leave) {
                return;
            }
            if (what == Modal::Take) {
                watch.stop();
                done = true;
                seen(*modal);
                watch.start();
            }
            modal->close();
        });
        watch.start();
        act();
        return QTest::qWaitFor([&] { return done && windows.sequences->startedUp(); }, 10000);
    }
};

// Every window that places itself, at its first opening in the run, as the user sees it once
// it stands still: the dialogs at their offsets from the main window's frame, the clipboard
// warning centred on the screen, and a warning message box at 100, 100.
TEST_F(DesktopTest, EachWindowStandsInItsPlaceAtItsFirstOpening) {
    const QByteArray tipAtStart = Settings(true, 4, "1506");
    const QByteArray quiet = Settings(false, 4, "1506");
    const QByteArray reminderDue = Settings(false, 4, "1001");
    const QByteArray warningDue = Settings(false, 1, "1506");
    struct Row {
        const char* window;          // the form's name; "QMessageBox" for a message box
        const QByteArray* settings;  // nullptr: no data folder
        std::function<void()> open;  // empty: the start opens it
        QPoint offset;               // from the main window's frame
        bool centred = false;        // on the screen instead
    };
    const Row rows[] = {
        {"TTip", &tipAtStart, {}, {81, 100}},
        {"TTip", &quiet, [this] { click("TipoftheDay"); }, {81, 100}},
        {"TForm2", &quiet, [this] { click("SpeedButton1"); }, {139, 109}},
        {"TForm4", &reminderDue, {}, {80, 65}},
        {"TConvert", &quiet, [this] { make(), click("BuildGraphic"); }, {68, 101}},
        {"TForm3", &quiet, [this] { make(), click("PrintLabels"); }, {83, 25}},
        {"TWarningBox", &warningDue, [this] { make(), click("CopyButtonClick"); }, {}, true},
        {"QMessageBox", nullptr, {}, {100, 100}},  // the data folder is missing
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        if (windows.mainWindow) {
            windows.mainWindow->hide();
        }
        QFile::remove(SettingsFilePath(platform::DataFolder()));
        QDir(platform::DataFolder()).removeRecursively();
        useSettings(row.settings);
        std::optional<QRect> shown;
        std::optional<QRect> main;
        const auto wanted = [&row](QWidget& modal) {
            const bool isIt = std::string_view(row.window) == "QMessageBox"
                                  ? qobject_cast<QMessageBox*>(&modal) != nullptr
                                  : modal.objectName() == QLatin1String(row.window);
            return isIt ? Modal::Take : Modal::Close;
        };
        const auto seen = [&](QWidget& modal) {
            shown = SettledFrame(x, modal);
            main = SettledFrame(x, form());
        };
        ASSERT_TRUE(whileModal(wanted, seen, [&] {
            start();
            if (row.open &&
                QTest::qWaitFor([this] { return windows.sequences->startedUp(); }, 10000)) {
                row.open();
            }
        }));
        ASSERT_TRUE(shown && main);
        if (row.centred) {
            const QPoint middle = form().screen()->availableGeometry().center();
            EXPECT_LE((shown->center() - middle).manhattanLength(), 1)
                << shown->x() << "," << shown->y();
        } else {
            EXPECT_EQ(shown->topLeft() - main->topLeft(), row.offset)
                << "stands at " << shown->x() << "," << shown->y() << ", main window at "
                << main->x() << "," << main->y();
        }
    }
}

// The start-up comes sooner where no window manager frames windows, so the program must tell
// the two displays apart: openbox, and a bare X server.
TEST_F(DesktopTest, AWindowManagerIsToldApart) {
    EXPECT_EQ(platform::WindowManagerFrames(), !qEnvironmentVariableIsSet("QUORVEL_TEST_BARE_X"));
}

// The start-up does not wait for the window manager to activate the main window: a window that
// is never activated (shown without asking for the focus, which openbox then leaves elsewhere)
// still runs it, once it is on the screen, and its dialog stands in its place.
TEST_F(DesktopTest, TheStartUpRunsOnceTheWindowIsOnTheScreenActivatedOrNot) {
    const QByteArray tipAtStart = Settings(true, 4, "1506");
    useSettings(&tipAtStart);
    std::optional<QRect> tip;
    std::optional<QRect> main;
    bool activeAtTip = true;
    const auto isTip = [](QWidget& modal) {
        return modal.objectName() == QLatin1String("TTip") ? Modal::Take : Modal::Close;
    };
    ASSERT_TRUE(whileModal(
        isTip,
        [&](QWidget& modal) {
            activeAtTip = form().isActiveWindow();
            tip = SettledFrame(x, modal);
            main = SettledFrame(x, form());
        },
        [&] {
            windows = CreateAppWindows();
            CentreOnDesktop(form());
            form().setAttribute(Qt::WA_ShowWithoutActivating);
            form().show();
        }));
    EXPECT_FALSE(activeAtTip) << "the main window was activated: the case is not shown";
    ASSERT_TRUE(tip && main);
    EXPECT_EQ(tip->topLeft() - main->topLeft(), QPoint(81, 100));
}

// A warning raised from the tip dialog (the tips taken away while the program runs) belongs to
// the dialog: the window manager raises the dialog with it, not the main window over it.
TEST_F(DesktopTest, AWarningFromTheTipDialogKeepsTheDialogAboveTheMainWindow) {
    const QByteArray quiet = Settings(false, 4, "1506");
    useSettings(&quiet);
    start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return windows.sequences->startedUp(); }, 10000));
    const QByteArray withoutTips = QByteArray(quiet).replace("[TipoftheDay]", "[Elsewhere]");
    useSettings(&withoutTips);
    std::vector<std::uint32_t> stack;
    std::optional<QRect> box;
    std::optional<QRect> main;
    QWidget* boxOwner = nullptr;
    const auto isBox = [](QWidget& modal) { return qobject_cast<QMessageBox*>(&modal) != nullptr; };
    ASSERT_TRUE(
        whileModal([&](QWidget& modal) { return isBox(modal) ? Modal::Take : Modal::Leave; },
                   [&](QWidget& modal) {
                       box = SettledFrame(x, modal);
                       main = SettledFrame(x, form());
                       stack = x.stacking();
                       boxOwner = modal.parentWidget();
                   },
                   [&] { click("TipoftheDay"); }));
    ASSERT_TRUE(box && main);
    EXPECT_EQ(boxOwner, static_cast<QWidget*>(windows.tip.get()));
    const auto at = [&stack](const QWidget& window) {
        return std::find(stack.begin(), stack.end(), std::uint32_t(window.winId())) - stack.begin();
    };
    EXPECT_GT(at(*windows.tip), at(form())) << "the tip dialog stays above the main window";
    EXPECT_EQ(box->topLeft() - main->topLeft(), QPoint(100, 100));
}

}  // namespace
}  // namespace quorvel
