#pragma once

#include <string>

namespace tevano {

// Width in pixels of a label's caption in its font, for controls that size themselves.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    virtual int TextWidth(const std::string& text) const = 0;
    virtual int TextHeight() const = 0;
};

}  // namespace tevano
