/*
 * Builds the mesh (STL) library editor by giving CQlmGeomsLibEditor one Kind record. The record
 * holds the dialog template ID and title, the list and button IDs with their captions, the text of
 * the remove question, the file texts (extension, file title, save prompt, save error and
 * unsaved-items warning) and the import kind.
 */
#include "editors/CDialogGeomsLib.h"

#include "editors/QlmLibraryImportKind.h"

namespace {

const CDialogGeomsLib::Kind& GeomsLibKind() {
  // Made on the first call only and kept for the program's life, so the returned reference stays
  // valid for every dialog built from it.
  static const CDialogGeomsLib::Kind kind{CDialogGeomsLib::TemplateID,
                                    "Biblioteca 3D - STL",
                                    CDialogGeomsLib::ListID,
                                    CDialogGeomsLib::AddID,
                                    CDialogGeomsLib::RemoveID,
                                    CDialogGeomsLib::EditID,
                                    CDialogGeomsLib::LoadID,
                                    "STL",
                                    "Ad STL",
                                    "Rem STL",
                                    "Edita STL",
                                    "Remover Geo",
                                    {"geo", "Biblioteca de Geometrias", "Salvar Biblioteca",
                                     "Erro salvando a biblioteca de Geometrias",
                                     "Você tem itens na lista geometrias não salvos\nEles serão perdidos\nDeseja continuar?"},
                                    QlmLibraryImportKind::Meshes};
  return kind;
}

}  // namespace

CDialogGeomsLib::CDialogGeomsLib() : CQlmGeomsLibEditor(GeomsLibKind()) {}
