#pragma once
// The colours of the planned objects (red, green, blue of 0 to 1): stored as
// three floats in project files, and given to their actors.
#include <vtkActor.h>
#include <vtkProperty.h>

#include "platform/CArchive.h"

namespace QlmObjectColors {

inline void Read(CArchive& archive, float color[3]) { archive >> color[0] >> color[1] >> color[2]; }
inline void Write(CArchive& archive, const float color[3]) { archive << color[0] << color[1] << color[2]; }
inline void Paint(vtkActor* actor, const float color[3]) {
  actor->GetProperty()->SetColor(color[0], color[1], color[2]);
}

}  // namespace QlmObjectColors
