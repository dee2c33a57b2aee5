/*
 * Hands the test run to RunQtTests, with QApplication and `scratchHome` on.
 */
#include <QApplication>

#include "QtTestMain.h"

int main(int argc, char** argv) {
    return quorvel::testing::RunQtTests<QApplication>(argc, argv, {.scratchHome = true});
}
