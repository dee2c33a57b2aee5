#pragma once

#include <string>
#include <string_view>

#include "core/Version.h"

// The maker's details and web pages, as the About box, the sample page and the update reminder
// show or open them.
namespace quorvel::maker {

inline constexpr std::string_view kCompany = "Veltrin Fonts, Inc.";
inline constexpr std::string_view kStreet = "2170 Orchard Row";
inline constexpr std::string_view kUnit = "Suite 4";
inline constexpr std::string_view kTown = "Brannock";
inline constexpr std::string_view kStateAndPostcode = "OR 97999";
inline constexpr std::string_view kPhone = "541-555-0142";
inline constexpr std::string_view kFax = "541-555-0143";
inline constexpr std::string_view kCopyright = "\u00A9 2015 Veltrin Fonts, Inc.";

// The one web site; every page the program opens lies on it.
inline constexpr std::string_view kWebHost = "www.veltrin.example";
inline constexpr std::string_view kShopHost = "shop.veltrin.example";
// Where EAN numbers are bought; the sample page names it by its domain.
inline constexpr std::string_view kNumberingAuthority = "www.gs1.org";

// The product token the update check sends before the version.
inline constexpr std::string_view kProductToken = "q2tw81zk";

inline std::string WebSite() {
    return "https://" + std::string(kWebHost);
}
inline std::string ShopSite() {
    return "https://" + std::string(kShopHost);
}
inline std::string ProductPage() {
    return WebSite() + "/quorvel.htm";
}
// The About box's version label asks here whether a newer version exists.
inline std::string UpdateCheckPage() {
    return WebSite() + "/file/update.php?v=" + std::string(kProductToken) + "-" +
           std::string(kProgramVersion);
}
// The update reminder's Yes.
inline std::string UpdatePage() {
    return WebSite() + "/update.php?p=EAN";
}
// "Brannock, OR 97999": the town line of the About box.
inline std::string TownLine() {
    return std::string(kTown) + ", " + std::string(kStateAndPostcode);
}
// The postal address on one line, as the sample page prints it.
inline std::string AddressLine() {
    return std::string(kStreet) + ", " + std::string(kUnit) + ", " + TownLine();
}

}  // namespace quorvel::maker
