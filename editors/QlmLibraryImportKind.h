#pragma once
// The texts of one library kind's "Carregar" (see QlmLibraryImport): the
// question asked while the editor holds items, the file dialog's extension,
// filter and title, the load error with its title and the title of
// "Senha incorreta".
struct QlmLibraryImportKind {
  const char* LoadQuestion;
  const char* Extension;  // "dnt"
  const char* FilterName;
  const char* DialogTitle;
  const char* LoadError;
  const char* LoadErrorTitle;
  const char* PasswordTitle;

  static const QlmLibraryImportKind Implants;
  static const QlmLibraryImportKind Teeth;
  static const QlmLibraryImportKind Meshes;
  static const QlmLibraryImportKind Endodontic;
  static const QlmLibraryImportKind Orthodontic;
};
