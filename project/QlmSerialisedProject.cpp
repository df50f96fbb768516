#include "project/QlmSerialisedProject.h"

#include <vtkImageData.h>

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

namespace QlmSerialisedProject {

int ReadFile(const std::string& path, int& formatCode, const std::function<int(CArchive&, int32_t)>& read) {
  try {
    CFile file;
    if (!file.Open(path, CFile::modeRead)) return 0;
    CArchive archive(&file, CArchive::load, BufferSize);
    int32_t code = 0;
    archive >> code;
    formatCode = code;
    return read(archive, code);
  } catch (const std::exception&) {
    return 0;
  }
}

bool IsEarlyEnd(const std::exception& error) {
  const auto* archiveError = dynamic_cast<const CArchiveException*>(&error);
  return archiveError && archiveError->m_cause == CArchiveException::endOfFile;
}

void RequireBytes(CArchive& archive, size_t count, size_t size) {
  if (archive.GetBytesLeft() / size < count) {
    throw CArchiveException(CArchiveException::endOfFile, "records run past the end");
  }
}

void ReadVolumeAndGeometries(CArchive& archive, CQlmQuorvantile& controller) {
  controller.CTData->Serialize(archive);
  if (controller.CTData->ImageData->GetDimensions()[2] < 1) {
    throw CArchiveException(CArchiveException::badIndex, "main volume without slices");
  }
  controller.Geometries->GetObjectList().Serialize(archive);
}

void ReadArch(CArchive& archive, CQlmQuorvantile& controller) {
  CQlmPolyLine& arch = *controller.PolyLine;
  arch.Serialize(archive);
  CQlmArchRecord record;
  record.CaptureFrom(arch);
  if (!record.IsNearVolume(controller.CTData->GetPhysicalSize())) arch.Reset();
}

void ReadNames(CArchive& archive, CQlmObjectList& objects) {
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

void ShowOutdatedConverter() {
  QlmMessageBox(
      "Conversor desatualizado\nEntre em contato com a Quillmar Imediatamente\nAtualização importante para "
      "cirurgias guiadas!",
      "Atenção", QlmButtons::OkCancel, QlmIcon::None);
}

}  // namespace QlmSerialisedProject
