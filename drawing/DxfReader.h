#pragma once

// Reading a drawing from DXF, ASCII or binary, of every version from R12 to
// 2018, in one pass over the bytes: the header's $ACADVER, $DWGCODEPAGE and
// $INSUNITS, the LAYER and STYLE tables, the blocks and the entities of
// the kinds drawing/Drawing.h holds. Entities of other kinds are counted by
// type name and passed over, as are other sections, tables and objects.
//
// Faults are errors at the line of their group code (ASCII) or at their
// byte offset (binary, see PlaceError): a cut-off file, a group code or a
// number that does not read, a count past the bytes left. A file with an
// error gives no drawing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drawing/Drawing.h"
#include "shape_font/format/Diagnostics.h"

namespace Drawing {

// Files larger than this are refused.
inline constexpr std::size_t MaxDxfFileSize = std::size_t{1} << 31;

// Which entities a reading keeps: every one, unless a caller that needs
// only some kinds (the report of a drawing's fonts: its texts, shapes and
// block references) says which. The others are read and checked all the
// same, and not kept, sparing the memory a large drawing's geometry takes.
using TEntityFilter = bool (*)(const TEntity& AEntity);

std::optional<TDrawing> ReadDxf(std::span<const std::uint8_t> ABytes, ShxFont::TDiagnostics& ADiagnostics,
                                TEntityFilter AKeep = nullptr);

// Reads the file AFileName (its pages mapped); one that cannot be read, or
// is larger than MaxDxfFileSize, is an error for the file as a whole.
std::optional<TDrawing> ReadDxfFile(const std::string& AFileName, ShxFont::TDiagnostics& ADiagnostics,
                                    TEntityFilter AKeep = nullptr);

// Whether AFileName names a DXF drawing by its extension, ".dxf" in any
// letter case: what the window opens as a drawing rather than a font.
bool IsDxfFileName(std::string_view AFileName);

}  // namespace Drawing
