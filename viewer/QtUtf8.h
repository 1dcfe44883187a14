#pragma once

// The library's UTF-8 text (names, messages, file names) as the window's
// strings.

#include <QString>

#include <string_view>

namespace UfrmMain {

inline QString ToQString(std::string_view AText) {
  return QString::fromUtf8(AText.data(), static_cast<qsizetype>(AText.size()));
}

}  // namespace UfrmMain
