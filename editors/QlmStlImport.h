#pragma once
// The one STL read of the program: the import of a mesh as a planning
// object and the meshes of the library editors.
//
// The toolkit's reader hands back whatever it parsed before a failure, so
// the read refuses, beside a file with fewer than 3 points or no polygon: a
// binary file shorter than its triangle count asks (84 + 50 bytes each), any
// read that raised a reader error and a mesh with a non-finite coordinate.
#include <vtkSmartPointer.h>

#include <string>

#include "platform/CString.h"

class vtkCommand;
class vtkPolyData;

namespace QlmStlImport {

// The file dialogs' filter of STL files.
inline constexpr const char* Filter = "stereolythographic (*.stl)|*.stl||";

// The mesh of the STL file at `path`, points merged, no scalar tags; its
// progress goes to `progress` when given. Null when refused (see above).
vtkSmartPointer<vtkPolyData> Read(const std::string& path, vtkCommand* progress = nullptr);

// The file's title with its letters composed, cut to 22 characters and
// "..." when longer than 25.
CString ObjectName(const CString& path);

// "Error importing <file name> !" in the box "Error Importing File", no owner.
void ShowReadError(const CString& path);

// "Erro importando <file name>: <cause>" in the same box: a mesh read but refused.
void ShowRefusal(const CString& path, const CString& cause);

}  // namespace QlmStlImport
