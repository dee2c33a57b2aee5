#include "core/DigitalLink.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quorvel {

namespace {

constexpr std::size_t kLongestAttribute = 20;  // AIs 10, 21 and 22

// The qualifiers of a GTIN in the path, in the only order they may take.
constexpr std::array<std::string_view, 4> kPathAis{"01", "22", "10", "21"};
// The AIs holding a date YYMMDD that a query may carry.
constexpr std::array<std::string_view, 6> kDateAis{"11", "12", "13", "15", "16", "17"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

bool IsLetterOrDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// GS1's AI encodable character set 82.
bool InSet82(char c) {
    return IsLetterOrDigit(c) ||
           std::string_view("!\"%&'()*+,-./:;<=>?_").find(c) != std::string_view::npos;
}

// What a URI value may hold as it is; every other character is percent-encoded.
bool Unreserved(char c) {
    return IsLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

int CheckDigitOf(std::string_view digitsWithoutCheck) {
    int sum = 0;
    int weight = 3;
    for (auto it = digitsWithoutCheck.rbegin(); it != digitsWithoutCheck.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

std::string PercentEncoded(std::string_view value) {
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : value) {
        if (Unreserved(c)) {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4U];
            out += kHex[byte & 0xFU];
        }
    }
    return out;
}

// The value decoded, or the fault of its percent-encoding.
struct Decoded {
    std::string value;
    std::string fault;
};

Decoded Decode(std::string_view ai, std::string_view raw) {
    Decoded d;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '%') {
            const int high = i + 2 < raw.size() ? HexValue(raw[i + 1]) : -1;
            const int low = i + 2 < raw.size() ? HexValue(raw[i + 2]) : -1;
            if (high < 0 || low < 0) {
                d.fault = "AI " + std::string(ai) + "'s value " + Quoted(raw) +
                          " has a % that is not followed by two hexadecimal digits";
                return d;
            }
            d.value += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (!Unreserved(c)) {
            d.fault = "AI " + std::string(ai) + "'s value " + Quoted(raw) + " holds \"" +
                      std::string(1, c) + "\" unescaped: it is written " +
                      PercentEncoded(std::string_view(&c, 1));
            return d;
        } else {
            d.value += c;
        }
    }
    return d;
}

std::string Set82Fault(std::string_view value) {
    const auto bad = std::find_if_not(value.begin(), value.end(), InSet82);
    if (bad == value.end()) {
        return {};
    }
    return "holds " + Quoted(std::string_view(&*bad, 1)) +
           ", which is not in GS1's set of 82 characters";
}

std::string AttributeFault(std::string_view value) {
    if (value.size() > kLongestAttribute) {
        return "is " + std::to_string(value.size()) + " characters long: at most " +
               std::to_string(kLongestAttribute);
    }
    return Set82Fault(value);
}

std::string GtinFault(std::string_view gtin) {
    if (!IsAllDigits(gtin) ||
        (gtin.size() != 8 && gtin.size() != 12 && gtin.size() != 13 && gtin.size() != 14)) {
        return "the GTIN " + Quoted(gtin) + " is not 8, 12, 13 or 14 digits";
    }
    const int check = CheckDigitOf(gtin.substr(0, gtin.size() - 1));
    if (gtin.back() - '0' != check) {
        return "the GTIN " + std::string(gtin) + "'s check digit is " +
               std::string(1, gtin.back()) + ", it should be " + std::to_string(check);
    }
    return {};
}

std::string ValueFault(std::string_view ai, std::string_view value) {
    if (ai == "01") {
        return GtinFault(value);
    }
    if (value.empty()) {
        return "AI " + std::string(ai) + " has no value";
    }
    if (std::find(kDateAis.begin(), kDateAis.end(), ai) != kDateAis.end()) {
        const std::string fault = DateFault(value);
        return fault.empty() ? fault
                             : "AI " + std::string(ai) + "'s date " + Quoted(value) + " " + fault;
    }
    const std::string fault =
        ai == "22" || ai == "10" || ai == "21" ? AttributeFault(value) : Set82Fault(value);
    return fault.empty() ? fault
                         : "AI " + std::string(ai) + "'s value " + Quoted(value) + " " + fault;
}

std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(by, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

int PathRank(std::string_view ai) {
    const auto at = std::find(kPathAis.begin(), kPathAis.end(), ai);
    return at == kPathAis.end() ? -1 : static_cast<int>(at - kPathAis.begin());
}

struct Parsed {
    std::vector<std::string> faults;
    std::string gtin;
};

void CheckPath(std::string_view path, Parsed& parsed) {
    const std::vector<std::string_view> segments = Split(path, '/');
    const auto first = std::find(segments.begin(), segments.end(), "01");
    if (first == segments.end()) {
        parsed.faults.emplace_back("the path has no 01 (GTIN) followed by its value");
        return;
    }
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    for (auto it = first; it != segments.end(); it += 2) {
        if (it + 1 == segments.end()) {
            parsed.faults.push_back("the path's " + Quoted(*it) + " has no value after it");
            break;
        }
        pairs.emplace_back(*it, *(it + 1));
    }
    int lastRank = -1;
    std::string_view lastAi;
    for (const auto& [ai, raw] : pairs) {
        const int rank = PathRank(ai);
        if (rank < 0) {
            parsed.faults.push_back("the path's " + Quoted(ai) +
                                    " is not a qualifier of a GTIN: the path holds 01, then 22, "
                                    "10 and 21 in that order");
        } else if (rank <= lastRank) {
            parsed.faults.push_back("the path has " + std::string(ai) + " after " +
                                    std::string(lastAi) +
                                    ": its order is 01, then 22, 10 and 21, each once");
        } else {
            lastRank = rank;
            lastAi = ai;
        }
    }
    for (const auto& [ai, raw] : pairs) {
        const Decoded d = Decode(ai, raw);
        const std::string fault = d.fault.empty() ? ValueFault(ai, d.value) : d.fault;
        if (!fault.empty()) {
            parsed.faults.push_back(fault);
        } else if (ai == "01" && parsed.gtin.empty()) {
            parsed.gtin = std::string(14 - d.value.size(), '0') + d.value;
        }
    }
}

void CheckQuery(std::string_view query, Parsed& parsed) {
    for (const std::string_view pair : Split(query, '&')) {
        const std::size_t equals = pair.find('=');
        const std::string_view key = pair.substr(0, equals);
        if (!IsAllDigits(key)) {
            continue;  // not an AI: other parameters, such as linkType, are the resolver's
        }
        const std::string_view raw =
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        if (PathRank(key) >= 0) {
            parsed.faults.push_back(
                "AI " + std::string(key) +
                " is a key or qualifier: it belongs in the path, not the query");
            continue;
        }
        const Decoded d = Decode(key, raw);
        const std::string fault = d.fault.empty() ? ValueFault(key, d.value) : d.fault;
        if (!fault.empty()) {
            parsed.faults.push_back(fault);
        }
    }
}

Parsed Parse(std::string_view uri) {
    Parsed parsed;
    const std::size_t schemeEnd = uri.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) {
        parsed.faults.push_back(Quoted(uri) + " is not a web address: it starts with https://");
        return parsed;
    }
    const std::string_view scheme = uri.substr(0, schemeEnd);
    if (Lower(scheme) != scheme) {
        parsed.faults.push_back("the scheme " + Quoted(scheme) + " is written in lower case");
    }
    if (Lower(scheme) != "https") {
        parsed.faults.push_back("the scheme is " + Quoted(scheme) + ": only https is taken");
    }
    const std::string_view rest = uri.substr(schemeEnd + 3);
    const std::size_t hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
    const std::string_view host = rest.substr(0, hostEnd);
    const bool hostOk = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return IsLetterOrDigit(c) || c == '-' || c == '.' || c == ':';
    });
    if (!hostOk) {
        parsed.faults.push_back("the host " + Quoted(host) + " is not a domain name");
    }
    const std::string_view afterHost = rest.substr(hostEnd);
    const std::size_t queryAt = std::min(afterHost.find_first_of("?#"), afterHost.size());
    CheckPath(afterHost.substr(0, queryAt), parsed);
    if (queryAt < afterHost.size() && afterHost[queryAt] == '?') {
        const std::string_view query = afterHost.substr(queryAt + 1);
        CheckQuery(query.substr(0, std::min(query.find('#'), query.size())), parsed);
    }
    return parsed;
}

