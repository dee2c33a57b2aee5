#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Application.h"
#include "Style.h"

int main(int argc, char** argv) {
    // Never the user's home: the documents folder and any settings land in a scratch folder.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    QuorvelApplication app(argc, argv);
    QApplication::setStyle(new QuorvelStyle);  // the program's look, as main() sets it
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
