#pragma once

#include <string_view>

namespace Platform {

// Whether AText is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing above U+10FFFF. File
// names on Linux are bytes and need not be.
bool IsValidUtf8(std::string_view AText);

}  // namespace Platform
