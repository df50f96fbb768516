#pragma once
// Reader of the project files of the 2021-05 generation: 800700 (volumes and
// imported geometries) and 800701 (the whole project, implants named by their
// library); owned by the controller and working on its members. No writer: the
// project is saved as 800901, with the kept blocks the controller hands over
// (CQlmProjectCreatorHead::HandOverBlocks). Each reader catches everything and
// reports 1 (read) or 0 (refused or failed).
#include "project/CQlmProjectCreatorHead.h"

class CQlmProjectCreator202105 : public CQlmProjectCreatorHead {
public:
  static constexpr int Format800700 = 800700;
  static constexpr int Format800701 = 800701;

  static CQlmProjectCreator202105* New();

  // Read800700, then Read800701: 1 when either took the file.
  int Load();
  int Read800700();
  int Read800701();
  // The view restore of FormatCode when it is 800700 or 800701; nothing otherwise.
  // Once the controller's views are wired.
  void RestoreViews();
  void RestoreViews800700();
  void RestoreViews800701();

protected:
  CQlmProjectCreator202105() = default;
};
