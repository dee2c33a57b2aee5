#include <QApplication>

#include "tests/support/QtTestMain.h"
#include "ui/widgets/QuorvelStyle.h"

int main(int argc, char** argv) {
    // The program's look, as the program sets it: captions are measured against it.
    const auto setStyle = [] { QApplication::setStyle(new quorvel::QuorvelStyle); };
    return quorvel::testing::RunQtTests<QApplication>(argc, argv,
                                                      {.scratchHome = true, .started = setStyle});
}
