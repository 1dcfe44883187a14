#pragma once

#include <QString>
#include <QStringView>

namespace Platform {

// A text as a one-line list shows it: each C0 control character becomes its
// Control Picture (U+2400 + code, U+2421 for DEL), so that a line feed does
// not break the row and the character can be seen; C1 control characters,
// lone surrogates and non-characters, which have no picture, become the
// replacement character U+FFFD. Everything else stays as it is.
QString VisibleText(QStringView AText);

}  // namespace Platform
