/*
 * Reads a 767768 file through ReadFile, whose callback gets the archive and the format code read
 * from it. The callback returns 0 to refuse a file, 1 to accept it. A 767767 code shows the
 * outdated-converter message and refuses the file. After the volume and geometries, the trailer is
 * read inside a try, so an early end keeps what was read whole.
 */
#include "project/CQlmProjectCreator1.h"

#include <exception>

#include "app/CQlmQuorvantile.h"
#include "objects/CQlmGeometries.h"
#include "platform/CArchive.h"
#include "project/CQlmProjectData.h"
#include "project/QlmSerialisedProject.h"

using namespace QlmSerialisedProject;

CQlmProjectCreator1* CQlmProjectCreator1::New() { return new CQlmProjectCreator1; }

CQlmProjectCreator1::CQlmProjectCreator1() : FormatCode(Format767768) {}

int CQlmProjectCreator1::Load() {
  return ReadFile(this->Path.Str(), this->FormatCode, [this](CArchive& archive, int32_t code) {
    if (code == Format767767) {
      ShowOutdatedConverter();
      return 0;
    }
    if (code != Format767768) return 0;
    ReadVolumeAndGeometries(archive, *this->Controller);
    try {
      this->ReadTrailer(archive);
    } catch (const std::exception& error) {
      // Any other exception refuses the file. An early end sets HasTrailer to 0, even when
      // ReadTrailer had set it to 1 before the second volume ran out.
      if (!IsEarlyEnd(error)) return 0;
      this->HasTrailer = 0;
    }
    std::vector<CString> leftOut;
    // Undrawable objects are left out even when the file ended early, since both paths reach here.
    LeaveOutUndrawableObjects(*this->Controller, leftOut);
    CQlmProjectData::ShowLeftOut(leftOut);
    return 1;
  });
}

void CQlmProjectCreator1::ReadTrailer(CArchive& archive) {
  ReadNames(archive, this->Controller->Geometries->GetObjectList());
  int32_t trailer = 0;
  archive >> trailer;
  // Any non-zero flag, 5 for example, counts as 1.
  this->HasTrailer = trailer ? 1 : 0;
  if (!trailer) {
    ShowOutdatedConverter();
    return;
  }
  ReadSecondVolume(archive, *this->Controller);
  // When the reserved words are not read, the closing word is not read either.
  if (!ReadReservedWords(archive, *this->Controller)) return;
  int32_t unused = 0;
  // The closing word is read and discarded.
  archive >> unused;
}
