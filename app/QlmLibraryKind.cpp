/*
 * Fills the table of five kinds with function pointers made from templates, each instantiation
 * binding one library class and one file class, so the rows differ only in type arguments, texts
 * and settings functions. Of returns the row at position `kind`, so it gives the matching row only
 * while the rows keep the order of the LibraryKind values.
 */
#include "app/QlmLibraryKind.h"

#include "app/CMainFrame.h"
#include "app/QlmConfig.h"
#include "libraries/CDentesLibFile.h"
#include "libraries/CEndoLibFile.h"
#include "libraries/CGeomsLibFile.h"
#include "libraries/CImpLibFile.h"
#include "libraries/COrtoLibFile.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmEndoImps.h"
#include "objects/CQlmGeoms.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmOrtoImps.h"

namespace {

using Kind = CQlmQuorvantile::LibraryKind;

template <class Library>
vtkLibrary* NewLibrary() {
  return Library::New();
}

// SafeDownCast gives null when `library` is not of the kind's class; the reason is copied whether
// or not the load worked.
template <class File, class Library>
int Load(vtkLibrary* library, CString& reason) {
  File file;
  file.Library = Library::SafeDownCast(library);
  const int loaded = file.Load();
  reason = file.GetReason();
  return loaded;
}

// Reads into a library that vtkNew frees on return, so only the result and the reason leave the
// function.
template <class File, class Library>
int ReadFile(const std::string& path, CString& reason) {
  vtkNew<Library> library;
  File file;
  file.Library = library;
  const int read = file.Load(path);
  reason = file.GetReason();
  return read;
}

// The pointer to member picks which tool bar of the frame a row returns; BarType has to convert to
// CLibraryToolBar.
template <class BarType, BarType CMainFrame::*Bar>
CLibraryToolBar& BarOf(CMainFrame& frame) {
  return frame.*Bar;
}

// A kind whose container pointer on the controller is null gets nothing.
template <class Library, class Container, Container* CQlmQuorvantile::*Member>
void GiveLibraries(CQlmQuorvantile& controller, vtkLibrary* current, const CStringArray& names) {
  if (Container* container = controller.*Member) container->SetLibraries(Library::SafeDownCast(current), names);
}

// Teeth and meshes share the vtkGeomsLib class and differ only in their file class; the implant
// row has null label functions.
const QlmLibraryKind Kinds[CQlmQuorvantile::LibraryKinds] = {
    {Kind::Implants, ".imp", "Implantes", NewLibrary<vtkImplantLib>, Load<CImpLibFile, vtkImplantLib>,
     ReadFile<CImpLibFile, vtkImplantLib>, ReadConfigImplantLibUsed, WriteConfigImplantLibUsed, nullptr, nullptr,
     "Implant Lib files", "Importar Bibliotecas de Implantes", BarOf<CImplantToolBar, &CMainFrame::ImplantToolBar>,
     GiveLibraries<vtkImplantLib, CQlmImplants, &CQlmQuorvantile::ImplantContainer>},
    {Kind::Orthodontic, ".omp", "OrtoImplantes", NewLibrary<vtkOrtoImpLib>, Load<COrtoLibFile, vtkOrtoImpLib>,
     ReadFile<COrtoLibFile, vtkOrtoImpLib>, ReadConfigOrtoImpLibUsed, WriteConfigOrtoImpLibUsed, ReadConfigOrtoImpAdvan,
     WriteConfigOrtoImpAdvan, "Orto Implant Lib files", "Importar Bibliotecas de Orto Implantes",
     BarOf<COrtoToolBar, &CMainFrame::OrtoToolBar>,
     GiveLibraries<vtkOrtoImpLib, CQlmOrtoImps, &CQlmQuorvantile::OrtoImpsContainer>},
    {Kind::Teeth, ".dnt", "Dentes", NewLibrary<vtkGeomsLib>, Load<CDentesLibFile, vtkGeomsLib>,
     ReadFile<CDentesLibFile, vtkGeomsLib>, ReadConfigDentesLibUsed, WriteConfigDentesLibUsed, ReadConfigDentesAdvan,
     WriteConfigDentesAdvan, "Tooth Lib files", "Importar Bibliotecas de Dentes",
     BarOf<CDentesToolBar, &CMainFrame::DentesToolBar>,
     GiveLibraries<vtkGeomsLib, CQlmDentes, &CQlmQuorvantile::DentesContainer>},
    {Kind::Meshes, ".geo", "Geometrias", NewLibrary<vtkGeomsLib>, Load<CGeomsLibFile, vtkGeomsLib>,
     ReadFile<CGeomsLibFile, vtkGeomsLib>, ReadConfigGeometrLibUsed, WriteConfigGeometrLibUsed, ReadConfigGeometrAdvan,
     WriteConfigGeometrAdvan, "Geomatry Lib files", "Importar Bibliotecas de Geometrias",
     BarOf<CGeomsToolBar, &CMainFrame::GeomsToolBar>,
     GiveLibraries<vtkGeomsLib, CQlmGeoms, &CQlmQuorvantile::GeomsContainer>},
    {Kind::Endodontic, ".end", "Endo", NewLibrary<vtkEndoImpLib>, Load<CEndoLibFile, vtkEndoImpLib>,
     ReadFile<CEndoLibFile, vtkEndoImpLib>, ReadConfigEndoImpLibUsed, WriteConfigEndoImpLibUsed, ReadConfigEndoImpAdvan,
     WriteConfigEndoImpAdvan, "Endo Implant Lib files", "Importar Bibliotecas de Endo Implantes",
     BarOf<CEndoToolBar, &CMainFrame::EndoToolBar>,
     GiveLibraries<vtkEndoImpLib, CQlmEndoImps, &CQlmQuorvantile::EndoImpsContainer>},
};

}  // namespace

// `kind` must lie in 0 to LibraryKinds - 1; there is no range check.
const QlmLibraryKind& QlmLibraryKind::Of(int kind) { return Kinds[kind]; }
