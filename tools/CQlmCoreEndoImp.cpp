/*
 * Binds the endodontic tool to the controller's endodontic container, its endodontic library slot
 * and the main frame's endodontic tool bar, which is null when there is no main frame.
 */
#include "tools/CQlmCoreEndoImp.h"

#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"

CQlmCoreEndoImp* CQlmCoreEndoImp::New() { return new CQlmCoreEndoImp; }

CQlmEndoImps* CQlmCoreEndoImp::Objects() const { return this->Owner->EndoImpsContainer; }

vtkLibrary* CQlmCoreEndoImp::CurrentLibrary() const { return this->Owner->Libraries[CQlmQuorvantile::Endodontic]; }

CLibraryToolBar* CQlmCoreEndoImp::ToolBar() const {
  return this->Owner->MainFrame ? &this->Owner->MainFrame->EndoToolBar : nullptr;
}
