#pragma once

#include <string>

namespace tevano {

// Addresses of the service site. The compiled-in defaults point at the reference site on
// loopback; the settings file's section "Site" (keys base, root, official, download) overrides
// them.
struct ServiceAddresses {
    std::string BaseUrl;
    std::string SiteRootUrl;
    std::string OfficialSiteUrl;
    std::string PlayerDownloadUrl;
    std::string MarkerUrl;
};

ServiceAddresses DefaultServiceAddresses();
ServiceAddresses LoadServiceAddresses(const std::string& settingsFile);

}  // namespace tevano
