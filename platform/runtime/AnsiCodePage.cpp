#include "platform/runtime/AnsiCodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/runtime/Format.h"
#include "platform/runtime/Utf8Text.h"

namespace Platform {

namespace {

// Owns one iconv conversion descriptor.
class TIconv {
public:
  TIconv(const char* ATo, const char* AFrom) : FHandle(iconv_open(ATo, AFrom)) {}
  // iconv_open reports failure as (iconv_t)-1, which is no descriptor and must not reach
  // iconv_close.
  ~TIconv() {
    if (Valid()) iconv_close(FHandle);
  }
  // A copy would close the same descriptor a second time.
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;

  bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return FHandle; }

private:
  iconv_t FHandle;
};

std::string IconvName(int ACodePage) { return "CP" + std::to_string(ACodePage); }

// The outcome of converting one short byte string with iconv.
struct TConversion {
  std::size_t Characters = 0;  // characters produced
  std::size_t Consumed = 0;    // bytes taken
  bool Incomplete = false;     // the input ended inside a character
  char32_t First = 0;          // the first character produced
};

// Failure is an ordinary answer here: the counts are taken from what iconv left over, so they also
// hold when it stops partway. First is 0 when nothing was produced.
TConversion Decode(const TIconv& ADecoder, std::string_view ABytes) {
  // The descriptor is reused for many probes, so the state left by the previous one, which may
  // have ended inside a character, is cleared first.
  iconv(ADecoder.Handle(), nullptr, nullptr, nullptr, nullptr);
  char* In = const_cast<char*>(ABytes.data());
  std::size_t InLeft = ABytes.size();
  // There is room for four characters, so a byte that decodes to a sequence shows up as a count
  // above 1 instead of running out of space.
  char32_t Out[4] = {};
  char* OutPtr = reinterpret_cast<char*>(Out);
  std::size_t OutLeft = sizeof Out;
  TConversion Result;
  // EINVAL means the input stopped inside a character, which marks a possible lead byte; other
  // errors mean the bytes are invalid. After a success, the call without input flushes a character
  // the converter may hold back to combine with a following one.
  if (iconv(ADecoder.Handle(), &In, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1))
    Result.Incomplete = errno == EINVAL;
  else
    iconv(ADecoder.Handle(), nullptr, nullptr, &OutPtr, &OutLeft);
  Result.Consumed = ABytes.size() - InLeft;
  Result.Characters = (sizeof Out - OutLeft) / sizeof(char32_t);
  Result.First = Out[0];
  return Result;
}

// The code page's bytes for one character, or nothing when it has none.
std::string Encode(const TIconv& AEncoder, char32_t ACharacter) {
  iconv(AEncoder.Handle(), nullptr, nullptr, nullptr, nullptr);
  char* In = reinterpret_cast<char*>(&ACharacter);
  std::size_t InLeft = sizeof ACharacter;
  char Out[8];
  char* OutPtr = Out;
  std::size_t OutLeft = sizeof Out;
  // Only -1 counts as failure. iconv returns a positive count for inexact conversions, and those
  // pass here, so BuildTables compares the bytes with the ones it started from.
  if (iconv(AEncoder.Handle(), &In, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1)) return {};
  return std::string(Out, sizeof Out - OutLeft);
}

bool IsDoubleByteCodePage(int ACodePage) {
  return ACodePage == 932 || ACodePage == 936 || ACodePage == 949 || ACodePage == 950;
}

constexpr char32_t PrivateByteCharacters = 0xF0000;

}  // namespace

TAnsiCodePage::TAnsiCodePage(int ACodePage) : FCodePage(ACodePage) { BuildTables(); }

