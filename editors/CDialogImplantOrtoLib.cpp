/*
 * Builds the orthodontic editor by handing CQlmMultiPartLibEditor one kind table: template,
 * caption, the ".omp" file texts and the orthodontic import kind.
 */
#include "editors/CDialogImplantOrtoLib.h"

#include "editors/QlmLibraryImportKind.h"

namespace {

const CDialogImplantOrtoLib::Kind& OrtoLibKind() {
  // The table is made at the first call and lives on, so every editor's reference to it stays
  // valid.
  static const CDialogImplantOrtoLib::Kind kind{
      CDialogImplantOrtoLib::TemplateID,
      "Biblioteca Implantes Ortodontia",
      {"omp", "Biblioteca de Orto Implantes", "Salvar Biblioteca", "Erro salvando a biblioteca de Orto Implantes",
       "Você tem itens na lista implantes não salvos\nEles serão perdidos\nDeseja continuar?"},
      QlmLibraryImportKind::Orthodontic};
  return kind;
}

}  // namespace

CDialogImplantOrtoLib::CDialogImplantOrtoLib() : CQlmMultiPartLibEditor(OrtoLibKind()) {}
