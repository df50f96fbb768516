// The label options of the kinds' menus and the implant options, kept and
// applied by the label settings.
#include "app/CQlmLabelSettings.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"

// Each kind's menu maps onto the label settings by kind: mode 0 labels objects with their index
// and mode 1 with their name, and the Large, Medium and Small font commands pass sizes 18, 12 and
// 7.
void CQlmQuorvantile::SetDentesLabelIndex() { this->LabelSettings->SetLabelMode(Teeth, 0); }
void CQlmQuorvantile::SetDentesLabelName() { this->LabelSettings->SetLabelMode(Teeth, 1); }
void CQlmQuorvantile::HideDentesLabels() { this->LabelSettings->HideLabels(Teeth); }
void CQlmQuorvantile::SetDentesFontLarge() { this->LabelSettings->SetFontSize(Teeth, 18); }
void CQlmQuorvantile::SetDentesFontMedium() { this->LabelSettings->SetFontSize(Teeth, 12); }
void CQlmQuorvantile::SetDentesFontSmall() { this->LabelSettings->SetFontSize(Teeth, 7); }

// Same mapping as the teeth commands, with the meshes kind: index 0, name 1, fonts 18, 12 and 7.
void CQlmQuorvantile::SetGeomsLabelIndex() { this->LabelSettings->SetLabelMode(Meshes, 0); }
void CQlmQuorvantile::SetGeomsLabelName() { this->LabelSettings->SetLabelMode(Meshes, 1); }
void CQlmQuorvantile::HideGeomsLabels() { this->LabelSettings->HideLabels(Meshes); }
void CQlmQuorvantile::SetGeomsFontLarge() { this->LabelSettings->SetFontSize(Meshes, 18); }
void CQlmQuorvantile::SetGeomsFontMedium() { this->LabelSettings->SetFontSize(Meshes, 12); }
void CQlmQuorvantile::SetGeomsFontSmall() { this->LabelSettings->SetFontSize(Meshes, 7); }

// Same mapping for the endodontic kind; only the kind argument differs between these groups.
void CQlmQuorvantile::SetEndoLabelIndex() { this->LabelSettings->SetLabelMode(Endodontic, 0); }
void CQlmQuorvantile::SetEndoLabelName() { this->LabelSettings->SetLabelMode(Endodontic, 1); }
void CQlmQuorvantile::HideEndoLabels() { this->LabelSettings->HideLabels(Endodontic); }
void CQlmQuorvantile::SetEndoFontLarge() { this->LabelSettings->SetFontSize(Endodontic, 18); }
void CQlmQuorvantile::SetEndoFontMedium() { this->LabelSettings->SetFontSize(Endodontic, 12); }
void CQlmQuorvantile::SetEndoFontSmall() { this->LabelSettings->SetFontSize(Endodontic, 7); }

// Same mapping for the orthodontic kind.
void CQlmQuorvantile::SetOrtoLabelIndex() { this->LabelSettings->SetLabelMode(Orthodontic, 0); }
void CQlmQuorvantile::SetOrtoLabelName() { this->LabelSettings->SetLabelMode(Orthodontic, 1); }
void CQlmQuorvantile::HideOrtoLabels() { this->LabelSettings->HideLabels(Orthodontic); }
void CQlmQuorvantile::SetOrtoFontLarge() { this->LabelSettings->SetFontSize(Orthodontic, 18); }
void CQlmQuorvantile::SetOrtoFontMedium() { this->LabelSettings->SetFontSize(Orthodontic, 12); }
void CQlmQuorvantile::SetOrtoFontSmall() { this->LabelSettings->SetFontSize(Orthodontic, 7); }

// Implants have their own options: fill 1 is solid and 0 outline, and label 1 shows the size where
// the other kinds' mode 1 shows the name.
void CQlmQuorvantile::EditImplantOptions() { this->LabelSettings->EditImplantOptions(); }
void CQlmQuorvantile::SetImplantFillSolid() { this->LabelSettings->SetImplantFill(1); }
void CQlmQuorvantile::SetImplantFillOutline() { this->LabelSettings->SetImplantFill(0); }
void CQlmQuorvantile::SetImplantLabelIndex() { this->LabelSettings->SetImplantLabel(0); }
void CQlmQuorvantile::SetImplantLabelSize() { this->LabelSettings->SetImplantLabel(1); }

// Renders axial, panoramic, cross and 3D in turn; the delete, nerve and list commands call it
// after a change that can show in more than one view.
void CQlmQuorvantile::RenderFourViews() {
  this->WindowAxial->Render();
  this->WindowPanoramic->Render();
  this->WindowCross->Render();
  this->Window3D->Render();
}