std::string ResolverFault(std::string_view resolver) {
    constexpr std::string_view kHttps = "https://";
    if (resolver.substr(0, kHttps.size()) != kHttps) {
        return "is not an address starting with https://";
    }
    const std::string_view rest = resolver.substr(kHttps.size());
    const std::size_t hostEnd = std::min(rest.find('/'), rest.size());
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
            return IsLetterOrDigit(c) || c == '-' || c == '.' || c == ':';
        })) {
        return "has no domain name after https://";
    }
    const std::string_view path = rest.substr(hostEnd);
    if (!std::all_of(path.begin(), path.end(), [](char c) { return Unreserved(c) || c == '/'; })) {
        return "holds a character that a path in front of /01/ may not: only letters, digits, "
               "- . _ ~ and /";
    }
    return {};
}

std::string_view FieldName(DigitalLinkField field) {
    switch (field) {
        case DigitalLinkField::Batch:
            return "the batch";
        case DigitalLinkField::Serial:
            return "the serial number";
        case DigitalLinkField::Expiry:
            return "the expiry date";
        case DigitalLinkField::BestBefore:
            return "the best-before date";
        case DigitalLinkField::Resolver:
            return "the resolver";
    }
    return {};
}

}  // namespace

std::string DateFault(std::string_view yymmdd) {
    if (yymmdd.size() != 6 || !IsAllDigits(yymmdd)) {
        return "is not six digits YYMMDD";
    }
    const int year = (yymmdd[0] - '0') * 10 + (yymmdd[1] - '0');
    const int month = (yymmdd[2] - '0') * 10 + (yymmdd[3] - '0');
    const int day = (yymmdd[4] - '0') * 10 + (yymmdd[5] - '0');
    if (month < 1 || month > 12) {
        return "has no month " + std::string(yymmdd.substr(2, 2)) + ": months are 01 to 12";
    }
    // GS1 reads YY within 49 years back and 50 ahead: 2000-2099 for many years yet, and a year
    // divisible by 4 is a leap year in all of them.
    constexpr std::array<int, 12> kDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int days = month == 2 && year % 4 != 0 ? 28 : kDays[static_cast<std::size_t>(month - 1)];
    if (day > days) {
        return "has no day " + std::string(yymmdd.substr(4, 2)) + ": month " +
               std::string(yymmdd.substr(2, 2)) + " has days 00 (the month itself) to " +
               std::to_string(days);
    }
    return {};
}

