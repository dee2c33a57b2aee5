// Dialogs need a widget application; the file dialog's history lands in a scratch home.
#include <QApplication>

#include "tests/support/QtTestMain.h"

int main(int argc, char** argv) {
    return quorvel::testing::RunQtTests<QApplication>(argc, argv,
                                                      {.scratchHome = true, .lazy = true});
}
