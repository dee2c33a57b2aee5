#pragma once

#include <QString>

#include "core/BarFont.h"
#include "core/Bookland.h"
#include "core/Encode.h"
#include "core/Resolution.h"

namespace quorvel {

class ProfileFile;

// The user's choices kept in the section Settings, as plain values. Each window applies the
// ones it shows and collects them again at close. A default-made value holds what a first run
// writes, which is also what a missing key reads as.
struct StoredChoices {
    SymbolKind type = SymbolKind::Ean8;
    HeightLetter height = HeightLetter::D;
    QString pointSize = QStringLiteral("36");  // as typed; need not be a number
    bool humanReadable = true;
    QString data = QStringLiteral("123456");
    QString price = QString::fromLatin1(kDefaultPrice);
    bool priceCode = true;
    QString resolution = QString::number(kDefaultDpi);  // the export's dpi as text
    QString format = QStringLiteral("gif");             // the export's picture type by name
    int labelSize = 4;  // 1 to 8 a label stock; anything else custom
    bool labelExplain = true;
    // The export's exact pictures, kept since they were added: a first run does not write them.
    bool exactPicture = false;
    QString exactSizeBy = QStringLiteral("magnification");  // or "pointsize"
    int magnification = 100;                                // percent
    int barReduction = 0;                                   // dots
    bool checkAfterSave = true;
    // The label dialog's sheet printing, kept since it was added; a first run does not write
    // them either.
    QString sheetStock = QStringLiteral("vf161");  // a stock's name, or "custom"
    // A custom sheet: COLUMNS,ROWS,WIDTH,HEIGHT,LEFT,TOP,ACROSS,DOWN,PAPER, lengths in mm.
    QString sheetCustom = QStringLiteral("3,7,63.5,38.1,7.25,15.15,66,38.1,a4");
    int sheetStartRow = 1;  // the first free label of a partly used sheet
    int sheetStartColumn = 1;
    int sheetCopies = 0;  // labels to print; 0 fills the sheet
    bool sheetOutline = false;
    QString sheetOffsetX = QStringLiteral("0");  // the printer's offset in mm
    QString sheetOffsetY = QStringLiteral("0");
    // The printer resolution of exact pictures, 100 to 4800 dpi; any other value starts it at
    // the Resolution's.
    int exactDpi = 0;
    // The list window's, kept since it was added; a first run does not write them.
    QString listFolder;  // where its pictures went last; empty: Documents
    QString listPattern = QStringLiteral("{data}");  // the pictures' names, as on the command line
    QString listKind = QStringLiteral("ean13");      // the command line's word for the kind
    int listColumn = 1;                              // the column a pasted table is read from
    // The list window's own label sheet, as the label dialog's; each ready row gets
    // listSheetCopies labels, one after the other.
    QString listSheetStock = QStringLiteral("vf161");
    QString listSheetCustom = QStringLiteral("3,7,63.5,38.1,7.25,15.15,66,38.1,a4");
    int listSheetStartRow = 1;
    int listSheetStartColumn = 1;
    int listSheetCopies = 1;
    bool listSheetOutline = false;
    QString listSheetOffsetX = QStringLiteral("0");
    QString listSheetOffsetY = QStringLiteral("0");
    // The export's GS1 Digital Link QR code beside an exact picture's bar code, and the
    // attributes of its URI as typed (empty ones are left out).
    bool digitalLink = false;
    QString digitalLinkBatch;
    QString digitalLinkSerial;
    QString digitalLinkExpiry;  // YYMMDD

    bool operator==(const StoredChoices&) const = default;
};

// Every choice from the section Settings, in the order of the key table.
StoredChoices ReadChoices(const ProfileFile& file);

// Every choice into the section Settings, in the same order. Throws ProfileWriteError at the
// first refused write; the keys before it stay written.
void WriteChoices(ProfileFile& file, const StoredChoices& choices);

// The first run's choices: the keys a first run has always written, without the later ones.
void WriteFirstRunChoices(ProfileFile& file);

}  // namespace quorvel
