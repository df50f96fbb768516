#pragma once
// Values that are not numbers (NaN, infinities) in library items: an item
// that holds one is left out when its file is read, with a warning naming
// it, and refused when its library is written (see platform/QlmNonNumbers.h).
// An item of a size that no view draws (QlmImplantSizes) is left out alike
// when its file is read.
#include <functional>
#include <vector>

#include "libraries/QlmBlockConversions.h"
#include "platform/CString.h"

class vtkCollection;
class vtkImplantCustom;
class vtkLibraryItem;
class vtkMultiPartItem;
class vtkPolyData;

namespace QlmLibraryNumbers {

// How the messages name an item of each collection: "o implante Cônico".
inline constexpr const char* Implant = "o implante";
inline constexpr const char* Component = "o componente";
inline constexpr const char* Item = "o item";

// Whether the item holds a value that is not a number: in its colour or
// its mesh's points; an implant or component also in its sizes, angle and
// washer; a main item of an endodontic or orthodontic library also in any
// of its sections.
bool HoldsNonNumber(const vtkLibraryItem& item);
bool HoldsNonNumber(const vtkImplantCustom& item);
bool HoldsNonNumber(const vtkMultiPartItem& item);

// "<word> <name>": "o implante Cônico".
CString Named(const char* word, const vtkLibraryItem& item);

// What the points of a mesh just read hold (CQlmLibraryReader::ValuesOf).
using MeshValues = std::function<QlmBlockConversions::Values(const vtkPolyData& mesh)>;

// An item left out: how the messages name it ("o implante Cônico") and why.
struct LeftOut {
  CString Holder;
  CString Reason;
};

// Removes from `items` (of class Item) those that hold a value that is not
// a number or a size that no view draws (QlmImplantSizes): a mesh point
// beyond Largest on an axis (`meshValues` tells both of every mesh), a main
// item's sections alike; an implant's or component's diameter, length or
// guide-ring values. Returns each left out, named with `word`, and why, in
// order: "o implante Cônico tem um valor que não é um número", "... está
// fora do alcance das vistas", "o campo Compr. do implante Cônico tem o
// valor -1, fora do intervalo acima de 0 e até 1000".
template <class Item>
std::vector<LeftOut> LeaveOut(vtkCollection* items, const char* word, const MeshValues& meshValues);

}  // namespace QlmLibraryNumbers
