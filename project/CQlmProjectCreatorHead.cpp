#include "project/CQlmProjectCreatorHead.h"

#include "app/CQlmQuorvantile.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/CQlmViewRestore.h"

namespace {

void CopyBlock(int has, vtkUnsignedCharArray* block, int& writerHas,
               vtkSmartPointer<vtkUnsignedCharArray>& writerBlock) {
  if (!has) return;
  writerBlock = vtkSmartPointer<vtkUnsignedCharArray>::New();
  writerBlock->DeepCopy(block);
  writerHas = 1;
}

}  // namespace

CQlmProjectCreatorHead::CQlmProjectCreatorHead()
    : MainVolumeBlock(vtkSmartPointer<vtkUnsignedCharArray>::New()),
      SecondVolumeBlock(vtkSmartPointer<vtkUnsignedCharArray>::New()),
      GeometryBlock(vtkSmartPointer<vtkUnsignedCharArray>::New()) {}

void CQlmProjectCreatorHead::HandOverBlocks(CQlmProjectCreatorHead& writer) const {
  CopyBlock(this->HasMainVolumeBlock, this->MainVolumeBlock, writer.HasMainVolumeBlock, writer.MainVolumeBlock);
  CopyBlock(this->HasSecondVolumeBlock, this->SecondVolumeBlock, writer.HasSecondVolumeBlock,
            writer.SecondVolumeBlock);
  CopyBlock(this->HasGeometryBlock, this->GeometryBlock, writer.HasGeometryBlock, writer.GeometryBlock);
}

int CQlmProjectCreatorHead::ReadLayout(int formatCode) {
  return this->Controller->Creator202106->ReadFile(formatCode, *this);
}

void CQlmProjectCreatorHead::RestoreViewsOf(int formatCode) {
  if (const CQlmViewRestore* restore = CQlmViewRestore::Of(formatCode)) {
    this->Controller->Creator202106->RestoreViews(*restore, this->ViewState);
  }
}
