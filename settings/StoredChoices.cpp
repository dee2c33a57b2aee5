/*
 * Moves the user's choices between a StoredChoices value and the section Settings. Reading and
 * writing both walk one table that pairs a key's name with a pointer to the member it fills, and
 * std::visit picks the conversion from that member's type. A new type of member therefore needs an
 * alternative in Member, an overload in Reader and one of StoredText. No state is kept between
 * calls: each key is a separate read or rewrite of the file.
 */
#include "settings/StoredChoices.h"

#include <array>
#include <type_traits>
#include <variant>

#include "settings/ProfileFile.h"
#include "settings/Settings.h"

namespace quorvel {

namespace {

// The stored spellings of the two choices kept by name. Text is compared exactly; the last
// name is the one taken for any other text. The kinds are those the window offers, in the order
// of the table of kinds (core/Kinds.h); tests/settings/SettingsFileTest checks them against it.
constexpr std::array<const char*, 3> kSymbolKindNames{"EAN8", "EAN13", "BOOKLAND"};
// A name's place in these arrays is the numeric value of its enumerator, because EnumNamed and
// NameOf convert by cast, so names and enumerators must keep the same order.
constexpr std::array<const char*, 5> kHeightNames{"A", "B", "C", "D", "E"};

using Member = std::variant<QString StoredChoices::*, bool StoredChoices::*, int StoredChoices::*,
                            SymbolKind StoredChoices::*, HeightLetter StoredChoices::*>;

// The name in the file is independent of the member's: FontSize holds height. Changing a name
// makes values stored under the old one read as missing.
struct Key {
    const char* name;
    Member member;
    // Table entries that leave this out are first-run keys, so a later addition must say false to
    // stay out of a first run.
    bool firstRun = true;  // written by a first run too
};

// The keys in the order they are read, applied and written.
const std::array<Key, 41> kKeys{{
    {"Type", &StoredChoices::type},
    {"FontSize", &StoredChoices::height},
    {"PointSize", &StoredChoices::pointSize},
    {"HumanReadable", &StoredChoices::humanReadable},
    {"Data", &StoredChoices::data},
    {"Price", &StoredChoices::price},
    {"PriceCode", &StoredChoices::priceCode},
    {"Resolution", &StoredChoices::resolution},
    {"Format", &StoredChoices::format},
    {"LabelSize", &StoredChoices::labelSize},
    {"LabelExplain", &StoredChoices::labelExplain},
    {"ExactPicture", &StoredChoices::exactPicture, false},
    {"ExactSizeBy", &StoredChoices::exactSizeBy, false},
    {"Magnification", &StoredChoices::magnification, false},
    {"BarReduction", &StoredChoices::barReduction, false},
    {"CheckAfterSave", &StoredChoices::checkAfterSave, false},
    {"SheetStock", &StoredChoices::sheetStock, false},
    {"SheetCustom", &StoredChoices::sheetCustom, false},
    {"SheetStartRow", &StoredChoices::sheetStartRow, false},
    {"SheetStartColumn", &StoredChoices::sheetStartColumn, false},
    {"SheetCopies", &StoredChoices::sheetCopies, false},
    {"SheetOutline", &StoredChoices::sheetOutline, false},
    {"SheetOffsetX", &StoredChoices::sheetOffsetX, false},
    {"SheetOffsetY", &StoredChoices::sheetOffsetY, false},
    {"ExactDpi", &StoredChoices::exactDpi, false},
    {"ListFolder", &StoredChoices::listFolder, false},
    {"ListPattern", &StoredChoices::listPattern, false},
    {"ListKind", &StoredChoices::listKind, false},
    {"ListColumn", &StoredChoices::listColumn, false},
    {"ListSheetStock", &StoredChoices::listSheetStock, false},
    {"ListSheetCustom", &StoredChoices::listSheetCustom, false},
    {"ListSheetStartRow", &StoredChoices::listSheetStartRow, false},
    {"ListSheetStartColumn", &StoredChoices::listSheetStartColumn, false},
    {"ListSheetCopies", &StoredChoices::listSheetCopies, false},
    {"ListSheetOutline", &StoredChoices::listSheetOutline, false},
    {"ListSheetOffsetX", &StoredChoices::listSheetOffsetX, false},
    {"ListSheetOffsetY", &StoredChoices::listSheetOffsetY, false},
    {"DigitalLink", &StoredChoices::digitalLink, false},
    {"DigitalLinkBatch", &StoredChoices::digitalLinkBatch, false},
    {"DigitalLinkSerial", &StoredChoices::digitalLinkSerial, false},
    {"DigitalLinkExpiry", &StoredChoices::digitalLinkExpiry, false},
}};

// The loop stops before the last name, which needs no comparison. For the kinds, "EAN13" gives 1,
// while "ean13" matches nothing and gives 2, the place of BOOKLAND.
template <class Enum, std::size_t N>
Enum EnumNamed(const QString& text, const std::array<const char*, N>& names) {
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (text == QLatin1String(names[i])) {
            return static_cast<Enum>(i);
        }
    }
    return static_cast<Enum>(N - 1);
}

template <class Enum, std::size_t N>
QString NameOf(Enum value, const std::array<const char*, N>& names) {
    // at() throws std::out_of_range for a value without a name, which WithSettingsFile does not
    // catch.
    return QString::fromLatin1(names.at(static_cast<std::size_t>(value)));
}

struct Reader {
    const ProfileFile& file;
    QString key;
    const StoredChoices defaults{};