std::string FieldFault(DigitalLinkField field, std::string_view value) {
    if (value.empty()) {
        return {};
    }
    switch (field) {
        case DigitalLinkField::Batch:
        case DigitalLinkField::Serial:
            return AttributeFault(value);
        case DigitalLinkField::Expiry:
        case DigitalLinkField::BestBefore:
            return DateFault(value);
        case DigitalLinkField::Resolver:
            return ResolverFault(value);
    }
    return {};
}

std::string Gtin14Of(const Encoded& encoded) {
    const std::string_view data = encoded.dataDigits;
    const std::string digits = std::string(data.substr(0, std::min(data.find(' '), data.size()))) +
                               static_cast<char>('0' + encoded.checkDigit);
    return std::string(14 - std::min<std::size_t>(14, digits.size()), '0') + digits;
}

Outcome<std::string> BuildDigitalLink(const Encoded& encoded, const DigitalLinkData& data) {
    const std::array<std::pair<DigitalLinkField, const std::string*>, 5> fields{{
        {DigitalLinkField::Resolver, &data.resolver},
        {DigitalLinkField::Batch, &data.batch},
        {DigitalLinkField::Serial, &data.serial},
        {DigitalLinkField::Expiry, &data.expiry},
        {DigitalLinkField::BestBefore, &data.bestBefore},
    }};
    for (const auto& [field, value] : fields) {
        if (const std::string fault = FieldFault(field, *value); !fault.empty()) {
            return Failure(std::string(FieldName(field)) + " " + Quoted(*value) + " " + fault);
        }
    }
    std::string_view resolver = data.resolver.empty() ? kDefaultResolver : data.resolver;
    while (!resolver.empty() && resolver.back() == '/') {
        resolver.remove_suffix(1);
    }
    std::string uri = std::string(resolver) + "/01/" + Gtin14Of(encoded);
    if (!data.batch.empty()) {
        uri += "/10/" + PercentEncoded(data.batch);
    }
    if (!data.serial.empty()) {
        uri += "/21/" + PercentEncoded(data.serial);
    }
    char separator = '?';
    const std::array<std::pair<std::string_view, const std::string*>, 2> dates{
        {{"17", &data.expiry}, {"15", &data.bestBefore}}};
    for (const auto& [ai, value] : dates) {
        if (!value->empty()) {
            uri += separator + std::string(ai) + "=" + *value;
            separator = '&';
        }
    }
    // What is built must pass the checks a reader applies, or it is not handed out.
    const Outcome<std::string> checked = CheckDigitalLink(uri);
    if (!checked.ok()) {
        return Failure(checked.message());
    }
    return uri;
}

std::vector<std::string> DigitalLinkFaults(std::string_view uri) {
    return Parse(uri).faults;
}

Outcome<std::string> CheckDigitalLink(std::string_view uri) {
    Parsed parsed = Parse(uri);
    if (parsed.faults.empty()) {
        return std::move(parsed.gtin);
    }
    std::string joined;
    for (const std::string& fault : parsed.faults) {
        joined += (joined.empty() ? "" : "; ") + fault;
    }
    return Failure(joined);
}

}  // namespace quorvel
