#pragma once
// Text that project, library and guide files keep: they hold Windows-1252,
// so a text with a character outside it cannot be stored as typed. Typed
// text is composed first: a letter that arrives as a base letter and a
// combining accent is the one 1252 letter the file holds.
#include "platform/CString.h"

namespace QlmStoredText {

// `text` with its letters composed (QlmCodePage1252::Composed).
CString Composed(const CString& text);

// Why the files cannot keep `text` as it is, naming it as `what`: "nome com
// caracteres que o arquivo não pode guardar (Ł ź)" (each such character
// once, the first ten, a combining accent on a dotted circle); empty when
// they can.
CString Problem(const CString& text, const CString& what);

// Composes `text` in place, then Problem.
CString ComposeAndCheck(CString& text, const CString& what);

// `text` composed, each character the files cannot hold as "_".
CString Storable(const CString& text);

}  // namespace QlmStoredText
