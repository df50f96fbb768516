#include "project/CQlmProjectCreatorHead.h"

#include "app/CQlmQuorvantile.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/CQlmViewRestore.h"

namespace {

// The writer's block becomes `block`, or a copy of it when the writer changes
// it in place (a mesh import appends to the geometry block).
void HandOver(int has, vtkUnsignedCharArray* block, bool copy, int& writerHas,
              vtkSmartPointer<vtkUnsignedCharArray>& writerBlock) {
  if (!has) return;
  if (copy) {
    writerBlock = vtkSmartPointer<vtkUnsignedCharArray>::New();
    writerBlock->DeepCopy(block);
  } else {
    writerBlock = block;
  }
  writerHas = 1;
}

}  // namespace

CQlmProjectCreatorHead::CQlmProjectCreatorHead()
    : MainVolumeBlock(vtkSmartPointer<vtkUnsignedCharArray>::New()),
      SecondVolumeBlock(vtkSmartPointer<vtkUnsignedCharArray>::New()),
      GeometryBlock(vtkSmartPointer<vtkUnsignedCharArray>::New()) {}

void CQlmProjectCreatorHead::HandOverBlocks(CQlmProjectCreatorHead& writer) const {
  // Nothing changes a volume block once it is kept: both sides may hold the same bytes.
  HandOver(this->HasMainVolumeBlock, this->MainVolumeBlock, false, writer.HasMainVolumeBlock, writer.MainVolumeBlock);
  HandOver(this->HasSecondVolumeBlock, this->SecondVolumeBlock, false, writer.HasSecondVolumeBlock,
           writer.SecondVolumeBlock);
  HandOver(this->HasGeometryBlock, this->GeometryBlock, true, writer.HasGeometryBlock, writer.GeometryBlock);
}

int CQlmProjectCreatorHead::ReadLayout(int formatCode) {
  return this->Controller->Creator202106->ReadFile(formatCode, *this);
}

void CQlmProjectCreatorHead::RestoreViewsOf(int formatCode) {
  if (const CQlmViewRestore* restore = CQlmViewRestore::Of(formatCode)) {
    this->Controller->Creator202106->RestoreViews(*restore, this->ViewState);
  }
}
