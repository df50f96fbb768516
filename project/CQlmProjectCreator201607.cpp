/*
 * Thin readers for 800500 and 800501 that pass their format code to CQlmProjectCreatorHead's
 * ReadLayout and RestoreViewsOf.
 */
#include "project/CQlmProjectCreator201607.h"

CQlmProjectCreator201607* CQlmProjectCreator201607::New() { return new CQlmProjectCreator201607; }

// The 800501 read runs only when the 800500 read refused the file.
int CQlmProjectCreator201607::Load() { return this->Read800500() || this->Read800501() ? 1 : 0; }

int CQlmProjectCreator201607::Read800500() { return this->ReadLayout(Format800500); }

int CQlmProjectCreator201607::Read800501() { return this->ReadLayout(Format800501); }

void CQlmProjectCreator201607::RestoreViews() {
  // FormatCode can match at most one of the two checks.
  if (this->FormatCode == Format800500) this->RestoreViews800500();
  if (this->FormatCode == Format800501) this->RestoreViews800501();
}

void CQlmProjectCreator201607::RestoreViews800500() { this->RestoreViewsOf(Format800500); }

void CQlmProjectCreator201607::RestoreViews800501() { this->RestoreViewsOf(Format800501); }
