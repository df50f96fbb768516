// The library commands of the kinds' menus: choose, edit, import, export.
#include "app/CQlmLibraryManager.h"
#include "editors/CDialogDentesLib.h"
#include "editors/CDialogEndoLib.h"
#include "editors/CDialogGeomsLib.h"
#include "editors/CDialogImplantLib.h"
#include "editors/CDialogImplantOrtoLib.h"
#include "libraries/vtkLibrary.h"

namespace {

// The kind's editor, run modally; then the folder is listed again and the
// container told, whatever closed it. A library in use that the editor
// saved is read again, so that its tool bar offers what was saved.
template <class Editor>
void RunLibraryEditor(CQlmQuorvantile& controller, CQlmQuorvantile::LibraryKind kind) {
  // The editor is default-constructed and its DoModal result is ignored, so the steps below run
  // after OK and Cancel alike.
  Editor editor;
  editor.DoModal();
  // The manager is built only after the dialog closed, so the listing sees the folder as the
  // editor left it; the container gets the list only after it is rebuilt.
  CQlmLibraryManager libraries(controller);
  libraries.ListLibraries(kind);
  libraries.GiveLibrariesToContainer(kind);
  // Empty when the kind has no library in use; then nothing is read again. With library "A" in use
  // and saved in the editor, TakeLibrary reloads "A".
  const CString inUse = controller.Libraries[kind] ? controller.Libraries[kind]->Name : CString();
  if (!inUse.IsEmpty() && editor.LibraryFields.WasSaved(inUse)) libraries.TakeLibrary(kind, inUse);
}

}  // namespace

// Each command builds a temporary manager on this controller and passes the kind; the manager
// lives only for that call.
void CQlmQuorvantile::SelectImplantLibrary() { CQlmLibraryManager(*this).SelectLibrary(Implants); }
void CQlmQuorvantile::SelectOrtoLibrary() { CQlmLibraryManager(*this).SelectLibrary(Orthodontic); }
void CQlmQuorvantile::SelectEndoLibrary() { CQlmLibraryManager(*this).SelectLibrary(Endodontic); }
void CQlmQuorvantile::SelectGeomsLibrary() { CQlmLibraryManager(*this).SelectLibrary(Meshes); }
void CQlmQuorvantile::SelectDentesLibrary() { CQlmLibraryManager(*this).SelectLibrary(Teeth); }

// Import per kind, same pattern: one temporary manager per command.
void CQlmQuorvantile::ImportImplantLibraries() { CQlmLibraryManager(*this).ImportLibraries(Implants); }
void CQlmQuorvantile::ImportOrtoLibraries() { CQlmLibraryManager(*this).ImportLibraries(Orthodontic); }
void CQlmQuorvantile::ImportEndoLibraries() { CQlmLibraryManager(*this).ImportLibraries(Endodontic); }
void CQlmQuorvantile::ImportGeomsLibraries() { CQlmLibraryManager(*this).ImportLibraries(Meshes); }
void CQlmQuorvantile::ImportDentesLibraries() { CQlmLibraryManager(*this).ImportLibraries(Teeth); }

// Export per kind, same pattern.
void CQlmQuorvantile::ExportImplantLibraries() { CQlmLibraryManager(*this).ExportLibraries(Implants); }
void CQlmQuorvantile::ExportOrtoLibraries() { CQlmLibraryManager(*this).ExportLibraries(Orthodontic); }
void CQlmQuorvantile::ExportEndoLibraries() { CQlmLibraryManager(*this).ExportLibraries(Endodontic); }
void CQlmQuorvantile::ExportGeomsLibraries() { CQlmLibraryManager(*this).ExportLibraries(Meshes); }
void CQlmQuorvantile::ExportDentesLibraries() { CQlmLibraryManager(*this).ExportLibraries(Teeth); }
// The edit commands pair each kind with its editor dialog; the orthodontic kind uses
// CDialogImplantOrtoLib.
void CQlmQuorvantile::EditDentesLibraries() { RunLibraryEditor<CDialogDentesLib>(*this, Teeth); }

void CQlmQuorvantile::EditGeomsLibraries() { RunLibraryEditor<CDialogGeomsLib>(*this, Meshes); }

void CQlmQuorvantile::EditEndoLibraries() { RunLibraryEditor<CDialogEndoLib>(*this, Endodontic); }

void CQlmQuorvantile::EditOrtoLibraries() { RunLibraryEditor<CDialogImplantOrtoLib>(*this, Orthodontic); }

void CQlmQuorvantile::EditImplantLibraries() { RunLibraryEditor<CDialogImplantLib>(*this, Implants); }
