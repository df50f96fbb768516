#pragma once
// Text that project and library files keep: they hold Windows-1252, so a
// name with a character outside it cannot be stored as typed.
#include "platform/CString.h"

namespace QlmStoredText {

// Why the files cannot keep `text`, naming it as `what`: "nome com
// caracteres que o arquivo não pode guardar"; empty when they can.
CString Problem(const CString& text, const char* what);

}  // namespace QlmStoredText
