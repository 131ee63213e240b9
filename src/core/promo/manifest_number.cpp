/*
 * Parses a manifest element strictly as a finite decimal number and tests it for equality with 1.
 */
#include "core/promo/manifest_number.h"

#include <charconv>
#include <cmath>

namespace tevano {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> ManifestNumber(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    // Checked by hand first: the parser would also take "inf" and "nan".
    size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits on both sides of the point count together, so "5." and ".5" pass but "." or "+" alone
    // do not.
    size_t digits = 0;
    while (i < end && IsDigit(text[i])) ++i, ++digits;
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    // An exponent needs at least one digit: "1e" and "1e+" are refused, and "1e3" gives 1000.
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < end && IsDigit(text[i])) ++i, ++exponent;
        if (exponent == 0) return std::nullopt;
    }
    // Anything left after the number, such as "1x" or the inner blank of "1 2", is refused.
    if (i != end) return std::nullopt;
    // from_chars takes no leading "+" and ignores the locale.
    if (text[begin] == '+') ++begin;
    double value = 0;
    const auto [at, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    // An overflowing text such as "1e999" makes from_chars report result_out_of_range; the
    // isfinite test also refuses any infinite result.
    if (error != std::errc() || at != text.data() + end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool EqualsOne(const std::optional<std::string>& element) {
    if (!element) return false;
    const std::optional<double> value = ManifestNumber(*element);
    return value && *value == 1.0;
}

}  // namespace tevano
