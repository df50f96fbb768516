#pragma once
// "Biblioteca Dentes" (300): the editor of a teeth library (".dnt") file (see CQlmGeomsLibEditor).
#include "libraries/CDentesLibFile.h"
#include "libraries/editors/CQlmGeomsLibEditor.h"

class CDialogDentesLib : public CQlmGeomsLibEditor<CDentesLibFile> {
public:
  static constexpr UINT TemplateID = 300;
  static constexpr UINT ListID = 1255, AddID = 1256, RemoveID = 1257, EditID = 1258,
                        LoadID = 1259;

  CDialogDentesLib();
};
