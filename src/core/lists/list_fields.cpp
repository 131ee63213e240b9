/*
 * Splits list lines into "|" fields and reads a field as a whole decimal number with
 * std::from_chars.
 */
#include "core/lists/list_fields.h"

#include <charconv>

namespace tevano {

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        // A line always gives at least one field: "" gives one empty field, "a||b" gives "a", ""
        // and "b", and a trailing "|" adds an empty last field.
        const auto bar = line.find('|', start);
        if (bar == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, bar - start));
        start = bar + 1;
    }
}

std::optional<long long> ReadNumber(std::string_view field) {
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
        field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return std::nullopt;
    long long value = 0;
    // The whole field must be consumed and must fit in long long: " +42\t" gives 42, while "4x" or
    // a value out of range gives nothing.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

}  // namespace tevano
