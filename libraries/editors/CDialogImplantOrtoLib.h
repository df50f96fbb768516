#pragma once
// "Biblioteca Implantes Ortodontia" (290): the editor of an orthodontic
// library (".omp") file (see CQlmMultiPartLibEditor).
#include "libraries/COrtoLibFile.h"
#include "libraries/editors/CQlmMultiPartLibEditor.h"

class CDialogImplantOrtoLib : public CQlmMultiPartLibEditor<COrtoLibFile> {
public:
  static constexpr UINT TemplateID = 290;

  CDialogImplantOrtoLib();
};
