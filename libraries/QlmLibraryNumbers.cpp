#include "libraries/QlmLibraryNumbers.h"

#include <vtkCollection.h>

#include <type_traits>

#include "libraries/QlmImplantSizes.h"
#include "libraries/vtkEndoImplant.h"
#include "libraries/vtkGeom.h"
#include "libraries/vtkImplantCustom.h"
#include "libraries/vtkOrtoImplant.h"
#include "platform/QlmNonNumbers.h"
#include "toolkit/QlmMeshNumbers.h"

namespace QlmLibraryNumbers {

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
  if (HoldsNonNumber(static_cast<const vtkLibraryItem&>(item))) return true;
  for (int position = 0; position < item.GetNumberOfPositions(); ++position) {
    for (int index = 0; index < item.GetNumberOfSections(position); ++index) {
      const vtkLibraryItem* section = item.GetSectionItem(position, index);
      if (section && HoldsNonNumber(*section)) return true;
    }
  }
  return false;
}

CString Named(const char* word, const vtkLibraryItem& item) { return CString(word) + " " + item.Name; }

namespace {

// Whether the views draw the item's diameter and length (a component's
// length is the connector height of the implants that take it).
bool HasDrawnSizes(const vtkImplantCustom& item) {
  return QlmImplantSizes::IsDrawn(item.Diameter) && QlmImplantSizes::IsDrawn(item.Length);
}

// Why `item` is left out of its file; empty when it is kept.
template <class Item>
CString LeftOutReason(const Item& item, const char* word) {
  if (HoldsNonNumber(item)) return QlmNonNumbers::Sentence(Named(word, item));
  if constexpr (std::is_same_v<Item, vtkImplantCustom>) {
    if (!HasDrawnSizes(item)) return QlmNonNumbers::OutOfReach(Named(word, item));
  }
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
