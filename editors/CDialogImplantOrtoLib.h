#pragma once
// "Biblioteca Implantes Ortodontia" (290): the editor of an orthodontic
// library (".omp") file (see CQlmMultiPartLibEditor).
#include "editors/CQlmMultiPartLibEditor.h"
#include "libraries/COrtoLibFile.h"

class CDialogImplantOrtoLib : public CQlmMultiPartLibEditor<COrtoLibFile> {
public:
  static constexpr UINT TemplateID = 290;

  CDialogImplantOrtoLib();
};
