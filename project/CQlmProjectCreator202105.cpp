/*
 * Thin readers for 800700 and 800701 that pass their format code to CQlmProjectCreatorHead's
 * ReadLayout and RestoreViewsOf.
 */
#include "project/CQlmProjectCreator202105.h"

CQlmProjectCreator202105* CQlmProjectCreator202105::New() { return new CQlmProjectCreator202105; }

// The 800701 read runs only when the 800700 read refused the file.
int CQlmProjectCreator202105::Load() { return this->Read800700() || this->Read800701() ? 1 : 0; }

int CQlmProjectCreator202105::Read800700() { return this->ReadLayout(Format800700); }

int CQlmProjectCreator202105::Read800701() { return this->ReadLayout(Format800701); }

void CQlmProjectCreator202105::RestoreViews() {
  // FormatCode can match at most one of the two checks.
  if (this->FormatCode == Format800700) this->RestoreViews800700();
  if (this->FormatCode == Format800701) this->RestoreViews800701();
}

void CQlmProjectCreator202105::RestoreViews800700() { this->RestoreViewsOf(Format800700); }

void CQlmProjectCreator202105::RestoreViews800701() { this->RestoreViewsOf(Format800701); }
