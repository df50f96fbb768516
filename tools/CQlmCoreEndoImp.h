#pragma once
// The endodontic tool: insert mode (1) attached on its own, modes 2 to 4 as
// a child of the composite tool; see CQlmCoreMultiPart.
#include "libraries/CDialogEndoImpList.h"
#include "objects/CQlmEndoImps.h"
#include "tools/CQlmCoreMultiPartOf.h"

class CQlmCoreEndoImp : public CQlmCoreMultiPartOf<CQlmEndoImps, CDialogEndoImpList> {
public:
  // The core in mode 0; Owner and History are set by the controller.
  static CQlmCoreEndoImp* New();

protected:
  CQlmCoreEndoImp() = default;

  CQlmEndoImps* Objects() const override;
  vtkLibrary* CurrentLibrary() const override;
  CLibraryToolBar* ToolBar() const override;
  Kind UndoFamily() const override { return Endodontic; }
  const char* SelectedText() const override { return "EndoImplant: %s"; }
  const char* NoneSelectedText() const override { return "Endo Implant: "; }
};
