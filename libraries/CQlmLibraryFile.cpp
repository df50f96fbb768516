#include "libraries/CQlmLibraryFile.h"

#include <vtkNew.h>

#include "libraries/CQlmLibraryReader.h"
#include "libraries/CQlmLibraryWriter.h"
#include "libraries/QlmLibraryDamage.h"
#include "libraries/QlmLibraryNumbers.h"
#include "libraries/vtkEndoImpLib.h"
#include "libraries/vtkGeomsLib.h"
#include "libraries/vtkImplantLib.h"
#include "libraries/vtkOrtoImpLib.h"
#include "platform/QlmNonNumbers.h"
#include "platform/QlmSessionNotices.h"

namespace {

using QlmLibraryNumbers::LeaveOut;
using QlmLibraryNumbers::LeftOut;
using QlmLibraryNumbers::MeshValues;

// The items of a library just read that hold a value that is not a number
// or a size that no view draws, removed; returned is each left out and why,
// in file order.
std::vector<LeftOut> LeaveOutUndrawable(vtkGeomsLib* library, const MeshValues& meshes) {
  return LeaveOut<vtkGeom>(library->Items, QlmLibraryNumbers::Item, meshes);
}

std::vector<LeftOut> LeaveOutUndrawable(vtkEndoImpLib* library, const MeshValues& meshes) {
  return LeaveOut<vtkEndoImplant>(library->Items, QlmLibraryNumbers::Item, meshes);
}

std::vector<LeftOut> LeaveOutUndrawable(vtkOrtoImpLib* library, const MeshValues& meshes) {
  return LeaveOut<vtkOrtoImplant>(library->Items, QlmLibraryNumbers::Item, meshes);
}

std::vector<LeftOut> LeaveOutUndrawable(vtkImplantLib* library, const MeshValues& meshes) {
  std::vector<LeftOut> leftOut = LeaveOut<vtkImplantCustom>(library->Implants, QlmLibraryNumbers::Implant, meshes);
  for (LeftOut& component : LeaveOut<vtkImplantCustom>(library->Components, QlmLibraryNumbers::Component, meshes))
    leftOut.push_back(std::move(component));
  return leftOut;
}

// The warnings of the items left out of the file at `path`, naming the file
// as the library folder lists it (a copied or imported file holds another
// library's name); once a session for the same file and items.
void WarnLeftOut(const std::string& path, const std::vector<LeftOut>& leftOut) {
  if (leftOut.empty()) return;
  std::string notice = "left out of " + path;
  std::vector<CString> reasons;
  for (const LeftOut& item : leftOut) {
    notice += "\n" + item.Reason.Str();
    reasons.push_back(item.Reason);
  }
  if (!QlmSessionNotices::FirstTime(notice)) return;
  QlmNonNumbers::ShowLeftOut(reasons, {QlmLibraryDamage::Damaged(path), "A biblioteca será carregada sem esse item.",
                                       "Bibliotecas"});
}

}  // namespace

template <class LibraryType>
int CQlmLibraryFile<LibraryType>::Load() {
  if (!this->Library) return this->Refuse("nenhuma biblioteca");
  if (!IsValidLibraryName(this->Library->Name)) return this->Refuse("nome de biblioteca inválido");
  return this->LoadPath(this->FindFile(this->Library->Name));
}

template <class LibraryType>
int CQlmLibraryFile<LibraryType>::Load(const std::string& path) {
  if (!this->Library) return this->Refuse("nenhuma biblioteca");
  return this->LoadPath(path);
}

template <class LibraryType>
int CQlmLibraryFile<LibraryType>::LoadPath(const std::string& path) {
  vtkNew<LibraryType> read;
  std::vector<LeftOut> leftOut;
  // The numbers of the meshes were checked as they were read.
  const auto readAndCheck = [&](CQlmLibraryReader& reader) {
    reader.Read(read.Get());
    leftOut = LeaveOutUndrawable(read.Get(), [&reader](const vtkPolyData& mesh) { return reader.ValuesOf(mesh); });
  };
  if (!this->ReadFile(path, readAndCheck)) {
    if (this->IsDamaged()) QlmLibraryDamage::Note(path, read->Identifier, {}, this->GetReason());
    return 0;
  }
  if (!IsValidLibraryName(read->Name)) return this->Refuse("nome de biblioteca inválido gravado no arquivo");
  this->Library->AddContentOf(read);
  QlmLibraryDamage::Note(path, read->Identifier, leftOut, CString());
  WarnLeftOut(path, leftOut);
  return 1;
}

template <class LibraryType>
int CQlmLibraryFile<LibraryType>::Save() {
  if (!this->Library) return this->Refuse("nenhuma biblioteca");
  if (!IsValidLibraryName(this->Library->Name)) return this->Refuse("nome de biblioteca inválido");
  return this->WriteFile(this->Library->Name, [&](CQlmLibraryWriter& writer) { writer.Write(this->Library); });
}

template class CQlmLibraryFile<vtkGeomsLib>;
template class CQlmLibraryFile<vtkEndoImpLib>;
template class CQlmLibraryFile<vtkOrtoImpLib>;
template class CQlmLibraryFile<vtkImplantLib>;
