/*
 * Builds the teeth library editor by giving CQlmGeomsLibEditor one Kind record. The record holds
 * the dialog template ID and title, the list and button IDs with their captions, the text of the
 * remove question, the file texts (extension, file title, save prompt, save error and
 * unsaved-items warning) and the import kind.
 */
#include "editors/CDialogDentesLib.h"

#include "editors/QlmLibraryImportKind.h"

namespace {

const CDialogDentesLib::Kind& DentesLibKind() {
  // A function-local static is built on the first call only and lives for the rest of the program,
  // so the reference returned outlives each dialog; its fields follow the order of Kind's members.
  static const CDialogDentesLib::Kind kind{CDialogDentesLib::TemplateID,
                                    "Biblioteca Dentes",
                                    CDialogDentesLib::ListID,
                                    CDialogDentesLib::AddID,
                                    CDialogDentesLib::RemoveID,
                                    CDialogDentesLib::EditID,
                                    CDialogDentesLib::LoadID,
                                    "Dentes",
                                    "Ad Dente",
                                    "Rem Dente",
                                    "Edita Dente",
                                    "Remover Dente",
                                    {"dnt", "Biblioteca de Dentes", "Salvar Biblioteca",
                                     "Erro salvando a biblioteca de Dentes",
                                     "Você tem itens na lista dentes não salvos\nEles serão perdidos\nDeseja continuar?"},
                                    QlmLibraryImportKind::Teeth};
  return kind;
}

}  // namespace

CDialogDentesLib::CDialogDentesLib() : CQlmGeomsLibEditor(DentesLibKind()) {}
