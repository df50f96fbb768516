#pragma once
// Reader of project files 445890: the CT volume, the imported geometries, the
// arch and the stored view values, which the controller's writer keeps as its
// view state (values out of range a new project's) for the view restore and
// the next save. Any failure refuses the file. An imported object whose mesh
// has a point that is not a number, or lies out of reach of the views, is
// left out, with a warning naming it by its place (the file holds no names).
#include "platform/CString.h"
#include "project/CQlmStoredViewValues.h"

class CQlmQuorvantile;

class CQlmProjectCreator2 {
public:
  static CQlmProjectCreator2* New();
  virtual ~CQlmProjectCreator2() = default;
  CQlmProjectCreator2(const CQlmProjectCreator2&) = delete;
  CQlmProjectCreator2& operator=(const CQlmProjectCreator2&) = delete;

  // 1 when the file at Path is a 445890 project and was read whole, else 0.
  int Load();

  CQlmQuorvantile* Controller = nullptr;  // not owned
  CString Path;
  int FormatCode;
  CQlmStoredViewValues StoredViewValues;

protected:
  CQlmProjectCreator2();
};
