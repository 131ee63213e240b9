#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"

namespace tevano::site {

// The four promotional pages, each sized for the slot that shows it. featured holds films; the
// first is the headline. Their links open the site's web player in a new window.
std::string PlayerAdPage(const std::vector<Title>& featured, std::string_view origin);  // 300 x 250
std::string BannerPage(const std::vector<Title>& featured, std::string_view origin);    // 180 x 20
std::string CornerPopupPage(const std::vector<Title>& featured, std::string_view origin);  // popup
std::string RecommendPage(const std::vector<Title>& featured, std::string_view origin);    // window

}  // namespace tevano::site
