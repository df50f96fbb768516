#include "libraries/QlmLibraryNumbers.h"

#include <vtkCollection.h>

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

template <class Item>
std::vector<CString> LeaveOut(vtkCollection* items, const char* word) {
  std::vector<CString> leftOut;
  for (int index = 0; index < items->GetNumberOfItems();) {
    Item* item = Item::SafeDownCast(items->GetItemAsObject(index));
    if (!item || !HoldsNonNumber(*item)) {
      ++index;
      continue;
    }
    leftOut.push_back(Named(word, *item));
    items->RemoveItem(index);
  }
  return leftOut;
}

template std::vector<CString> LeaveOut<vtkGeom>(vtkCollection*, const char*);
template std::vector<CString> LeaveOut<vtkEndoImplant>(vtkCollection*, const char*);
template std::vector<CString> LeaveOut<vtkOrtoImplant>(vtkCollection*, const char*);
template std::vector<CString> LeaveOut<vtkImplantCustom>(vtkCollection*, const char*);

}  // namespace QlmLibraryNumbers
