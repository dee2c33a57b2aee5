#include "app/Application.h"
#include "tests/support/QtTestMain.h"
#include "ui/widgets/QuorvelStyle.h"

int main(int argc, char** argv) {
    // The program's application object and look, as main() sets them.
    const auto setStyle = [] { QApplication::setStyle(new quorvel::QuorvelStyle); };
    return quorvel::testing::RunQtTests<quorvel::QuorvelApplication>(
        argc, argv, {.scratchHome = true, .started = setStyle});
}
