/*
 * Records only the renderers it switched off, so renderers that were already off stay off when it
 * goes.
 */
#include "views/QlmRenderersSkipped.h"

#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>

QlmRenderersSkipped::QlmRenderersSkipped(vtkRenderWindow* window, vtkRenderer* kept) {
  vtkRendererCollection* renderers = window->GetRenderers();
  vtkCollectionSimpleIterator it;
  renderers->InitTraversal(it);
  while (vtkRenderer* renderer = renderers->GetNextRenderer(it)) {
    // A null `kept` matches no renderer, so every drawing renderer is skipped.
    if (renderer == kept || !renderer->GetDraw()) continue;
    renderer->DrawOff();
    this->Skipped.push_back(renderer);
  }
}

QlmRenderersSkipped::~QlmRenderersSkipped() {
  for (vtkRenderer* renderer : this->Skipped) renderer->DrawOn();
}
