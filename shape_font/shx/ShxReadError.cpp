/*
 * Builds the errors thrown while an SHX file is loaded, pairing each fault kind with its message.
 * Figures that callers may need as numbers are set after construction, since the constructor takes
 * just the kind and the text.
 */
#include "shape_font/shx/ShxReadError.h"

#include "platform/runtime/Format.h"

namespace ShxFont {

TShxReadError TShxReadError::CannotOpen(const std::string& ASystemReason) {
  return {TShxReadFault::CannotOpen, "cannot be read: " + ASystemReason};
}

TShxReadError TShxReadError::NoSignature() { return {TShxReadFault::NoSignature, "not a shape font (no SHX signature)"}; }

// Chosen only after no signature was found, by the file's first four bytes.
TShxReadError TShxReadError::GisIndex() { return {TShxReadFault::GisIndex, "a GIS shapefile index, not a shape font"}; }

TShxReadError TShxReadError::BigFont() { return {TShxReadFault::BigFont, "big fonts are not supported"}; }

TShxReadError TShxReadError::NoRecords() { return {TShxReadFault::NoRecords, "the font holds no records"}; }

// A shape file of 29 bytes gives "the record count needs 2 bytes at offset 28, the file ends at
// 29".
TShxReadError TShxReadError::CutOff(int ARecordsRead, const std::string& AWhat, std::size_t ANeeded, std::size_t AOffset,
                                    std::size_t AFileSize) {
  TShxReadError Error(TShxReadFault::CutOff,
                      Platform::Format("cut off: %s needs %d %s at offset %d, the file ends at %d",
                                       {AWhat, ANeeded, ANeeded == 1 ? "byte" : "bytes", AOffset, AFileSize}));
  // The message leaves this count out; RecordsRead() alone carries it.
  Error.FRecordsRead = ARecordsRead;
  return Error;
}

// ALength counts definition bytes, without the record's name and its zero byte.
TShxReadError TShxReadError::InfoTooShort(int ALength, int AMinLength) {
  TShxReadError Error(TShxReadFault::InfoTooShort,
                      Platform::Format("the information record holds %d %s of header values, at least %d are needed",
                                       {ALength, ALength == 1 ? "byte" : "bytes", AMinLength}));
  Error.FInfoLength = ALength;
  Error.FInfoMinLength = AMinLength;
  return Error;
}

}  // namespace ShxFont
