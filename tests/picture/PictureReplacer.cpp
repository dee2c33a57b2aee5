// Test helper for the kill test: draws the bar code of generation GENERATION (odd: a Bookland
// with its add-on, even: an EAN-13) at 600 dpi and writes it as a BMP over FILE, as the export
// does, between saying "ready" and "done" on standard output. The test stops it with SIGKILL at
// a random moment.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/Encode.h"
#include "picture/Drawing.h"
#include "picture/PictureWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: picture_replacer FILE GENERATION\n", stderr);
        return 2;
    }
    const bool odd = std::atoi(argv[2]) % 2 == 1;
    const quorvel::Encoding code =
        odd ? quorvel::Encode(quorvel::SymbolKind::Bookland, "0306406152", true, "90000")
            : quorvel::Encode(quorvel::SymbolKind::Ean13, "590123412345", false, {});
    quorvel::PictureMaker maker;
    const auto drawing =
        maker.draw({QString::fromStdString(code->barString), QStringLiteral("Sample EAN d"), 40,
                    quorvel::kResolutionRows[1], false});
    if (!drawing) {
        return 1;
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    if (const quorvel::Done written = quorvel::WritePicture(*drawing, quorvel::PictureType::Bmp,
                                                            QString::fromLocal8Bit(argv[1]));
        !written.ok()) {
        std::fprintf(stderr, "%s\n", written.message().c_str());
        return 1;
    }
    std::fputs("done\n", stdout);
    std::fflush(stdout);
    // Ends at once: nothing is left to do that a kill could interrupt.
    _exit(0);
}
