/*
 * Words, naming `what`, why a text outside Windows-1252 cannot be kept; empty when it fits.
 */
#include "libraries/QlmStoredText.h"

#include "platform/QlmCodePage1252.h"

namespace QlmStoredText {

CString Problem(const CString& text, const char* what) {
  if (QlmCodePage1252::CanEncode(text.Str())) return CString();
  return CString(what) + " com caracteres que o arquivo não pode guardar";
}

}  // namespace QlmStoredText
