#pragma once
// Windows-1252, the 8-bit character set of strings inside exchanged files.
#include <string>
#include <string_view>
#include <vector>

namespace QlmCodePage1252 {

// UTF-8 to 1252 bytes; a character with no 1252 form (or a broken UTF-8
// sequence) becomes '?', the rest of the string is kept.
std::string FromUtf8(std::string_view utf8);

// True when every character of the UTF-8 text has a 1252 form (FromUtf8
// then keeps the text unchanged).
bool CanEncode(std::string_view utf8);

// 1252 bytes to UTF-8; the five unassigned bytes map to their C1 code points.
std::string ToUtf8(std::string_view bytes);

// One UTF-16 code unit to 1252 ('?' when it has no form).
char FromUtf16(char16_t unit);

// The characters of the UTF-8 text that have no 1252 form, each once, in
// the order they first appear (a broken sequence as U+FFFD).
std::vector<char32_t> Unencodable(std::string_view utf8);

// The UTF-8 text with each character that has no 1252 form (or broken
// sequence) replaced by `replacement`.
std::string Replaced(std::string_view utf8, char replacement);

// The UTF-8 text with the letters of this set composed as Unicode's composed
// form (NFC) has them: a base letter followed by its combining accent ("e"
// U+0301 becomes "é") and the canonical twins of 1252 characters (the
// Angstrom sign becomes "Å"). Every other character is kept as it is, so a
// text that NFC turns into 1252 becomes that text here.
std::string Composed(std::string_view utf8);

// Appends code point `cp` as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace QlmCodePage1252
