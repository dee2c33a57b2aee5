#include "core/Numbers.h"

#include <charconv>

namespace quorvel {

std::optional<int> ParseWholeNumber(std::string_view s, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || s[0] == '-' || s[0] == '+' || error != std::errc{} ||
        end != s.data() + s.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseDecimal(std::string_view s) {
    if (s.empty() || s.find_first_not_of("0123456789.") != std::string_view::npos ||
        s.find('.') != s.rfind('.') || s == ".") {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc{} || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace quorvel
