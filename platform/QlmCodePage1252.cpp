/*
 * Converts between UTF-8 and Windows-1252. NextCodePoint decodes one UTF-8 sequence at a time,
 * advancing the index, and AppendUtf8 encodes. ToCodePoint and ToByte translate single characters:
 * every byte outside 0x80..0x9F equals its code point, and bytes 0x80..0x9F go through HighTable.
 * Composed pairs a base letter with a following combining mark using Accents, after mapping
 * canonical twins with Twins.
 */
#include "platform/QlmCodePage1252.h"

#include <algorithm>
#include <cstdint>

namespace QlmCodePage1252 {
namespace {

// Code points of bytes 0x80..0x9F; the rest equal their byte value.
constexpr char32_t HighTable[32] = {
  0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ToCodePoint(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? HighTable[byte - 0x80] : byte;
}

// The 1252 byte of a code point; false when it has none.
bool ToByte(char32_t cp, char& byte) {
  // Example: U+00E9 gives byte 0xE9. Other code points are searched in HighTable, where index i
  // stands for byte 0x80 + i.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    byte = static_cast<char>(cp);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (HighTable[i] == cp) {
      byte = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

// The 1252 letters that Unicode also writes as a base letter and one
// combining accent, by accent: the bases and the composed letters.
struct Accent {
  char32_t Mark;
  std::u32string_view Bases;
  std::u32string_view Letters;
};
constexpr Accent Accents[] = {
    {0x0300, U"AEIOUaeiou", U"ÀÈÌÒÙàèìòù"},     {0x0301, U"AEIOUYaeiouy", U"ÁÉÍÓÚÝáéíóúý"},
    {0x0302, U"AEIOUaeiou", U"ÂÊÎÔÛâêîôû"},     {0x0303, U"ANOano", U"ÃÑÕãñõ"},
    {0x0308, U"YAEIOUaeiouy", U"ŸÄËÏÖÜäëïöüÿ"}, {0x030A, U"Aa", U"Åå"},
    {0x030C, U"SZsz", U"ŠŽšž"},                 {0x0327, U"Cc", U"Çç"}};

// Characters whose canonical form is a single 1252 character or one of
// the accents above (the tone marks).
struct Twin {
  char32_t From;
  char32_t To;
};
constexpr Twin Twins[] = {{0x0340, 0x0300}, {0x0341, 0x0301}, {0x037E, U';'},  {0x0387, 0x00B7},
                          {0x1FEF, U'`'},   {0x1FFD, 0x00B4}, {0x212A, U'K'}, {0x212B, 0x00C5}};

// A code point not in Twins comes back unchanged.
char32_t TwinOf(char32_t cp) {
  for (const Twin& twin : Twins) {
    if (twin.From == cp) return twin.To;
  }
  return cp;
}

// The 1252 letter of `base` with combining accent `mark`; 0 when none.
char32_t LetterOf(char32_t base, char32_t mark) {
  // The mark is twinned first, so a tone mark composes like the accent it stands for.
  mark = TwinOf(mark);
  for (const Accent& accent : Accents) {
    if (accent.Mark != mark) continue;
    const size_t at = accent.Bases.find(base);
    // Bases and Letters run in parallel. Example: 'e' with U+0301 is at index 7 of "AEIOUYaeiouy",
    // giving Letters[7], 'é'.
    return at == std::u32string_view::npos ? 0 : accent.Letters[at];
  }
  return 0;
}

char FromCodePoint(char32_t cp) {
  char byte = '?';
  return ToByte(cp, byte) ? byte : '?';
}

// Decodes one UTF-8 sequence at `at`; returns U+FFFD for a broken one.
char32_t NextCodePoint(std::string_view text, size_t& at) {
  // The caller must ensure at < text.size(). A stray continuation byte or invalid lead consumes
  // only that one byte.
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
  else return 0xFFFD;
  for (int i = 0; i < extra; ++i) {
    // A truncated sequence stops at the offending byte without consuming it. Example: "\xC3A"
    // yields U+FFFD and then 'A'.
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
    // Example: "\xC3\xA9" starts with cp 0x03 and gives (0x03 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return cp;
}

}  // namespace

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  // Each UTF-8 sequence gives one output byte, so the output is never longer than the input.
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) out += FromCodePoint(NextCodePoint(utf8, at));
  return out;
}

bool CanEncode(std::string_view utf8) {
  char byte = 0;
  for (size_t at = 0; at < utf8.size();) {
    if (!ToByte(NextCodePoint(utf8, at), byte)) return false;
  }
  return true;
}

std::string ToUtf8(std::string_view bytes) {
  std::string out;
  // Bytes of 0x80 and above take two or three UTF-8 bytes, so a quarter more is reserved and the
  // string grows beyond that as needed.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char byte : bytes) AppendUtf8(out, ToCodePoint(static_cast<unsigned char>(byte)));
  return out;
}

// Surrogate halves have no 1252 form and give '?'.
char FromUtf16(char16_t unit) { return FromCodePoint(unit); }

std::vector<char32_t> Unencodable(std::string_view utf8) {
  std::vector<char32_t> found;
  char byte = 0;
  for (size_t at = 0; at < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, at);
    // Each new code point is checked against the list found so far.
    if (!ToByte(cp, byte) && std::find(found.begin(), found.end(), cp) == found.end()) found.push_back(cp);
  }
  return found;
}

std::string Replaced(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  char byte = 0;
  for (size_t at = 0; at < utf8.size();) {
    const size_t start = at;
    if (ToByte(NextCodePoint(utf8, at), byte)) {
      // A kept character is copied as its original UTF-8 bytes, so the result stays UTF-8.
      out.append(utf8.substr(start, at - start));
    } else {
      out += replacement;
    }
  }
  return out;
}

std::string Composed(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const size_t start = at;
    const char32_t read = NextCodePoint(utf8, at);
    const char32_t cp = TwinOf(read);
    size_t afterMark = at;
    // The next code point is decoded into afterMark, which is committed only if a letter results.
    // Only one mark is composed per base, and a second mark is copied as it stands.
    const char32_t letter = at < utf8.size() ? LetterOf(cp, NextCodePoint(utf8, afterMark)) : 0;
    if (letter) {
      AppendUtf8(out, letter);
      at = afterMark;
    } else if (cp != read) {
      AppendUtf8(out, cp);
    } else {
      // An unchanged character, including a broken sequence, is copied byte for byte.
      out.append(utf8.substr(start, at - start));
    }
  }
  return out;
}

// Example: 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace QlmCodePage1252
