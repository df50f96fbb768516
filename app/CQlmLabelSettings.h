#pragma once
// The labels of the objects of each library kind (what they show, their
// font size, whether they are shown) and the implants' display options: kept
// here, applied to the kind's container (the controller's LabelOptions),
// written to the settings file; the views drawn again and the project
// modified after each option.
#include "app/CQlmQuorvantile.h"

class CQlmImplantOptions;

class CQlmLabelSettings {
public:
  using LibraryKind = CQlmQuorvantile::LibraryKind;
  static constexpr int Kinds = CQlmQuorvantile::LibraryKinds;

  explicit CQlmLabelSettings(CQlmQuorvantile& controller) : Controller(controller) {}
  CQlmLabelSettings(const CQlmLabelSettings&) = delete;
  CQlmLabelSettings& operator=(const CQlmLabelSettings&) = delete;

  // Labels per kind: mode 0 index, 1 name (implants: size); font size 7, 12
  // or 18 points; whether they are shown. The settings lines keep mode and size.
  int LabelModes[Kinds] = {};
  int FontSizes[Kinds] = {12, 12, 12, 12, 12};
  int LabelsShown[Kinds] = {1, 1, 1, 1, 1};
  // Implant cuts filled (1) or outlined (0); implant numbers and axis lines shown.
  int ImplantFill = 1;
  int ImplantNumbers = 1;
  int ImplantAxisLines = 1;

  // The option commands: the container, the field, the settings line, the
  // four views drawn again, the project modified. Hiding the labels only
  // hides them and draws the views.
  void SetLabelMode(LibraryKind kind, int mode);
  void HideLabels(LibraryKind kind);
  void SetFontSize(LibraryKind kind, int size);
  // The implant menu's fill (1 solid, 0 outline) and label (0 index, 1 size)
  // options, and the implant options dialog (nothing changes unless OK);
  // each writes the whole "Implants Advanced: " line.
  void SetImplantFill(int fill);
  void SetImplantLabel(int mode);
  void EditImplantOptions();
  // The settings lines applied to a project just loaded.
  void ApplySettings();

private:
  // The kind's settings line from the fields.
  void WriteSettings(LibraryKind kind);
  // The implant slot of the controller's LabelOptions, or null.
  CQlmImplantOptions* ImplantOptions() const;
  // Screw and connector colours of new implants: those the project carries.
  float (&ScrewColor())[3];
  float (&ConnectorColor())[3];
  // The implant options after a load: the defaults, the settings line over them, the container.
  void ApplyImplantSettings();
  // The option pattern after the container took the option: the line, the views, modified.
  void EndOption(LibraryKind kind);

  CQlmQuorvantile& Controller;
};
