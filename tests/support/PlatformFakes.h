#pragma once

// Recording fakes of the platform services, for tests. Install one with
// quorvel::platform::ScopedFake<Service> for the length of a test.

#include <QDate>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/Documents.h"
#include "platform/MessageBoxes.h"

namespace quorvel::platform::testing {

struct ShownMessage {
    enum class Kind { Warning, Error };
    Kind kind;
    QString text;
    QPoint topLeft;  // warnings: where the real box would stand; errors: null point
};

class FakeMessageBoxes final : public MessageBoxes {
public:
    std::vector<ShownMessage> shown;
    // Runs while the "box" is open, e.g. to check what the program shows behind it.
    std::function<void(const ShownMessage&)> onShow;

    void warning(QWidget& mainWindow, const QString& text) override {
        record({ShownMessage::Kind::Warning, text, warningBoxTopLeft(mainWindow)});
    }
    void error(QWidget*, const QString& text) override {
        record({ShownMessage::Kind::Error, text, {}});
    }
    QStringList texts() const {
        QStringList list;
        for (const auto& m : shown) {
            list << m.text;
        }
        return list;
    }

private:
    void record(const ShownMessage& m) {
        shown.push_back(m);
        if (onShow) {
            onShow(m);
        }
    }
};

class FakeBeeper final : public Beeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

class FakeClock final : public Clock {
public:
    QDate date{2015, 6, 15};
    QDate today() override { return date; }
};

class FakeDocuments final : public Documents {
public:
    QString path;
    explicit FakeDocuments(QString folder) : path(std::move(folder)) {}
    QString folder() override { return path; }
};

}  // namespace quorvel::platform::testing
