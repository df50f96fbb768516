#pragma once
// Reading steps shared by the readers of the serialised project generations
// (767768, 445890, 645789): their records are read by the owning objects'
// own Serialize, straight into the controller's objects. A failed open
// replaces the controller, so nothing of a refused file outlives it.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "objects/CQlmPlanningList.h"
#include "platform/CString.h"
#include "platform/QlmNonNumbers.h"
#include "project/QlmUndrawable.h"

class CArchive;
class CQlmObjectList;
class CQlmQuorvantile;

namespace QlmSerialisedProject {

// Buffer of the loading archive.
inline constexpr size_t BufferSize = 4096000;
// The generations and the older one that is refused with a message.
inline constexpr int Format767767 = 767767;
inline constexpr int Format767768 = 767768;
inline constexpr int Format445890 = 445890;
inline constexpr int Format645789 = 645789;

// Opens `path` and reads its first int32 into `formatCode`, then `read`
// with the archive and that code gives the result. 0 when the file cannot be
// opened or anything fails that `read` does not catch.
int ReadFile(const std::string& path, int& formatCode, const std::function<int(CArchive&, int32_t)>& read);
// True for an end of data or a short record: a file that stops early, which
// the readers take up to the last item read whole. Any other failure refuses.
bool IsEarlyEnd(const std::exception& error);
// Raises an end of data unless `count` records of `size` bytes remain.
void RequireBytes(CArchive& archive, size_t count, size_t size);

// The main volume's record and the imported-geometry list; a volume without
// slices refuses the file. Colours and opacities that are not numbers become
// a new object's.
void ReadVolumeAndGeometries(CArchive& archive, CQlmQuorvantile& controller);
// The arch record; an arch away from the volume gives way to a new project's.
void ReadArch(CArchive& archive, CQlmQuorvantile& controller);
// One name per object of the list, in list order.
void ReadNames(CArchive& archive, CQlmObjectList& objects);
// The second volume after a non-zero flag. The controller's flag is set only
// with a volume read whole; a half-read one is dropped (flag 0, no volume).
void ReadSecondVolume(CArchive& archive, CQlmQuorvantile& controller);
// An int32 flag and, when it is non-zero, two words: the controller's once
// both are read. False for a flag of 0.
bool ReadReservedWords(CArchive& archive, CQlmQuorvantile& controller);
// The message of a file written by an outdated converter (no parent, answer unused).
void ShowOutdatedConverter();

// Deletes from `list` every item for which `holder(item, k)` (k: the item's
// index as read) says why it is not drawn (a value that is not a number, which
// the project writer could not save, or out of reach of the views), and
// appends the reasons to `leftOut`.
template <class Item, class Holder>
void LeaveOut(CQlmPlanningList<Item>& list, Holder holder, std::vector<CString>& leftOut) {
  for (int i = 0, k = 0; i < list.GetCount(); ++k) {
    const CString named = holder(*list.GetListItemAt(i), static_cast<size_t>(k));
    if (named.IsEmpty()) {
      ++i;
      continue;
    }
    leftOut.push_back(named);
    list.DeleteListItemAt(i);
  }
}

// A holder for LeaveOut that knows an item by the record of its kind in the
// newer files (a Record with CaptureFrom and Store): why the record known as
// `name(record, k)` is not drawn on a volume of physical size `size`
// (QlmUndrawable::Reason), else empty.
template <class Record, class Name>
auto RecordHolder(Name name, const float size[3]) {
  return [name, size](const auto& item, size_t k) {
    Record record;
    record.CaptureFrom(item);
    return QlmUndrawable::Reason(record, CString(name(record, k)), size);
  };
}

// The imported objects whose mesh has a point that is not a number, or lies
// out of reach of the views of the controller's main volume, left out with
// LeaveOut; named by their names, or by their places in files without names.
void LeaveOutUndrawableObjects(CQlmQuorvantile& controller, std::vector<CString>& leftOut);

}  // namespace QlmSerialisedProject
