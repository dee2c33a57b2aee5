// Pictures and typefaces need a GUI application, but no widgets.
#include <QGuiApplication>

#include "tests/support/QtTestMain.h"

int main(int argc, char** argv) {
    return quorvel::testing::RunQtTests<QGuiApplication>(argc, argv, {.lazy = true});
}
