/*
 * Supplies the orthodontic family's hooks: its objects container, the orthodontic library, and the
 * main frame's orthodontic tool bar (null when no main frame exists).
 */
#include "tools/CQlmCoreOrtoImp.h"

#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"

CQlmCoreOrtoImp* CQlmCoreOrtoImp::New() { return new CQlmCoreOrtoImp; }

CQlmOrtoImps* CQlmCoreOrtoImp::Objects() const { return this->Owner->OrtoImpsContainer; }

vtkLibrary* CQlmCoreOrtoImp::CurrentLibrary() const { return this->Owner->Libraries[CQlmQuorvantile::Orthodontic]; }

CLibraryToolBar* CQlmCoreOrtoImp::ToolBar() const {
  return this->Owner->MainFrame ? &this->Owner->MainFrame->OrtoToolBar : nullptr;
}
