// The controller's object tools: the teeth, mesh, orthodontic and endodontic
// tools and the composite tool that hands every event to the object tools of all kinds.
#include "app/CQlmQuorvantile.h"
#include "tools/CQlmCoreCores.h"
#include "tools/CQlmCoreDentes.h"
#include "tools/CQlmCoreEndoImp.h"
#include "tools/CQlmCoreGeoms.h"
#include "tools/CQlmCoreImplant.h"
#include "tools/CQlmCoreOrtoImp.h"

// Only allocates the five object cores. BindObjectTools wires them and also reads CoreImplant,
// which this method does not create, so the composite and the implant undo slot get whatever
// CoreImplant holds when binding runs.
void CQlmQuorvantile::CreateObjectTools() {
  this->CoreDentes = CQlmCoreDentes::New();
  this->CoreGeoms = CQlmCoreGeoms::New();
  this->CoreOrtoImp = CQlmCoreOrtoImp::New();
  this->CoreEndoImp = CQlmCoreEndoImp::New();
  this->CoreCores = CQlmCoreCores::New();
}

// Each core gets the controller as owner. The composite core gets its five members so it can
// forward events to them. The cores go into ToolCores by row, so SetTool finds a tool's core
// there, and each undoable kind is tied to the core that reverts it.
void CQlmQuorvantile::BindObjectTools() {
  this->CoreDentes->Owner = this;
  this->CoreGeoms->Owner = this;
  this->CoreOrtoImp->Owner = this;
  this->CoreEndoImp->Owner = this;
  this->CoreCores->Owner = this;
  this->CoreCores->Implant = this->CoreImplant;
  this->CoreCores->Orto = this->CoreOrtoImp;
  this->CoreCores->Endo = this->CoreEndoImp;
  this->CoreCores->Geoms = this->CoreGeoms;
  this->CoreCores->Dentes = this->CoreDentes;
  this->ToolCores[QlmToolRow::CompositeCore] = this->CoreCores;
  this->ToolCores[QlmToolRow::DentesCore] = this->CoreDentes;
  this->ToolCores[QlmToolRow::GeomsCore] = this->CoreGeoms;
  this->ToolCores[QlmToolRow::OrtoCore] = this->CoreOrtoImp;
  this->ToolCores[QlmToolRow::EndoCore] = this->CoreEndoImp;
  this->SetUndoTool(CQlmUndoable::Implant, this->CoreImplant);
  this->SetUndoTool(CQlmUndoable::Orthodontic, this->CoreOrtoImp);
  this->SetUndoTool(CQlmUndoable::Endodontic, this->CoreEndoImp);
  this->SetUndoTool(CQlmUndoable::Tooth, this->CoreDentes);
  this->SetUndoTool(CQlmUndoable::LibraryMesh, this->CoreGeoms);
}

namespace {

// Takes the pointer by reference so the caller's member is cleared as well. A second call finds
// null and does nothing.
template <class Core>
void DeleteCore(Core*& core) {
  if (core) core->Delete();
  core = nullptr;
}

}  // namespace

// The styles let go of the tools first (DetachCores).
void CQlmQuorvantile::ReleaseObjectTools() {
  // The four kinds whose cores are deleted below lose their undo slots first, so no slot points at
  // a deleted core. The implant slot stays set, because CoreImplant is released with the implants.
  this->SetUndoTool(CQlmUndoable::Tooth, nullptr);
  this->SetUndoTool(CQlmUndoable::LibraryMesh, nullptr);
  this->SetUndoTool(CQlmUndoable::Orthodontic, nullptr);
  this->SetUndoTool(CQlmUndoable::Endodontic, nullptr);
  // The composite goes first, since it holds pointers to the other cores deleted after it.
  DeleteCore(this->CoreCores);
  DeleteCore(this->CoreDentes);
  DeleteCore(this->CoreGeoms);
  DeleteCore(this->CoreOrtoImp);
  DeleteCore(this->CoreEndoImp);
}
