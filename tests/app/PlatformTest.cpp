// The platform layer: MonthStamp, the data folder, the real warning box's place, and the
// application's handling of an exception thrown by an event handler.
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <array>
#include <stdexcept>

#include "Clock.h"
#include "Documents.h"
#include "MessageBoxes.h"
#include "testing/Fakes.h"

namespace {

using namespace quorvel::platform;
namespace fakes = quorvel::platform::testing;

// Checks platform functions by swapping a fake into the slot they read from, calling them, and
// comparing the result or what the fake recorded. A fake stays installed only while its ScopedFake
// lives, and is declared before it so that it outlives the installation. The warning box test
// installs no fake and drives a real modal box from a timer instead.
struct MonthCase {
    int year;
    int month;
    int stamp;
    const char* why;
};

// The stamp is the two-digit year times 100 plus the month: 2015 and 6 give 15 * 100 + 6 = 1506.
// Being an int it loses leading zeros, so 2000 and 1 give 1.
constexpr std::array<MonthCase, 5> kMonths{{
    {2015, 6, 1506, "the worked example"},
    {2009, 5, 905, "a leading zero year gives three digits"},
    {2000, 1, 1, "the century's first month"},
    {1999, 12, 9912, "the last month before the century wraps"},
    {2026, 12, 2612, "December"},
}};

TEST(PlatformTest, MonthStampFromTheClock) {
    fakes::FakeClock clock;
    ScopedFake<Clock> installed(clock);
    for (const MonthCase& c : kMonths) {
        // Day 28 exists in every month, so no row makes an invalid date.
        clock.date = QDate(c.year, c.month, 28);
        EXPECT_EQ(currentMonthStamp(), c.stamp) << c.why;
    }
}

TEST(PlatformTest, DataFolderEndsWithTheSeparator) {
    const QString sep = QDir::separator();
    for (const QString& docs : {QStringLiteral("/tmp/docs"), QStringLiteral("/tmp/docs/")}) {
        fakes::FakeDocuments documents(docs);
        ScopedFake<Documents> installed(documents);
        EXPECT_EQ(dataFolder(), "/tmp/docs" + sep + "Quorvel" + sep) << docs.toStdString();
    }
}

TEST(PlatformTest, RealWarningBoxStandsAtMainWindowPlus100) {
    QWidget main;
    main.setGeometry(200, 150, 300, 200);
    main.show();
    QPoint shownAt;
    QString caption;
    // Queued beforehand because showWarning blocks: the timer fires inside the box's own event
    // loop, and accept() there lets the call return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownAt = box->frameGeometry().topLeft();
        caption = box->windowTitle();
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->accept();
    });
    showWarning(main, QStringLiteral("text"));
    EXPECT_EQ(shownAt, main.frameGeometry().topLeft() + QPoint(100, 100));
    EXPECT_EQ(caption, QStringLiteral("Warning"));
}

class Thrower : public QObject {
public:
    int handled = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            throw std::runtime_error("boom");
        }
        // An int is no std::exception and carries no text, hence the expected "Unknown error."
        if (e->type() == QEvent::User + 1) {
            throw 42;
        }
        ++handled;
        return true;
    }
};

TEST(PlatformTest, ExceptionInAnEventHandlerIsShownAndTheProgramGoesOn) {
    fakes::FakeMessageBoxes boxes;
    ScopedFake<MessageBoxes> installed(boxes);
    Thrower thrower;
    QEvent first(QEvent::User);
    // sendEvent delivers before it returns, so the events can live on the stack and the messages
    // arrive in order.
    QCoreApplication::sendEvent(&thrower, &first);
    QEvent second(static_cast<QEvent::Type>(QEvent::User + 1));
    QCoreApplication::sendEvent(&thrower, &second);
    QEvent third(static_cast<QEvent::Type>(QEvent::User + 2));
    QCoreApplication::sendEvent(&thrower, &third);

    // ASSERT, since the indexing below needs both entries.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].kind, fakes::ShownMessage::Kind::Error);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("boom"));
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Unknown error."));
    EXPECT_EQ(thrower.handled, 1) << "events after the failure are still delivered";
}

}  // namespace
