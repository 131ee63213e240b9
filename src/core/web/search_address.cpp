#include "core/web/search_address.h"

#include "core/web/percent_encode.h"

namespace tevano {

std::string SearchAddress(const std::string& baseUrl, std::string_view term) {
    // A raw term with "&", "#", "%", "+" or a space would search for something else.
    return baseUrl + "search.asp?searchword=" + PercentEncode(term);
}

}  // namespace tevano
