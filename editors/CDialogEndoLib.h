#pragma once
// "Biblioteca Implantes Endodontia" (319): the editor of an endodontic
// library (".end") file (see CQlmMultiPartLibEditor).
#include "editors/CQlmMultiPartLibEditor.h"
#include "libraries/CEndoLibFile.h"

class CDialogEndoLib : public CQlmMultiPartLibEditor<CEndoLibFile> {
public:
  static constexpr UINT TemplateID = 319;

  CDialogEndoLib();
};