// The tables come from the C library's iconv, once: every byte alone and,
// for a lead byte, with every byte after it. A character counts only where
// iconv writes it back as the same bytes, so that each character has one
// code and every conversion can be undone.
void TAnsiCodePage::BuildTables() {
  const std::string Name = IconvName(FCodePage);
  const TIconv Decoder("UTF-32LE", Name.c_str());
  const TIconv Encoder(Name.c_str(), "UTF-32LE");
  const bool DoubleByte = IsDoubleByteCodePage(FCodePage);
  // One slot for each of 128 lead bytes times 256 trail bytes, 32768 in all, with 0 meaning no
  // character.
  if (DoubleByte) FDouble.assign(0x80 * 0x100, 0);
  std::array<bool, 256>& IsCharacter = FIsCharacter;
  // ASCII maps to itself without asking iconv. It is not entered in FEncode, because FromUtf8
  // writes code points below 0x80 directly.
  for (unsigned Byte = 0; Byte < 0x80; ++Byte) {
    FByteCharacter[Byte] = Byte;
    IsCharacter[Byte] = true;
  }
  if (Decoder.Valid() && Encoder.Valid()) {
    for (unsigned Lead = 0x80; Lead < 0x100; ++Lead) {
      const std::string One(1, static_cast<char>(Lead));
      const TConversion Alone = Decode(Decoder, One);
      // Exactly one character: a byte that decodes to a sequence (some
      // Vietnamese letters) is no character of its own.
      if (Alone.Characters == 1 && Alone.Consumed == 1 && Encode(Encoder, Alone.First) == One) {
        FByteCharacter[Lead] = Alone.First;
        IsCharacter[Lead] = true;
        FEncode.emplace(Alone.First, static_cast<std::uint16_t>(Lead));
        continue;
      }
      if (!DoubleByte || !Alone.Incomplete) continue;
      FIsLead[Lead] = true;
      for (unsigned Trail = 0; Trail < 0x100; ++Trail) {
        const std::string Two{static_cast<char>(Lead), static_cast<char>(Trail)};
        const TConversion Pair = Decode(Decoder, Two);
        // Both bytes must be used for a single character. The comparison with Two drops a code
        // whose character iconv writes back as a different code.
        if (Pair.Characters != 1 || Pair.Consumed != 2 || Encode(Encoder, Pair.First) != Two) continue;
        // Lead 0x81 with trail 0x40 lands in slot 1 * 256 + 64 = 320, and its reverse entry is
        // 0x8140. Pair codes are always above 0xFF, which is how FromUtf8 tells them from single
        // bytes.
        FDouble[(Lead - 0x80) * 0x100 + Trail] = Pair.First;
        FEncode.emplace(Pair.First, static_cast<std::uint16_t>(Lead << 8 | Trail));
      }
    }
  }
  // The stand-ins are chosen once every real character is known.
  for (unsigned Byte = 0x80; Byte < 0x100; ++Byte) {
    if (IsCharacter[Byte]) continue;
    const char32_t Latin1 = Byte;
    // Byte 0x81 without a character becomes U+0081, or U+F0081 if the page already encodes U+0081.
    // Without that switch two codes would claim one character and the byte could not be restored.
    FByteCharacter[Byte] = FEncode.contains(Latin1) ? PrivateByteCharacters + Byte : Latin1;
  }
  for (unsigned Byte = 0x80; Byte < 0x100; ++Byte)
    if (!IsCharacter[Byte]) FEncode.emplace(FByteCharacter[Byte], static_cast<std::uint16_t>(Byte));
}

// ALead must be marked in FIsLead: that guarantees it is at least 0x80 and that FDouble is filled.
// Both callers test this first.
char32_t TAnsiCodePage::DoubleByteCharacter(unsigned char ALead, unsigned char ATrail) const {
  return FDouble[static_cast<std::size_t>(ALead - 0x80) * 0x100 + ATrail];
}

std::string TAnsiCodePage::ToUtf8(std::string_view AAnsi) const {
  std::string Result;
  Result.reserve(AAnsi.size());
  for (std::size_t Pos = 0; Pos < AAnsi.size(); ++Pos) {
    const auto Byte = static_cast<unsigned char>(AAnsi[Pos]);
    if (FIsLead[Byte] && Pos + 1 < AAnsi.size()) {
      const char32_t Character = DoubleByteCharacter(Byte, static_cast<unsigned char>(AAnsi[Pos + 1]));
      if (Character != 0) {
        AppendUtf8(Result, Character);
        ++Pos;
        continue;
      }
    }
    AppendUtf8(Result, FByteCharacter[Byte]);
  }
  return Result;
}

