#pragma once

// Readable test failure output for Qt's text types.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& AText, std::ostream* AOut) { *AOut << '"' << AText.toStdString() << '"'; }
