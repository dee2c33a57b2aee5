#include "core/Symbol.h"

namespace quorvel {

namespace {

// The dark runs of a pattern as bars, joined to a bar that ends where this one starts (a guard
// glyph may end dark and the next glyph start dark).
void AddBars(const typefaces::BarRun& run, int left, std::vector<SymbolBar>& bars) {
    for (std::size_t i = 0; i < run.pattern.size();) {
        if (run.pattern[i] != '1') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < run.pattern.size() && run.pattern[end] == '1') {
            ++end;
        }
        const int start = left + run.offset + static_cast<int>(i);
        const int width = static_cast<int>(end - i);
        if (!bars.empty() && bars.back().left + bars.back().width == start &&
            bars.back().kind == run.kind) {
            bars.back().width += width;
        } else {
            bars.push_back({start, width, run.kind});
        }
        i = end;
    }
}

}  // namespace

std::optional<SymbolLayout> LayOutSymbol(std::string_view barString) {
    SymbolLayout layout;
    int pen = 0;
    for (const char c : barString) {
        const auto glyph = typefaces::GlyphOf(c);
        if (!glyph) {
            return std::nullopt;
        }
        if (glyph->bars) {
            AddBars(*glyph->bars, pen, layout.bars);
            layout.addOn |= glyph->bars->kind == typefaces::BarKind::AddOn;
        }
        layout.characters.push_back({c, pen, *glyph});
        pen += glyph->advance;
    }
    layout.width = pen + (layout.addOn ? kAddOnQuietZone : 0);
    return layout;
}

std::string ScannedText(std::string_view barString) {
    std::string main;
    std::string addOn;
    for (const char c : barString) {
        const auto glyph = typefaces::GlyphOf(c);
        if (glyph && glyph->digit) {
            (glyph->digit->above ? addOn : main) += static_cast<char>('0' + glyph->digit->value);
        }
    }
    return addOn.empty() ? main : main + ' ' + addOn;
}

}  // namespace quorvel