// A zero byte is a character, so the result can hold U+0000; that differs from an empty result.
std::optional<char32_t> TAnsiCodePage::Character(std::string_view ABytes) const {
  if (ABytes.size() == 1) {
    const auto Byte = static_cast<unsigned char>(ABytes[0]);
    if (!FIsCharacter[Byte]) return std::nullopt;
    return FByteCharacter[Byte];
  }
  if (ABytes.size() != 2) return std::nullopt;
  const auto Lead = static_cast<unsigned char>(ABytes[0]);
  if (!FIsLead[Lead]) return std::nullopt;
  const char32_t Double = DoubleByteCharacter(Lead, static_cast<unsigned char>(ABytes[1]));
  if (Double == 0) return std::nullopt;
  return Double;
}

std::string TAnsiCodePage::FromUtf8(std::string_view AUtf8) const {
  std::string Result;
  Result.reserve(AUtf8.size());
  // The loop has no step of its own: NextCodePoint moves Pos past what it reads.
  for (std::size_t Pos = 0; Pos < AUtf8.size();) {
    const char32_t CodePoint = NextCodePoint(AUtf8, Pos);
    if (CodePoint < 0x80) {
      Result.push_back(static_cast<char>(CodePoint));
      continue;
    }
    const auto Found = FEncode.find(CodePoint);
    if (Found == FEncode.end()) {
      Result.push_back('?');
      continue;
    }
    // The lead byte goes first: 0xA1EC is written as 0xA1, then 0xEC.
    if (Found->second > 0xFF) Result.push_back(static_cast<char>(Found->second >> 8));
    Result.push_back(static_cast<char>(Found->second & 0xFF));
  }
  return Result;
}

// The name is cut at its first "_", "." or "@", and the comparisons are case-sensitive.
// "zh_TW.UTF-8" gives the language "zh" and the territory "TW", hence 950.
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
  // Chinese depends on the territory and returns before the modifier is looked at; "zh" alone
  // gives 936.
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
  // Only a Cyrillic page is changed by "@latin", whereas "@cyrillic" overrides any page reached
  // here: "uz_UZ@cyrillic" goes from 1254 to 1251.
  if (Modifier == "latin" && CodePage == 1251) return 1250;
  return CodePage;
}

// A variable set to an empty string counts as unset, and the next one is tried.
std::string UserCharacterLocale() {
  for (const char* Name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* Value = std::getenv(Name);
    if (Value != nullptr && *Value != '\0') return Value;
  }
  return "C";
}

// The tables are built on the first call, so later changes to the environment have no effect.
const TAnsiCodePage& ActiveAnsiCodePage() {
  static const TAnsiCodePage CodePage(AnsiCodePageForLocale(UserCharacterLocale()));
  return CodePage;
}

bool IsAscii(std::string_view AText) {
  // char may be signed, which would make high bytes negative and let them pass; hence the cast.
  for (const char Ch : AText)
    if (static_cast<unsigned char>(Ch) >= 0x80) return false;
  return true;
}

// The ASCII shortcut gives the same result as the tables, since a pair needs a lead byte of at
// least 0x80, and it avoids building them for plain text.
std::string AnsiToUtf8(std::string_view AAnsi) {
  if (IsAscii(AAnsi)) return std::string(AAnsi);
  return ActiveAnsiCodePage().ToUtf8(AAnsi);
}

std::string Utf8ToAnsi(std::string_view AUtf8) {
  if (IsAscii(AUtf8)) return std::string(AUtf8);
  return ActiveAnsiCodePage().FromUtf8(AUtf8);
}

}  // namespace Platform
