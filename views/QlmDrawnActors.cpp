#include "views/QlmDrawnActors.h"

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCellData.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRect.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTexture.h>
#include <vtkUnsignedCharArray.h>
#include <vtkWeakPointer.h>

#include <algorithm>
#include <map>
#include <utility>

#include "toolkit/QlmPixelScale.h"
#include "views/QlmRenderersSkipped.h"

namespace {

constexpr size_t Channels = 3;

// Whether the mapper colours its input by scalars: switching that off for
// nothing would make it build its buffers and shaders anew, here and at the
// view's next render.
bool ColoursByScalars(vtkMapper& mapper) {
  if (!mapper.GetScalarVisibility()) return false;
  if (mapper.GetScalarMode() != VTK_SCALAR_MODE_DEFAULT) return true;
  vtkDataSet* input = mapper.GetInputAsDataSet();
  return input && (input->GetPointData()->GetScalars() || input->GetCellData()->GetScalars());
}

// The flat look of each actor in each channel, kept from press to press while
// the actor's own look stays as it was: a new look at every press would make
// the actor's mapper build its shaders anew, here and at the view's next render.
class FlatLooks {
public:
  static vtkProperty* Of(vtkActor* actor, size_t channel) {
    static std::map<std::pair<vtkActor*, size_t>, FlatLook> looks;
    std::erase_if(looks, [](const auto& entry) { return !entry.second.Actor; });
    FlatLook& look = looks[{actor, channel}];
    vtkProperty* own = actor->GetProperty();
    if (look.Actor != actor || look.Own != own || look.OwnTime != own->GetMTime()) {
      look = {actor, own, own->GetMTime(), Flat(own, channel)};
    }
    return look.Flat;
  }

private:
  struct FlatLook {
    vtkWeakPointer<vtkActor> Actor;
    vtkWeakPointer<vtkProperty> Own;
    vtkMTimeType OwnTime = 0;
    vtkSmartPointer<vtkProperty> Flat;
  };

  // `own` in the colour of `channel` without textures: all ambient, so that
  // lights change nothing, and lit or unlit as `own`, so that the mapper keeps
  // the same shaders for both looks.
  static vtkSmartPointer<vtkProperty> Flat(vtkProperty* own, size_t channel) {
    double colour[3] = {0.0, 0.0, 0.0};
    colour[channel] = 1.0;
    vtkNew<vtkProperty> flat;
    flat->DeepCopy(own);
    flat->RemoveAllTextures();
    flat->SetAmbient(1.0);
    flat->SetDiffuse(0.0);
    flat->SetSpecular(0.0);
    flat->SetColor(colour);
    flat->SetEdgeColor(colour);
    flat->SetVertexColor(colour);
    return flat.GetPointer();
  }
};

// One render's actors drawn alone on black, each flat in its channel with
// the rest of its look (line width, opacity, representation) kept; the
// renderer's other props hidden. Everything is put back when it goes.
class AloneOnBlack {
public:
  AloneOnBlack(vtkRenderer* renderer, const std::vector<vtkActor*>& actors) : Renderer(renderer) {
    vtkPropCollection* props = renderer->GetViewProps();
    vtkCollectionSimpleIterator it;
    props->InitTraversal(it);
    while (vtkProp* prop = props->GetNextProp(it)) {
      if (!prop->GetVisibility() || std::find(actors.begin(), actors.end(), prop) != actors.end()) continue;
      prop->VisibilityOff();
      this->Hidden.push_back(prop);
    }
    for (size_t channel = 0; channel < actors.size(); ++channel) this->Flatten(actors[channel], channel);
    renderer->GetBackground(this->Background);
    this->Gradient = renderer->GetGradientBackground();
    this->PreserveColour = renderer->GetPreserveColorBuffer();
    renderer->SetBackground(0.0, 0.0, 0.0);
    renderer->GradientBackgroundOff();
    renderer->PreserveColorBufferOff();
  }

  ~AloneOnBlack() {
    this->Renderer->SetBackground(this->Background);
    this->Renderer->SetGradientBackground(this->Gradient);
    this->Renderer->SetPreserveColorBuffer(this->PreserveColour);
    for (const Look& look : this->Looks) {
      look.Actor->SetProperty(look.Property);
      look.Actor->SetTexture(look.Texture);
      if (look.Scalars) look.Actor->GetMapper()->ScalarVisibilityOn();
    }
    for (vtkProp* prop : this->Hidden) prop->VisibilityOn();
  }

