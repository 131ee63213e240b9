#include "core/files/file_url.h"

#include "core/web/percent_encode.h"

namespace tevano {

std::string FileUrl(std::string_view path) { return "file://" + PercentEncode(path, "/"); }

}  // namespace tevano
