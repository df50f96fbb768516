#pragma once
// "Biblioteca Dentes" (300): the editor of a teeth library (".dnt") file (see CQlmGeomsLibEditor).
#include "editors/CQlmGeomsLibEditor.h"
#include "libraries/CDentesLibFile.h"

class CDialogDentesLib : public CQlmGeomsLibEditor<CDentesLibFile> {
public:
  static constexpr UINT TemplateID = 300;
  static constexpr UINT ListID = 1255, AddID = 1256, RemoveID = 1257, EditID = 1258,
                        LoadID = 1259;

  CDialogDentesLib();
};
