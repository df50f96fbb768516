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

}  // namespace

bool HoldsNonNumber(const vtkLibraryItem& item) {
  return QlmNonNumbers::AnyIn(item.Color, 3) || QlmMeshNumbers::HoldsNonNumber(item.Mesh.GetPointer());
}

bool HoldsNonNumber(const vtkImplantCustom& item) {
  using QlmNonNumbers::AnyIn;
  const float sizes[] = {item.Diameter, item.Length, item.Angle};
  const float washer[] = {item.WasherHeight, item.WasherDistance, item.WasherOuterDiameter, item.WasherInnerDiameter};
  return AnyIn(sizes, 3) || AnyIn(washer, 4) || AnyIn(item.WasherColor, 3) ||
         HoldsNonNumber(static_cast<const vtkLibraryItem&>(item));
}

bool HoldsNonNumber(const vtkMultiPartItem& item) {
  return AnyPartHolds(item, [](const vtkLibraryItem& part) { return HoldsNonNumber(part); });
}

CString Named(const char* word, const vtkLibraryItem& item) { return CString(word) + " " + item.Name; }

namespace {

// Whether a number of the item (one that LeaveOut keeps it for) is a size
// that no view draws: of any item a coordinate of its mesh, of an implant or
// component its diameter, length or ring values, of a main item any of its
// sections' coordinates.
bool HoldsUndrawableSize(const vtkLibraryItem& item) {
  vtkPolyData* mesh = item.Mesh.GetPointer();
  if (mesh->GetNumberOfPoints() == 0) return false;
  const double* bounds = mesh->GetBounds();
  return !std::all_of(bounds, bounds + 6, [](double bound) { return QlmImplantSizes::IsDrawn(float(bound)); });
}

bool HoldsUndrawableSize(const vtkImplantCustom& item) {
  using QlmImplantSizes::IsDrawn;
  const float sizes[] = {item.Length, item.WasherHeight, item.WasherDistance, item.WasherOuterDiameter,
                         item.WasherInnerDiameter};
  return !QlmImplantSizes::IsDrawnDiameter(item.Diameter) ||
         !std::all_of(std::begin(sizes), std::end(sizes), IsDrawn) ||
         HoldsUndrawableSize(static_cast<const vtkLibraryItem&>(item));
}

bool HoldsUndrawableSize(const vtkMultiPartItem& item) {
  return AnyPartHolds(item, [](const vtkLibraryItem& part) { return HoldsUndrawableSize(part); });
}

// Why `item` is left out of its file; empty when it is kept.
template <class Item>
CString LeftOutReason(const Item& item, const char* word) {
  if (HoldsNonNumber(item)) return QlmNonNumbers::Sentence(Named(word, item));
  if (HoldsUndrawableSize(item)) return QlmNonNumbers::OutOfReach(Named(word, item));
  return CString();
}

}  // namespace

template <class Item>
std::vector<CString> LeaveOut(vtkCollection* items, const char* word) {
  std::vector<CString> reasons;
  for (int index = 0; index < items->GetNumberOfItems();) {
    const Item* item = Item::SafeDownCast(items->GetItemAsObject(index));
    const CString reason = item ? LeftOutReason(*item, word) : CString();
    if (reason.IsEmpty()) {
      ++index;
      continue;
    }
    reasons.push_back(reason);
    items->RemoveItem(index);
  }
  return reasons;
}

template std::vector<CString> LeaveOut<vtkGeom>(vtkCollection*, const char*);
template std::vector<CString> LeaveOut<vtkEndoImplant>(vtkCollection*, const char*);
template std::vector<CString> LeaveOut<vtkOrtoImplant>(vtkCollection*, const char*);
template std::vector<CString> LeaveOut<vtkImplantCustom>(vtkCollection*, const char*);

}  // namespace QlmLibraryNumbers
