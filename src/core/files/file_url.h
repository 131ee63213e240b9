#pragma once

#include <string>
#include <string_view>

namespace tevano {

// "file://" address of an absolute path, every byte other than letters, digits, "-._~/"
// percent-encoded, so any file name survives a browser's parsing.
std::string FileUrl(std::string_view path);

}  // namespace tevano
