// The library meshes and teeth of an 800901 file (sections 9 and 10): each
// record rebuilt from its library item; a file naming an item that no
// library holds is refused before anything reaches the controller.
#include <memory>

#include "app/CQlmQuorvantile.h"
#include "libraries/CDentesLibFile.h"
#include "libraries/CGeomsLibFile.h"
#include "libraries/vtkGeomsLib.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmGeom3D.h"
#include "objects/CQlmGeomCreator.h"
#include "objects/CQlmGeoms.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/CQlmProjectData.h"
#include "project/QlmLibraryObjectRecords.h"

namespace {

// Record k is built from items[k], so items must hold at least as many entries as records. One
// creator serves every record and Create runs again before each object is built. The number is the
// record's position counted from 1, so the third record gets 3 whatever the list held before.
void Take(CQlmGeomContainer& container, CQlmGeomCreator& creator, const std::vector<CQlmLibraryObjectRecord>& records,
          const std::vector<vtkSmartPointer<vtkGeom>>& items) {
  CQlmGeom3DList& list = *container.GetList3D();
  for (size_t k = 0; k < records.size(); ++k) {
    const CQlmLibraryObjectRecord& record = records[k];
    creator.Item = items[k];
    creator.Create();
    CQlmGeom3D& object = *list.AddTail();
    object.BuildFromCreator(&creator);
    QlmTakeLibraryObject(record, object);
    object.SetNumber(static_cast<int>(k) + 1);
  }
  // Cleared after the loop so the creator no longer refers to the last library item.
  creator.Item = nullptr;
}

void Give(const CQlmGeomContainer& container, std::vector<CQlmLibraryObjectRecord>& records) {
  // Cleared first, then one record per object in list order.
  records.clear();
  container.GetList3D()->ForEach(
      [&records](const CQlmGeom3D* object) { QlmGiveLibraryObject(*object, records.emplace_back()); });
}

}  // namespace

// Both containers get their libraries before any lookup. The && stops at the first failure, so
// when a mesh is missing the teeth are not looked up at all, and false is returned.
bool CQlmProjectCreator202106::ResolveLibraryObjects(const CQlmProjectData& data, LibraryItems& items) {
  CQlmQuorvantile& controller = *this->Controller;
  controller.GeomsContainer->SetLibraries(vtkGeomsLib::SafeDownCast(controller.Libraries[CQlmQuorvantile::Meshes]),
                                          controller.LibraryNames[CQlmQuorvantile::Meshes]);
  controller.DentesContainer->SetLibraries(vtkGeomsLib::SafeDownCast(controller.Libraries[CQlmQuorvantile::Teeth]),
                                           controller.LibraryNames[CQlmQuorvantile::Teeth]);
  return QlmResolveLibraryItems(*controller.GeomsContainer, &CQlmGeoms::FindLibraryItem, CGeomsLibFile::FileExtension,
                                data.LibraryMeshes, items.Meshes) &&
         QlmResolveLibraryItems(*controller.DentesContainer, &CQlmDentes::FindItem, CDentesLibFile::FileExtension,
                                data.Teeth, items.Teeth);
}

void CQlmProjectCreator202106::TakeLibraryObjects(const CQlmProjectData& data, const LibraryItems& items) {
  CQlmQuorvantile& controller = *this->Controller;
  // One creator is shared by meshes and then teeth; the unique_ptr deletes it when the method
  // returns.
  const std::unique_ptr<CQlmGeomCreator> creator(CQlmGeomCreator::New());
  Take(*controller.GeomsContainer, *creator, data.LibraryMeshes, items.Meshes);
  Take(*controller.DentesContainer, *creator, data.Teeth, items.Teeth);
}

void CQlmProjectCreator202106::GiveLibraryObjects(CQlmProjectData& data) const {
  // Meshes are given first, then teeth, each list replacing its records.
  Give(*this->Controller->GeomsContainer, data.LibraryMeshes);
  Give(*this->Controller->DentesContainer, data.Teeth);
}