    // A key that is present with nothing after its equals sign reads as an empty string; only a
    // missing key gives the default.
    void operator()(QString StoredChoices::*m, StoredChoices& c) const {
        c.*m = file.readString(kSettingsSection, key, defaults.*m);
    }
    void operator()(bool StoredChoices::*m, StoredChoices& c) const {
        c.*m = file.readBool(kSettingsSection, key, defaults.*m);
    }
    // Only text that is no integer falls back to the default; a number is taken without a range
    // check, so users of the member must handle odd values.
    void operator()(int StoredChoices::*m, StoredChoices& c) const {
        c.*m = file.readInteger(kSettingsSection, key, defaults.*m);
    }
    // The default goes in as its name, so a missing key gives the default kind, whereas an unknown
    // text gives the last one.
    void operator()(SymbolKind StoredChoices::*m, StoredChoices& c) const {
        const QString text =
            file.readString(kSettingsSection, key, NameOf(defaults.*m, kSymbolKindNames));
        c.*m = EnumNamed<SymbolKind>(text, kSymbolKindNames);
    }
    void operator()(HeightLetter StoredChoices::*m, StoredChoices& c) const {
        const QString text =
            file.readString(kSettingsSection, key, NameOf(defaults.*m, kHeightNames));
        c.*m = EnumNamed<HeightLetter>(text, kHeightNames);
    }
};

QString StoredText(const QString& value) {
    return value;
}
// Digits rather than words, because readBool parses an integer: "false" would read back as the
// default.
QString StoredText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
QString StoredText(int value) {
    return QString::number(value);
}
QString StoredText(SymbolKind value) {
    return NameOf(value, kSymbolKindNames);
}
QString StoredText(HeightLetter value) {
    return NameOf(value, kHeightNames);
}

// Each key rewrites the whole file through writeString, and an exception from it ends the loop
// with the earlier keys already stored.
void WriteKeys(ProfileFile& file, const StoredChoices& choices, bool firstRunOnly) {
    for (const Key& key : kKeys) {
        if (firstRunOnly && !key.firstRun) {
            continue;
        }
        const QString text =
            std::visit([&](auto member) { return StoredText(choices.*member); }, key.member);
        file.writeString(kSettingsSection, QString::fromLatin1(key.name), text);
    }
}

}  // namespace

StoredChoices ReadChoices(const ProfileFile& file) {
    StoredChoices choices;
    for (const Key& key : kKeys) {
        const Reader reader{file, QString::fromLatin1(key.name)};
        std::visit([&](auto member) { reader(member, choices); }, key.member);
    }
    return choices;
}

void WriteChoices(ProfileFile& file, const StoredChoices& choices) {
    WriteKeys(file, choices, false);
}

void WriteFirstRunChoices(ProfileFile& file) {
    WriteKeys(file, StoredChoices{}, true);
}

}  // namespace quorvel
