#pragma once
// What every project creator of the 8000xx generations holds: the compressed
// blocks it read or wrote last with their flags, the controller it works on,
// the path of its next operation, the format code of the file last opened
// (also of one it refused) and the view state of the file it read last.
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>

#include "platform/CString.h"
#include "project/CQlmViewState.h"

class CQlmQuorvantile;

class CQlmProjectCreatorHead {
public:
  virtual ~CQlmProjectCreatorHead() = default;
  CQlmProjectCreatorHead(const CQlmProjectCreatorHead&) = delete;
  CQlmProjectCreatorHead& operator=(const CQlmProjectCreatorHead&) = delete;

  // Every block whose flag is set goes to `writer`, flagged there, so that its
  // next save writes those bytes unchanged: the volume blocks shared (kept
  // blocks are never changed), the geometry block copied (imports append to
  // the writer's).
  void HandOverBlocks(CQlmProjectCreatorHead& writer) const;

  int HasMainVolumeBlock = 0;
  int HasSecondVolumeBlock = 0;
  vtkSmartPointer<vtkUnsignedCharArray> MainVolumeBlock;
  vtkSmartPointer<vtkUnsignedCharArray> SecondVolumeBlock;
  int HasGeometryBlock = 0;
  vtkSmartPointer<vtkUnsignedCharArray> GeometryBlock;
  CQlmQuorvantile* Controller = nullptr;  // not owned
  CString Path;
  int FormatCode = 0;
  // Kept view state of the last file read that stores one; values whose
  // owners the controller does not hold yet are written back from here.
  CQlmViewState ViewState;

protected:
  // Empty blocks, flags 0.
  CQlmProjectCreatorHead();

  // The file at Path in the layout of `formatCode`, through the controller's
  // 2021-06 creator (CQlmProjectCreator202106::ReadFile): 1 or 0.
  int ReadLayout(int formatCode);
  // The views after a load of `formatCode` (its CQlmViewRestore row), with this creator's view state.
  void RestoreViewsOf(int formatCode);
};
