#pragma once
// "Biblioteca Implantes Endodontia" (319): the editor of an endodontic
// library (".end") file (see CQlmMultiPartLibEditor).
#include "libraries/CEndoLibFile.h"
#include "libraries/editors/CQlmMultiPartLibEditor.h"

class CDialogEndoLib : public CQlmMultiPartLibEditor<CEndoLibFile> {
public:
  static constexpr UINT TemplateID = 319;

  CDialogEndoLib();
};
