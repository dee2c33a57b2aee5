#include "core/Encode.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace quorvel {
namespace {

struct Row {
    SymbolKind kind;
    std::string_view text;
    bool priceOn;
    std::string_view price;
    std::string_view barString;
    const char* why;
};

// The same text gives a different symbol per kind, so a swapped dispatch shows.
constexpr std::array<Row, 4> kRows{{
    {SymbolKind::Ean8, "1234567", true, "90000", "[BCDE|5670]", "EAN-8"},
    {SymbolKind::Ean13, "978030640615", true, "90000", "*HYQDQG|406157]", "EAN-13 ignores price"},
    {SymbolKind::Bookland, "0-306-40615-2", true, "90000", "*HYQDQG|406157] /j.q.a.q.a",
     "Bookland with its add-on"},
    {SymbolKind::Bookland, "0-306-40615-2", false, "90000", "*HYQDQG|406157]", "Bookland without"},
}};

TEST(EncodeTest, EachKindGoesToItsEncoder) {
    for (const Row& row : kRows) {
        const Encoding r = Encode(row.kind, row.text, row.priceOn, row.price);
        ASSERT_TRUE(r.ok()) << row.why << ": " << r.message();
        EXPECT_EQ(r->barString, row.barString) << row.why;
    }
}

}  // namespace
}  // namespace quorvel
