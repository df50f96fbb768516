#include "libraries/QlmLibraryNumbers.h"

#include <vtkCollection.h>

#include <algorithm>
#include <iterator>

#include "libraries/QlmImplantSizes.h"
#include "libraries/vtkEndoImplant.h"
#include "libraries/vtkGeom.h"
#include "libraries/vtkImplantCustom.h"
#include "libraries/vtkOrtoImplant.h"
#include "platform/QlmNonNumbers.h"
#include "toolkit/QlmMeshNumbers.h"

namespace QlmLibraryNumbers {

namespace {

using QlmBlockConversions::Values;

// Whether `holds` answers true for the body or any section of the main item.
template <class Holds>
bool AnyPartHolds(const vtkMultiPartItem& item, Holds holds) {
  if (holds(static_cast<const vtkLibraryItem&>(item))) return true;
  for (int position = 0; position < item.GetNumberOfPositions(); ++position) {
    for (int index = 0; index < item.GetNumberOfSections(position); ++index) {
      const vtkLibraryItem* section = item.GetSectionItem(position, index);
      if (section && holds(*section)) return true;
    }
  }
  return false;
}

bool OwnNonNumber(const vtkLibraryItem& item) { return QlmNonNumbers::AnyIn(item.Color, 3); }

bool OwnNonNumber(const vtkImplantCustom& item) {
  using QlmNonNumbers::AnyIn;
  const float sizes[] = {item.Diameter, item.Length, item.Angle};
  const float washer[] = {item.WasherHeight, item.WasherDistance, item.WasherOuterDiameter, item.WasherInnerDiameter};
  return AnyIn(sizes, 3) || AnyIn(washer, 4) || AnyIn(item.WasherColor, 3) ||
         OwnNonNumber(static_cast<const vtkLibraryItem&>(item));
}

}  // namespace

bool HoldsNonNumber(const vtkLibraryItem& item) {
  return OwnNonNumber(item) || QlmMeshNumbers::HoldsNonNumber(item.Mesh.GetPointer());
}

bool HoldsNonNumber(const vtkImplantCustom& item) {
  return OwnNonNumber(item) || QlmMeshNumbers::HoldsNonNumber(item.Mesh.GetPointer());
}

bool HoldsNonNumber(const vtkMultiPartItem& item) {
  return AnyPartHolds(item, [](const vtkLibraryItem& part) { return HoldsNonNumber(part); });
}

CString Named(const char* word, const vtkLibraryItem& item) { return CString(word) + " " + item.Name; }

namespace {

// The checks of one item just read, its meshes judged by `meshValues`.
class ItemCheck {
public:
  explicit ItemCheck(const MeshValues& meshValues) : Meshes(meshValues) {}

  // Whether a value of the item is not a number.
  bool HoldsNonNumber(const vtkLibraryItem& item) const {
    return OwnNonNumber(item) || this->Meshes(*item.Mesh) == Values::NotANumber;
  }
  bool HoldsNonNumber(const vtkImplantCustom& item) const {
    return OwnNonNumber(item) || this->Meshes(*item.Mesh) == Values::NotANumber;
  }
  bool HoldsNonNumber(const vtkMultiPartItem& item) const {
    return AnyPartHolds(item, [this](const vtkLibraryItem& part) { return this->HoldsNonNumber(part); });
  }

  // Whether a coordinate of the item's mesh (one that LeaveOut keeps it for)
  // is beyond a metre; of a main item, of any of its sections' meshes.
  bool HoldsUndrawableSize(const vtkLibraryItem& item) const { return this->Meshes(*item.Mesh) == Values::Beyond; }
  bool HoldsUndrawableSize(const vtkMultiPartItem& item) const {
    return AnyPartHolds(item, [this](const vtkLibraryItem& part) { return this->HoldsUndrawableSize(part); });
  }

private:
  const MeshValues& Meshes;
};

// The first field of the implant or component that no view draws, named
// after the library editor's fields: a diameter or length of 0 or below or
// beyond a metre and, unless the item has no guide ring (all four values 0,
// as the editor leaves a component's and an implant's beyond its table), a
// ring of no height or diameter, one starting below the platform, or one
// beyond a metre. Empty when all are drawn.
CString FieldOutOfRange(const vtkImplantCustom& item, const CString& holder) {
  using QlmImplantSizes::DrawnSize;
  using QlmNonNumbers::FirstOutOfRange;
  const CString own =
      FirstOutOfRange(holder, {{"Diâmetro", item.Diameter, DrawnSize}, {"Compr.", item.Length, DrawnSize}});
  const float ring[] = {item.WasherHeight, item.WasherDistance, item.WasherOuterDiameter, item.WasherInnerDiameter};
  if (!own.IsEmpty() || std::all_of(std::begin(ring), std::end(ring), [](float value) { return value == 0.0f; })) {
    return own;
  }
  return FirstOutOfRange(holder, {{"Altura da Anilha", item.WasherHeight, DrawnSize},
                                  {"Distância da Anilha", item.WasherDistance, QlmImplantSizes::DrawnRingDistance},
                                  {"Diam Ext da Anilha", item.WasherOuterDiameter, DrawnSize},
                                  {"Diam Int da Anilha", item.WasherInnerDiameter, DrawnSize}});
}

CString FieldOutOfRange(const vtkLibraryItem&, const CString&) { return CString(); }

// Why `item` is left out of its file; empty when it is kept.
template <class Item>
CString LeftOutReason(const Item& item, const char* word, const ItemCheck& check) {
  const CString holder = Named(word, item);
  if (check.HoldsNonNumber(item)) return QlmNonNumbers::Sentence(holder);
  if (check.HoldsUndrawableSize(item)) return QlmNonNumbers::OutOfReach(holder);
  return FieldOutOfRange(item, holder);
}

}  // namespace

template <class Item>
std::vector<LeftOut> LeaveOut(vtkCollection* items, const char* word, const MeshValues& meshValues) {
  const ItemCheck check(meshValues);
  std::vector<LeftOut> leftOut;
  for (int index = 0; index < items->GetNumberOfItems();) {
    const Item* item = Item::SafeDownCast(items->GetItemAsObject(index));
    const CString reason = item ? LeftOutReason(*item, word, check) : CString();
    if (reason.IsEmpty()) {
      ++index;
      continue;
    }
    leftOut.push_back({Named(word, *item), reason});
    items->RemoveItem(index);
  }
  return leftOut;
}

template std::vector<LeftOut> LeaveOut<vtkGeom>(vtkCollection*, const char*, const MeshValues&);
template std::vector<LeftOut> LeaveOut<vtkEndoImplant>(vtkCollection*, const char*, const MeshValues&);
template std::vector<LeftOut> LeaveOut<vtkOrtoImplant>(vtkCollection*, const char*, const MeshValues&);
template std::vector<LeftOut> LeaveOut<vtkImplantCustom>(vtkCollection*, const char*, const MeshValues&);

}  // namespace QlmLibraryNumbers
