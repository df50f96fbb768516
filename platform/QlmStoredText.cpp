/*
 * Checks and repairs text for files kept in Windows-1252, all through QlmCodePage1252: the text is
 * composed first, then the characters that encoding lacks are either listed in a Portuguese
 * message or replaced by underscores.
 */
#include "platform/QlmStoredText.h"

#include <algorithm>
#include <vector>

#include "platform/QlmCodePage1252.h"

namespace QlmStoredText {
namespace {

constexpr size_t ListedCharacters = 10;
constexpr char32_t DottedCircle = 0x25CC;

// The blocks of combining accents, which show only on a base.
bool IsCombining(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F);
}

std::string Listed(const std::vector<char32_t>& characters) {
  std::string list;
  const size_t shown = std::min(characters.size(), ListedCharacters);
  for (size_t i = 0; i < shown; ++i) {
    if (i > 0) list += ' ';
    // A combining accent alone renders on nothing, so a dotted circle is put before it to give it
    // a visible base.
    if (IsCombining(characters[i])) QlmCodePage1252::AppendUtf8(list, DottedCircle);
    QlmCodePage1252::AppendUtf8(list, characters[i]);
  }
  // More than ten characters show the first ten followed by an ellipsis.
  if (characters.size() > shown) list += " ...";
  return list;
}

}  // namespace

CString Composed(const CString& text) { return CString(QlmCodePage1252::Composed(text.Str())); }

CString Problem(const CString& text, const CString& what) {
  const std::vector<char32_t> unkept = QlmCodePage1252::Unencodable(text.Str());
  if (unkept.empty()) return CString();
  return what + " com caracteres que o arquivo não pode guardar (" + CString(Listed(unkept)) + ")";
}

CString ComposeAndCheck(CString& text, const CString& what) {
  // Composing before the check lets "e" plus a combining acute pass as the single 1252 letter é
  // instead of being reported.
  text = Composed(text);
  return Problem(text, what);
}

CString Storable(const CString& text) { return CString(QlmCodePage1252::Replaced(Composed(text).Str(), '_')); }

}  // namespace QlmStoredText
