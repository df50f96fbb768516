/*
 * Reads STL meshes and words import failures. Read first refuses a binary file too short for the
 * triangles its header counts. It then runs the toolkit reader with points merged and no scalar
 * tags, and any error event from the reader or its executive raises a flag. Finally it refuses a
 * failed, empty or non-finite result. ObjectName and the two message functions derive texts from
 * the path for the callers.
 */
#include "editors/QlmStlImport.h"

#include <vtkCallbackCommand.h>
#include <vtkCellArray.h>
#include <vtkErrorCode.h>
#include <vtkExecutive.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>
#include <vtksys/SystemTools.hxx>

#include <QString>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/CQlmPrompter.h"
#include "platform/QlmPath.h"
#include "platform/QlmStoredText.h"
#include "toolkit/QlmMeshNumbers.h"

namespace {

// A title longer than 25 characters is cut to 22 and given "...", so the result is again 25
// characters long.
constexpr int LongestName = 25;
constexpr int ShortenedLength = 22;
// The STL binary layout: an 80-byte header and a 4-byte triangle count, then 50 bytes for each
// triangle.
constexpr uint64_t BinaryHeaderBytes = 84;
constexpr uint64_t BinaryTriangleBytes = 50;
constexpr const char* RefusalCaption = "Error Importing File";

// A file the reader takes as binary (its own test: whatever is not text)
// that ends before the triangles its header counts.
bool IsCutBinary(const std::string& native) {
  if (vtksys::SystemTools::DetectFileType(native.c_str()) == vtksys::SystemTools::FileTypeText) return false;
  std::error_code error;
  const uint64_t size = std::filesystem::file_size(native, error);
  // A file whose size cannot be read, or that is shorter than the header, counts as cut.
  if (error || size < BinaryHeaderBytes) return true;
  std::ifstream file(native, std::ios::binary);
  unsigned char count[4] = {};
  file.seekg(80);
  if (!file.read(reinterpret_cast<char*>(count), 4)) return true;
  // The count is little-endian, and the top byte is widened to 64 bits before its shift. A count
  // of 1000 needs 84 + 50 × 1000 = 50084 bytes, so a 50000-byte file is refused.
  const uint64_t triangles = count[0] | count[1] << 8 | count[2] << 16 | static_cast<uint64_t>(count[3]) << 24;
  return size < BinaryHeaderBytes + BinaryTriangleBytes * triangles;
}

}  // namespace

namespace QlmStlImport {

vtkSmartPointer<vtkPolyData> Read(const std::string& path, vtkCommand* progress) {
  const std::string native = QlmPath::ToNative(path);
  if (IsCutBinary(native)) return nullptr;
  vtkNew<vtkSTLReader> reader;
  reader->SetFileName(native.c_str());
  reader->MergingOn();
  reader->ScalarTagsOff();
  if (progress) reader->AddObserver(vtkCommand::ProgressEvent, progress);
  // The reader's errors are the answer here, not output.
  bool failed = false;
  // The callback raises the flag through its client data. It is attached to both the reader and
  // its executive, so an error raised by either is seen.
  vtkNew<vtkCallbackCommand> errors;
  errors->SetClientData(&failed);
  errors->SetCallback([](vtkObject*, unsigned long, void* failed, void*) { *static_cast<bool*>(failed) = true; });
  reader->AddObserver(vtkCommand::ErrorEvent, errors);
  reader->GetExecutive()->AddObserver(vtkCommand::ErrorEvent, errors);
  reader->Update();
  vtkPolyData* mesh = reader->GetOutput();
  // A reader error refuses the mesh even when some output came out. Under 3 points or no polygon
  // makes no surface.
  if (failed || reader->GetErrorCode() != vtkErrorCode::NoError || mesh->GetNumberOfPoints() < 3 ||
      mesh->GetNumberOfPolys() < 1 || QlmMeshNumbers::HoldsNonNumber(mesh))
    return nullptr;
  return mesh;
}

CString ObjectName(const CString& path) {
  const CString composed = QlmStoredText::Composed(CString(QlmPath::FileTitle(path.Str())));
  // Length is counted in code points through UTF-32, so a multibyte letter counts once and the cut
  // never splits one.
  const std::u32string title = QString::fromStdString(composed.Str()).toStdU32String();
  if (title.size() <= LongestName) return composed;
  return CString((QString::fromStdU32String(title.substr(0, ShortenedLength)) + "...").toStdString());
}

void ShowReadError(const CString& path) {
  QlmMessageBox("Error importing " + CString(QlmPath::FileName(path.Str())) + " !", RefusalCaption, QlmButtons::Ok,
                QlmIcon::Error);
}

void ShowRefusal(const CString& path, const CString& cause) {
  QlmMessageBox("Erro importando " + CString(QlmPath::FileName(path.Str())) + ": " + cause, RefusalCaption,
                QlmButtons::Ok, QlmIcon::Error);
}

}  // namespace QlmStlImport
