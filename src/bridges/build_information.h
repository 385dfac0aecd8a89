#pragma once

namespace jp::co::trevosk::multibuilder::BuildInformation {

inline constexpr char COMPANY_NAME[] = "Vesko";
inline constexpr char APP_NAME[] = "Zindo";
inline constexpr char BUNDLE_IDENTIFIER[] = "jp.co.vesko.zindo";
inline constexpr char APP_VERSION[] = "2.0.0";
inline constexpr int APP_VERSION_CODE = 200;
inline constexpr char PLATFORM_NAME[] = "";
inline constexpr char PLATFORM_NAME_WITH_CAMELCASE[] = "";
// Of the release, so that equal sources give equal programs.
inline constexpr char BUILT_DATE[] = "2026_1226";
inline constexpr char BUILT_DATE_DETAIL[] = "2026/12/26 12:00:00";

}  // namespace jp::co::trevosk::multibuilder::BuildInformation
