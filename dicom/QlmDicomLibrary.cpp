#include "dicom/QlmDicomLibrary.h"

#include <gdcmGlobal.h>
#include <gdcmTrace.h>

#include <mutex>

namespace QlmDicomLibrary {

void Initialize() {
  static std::once_flag once;
  std::call_once(once, [] {
    gdcm::Trace::SetDebug(false);
    gdcm::Trace::SetWarning(false);
    gdcm::Trace::SetError(false);
    gdcm::Global::GetInstance().GetDicts();
  });
}

}  // namespace QlmDicomLibrary
