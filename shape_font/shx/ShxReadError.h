#pragma once

// Why an SHX file could not be read: what kind of fault, the figures that
// describe it, and a plain English reason as the message (without the
// file's name, which the caller puts before it). The window turns the kind
// and figures into its own texts; the command-line tool prints the reason.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/Exception.h"

namespace ShxFont {

enum class TShxReadFault : std::uint8_t {
  CannotOpen,    // the file could not be opened or read
  NoSignature,   // no SHX signature in the header
  GisIndex,      // the index file of a GIS shapefile, which shares the extension
  BigFont,       // a big font, which is not read
  NoRecords,     // a record count of 0
  CutOff,        // the file ends inside the header, the index or a record
  InfoTooShort,  // the information record holds fewer header values than its kind needs
};

class TShxReadError : public Platform::Exception {
public:
  TShxReadError(TShxReadFault AFault, const std::string& AReason) : Exception(AReason), FFault(AFault) {}

  TShxReadFault Fault() const { return FFault; }

  // The records read in full before the fault (CutOff, NoRecords).
  int RecordsRead() const { return FRecordsRead; }
  // The information record's definition length and the least its kind needs (InfoTooShort).
  int InfoLength() const { return FInfoLength; }
  int InfoMinLength() const { return FInfoMinLength; }

  static TShxReadError CannotOpen(const std::string& ASystemReason);
  static TShxReadError NoSignature();
  static TShxReadError GisIndex();
  static TShxReadError BigFont();
  static TShxReadError NoRecords();
  // AWhat needed ANeeded bytes at AOffset, where the file of AFileSize bytes had ended.
  static TShxReadError CutOff(int ARecordsRead, const std::string& AWhat, std::size_t ANeeded, std::size_t AOffset,
                              std::size_t AFileSize);
  static TShxReadError InfoTooShort(int ALength, int AMinLength);

private:
  TShxReadFault FFault;
  int FRecordsRead = 0;
  int FInfoLength = 0;
  int FInfoMinLength = 0;
};

}  // namespace ShxFont
