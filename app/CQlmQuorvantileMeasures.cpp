// The controller's measuring objects: rulers and HU lines.
#include "app/CQlmQuorvantile.h"
#include "objects/CQlmHULines.h"
#include "objects/CQlmRullers.h"
#include "tools/CQlmCoreHULine.h"
#include "tools/CQlmCoreRuller.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"

// The rulers and HU lines come from CreateObject and are freed with delete in ReleaseMeasures; the
// two core tools come from New and are freed with Delete.
void CQlmQuorvantile::CreateMeasures() {
  this->Rullers = CQlmRullers::CreateObject();
  this->HULines = CQlmHULines::CreateObject();
  this->CoreRuller = CQlmCoreRuller::New();
  this->CoreHULine = CQlmCoreHULine::New();
}

// Needs CreateMeasures first and the four windows set; the rulers receive the windows and become
// the position listener in their slot.
void CQlmQuorvantile::BindMeasures() {
  this->Rullers->SetWindows(this->WindowAxial, this->WindowPanoramic, this->WindowCross, this->Window3D);
  this->PositionListeners[CQlmPositionListener::Rullers] = this->Rullers;
  this->HULines->Controller = this;
  this->CoreRuller->Owner = this;
  this->CoreHULine->Owner = this;
}

// Before the windows they draw into.
void CQlmQuorvantile::ReleaseMeasures() {
  if (this->CoreRuller) this->CoreRuller->Delete();
  this->CoreRuller = nullptr;
  if (this->CoreHULine) this->CoreHULine->Delete();
  this->CoreHULine = nullptr;
  // The slot is cleared only while it still holds these rulers, so a listener that other code
  // placed there is left alone.
  if (this->PositionListeners[CQlmPositionListener::Rullers] == this->Rullers)
    this->PositionListeners[CQlmPositionListener::Rullers] = nullptr;
  delete this->Rullers;
  this->Rullers = nullptr;
  delete this->HULines;
  this->HULines = nullptr;
}

void CQlmQuorvantile::SetRulerMode() { this->SetTool(4); }

// Tool 30 is the HU line tool: a second call leaves it for the implant selection mode instead of
// activating it again.
void CQlmQuorvantile::ToggleHULine() {
  if (this->Tool == 30) {
    this->SetSelectImplantMode();
    return;
  }
  this->SetTool(30);
  this->HULines->Activate(this->CoreHULine);
}
