/*
 * Implements the reads of ProgramSettings. Every getter goes through Text or ReadSection to
 * ReadIni on the stored path, so each call reads the file again and nothing is cached. Usable
 * checks stored text against the rules for the keys in Options.
 */
#include "core/settings/program_settings.h"

#include <stdexcept>

#include "core/lists/list_fields.h"
#include "core/settings/ini_file.h"

namespace tevano {

namespace {

constexpr const char* kSection = "S_q";

}  // namespace

const std::vector<ProgramSettings::Option>& ProgramSettings::Options() {
    static const std::vector<Option> options = {
        {"ts", "2"},  {"quit", "2"}, {"qvodk", "2"}, {"s_size", "2"}, {"h_w", "14750"},
        {"h_h", "7820"}, {"s_h", "2"}, {"s_bo", "2"}, {"s_jd", "2"},  {"qvodqi", "2"},
        {"s_pao", "2"},
    };
    return options;
}

bool ProgramSettings::Usable(const std::string& key, const std::string& text) {
    const auto value = ReadNumber(text);
    // For "ts" only 1 or 2 pass. Any other key passes any number but 0, and fails on text that
    // ReadNumber does not turn into a value.
    if (key == "ts") return value && (*value == 1 || *value == 2);
    return value && *value != 0;
}

int ProgramSettings::ToNumber(const std::string& text) {
    try {
        size_t used = 0;
        // stoll skips leading blanks and stops at the first non-digit, so "12px" gives 12. Text
        // without digits throws and gives 0.
        const long long v = std::stoll(text, &used);
        if (v > 2147483647LL || v < -2147483647LL) return 0;
        return static_cast<int>(v);
    } catch (const std::exception&) {
        return 0;
    }
}

std::string ProgramSettings::Text(const char* key, const char* fallback) const {
    return ReadSection(kSection, key, fallback);
}

std::string ProgramSettings::ReadSection(const char* section, const char* key,
                                         const char* fallback) const {
    return ReadIni(m_file, section, key, fallback);
}

std::string ProgramSettings::EngineFolder() const {
    // "0" is the settings' word for "not known".
    const std::string stored = Text("qvodw", "0");
    return stored == "0" ? "" : stored;
}

}  // namespace tevano
