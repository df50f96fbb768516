#pragma once
// Reader of the project files of the 2016-07 generation: 800500 (volumes and
// imported geometries) and 800501 (the whole project, implants generic); owned
// by the controller and working on its members. No writer: the project is
// saved as 800901, with the kept blocks the controller hands over
// (CQlmProjectCreatorHead::HandOverBlocks). Each reader catches everything and
// reports 1 (read) or 0 (refused or failed).
#include "project/CQlmProjectCreatorHead.h"

class CQlmProjectCreator201607 : public CQlmProjectCreatorHead {
public:
  static constexpr int Format800500 = 800500;
  static constexpr int Format800501 = 800501;

  static CQlmProjectCreator201607* New();

  // Read800500, then Read800501: 1 when either took the file.
  int Load();
  int Read800500();
  int Read800501();
  // The view restore of FormatCode when it is 800500 or 800501; nothing otherwise.
  // Once the controller's views are wired.
  void RestoreViews();
  void RestoreViews800500();
  void RestoreViews800501();

protected:
  CQlmProjectCreator201607() = default;
};
