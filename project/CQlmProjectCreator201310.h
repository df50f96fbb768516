#pragma once
// Reader of the project files of the 2013-10 generation: 800000 (volumes and
// imported geometries) and 800001 (the whole project, implants generic); owned
// by the controller and working on its members. No writer: the project is
// saved as 800901; its blocks are not handed over, so that save compresses the
// volumes and meshes anew. Each reader catches everything and reports 1 (read)
// or 0 (refused or failed).
#include "project/CQlmProjectCreatorHead.h"

class CQlmProjectCreator201310 : public CQlmProjectCreatorHead {
public:
  static constexpr int Format800000 = 800000;
  static constexpr int Format800001 = 800001;

  static CQlmProjectCreator201310* New();

  // Read800000, then Read800001: 1 when either took the file.
  int Load();
  int Read800000();
  int Read800001();
  // The view restore of FormatCode when it is 800000 or 800001; nothing otherwise.
  // Once the controller's views are wired.
  void RestoreViews();
  void RestoreViews800000();
  void RestoreViews800001();

protected:
  CQlmProjectCreator201310() = default;
};
