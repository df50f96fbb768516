/*
 * Builds the endodontic library editor from one Kind record, made on first use and kept for the
 * program's life, holding its template ID, title, file texts and import kind.
 */
#include "editors/CDialogEndoLib.h"

#include "editors/QlmLibraryImportKind.h"

namespace {

const CDialogEndoLib::Kind& EndoLibKind() {
  static const CDialogEndoLib::Kind kind{
      CDialogEndoLib::TemplateID,
      "Biblioteca Implantes Endodontia",
      {"end", "Biblioteca de Endo Implantes", "Salvar Biblioteca", "Erro salvando a biblioteca de Endo Implantes",
       "Você tem itens na lista implantes não salvos\nEles serão perdidos\nDeseja continuar?"},
      QlmLibraryImportKind::Endodontic};
  return kind;
}

}  // namespace

CDialogEndoLib::CDialogEndoLib() : CQlmMultiPartLibEditor(EndoLibKind()) {}
