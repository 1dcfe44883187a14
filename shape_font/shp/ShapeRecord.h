#pragma once

// One shape's SHP record read on its own, as a record of a given font: the
// shape editor's text. The record is read by the SHP reader as the one
// shape of a source of the font's kind (a unifont's code 7 takes a word),
// and its subshapes are judged against the font it is to go into.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shape_font/format/Diagnostics.h"
#include "shape_font/shp/ShpTokens.h"

namespace ShxFont {

class TShapeLookup;

// A record read: the shape it defines when it reads without errors.
struct TShapeRecord {
  std::uint16_t Number = 0;
  std::string Name;                      // UTF-8
  std::vector<std::uint8_t> Definition;  // ending with its 0
  // Its place in a compiled file: name, zero byte and definition.
  std::size_t RecordSize() const { return Name.size() + 1 + Definition.size(); }
};

struct TShapeRecordRead {
  // Lines and columns counted in the record's own text, from 1.
  TDiagnostics Diagnostics{std::string()};
  std::optional<TShapeRecord> Record;  // set exactly when Diagnostics.Ok()
  // The parts of the text as the reader read them, in its own lines.
  TShpTokens Tokens;
};

// Reads ARecordText, one header line "*number,bytes,name" and its
// definition, as a record of the font AFont looks in: subshapes are found
// among the record and AFont's other shapes (the record's number replaces
// AFont's shape of that number). Text that holds no record, or more than
// one, is an error.
TShapeRecordRead ReadShapeRecord(const TShapeLookup& AFont, std::string_view ARecordText);

}  // namespace ShxFont
