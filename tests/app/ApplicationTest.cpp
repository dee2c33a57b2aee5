// The application object: an exception thrown by an event handler is shown, and the program
// goes on.
#include "app/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/PlatformFakes.h"
#include "tests/support/QtPrinters.h"

namespace quorvel {
namespace {

namespace fakes = platform::testing;

class Thrower : public QObject {
public:
    int handled = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            throw std::runtime_error("boom");
        }
        if (e->type() == QEvent::User + 1) {
            throw 42;
        }
        ++handled;
        return true;
    }
};

TEST(PlatformTest, ExceptionInAnEventHandlerIsShownAndTheProgramGoesOn) {
    fakes::Installed<fakes::FakeMessageBoxes> boxes;
    Thrower thrower;
    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &first);
    QEvent second(static_cast<QEvent::Type>(QEvent::User + 1));
    QCoreApplication::sendEvent(&thrower, &second);
    QEvent third(static_cast<QEvent::Type>(QEvent::User + 2));
    QCoreApplication::sendEvent(&thrower, &third);

    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].kind, fakes::ShownMessage::Kind::Error);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("boom"));
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Unknown error."));
    EXPECT_EQ(thrower.handled, 1) << "events after the failure are still delivered";
}

}  // namespace
}  // namespace quorvel
