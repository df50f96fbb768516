/*
 * Builds the Portuguese phrases by which warnings name planned objects. Each is a short phrase
 * with its article, meant to sit inside a longer sentence.
 */
#include "project/QlmObjectNames.h"

namespace QlmObjectNames {

CString Implant(int number) { return CString::Formatted("o implante %d", number); }

CString Orthodontic(const CString& itemName) { return "o implante ortodôntico " + itemName; }

CString Endodontic(const CString& itemName) { return "o implante endodôntico " + itemName; }

CString LibraryMesh(const CString& itemName) { return "a geometria " + itemName; }

CString Tooth(const CString& itemName) { return "o dente " + itemName; }

CString Ruler(size_t index, const char* view) {
  // The 0-based index is shown counting from 1, so index 0 of the axial list gives "a régua 1 da
  // vista axial".
  return CString::Formatted("a régua %d da vista %s", static_cast<int>(index + 1), view);
}

CString ImportedObject(const CString& name, size_t index) {
  return name.IsEmpty() ? CString::Formatted("o objeto importado %d", static_cast<int>(index + 1))
                        : "o objeto importado " + name;
}

}  // namespace QlmObjectNames
