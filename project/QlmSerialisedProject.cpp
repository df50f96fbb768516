/*
 * Holds the reading steps the serialised-generation readers share. ReadFile opens the file, reads
 * the format code and hands the archive to the caller's reader, turning any escaping exception
 * into 0. The other steps read records straight into the controller's objects through their own
 * Serialize, then replace or leave out values the views cannot use. ReadArch and the reach checks
 * need the main volume's physical size, so ReadVolumeAndGeometries must run first.
 */
#include "project/QlmSerialisedProject.h"

#include <vtkImageData.h>
#include <vtkPolyData.h>

#include <algorithm>

#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTData.h"
#include "ct/CQlmPolyLine.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmObjectList.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CFile.h"
#include "platform/CQlmPrompter.h"
#include "project/CQlmArchRecord.h"
#include "project/CQlmGeometryRecord.h"
#include "project/QlmObjectNames.h"
#include "project/QlmViewRanges.h"
#include "toolkit/QlmMeshNumbers.h"

namespace QlmSerialisedProject {

namespace {

// The colours and opacity of a damaged record that are not numbers become
// a new object's, as in the records of the newer generations.
void ReplaceNonNumbers(CQlmObject* object) {
  // The geometry record's ReplaceNonNumbers holds the replacement rule, so the object's colours
  // and opacity pass through a record and back.
  CQlmGeometryRecord record;
  std::copy_n(object->GetColor(), 3, record.Color);
  std::copy_n(object->GetColor2(), 3, record.Color2);
  record.Opacity = object->GetOpacity();
  record.ReplaceNonNumbers();
  object->SetColor(record.Color[0], record.Color[1], record.Color[2]);
  object->SetColor2(record.Color2[0], record.Color2[1], record.Color2[2]);
  object->SetOpacity(record.Opacity);
}

}  // namespace

int ReadFile(const std::string& path, int& formatCode, const std::function<int(CArchive&, int32_t)>& read) {
  try {
    CFile file;
    if (!file.Open(path, CFile::modeRead)) return 0;
    CArchive archive(&file, CArchive::load, BufferSize);
    int32_t code = 0;
    archive >> code;
    // formatCode is set before `read` runs, so the caller sees the code even when reading later
    // fails and 0 is returned.
    formatCode = code;
    return read(archive, code);
  } catch (const std::exception&) {
    return 0;
  }
}

bool IsEarlyEnd(const std::exception& error) {
  const auto* archiveError = dynamic_cast<const CArchiveException*>(&error);
  // Any other archive cause, such as badIndex for a volume without slices, is not an early end and
  // so refuses the file.
  return archiveError && archiveError->m_cause == CArchiveException::endOfFile;
}

void RequireBytes(CArchive& archive, size_t count, size_t size) {
  // Dividing the bytes left by the record size avoids the overflow that count * size could give.
  // With 10 bytes left and 4-byte records, 2 records fit, so a count of 3 raises.
  if (archive.GetBytesLeft() / size < count) {
    throw CArchiveException(CArchiveException::endOfFile, "records run past the end");
  }
}

void ReadVolumeAndGeometries(CArchive& archive, CQlmQuorvantile& controller) {
  controller.CTData->Serialize(archive);
  // A depth below 1 leaves nothing to show, so the file is refused as a bad index rather than
  // taken as an early end.
  if (controller.CTData->ImageData->GetDimensions()[2] < 1) {
    throw CArchiveException(CArchiveException::badIndex, "main volume without slices");
  }
  CQlmObjectList& objects = controller.Geometries->GetObjectList();
  objects.Serialize(archive);
  objects.ForEach(ReplaceNonNumbers);
}

void ReadArch(CArchive& archive, CQlmQuorvantile& controller) {
  CQlmPolyLine& arch = *controller.PolyLine;
  arch.Serialize(archive);
  CQlmArchRecord record;
  record.CaptureFrom(arch);
  if (!record.IsNearVolume(controller.CTData->GetPhysicalSize())) arch.Reset();
}

void ReadNames(CArchive& archive, CQlmObjectList& objects) {
  // Each name takes at least one byte, so a count above the bytes left is reported as an early end
  // before any name is read.
  RequireBytes(archive, static_cast<size_t>(objects.GetCount()), 1);
  objects.ForEach([&archive](CQlmObject* object) { archive >> object->Name; });
}

void ReadSecondVolume(CArchive& archive, CQlmQuorvantile& controller) {
  int32_t flag = 0;
  archive >> flag;
  if (!flag) return;
  controller.CTData2->SerializeVolume(archive);
  controller.SecondVolume = 1;
}

bool ReadReservedWords(CArchive& archive, CQlmQuorvantile& controller) {
  int32_t flag = 0;
  archive >> flag;
  if (!flag) return false;
  int32_t words[2] = {};
  archive >> words[0] >> words[1];
  controller.Reserved[0] = words[0];
  controller.Reserved[1] = words[1];
  return true;
}

void LeaveOutUndrawableObjects(CQlmQuorvantile& controller, std::vector<CString>& leftOut) {
  const float* size = controller.CTData->GetPhysicalSize();
  LeaveOut(
      controller.Geometries->GetObjectList(),
      [size](CQlmObject& object, size_t k) {
        vtkPolyData* mesh = object.GetPolyData();
        const CString name = QlmObjectNames::ImportedObject(object.Name, k);
        if (QlmMeshNumbers::HoldsNonNumber(mesh)) return QlmNonNumbers::Sentence(name);
        // An object without a mesh counts as within reach.
        const bool within = !mesh || QlmViewRanges::BoundsWithinReach(mesh->GetBounds(), size);
        return within ? CString() : QlmNonNumbers::OutOfReach(name);
      },
      leftOut);
}

void ShowOutdatedConverter() {
  QlmMessageBox(
      "Conversor desatualizado\nEntre em contato com a Quillmar Imediatamente\nAtualização importante para "
      "cirurgias guiadas!",
      "Atenção", QlmButtons::OkCancel, QlmIcon::None);
}

}  // namespace QlmSerialisedProject
