#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

// The main() of every test that needs a Qt application; each picks its application class.
namespace quorvel::testing {

struct QtTestOptions {
    // HOME and the XDG folders in a scratch folder: settings, documents and dialog history never
    // touch the user's own.
    bool scratchHome = false;
    // The application is made only when tests run, so that listing them needs no display.
    bool lazy = false;
    // Runs once the application exists, e.g. to set the program's style.
    std::function<void()> started = {};
};

namespace detail {

inline void UseScratchHome(const QString& home) {
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.toLocal8Bit());
}

template <class App>
class LazyApplication : public ::testing::Environment {
public:
    LazyApplication(int& argc, char** argv, std::function<void()> started)
        : argc_(argc), argv_(argv), started_(std::move(started)) {}
    void SetUp() override {
        app_ = std::make_unique<App>(argc_, argv_);
        if (started_) {
            started_();
        }
    }
    void TearDown() override { app_.reset(); }

private:
    int& argc_;
    char** argv_;
    std::function<void()> started_;
    std::unique_ptr<App> app_;
};

}  // namespace detail

template <class App>
int RunQtTests(int argc, char** argv, const QtTestOptions& options = {}) {
    // Tests never open windows on the user's screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::optional<QTemporaryDir> home;
    if (options.scratchHome) {
        home.emplace();
        detail::UseScratchHome(home->path());
    }
    if (options.lazy) {
        ::testing::InitGoogleTest(&argc, argv);
        ::testing::AddGlobalTestEnvironment(
            new detail::LazyApplication<App>(argc, argv, options.started));
        return RUN_ALL_TESTS();
    }
    // Qt takes its own arguments first; GoogleTest reads the rest.
    App app(argc, argv);
    if (options.started) {
        options.started();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace quorvel::testing
