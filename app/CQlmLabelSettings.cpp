/*
 * Holds the label mode, font size and shown flag of each library kind, and the implants' fill,
 * number and axis-line switches, and hands each change to the kind's container in the controller's
 * LabelOptions. Every option command except hiding ends in EndOption, which writes the settings
 * line, redraws the four views and marks the project modified. The screw and connector colours are
 * references into the project creator's implant defaults, so they live in the project.
 * ApplySettings runs after a project load: it sets defaults, reads each kind's settings line over
 * them and hands the result to the containers.
 */
#include "app/CQlmLabelSettings.h"

#include <algorithm>

#include "app/QlmConfig.h"
#include "app/QlmLibraryKind.h"
#include "project/CQlmProjectCreator202106.h"
#include "views/CDialogImplantAdv.h"
#include "views/CQlmImplantOptions.h"

namespace {

constexpr CQlmQuorvantile::LibraryKind Implants = CQlmQuorvantile::Implants;

// Font sizes in points of the dialog's radio buttons small, medium and large.
constexpr int RadioFontSizes[3] = {7, 12, 18};

// Maps a point size to its radio index; a size missing from the table gives 1, the medium button.
// For example, 12 gives 1, 18 gives 2 and 10 gives 1.
int FontRadio(int size) {
  for (int radio = 0; radio < 3; ++radio) {
    if (RadioFontSizes[radio] == size) return radio;
  }
  return 1;
}

void CopyColor(const float (&from)[3], float (&to)[3]) { std::copy(from, from + 3, to); }

}  // namespace

void CQlmLabelSettings::SetLabelMode(LibraryKind kind, int mode) {
  // When the slot is null, the fields and the settings line are still updated. Choosing a mode
  // also makes the labels shown again.
  if (CQlmLabelOptions* labels = this->Controller.LabelOptions[kind]) {
    labels->SetVisibilityNumber(1);
    labels->SetLabelMode(mode);
  }
  this->LabelsShown[kind] = 1;
  this->LabelModes[kind] = mode;
  this->EndOption(kind);
}

void CQlmLabelSettings::HideLabels(LibraryKind kind) {
  if (CQlmLabelOptions* labels = this->Controller.LabelOptions[kind]) labels->SetVisibilityNumber(0);
  this->LabelsShown[kind] = 0;
  this->Controller.RenderFourViews();
}

void CQlmLabelSettings::SetFontSize(LibraryKind kind, int size) {
  if (CQlmLabelOptions* labels = this->Controller.LabelOptions[kind]) labels->SetFontSize(size);
  this->FontSizes[kind] = size;
  this->EndOption(kind);
}

void CQlmLabelSettings::EndOption(LibraryKind kind) {
  this->WriteSettings(kind);
  this->Controller.RenderFourViews();
  this->Controller.Modified = 1;
}

void CQlmLabelSettings::WriteSettings(LibraryKind kind) {
  const QlmLibraryKind& row = QlmLibraryKind::Of(kind);
  // A kind whose row has no WriteLabels writes the whole implants line instead, from the Implants
  // slots, whatever `kind` is.
  if (row.WriteLabels) {
    row.WriteLabels(this->LabelModes[kind], this->FontSizes[kind]);
    return;
  }
  WriteConfigImplantsAdvanced(this->ScrewColor(), this->ConnectorColor(), this->LabelModes[Implants], this->ImplantFill,
                              this->ImplantNumbers, this->ImplantAxisLines, this->FontSizes[Implants]);
}

CQlmImplantOptions* CQlmLabelSettings::ImplantOptions() const {
  return dynamic_cast<CQlmImplantOptions*>(this->Controller.LabelOptions[Implants]);
}

// Returns a reference into the project creator's implant defaults, so a write through it changes
// what the project carries.
float (&CQlmLabelSettings::ScrewColor())[3] { return this->Controller.Creator202106->ImplantDefaults.Colors[0]; }

float (&CQlmLabelSettings::ConnectorColor())[3] { return this->Controller.Creator202106->ImplantDefaults.Colors[1]; }

void CQlmLabelSettings::SetImplantFill(int fill) {
  if (CQlmImplantOptions* implants = this->ImplantOptions()) implants->SetFill(fill);
  this->ImplantFill = fill;
  this->EndOption(Implants);
}

// The numbers are shown or hidden by the options dialog only.
void CQlmLabelSettings::SetImplantLabel(int mode) {
  if (CQlmImplantOptions* implants = this->ImplantOptions()) implants->SetLabelMode(mode);
  this->LabelModes[Implants] = mode;
  this->EndOption(Implants);
}

