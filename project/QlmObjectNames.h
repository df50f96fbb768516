#pragma once
// How the messages of the project and guide files name a planned object:
// "o implante 2", "a régua 1 da vista axial", "o objeto importado Guia".
#include <cstddef>

#include "platform/CString.h"

namespace QlmObjectNames {

CString Implant(int number);
CString Orthodontic(const CString& itemName);
CString Endodontic(const CString& itemName);
CString LibraryMesh(const CString& itemName);
CString Tooth(const CString& itemName);
// Ruler `index` (0-based) of the list of `view` ("3D", "axial", "panorâmica", "transversal").
CString Ruler(size_t index, const char* view);
// By its name; one without a name (the oldest files hold none) by its place
// in the list, `index` 0-based.
CString ImportedObject(const CString& name, size_t index);

}  // namespace QlmObjectNames
