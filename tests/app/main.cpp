#include "Application.h"
#include "QtTestMain.h"
#include "Style.h"

int main(int argc, char** argv) {
    // The program's look, as main() sets it.
    const auto setStyle = [] { QApplication::setStyle(new QuorvelStyle); };
    return quorvel::testing::RunQtTests<QuorvelApplication>(
        argc, argv, {.scratchHome = true, .started = setStyle});
}
