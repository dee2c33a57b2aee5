/*
 * Checks the clipboard warning box against a fixed table of control names, places and captions,
 * then drives it by keyboard. The layout test needs no event loop, while the two keyboard tests
 * queue their key presses before exec(), which blocks until the box closes.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>

#include "tests/support/CaptionRoom.h"
#include "ui/ClipboardWarning.h"

namespace quorvel {
namespace {

struct Row {
    const char* name;
    QRect geometry;
    const char* text;
};

// The first column is the object name that findChild looks up, so renaming a control in the form
// breaks the lookup. The rectangles are relative to the box, whose client area is 295 by 191.
const std::array<Row, 10> kRows{{
    {"Label1", {112, 3, 44, 20}, "Note!"},
    {"Label2", {8, 24, 276, 16}, "We copy both the bar code font and data to the"},
    {"Label3", {8, 40, 256, 16}, "clip board, but not all Windows applications"},
    {"Label4", {8, 56, 284, 16}, "support pasting font information. Once you paste"},
    {"Label5", {8, 72, 276, 16}, "this bar code into your application, if you do not"},
    {"Label6", {8, 88, 275, 16}, "see a bar code (you only see the data) you will"},
    {"Label7", {8, 104, 259, 16}, "need to highlight the bar code data and then"},
    {"Label8", {8, 120, 247, 16}, "select one of our EAN bar code fonts for it."},
    {"NoWarningBox", {48, 140, 185, 17}, "Don't show this warning box again"},
    {"OKBtn", {103, 158, 75, 25}, "OK"},
}};

TEST(ClipboardWarningTest, FormAndControls) {
    ClipboardWarning box;
    EXPECT_EQ(box.windowTitle(), "Clip Board Warning");
    EXPECT_EQ(box.size(), QSize(295, 191));
    for (const Row& row : kRows) {
        auto* w = box.findChild<QWidget*>(row.name);
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(w->geometry(), row.geometry) << row.name;
        // The rows hold labels and buttons. The check box and the push button share
        // QAbstractButton, so one cast reads the caption of both.
        const QString text = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                      : qobject_cast<QAbstractButton*>(w)->text();
        EXPECT_EQ(text, row.text) << row.name;
    }
    EXPECT_FALSE(box.findChild<QCheckBox*>("NoWarningBox")->isChecked());
    auto* ok = box.findChild<QPushButton*>("OKBtn");
    EXPECT_TRUE(ok->isDefault());
    for (const Row& row : kRows) {
        auto* w = box.findChild<QWidget*>(row.name);
        // Matching geometry does not prove that a caption fits, since that depends on the font in
        // use.
        const CaptionRoom room = CaptionRoomOf(w);
        EXPECT_LE(room.needed, room.available) << row.name << " is clipped";
    }
}

TEST(ClipboardWarningTest, KeyboardOrderStartsAtOk) {
    ClipboardWarning box;
    QStringList order;
    QTimer::singleShot(0, [&] {
        // Two stops would show the order; the third shows that Tab wraps from the check box back
        // to OK.
        for (int i = 0; i < 3; ++i) {
            QWidget* focused = box.focusWidget();
            ASSERT_NE(focused, nullptr);
            order << focused->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        box.reject();
    });
    box.exec();
    EXPECT_EQ(order, (QStringList{"OKBtn", "NoWarningBox", "OKBtn"}));
}

TEST(ClipboardWarningTest, EnterClosesWithOk) {
    ClipboardWarning box;
    // The key goes to the dialog and not to the button, so this relies on OK being the default
    // button.
    QTimer::singleShot(0, [&box] { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_EQ(box.exec(), QDialog::Accepted);
}

}  // namespace
}  // namespace quorvel