  AloneOnBlack(const AloneOnBlack&) = delete;
  AloneOnBlack& operator=(const AloneOnBlack&) = delete;

private:
  struct Look {
    vtkActor* Actor;
    vtkSmartPointer<vtkProperty> Property;
    vtkSmartPointer<vtkTexture> Texture;
    bool Scalars;
  };

  void Flatten(vtkActor* actor, size_t channel) {
    vtkMapper* mapper = actor->GetMapper();
    const bool scalars = mapper && ColoursByScalars(*mapper);
    this->Looks.push_back({actor, actor->GetProperty(), actor->GetTexture(), scalars});
    if (scalars) mapper->ScalarVisibilityOff();
    actor->SetTexture(nullptr);
    actor->SetProperty(FlatLooks::Of(actor, channel));
  }

  vtkRenderer* Renderer;
  std::vector<vtkProp*> Hidden;
  std::vector<Look> Looks;
  double Background[3] = {0.0, 0.0, 0.0};
  bool Gradient = false;
  int PreserveColour = 0;
};

// The RGB of `area` with only `actors` drawn, each in its channel.
std::vector<unsigned char> DrawAlone(vtkRenderer* renderer, const std::vector<vtkActor*>& actors,
                                     const QlmDrawnActors::Block& area) {
  vtkRenderWindow* window = renderer->GetRenderWindow();
  vtkNew<vtkUnsignedCharArray> pixels;
  // The render draws the actors with flat copies of their properties: their
  // own get the window's scale first, which that render would give the copies alone.
  QlmPixelScale::ScaleLines(window);
  {
    const QlmRenderersSkipped others(window, renderer);
    const AloneOnBlack alone(renderer, actors);
    // The camera keeps the scissor for the one render that follows. A box of
    // just the block reads back its top row and right column black: one pixel more around it.
    vtkCamera* camera = renderer->GetActiveCamera();
    camera->SetScissorRect(vtkRecti(area[0] - 1, area[2] - 1, area[1] - area[0] + 3, area[3] - area[2] + 3));
    camera->SetUseScissor(true);
    window->Render();
  }
  if (window->GetPixelData(area[0], area[2], area[1], area[3], 0, pixels, 0) != 1) return {};
  return {pixels->GetPointer(0), pixels->GetPointer(0) + pixels->GetNumberOfValues()};
}

}  // namespace

QlmDrawnActors::QlmDrawnActors(vtkRenderer* renderer, const std::vector<vtkActor*>& actors, const Block& block) {
  if (actors.empty() || !renderer->GetDraw() || !renderer->GetRenderWindow()) return;
  int size[2] = {0, 0};
  int origin[2] = {0, 0};
  renderer->GetTiledSizeAndOrigin(&size[0], &size[1], &origin[0], &origin[1]);
  this->Area = {std::max(block[0], origin[0]), std::min(block[1], origin[0] + size[0] - 1),
                std::max(block[2], origin[1]), std::min(block[3], origin[1] + size[1] - 1)};
  if (this->Area[0] > this->Area[1] || this->Area[2] > this->Area[3]) return;
  for (size_t first = 0; first < actors.size(); first += Channels) {
    const size_t last = std::min(actors.size(), first + Channels);
    this->Renders.push_back(DrawAlone(renderer, {actors.begin() + first, actors.begin() + last}, this->Area));
  }
}

bool QlmDrawnActors::Shows(size_t index, int x, int y) const {
  if (index / Channels >= this->Renders.size()) return false;
  if (x < this->Area[0] || x > this->Area[1] || y < this->Area[2] || y > this->Area[3]) return false;
  const std::vector<unsigned char>& pixels = this->Renders[index / Channels];
  const size_t width = static_cast<size_t>(this->Area[1] - this->Area[0] + 1);
  const size_t pixel = static_cast<size_t>(y - this->Area[2]) * width + static_cast<size_t>(x - this->Area[0]);
  const size_t at = pixel * Channels + index % Channels;
  return at < pixels.size() && pixels[at] != 0;
}
