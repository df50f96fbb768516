/*
 * Reads a 445890 file through ReadFile, in order: the volume and geometries, the arch, then the
 * stored view values. Those values are turned into the writer's view state before undrawable
 * objects are left out. Any exception inside ReadFile makes Load return 0.
 */
#include "project/CQlmProjectCreator2.h"

#include "app/CQlmQuorvantile.h"
#include "objects/CQlmGeometries.h"
#include "platform/CArchive.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/CQlmProjectData.h"
#include "project/QlmSerialisedProject.h"

using namespace QlmSerialisedProject;

CQlmProjectCreator2* CQlmProjectCreator2::New() { return new CQlmProjectCreator2; }

CQlmProjectCreator2::CQlmProjectCreator2() : FormatCode(Format445890) {}

int CQlmProjectCreator2::Load() {
  return ReadFile(this->Path.Str(), this->FormatCode, [this](CArchive& archive, int32_t code) {
    if (code != Format445890) return 0;
    ReadVolumeAndGeometries(archive, *this->Controller);
    ReadArch(archive, *this->Controller);
    // This layout selects the 445890 field order of the stored view values.
    this->StoredViewValues.Load(archive, CQlmStoredViewValues::Layout::Generation445890);
    // The writer keeps the view state for the set-up and the next save.
    CQlmViewState& state = this->Controller->Creator202106->ViewState;
    // The assignment replaces the writer's whole view state, so ReplaceOutOfRange must come after
    // it, or its replacements would be overwritten.
    state = this->StoredViewValues.ToViewState();
    state.ReplaceOutOfRange();
    std::vector<CString> leftOut;
    LeaveOutUndrawableObjects(*this->Controller, leftOut);
    CQlmProjectData::ShowLeftOut(leftOut);
    return 1;
  });
}
