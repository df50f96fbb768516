#pragma once
// "Biblioteca 3D - STL" (301): the editor of a mesh library (".geo") file (see CQlmGeomsLibEditor).
#include "editors/CQlmGeomsLibEditor.h"
#include "libraries/CGeomsLibFile.h"

class CDialogGeomsLib : public CQlmGeomsLibEditor<CGeomsLibFile> {
public:
  static constexpr UINT TemplateID = 301;
  static constexpr UINT ListID = 1260, AddID = 1261, RemoveID = 1262, EditID = 1263,
                        LoadID = 1264;

  CDialogGeomsLib();
};
