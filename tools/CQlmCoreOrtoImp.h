#pragma once
// The orthodontic tool: insert mode (1) attached on its own, modes 2 to 4 as
// a child of the composite tool; see CQlmCoreMultiPart.
#include "libraries/CDialogOrtoImpList.h"
#include "objects/CQlmOrtoImps.h"
#include "tools/CQlmCoreMultiPartOf.h"

class CQlmCoreOrtoImp : public CQlmCoreMultiPartOf<CQlmOrtoImps, CDialogOrtoImpList> {
public:
  // The core in mode 0; Owner and History are set by the controller.
  static CQlmCoreOrtoImp* New();

protected:
  CQlmCoreOrtoImp() = default;

  CQlmOrtoImps* Objects() const override;
  vtkLibrary* CurrentLibrary() const override;
  CLibraryToolBar* ToolBar() const override;
  Kind UndoFamily() const override { return Orthodontic; }
  const char* SelectedText() const override { return "OrtoImplant: %s"; }
  const char* NoneSelectedText() const override { return "Orto Implant: "; }
};