void CQlmLabelSettings::EditImplantOptions() {
  // The settings line is read over the fields first, so the dialog opens on what the settings file
  // holds.
  ReadConfigImplantsAdvanced(this->ScrewColor(), this->ConnectorColor(), this->LabelModes[Implants], this->ImplantFill,
                             this->ImplantNumbers, this->ImplantAxisLines, this->FontSizes[Implants]);
  CDialogImplantAdv dialog;
  CopyColor(this->ScrewColor(), dialog.ImplantColor);
  CopyColor(this->ConnectorColor(), dialog.ConnectorColor);
  dialog.Fill = this->ImplantFill;
  dialog.Description = this->LabelModes[Implants];
  dialog.ShowDescription = this->ImplantNumbers;
  dialog.ShowAxis = this->ImplantAxisLines;
  dialog.FontSize = FontRadio(this->FontSizes[Implants]);
  if (dialog.DoModal() != IDOK) return;
  CopyColor(dialog.ImplantColor, this->ScrewColor());
  CopyColor(dialog.ConnectorColor, this->ConnectorColor());
  this->LabelModes[Implants] = dialog.Description;
  this->ImplantNumbers = dialog.ShowDescription;
  this->ImplantAxisLines = dialog.ShowAxis;
  this->ImplantFill = dialog.Fill;
  // The radio index is clamped into 0 to 2 before the lookup, so an index of 3 still gives 18
  // points and -1 gives 7.
  this->FontSizes[Implants] = RadioFontSizes[std::clamp(dialog.FontSize, 0, 2)];
  // The container takes every option at once, each colour as three floats.
  if (CQlmImplantOptions* implants = this->ImplantOptions()) {
    const float* screw = this->ScrewColor();
    const float* connector = this->ConnectorColor();
    implants->SetFill(this->ImplantFill);
    implants->SetLabelMode(this->LabelModes[Implants]);
    implants->SetVisibilityNumber(this->ImplantNumbers);
    implants->SetVisibilityAxisLines(this->ImplantAxisLines);
    implants->SetScrewColor(screw[0], screw[1], screw[2]);
    implants->SetConectorColor(connector[0], connector[1], connector[2]);
    implants->SetLabelMode(this->LabelModes[Implants]);
    implants->SetFontSize(this->FontSizes[Implants]);
  }
  this->EndOption(Implants);
}

// The colours keep what the project carries unless the line has its own.
void CQlmLabelSettings::ApplyImplantSettings() {
  // These are set before the read, so that a value the line does not give keeps its default.
  this->LabelModes[Implants] = 0;
  this->ImplantFill = 1;
  this->ImplantNumbers = 1;
  this->ImplantAxisLines = 1;
  this->FontSizes[Implants] = 12;
  ReadConfigImplantsAdvanced(this->ScrewColor(), this->ConnectorColor(), this->LabelModes[Implants], this->ImplantFill,
                             this->ImplantNumbers, this->ImplantAxisLines, this->FontSizes[Implants]);
  CQlmImplantOptions* implants = this->ImplantOptions();
  // Without an implant container the fields are still read, and nothing is applied.
  if (!implants) return;
  const float* screw = this->ScrewColor();
  const float* connector = this->ConnectorColor();
  implants->SetFill(this->ImplantFill);
  implants->SetLabelMode(this->LabelModes[Implants]);
  implants->SetFontSize(this->FontSizes[Implants]);
  implants->SetVisibilityNumber(this->ImplantNumbers);
  implants->SetVisibilityAxisLines(this->ImplantAxisLines);
  implants->SetScrewColor(screw[0], screw[1], screw[2]);
  implants->SetConectorColor(connector[0], connector[1], connector[2]);
}

// Every kind starts at index labels of 12 points before its line is read.
void CQlmLabelSettings::ApplySettings() {
  this->ApplyImplantSettings();
  for (LibraryKind kind : QlmLibraryKind::StartUpOrder) {
    const QlmLibraryKind& row = QlmLibraryKind::Of(kind);
    // A kind with no ReadLabels keeps its fields unchanged here.
    if (!row.ReadLabels) continue;
    this->LabelModes[kind] = 0;
    this->FontSizes[kind] = 12;
    row.ReadLabels(this->LabelModes[kind], this->FontSizes[kind]);
    // Unlike the option commands, this neither writes the line nor marks the project modified.
    if (CQlmLabelOptions* labels = this->Controller.LabelOptions[kind]) {
      labels->SetLabelMode(this->LabelModes[kind]);
      labels->SetFontSize(this->FontSizes[kind]);
    }
  }
}
