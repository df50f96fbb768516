/*
 * Copies the selected point's placement, flips Step's sign before adding it to the y translation
 * so moves go -0.5, +0.5, -0.5, and then releases the axial view's left button.
 */
#include "bench/app/QlmBenchArchPointMove.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>

#include "app/CQlmQuorvantile.h"
#include "ct/CQlmPolyLine.h"
#include "views/CQlmInteractorStyle2.h"

void QlmBenchArchPointMove::Move(CQlmQuorvantile& controller) {
  vtkNew<vtkMatrix4x4> placement;
  placement->DeepCopy(controller.PolyLine->GetSelectedPointMatrix());
  this->Step = -this->Step;
  placement->SetElement(1, 3, placement->GetElement(1, 3) + this->Step);
  controller.PolyLine->MoveSelectedPoint(placement);
  controller.StyleAxial->OnLeftButtonUp(0, 400, 300);
}
