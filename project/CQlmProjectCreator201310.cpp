/*
 * Thin readers for 800000 and 800001 that pass their format code to CQlmProjectCreatorHead's
 * ReadLayout and RestoreViewsOf.
 */
#include "project/CQlmProjectCreator201310.h"

CQlmProjectCreator201310* CQlmProjectCreator201310::New() { return new CQlmProjectCreator201310; }

// The 800001 read runs only when the 800000 read refused the file.
int CQlmProjectCreator201310::Load() { return this->Read800000() || this->Read800001() ? 1 : 0; }

int CQlmProjectCreator201310::Read800000() { return this->ReadLayout(Format800000); }

int CQlmProjectCreator201310::Read800001() { return this->ReadLayout(Format800001); }

void CQlmProjectCreator201310::RestoreViews() {
  // FormatCode can match at most one of the two checks.
  if (this->FormatCode == Format800000) this->RestoreViews800000();
  if (this->FormatCode == Format800001) this->RestoreViews800001();
}

void CQlmProjectCreator201310::RestoreViews800000() { this->RestoreViewsOf(Format800000); }

void CQlmProjectCreator201310::RestoreViews800001() { this->RestoreViewsOf(Format800001); }
