#include "platform/runtime/AnsiCodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/runtime/Format.h"

namespace Platform {

namespace {

// Owns one iconv conversion descriptor.
class TIconv {
public:
  TIconv(const char* ATo, const char* AFrom) : FHandle(iconv_open(ATo, AFrom)) {}
  ~TIconv() {
    if (Valid()) iconv_close(FHandle);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;

  bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return FHandle; }

private:
  iconv_t FHandle;
};

std::string IconvName(int ACodePage) { return "CP" + std::to_string(ACodePage); }

// Decodes one UTF-8 sequence at APos; malformed input yields U+FFFD for one byte.
char32_t NextCodePoint(std::string_view AText, std::size_t& APos) {
  const auto Lead = static_cast<unsigned char>(AText[APos++]);
  if (Lead < 0x80) return Lead;
  int Extra = 0;
  char32_t Value = 0;
  if ((Lead & 0xE0) == 0xC0) {
    Extra = 1;
    Value = Lead & 0x1F;
  } else if ((Lead & 0xF0) == 0xE0) {
    Extra = 2;
    Value = Lead & 0x0F;
  } else if ((Lead & 0xF8) == 0xF0) {
    Extra = 3;
    Value = Lead & 0x07;
  } else {
    return 0xFFFD;
  }
  if (APos + static_cast<std::size_t>(Extra) > AText.size()) return 0xFFFD;
  for (int I = 0; I < Extra; ++I) {
    const auto Next = static_cast<unsigned char>(AText[APos + static_cast<std::size_t>(I)]);
    if ((Next & 0xC0) != 0x80) return 0xFFFD;
    Value = (Value << 6) | (Next & 0x3F);
  }
  APos += static_cast<std::size_t>(Extra);
  return Value;
}

// Converts AInput with one iconv descriptor; returns false where it stops on
// an invalid or incomplete sequence, leaving AConsumed at that point.
bool ConvertSome(iconv_t AHandle, std::string_view AInput, std::string& AOut,
                 std::size_t& AConsumed) {
  char* In = const_cast<char*>(AInput.data());
  std::size_t InLeft = AInput.size();
  bool Ok = true;
  while (InLeft > 0) {
    char Buffer[256];
    char* Out = Buffer;
    std::size_t OutLeft = sizeof Buffer;
    const std::size_t Result = iconv(AHandle, &In, &InLeft, &Out, &OutLeft);
    AOut.append(Buffer, static_cast<std::size_t>(Out - Buffer));
    if (Result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      Ok = false;
      break;
    }
  }
  if (Ok) {
    char Buffer[64];
    char* Out = Buffer;
    std::size_t OutLeft = sizeof Buffer;
    iconv(AHandle, nullptr, nullptr, &Out, &OutLeft);
    AOut.append(Buffer, static_cast<std::size_t>(Out - Buffer));
  }
  AConsumed = AInput.size() - InLeft;
  return Ok;
}

char32_t UndefinedByteCharacter(unsigned char AByte) { return 0x80 + (AByte - 0x80); }

}  // namespace

TAnsiCodePage::TAnsiCodePage(int ACodePage) : FCodePage(ACodePage) {
  if (!IsDoubleByte()) BuildSingleByteTables();
}

bool TAnsiCodePage::IsDoubleByte() const {
  return FCodePage == 932 || FCodePage == 936 || FCodePage == 949 || FCodePage == 950;
}

void TAnsiCodePage::BuildSingleByteTables() {
  for (unsigned Byte = 0; Byte < 0x80; ++Byte) FDecode[Byte] = Byte;
  for (unsigned Byte = 0x80; Byte < 0x100; ++Byte) FDecode[Byte] = UndefinedByteCharacter(static_cast<unsigned char>(Byte));
  const TIconv Decoder("UTF-32LE", IconvName(FCodePage).c_str());
  if (Decoder.Valid()) {
    for (unsigned Byte = 0x80; Byte < 0x100; ++Byte) {
      iconv(Decoder.Handle(), nullptr, nullptr, nullptr, nullptr);
      char In = static_cast<char>(Byte);
      char* InPtr = &In;
      std::size_t InLeft = 1;
      char32_t Out[4] = {};
      char* OutPtr = reinterpret_cast<char*>(Out);
      std::size_t OutLeft = sizeof Out;
      if (iconv(Decoder.Handle(), &InPtr, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1)) continue;
      iconv(Decoder.Handle(), nullptr, nullptr, &OutPtr, &OutLeft);
      // Exactly one character: a byte that decodes to a sequence (some
      // Vietnamese letters) is kept as its undefined-byte character.
      if (sizeof Out - OutLeft == sizeof(char32_t)) FDecode[Byte] = Out[0];
    }
  }
  for (unsigned Byte = 0x80; Byte < 0x100; ++Byte) FEncode.emplace(FDecode[Byte], static_cast<std::uint8_t>(Byte));
}

std::string TAnsiCodePage::ToUtf8(std::string_view AAnsi) const {
  std::string Result;
  Result.reserve(AAnsi.size());
  if (!IsDoubleByte()) {
    for (const char Ch : AAnsi) AppendUtf8(Result, FDecode[static_cast<unsigned char>(Ch)]);
    return Result;
  }
  const TIconv Decoder("UTF-8", IconvName(FCodePage).c_str());
  std::size_t Pos = 0;
  while (Pos < AAnsi.size()) {
    std::size_t Consumed = 0;
    if (Decoder.Valid() && ConvertSome(Decoder.Handle(), AAnsi.substr(Pos), Result, Consumed)) break;
    Pos += Consumed;
    if (Pos >= AAnsi.size()) break;
    const auto Byte = static_cast<unsigned char>(AAnsi[Pos++]);
    AppendUtf8(Result, Byte < 0x80 ? Byte : UndefinedByteCharacter(Byte));
    if (Decoder.Valid()) iconv(Decoder.Handle(), nullptr, nullptr, nullptr, nullptr);
  }
  return Result;
}

std::string TAnsiCodePage::FromUtf8(std::string_view AUtf8) const {
  std::string Result;
  Result.reserve(AUtf8.size());
  if (!IsDoubleByte()) {
    for (std::size_t Pos = 0; Pos < AUtf8.size();) {
      const char32_t CodePoint = NextCodePoint(AUtf8, Pos);
      if (CodePoint < 0x80) {
        Result.push_back(static_cast<char>(CodePoint));
      } else {
        const auto Found = FEncode.find(CodePoint);
        Result.push_back(Found != FEncode.end() ? static_cast<char>(Found->second) : '?');
      }
    }
    return Result;
  }
  const TIconv Encoder(IconvName(FCodePage).c_str(), "UTF-8");
  for (std::size_t Pos = 0; Pos < AUtf8.size();) {
    const std::size_t Start = Pos;
    const char32_t CodePoint = NextCodePoint(AUtf8, Pos);
    if (CodePoint < 0x80) {
      Result.push_back(static_cast<char>(CodePoint));
      continue;
    }
    std::size_t Consumed = 0;
    if (Encoder.Valid() && CodePoint != 0xFFFD &&
        ConvertSome(Encoder.Handle(), AUtf8.substr(Start, Pos - Start), Result, Consumed))
      continue;
    if (Encoder.Valid()) iconv(Encoder.Handle(), nullptr, nullptr, nullptr, nullptr);
    Result.push_back(CodePoint < 0x100 ? static_cast<char>(CodePoint) : '?');
  }
  return Result;
}

int AnsiCodePageForLocale(std::string_view ALocaleName) {
  const std::size_t LanguageEnd = ALocaleName.find_first_of("_.@");
  const std::string_view Language = ALocaleName.substr(0, LanguageEnd);
  std::string_view Territory;
  if (LanguageEnd != std::string_view::npos && ALocaleName[LanguageEnd] == '_') {
    Territory = ALocaleName.substr(LanguageEnd + 1);
    Territory = Territory.substr(0, Territory.find_first_of(".@"));
  }
  struct TLanguagePage {
    std::string_view Language;
    int CodePage;
  };
  static constexpr TLanguagePage Pages[] = {
      {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"mk", 1251}, {"sr", 1251},
      {"kk", 1251}, {"ky", 1251}, {"tt", 1251}, {"mn", 1251}, {"tg", 1251}, {"ba", 1251},
      {"pl", 1250}, {"cs", 1250}, {"sk", 1250}, {"hu", 1250}, {"sl", 1250}, {"hr", 1250},
      {"ro", 1250}, {"sq", 1250}, {"bs", 1250},
      {"el", 1253},
      {"tr", 1254}, {"az", 1254}, {"uz", 1254},
      {"he", 1255}, {"iw", 1255}, {"yi", 1255},
      {"ar", 1256}, {"fa", 1256}, {"ur", 1256},
      {"lt", 1257}, {"lv", 1257}, {"et", 1257},
      {"vi", 1258},
      {"th", 874},
      {"ja", 932},
      {"ko", 949},
  };
  if (Language == "zh")
    return (Territory == "TW" || Territory == "HK" || Territory == "MO") ? 950 : 936;
  const auto Found = std::find_if(std::begin(Pages), std::end(Pages),
                                  [&](const TLanguagePage& APage) { return APage.Language == Language; });
  const int CodePage = Found != std::end(Pages) ? Found->CodePage : 1252;
  // "@latin" and "@cyrillic" name the script: a Cyrillic language written in
  // Latin letters (Serbian, Belarusian) takes the Central European page, as
  // Windows does; any language in Cyrillic letters takes 1251.
  const std::size_t At = ALocaleName.find('@');
  const std::string_view Modifier = At == std::string_view::npos ? std::string_view() : ALocaleName.substr(At + 1);
  if (Modifier == "cyrillic") return 1251;
  if (Modifier == "latin" && CodePage == 1251) return 1250;
  return CodePage;
}

std::string UserCharacterLocale() {
  for (const char* Name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* Value = std::getenv(Name);
    if (Value != nullptr && *Value != '\0') return Value;
  }
  return "C";
}

const TAnsiCodePage& ActiveAnsiCodePage() {
  static const TAnsiCodePage CodePage(AnsiCodePageForLocale(UserCharacterLocale()));
  return CodePage;
}

bool IsAscii(std::string_view AText) {
  for (const char Ch : AText)
    if (static_cast<unsigned char>(Ch) >= 0x80) return false;
  return true;
}

std::string AnsiToUtf8(std::string_view AAnsi) {
  if (IsAscii(AAnsi)) return std::string(AAnsi);
  return ActiveAnsiCodePage().ToUtf8(AAnsi);
}

std::string Utf8ToAnsi(std::string_view AUtf8) {
  if (IsAscii(AUtf8)) return std::string(AUtf8);
  return ActiveAnsiCodePage().FromUtf8(AUtf8);
}

}  // namespace Platform
