/*
 * Starts from fixed defaults, and then lets non-empty "base", "root", "official" and "download"
 * keys of the settings file's Site section replace them. Only base and root are forced to end in
 * "/". MarkerUrl always keeps its default.
 */
#include "core/web/service_addresses.h"

#include "core/settings/ini_file.h"

namespace tevano {

namespace {

constexpr const char* kSiteSection = "Site";

std::string Override(const std::string& file, const char* key, const std::string& fallback) {
    std::string value = ReadIni(file, kSiteSection, key, "");
    // A missing key reads as "" and, like an empty value, keeps the fallback.
    return value.empty() ? fallback : value;
}

// Service paths are appended to BaseUrl, so it has to name a folder.
std::string AsFolder(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

}  // namespace

ServiceAddresses DefaultServiceAddresses() {
    ServiceAddresses a;
    a.BaseUrl = "http://127.0.0.1:8731/";
    a.SiteRootUrl = "http://127.0.0.1:8731/";
    a.OfficialSiteUrl = "http://127.0.0.1:8731/";
    a.PlayerDownloadUrl = "http://127.0.0.1:8731/player/";
    // Never resolves, and no real page starts with "http://tevano-marker".
    a.MarkerUrl = "http://tevano-marker.invalid/next";
    return a;
}

ServiceAddresses LoadServiceAddresses(const std::string& settingsFile) {
    ServiceAddresses a = DefaultServiceAddresses();
    a.BaseUrl = AsFolder(Override(settingsFile, "base", a.BaseUrl));
    a.SiteRootUrl = AsFolder(Override(settingsFile, "root", a.SiteRootUrl));
    a.OfficialSiteUrl = Override(settingsFile, "official", a.OfficialSiteUrl);
    a.PlayerDownloadUrl = Override(settingsFile, "download", a.PlayerDownloadUrl);
    return a;
}

}  // namespace tevano
