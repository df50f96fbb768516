#pragma once
// The item fields of the implant library editor as the user typed them:
// name, diameter, length, angle and the four washer ("Anilha") values, and
// what the editor does with them: the checks before an item is stored, the
// automatic washer table, the writing of an item into the fields and of the
// fields into an item, and the list texts.
//
// Numbers are read as every typed number field reads them
// (QlmNumberFormat::FieldFloat: "3,5" is 3.5) and stored as floats. A
// field refuses text that is no number and a value outside its range, with
// its message and the range: an implant's diameter and length take the
// implant sizes (QlmImplantSizes), a component's up to 100 mm, the angle 0
// to 360 degrees, a typed washer value up to 100 mm.
//
// See also: CDialogImplantLib.
#include <optional>

#include "platform/CString.h"

class vtkImplantCustom;

class QlmImplantItemFields {
public:
  // Washer values in field order: height, distance, outer and inner diameter.
  enum Washer { Height, Distance, OuterDiameter, InnerDiameter, WasherCount };

  // Which field a refusal is about: the item's four, then the washers in
  // Washer order (FirstWasherField + Washer).
  enum Field { NameField, DiameterField, LengthField, AngleField, FirstWasherField };
  struct Refusal {
    Field Which;
    CString Text;
  };

  CString Name;
  CString Diameter;
  CString Length;
  CString Angle = "0.0";
  CString Washers[WasherCount];

  // The first refused field, after the name's letters were composed, in
  // this order: "Campo Nome vazio", "Campo Nome Inválido: " and why the
  // library file cannot keep the name, then
  // "Campo Diametro Inválido", "Campo Comprimento Inválido" and "Campo
  // Ângulo Inválido", each followed by ": digite " and the field's range
  // ("um diâmetro acima de 0.1 e abaixo de 10 mm"); none when all pass.
  std::optional<Refusal> CheckItem(bool implant);
  // `typed`: the first washer field that is no number or outside its range
  // (height and diameters above 0, distance from 0, since the automatic
  // table writes 0, all up to 100 mm), with "Campo Anilha Inválido: digite "
  // and the range. Under "Auto", "Campo Anilha Inválido" for a field that is
  // not empty (empty stores 0) and no number. None when they pass.
  std::optional<Refusal> CheckWashers(bool typed) const;

  // The automatic washers of the diameter: the four texts and `colour` of
  // its row. False, changing nothing, for a diameter beyond the table (not
  // above 0 or above 6.1). The bounds 4.1, 5.1 and 6.1 are floats compared
  // with the diameter read as a double, so 4.1 falls into the row above 4.1.
  bool ApplyAutoWashers(float (&colour)[3]);
  // Whether "Auto" would store `item`'s washers and washer colour unchanged
  // from the diameter field: its row holds them, or the diameter lies
  // beyond the table, which leaves the washer fields as they stand.
  bool AutoWashersKeep(const vtkImplantCustom* item) const;

  // Name, diameter, length, angle and, for an implant, the washer values
  // into `item`; the fields must have passed the checks.
  void StoreInto(vtkImplantCustom* item, bool implant) const;
  // The item's name, its numbers with two decimals and, for an implant, its
  // washer values with one, each with more where the stored float needs
  // them, so that storing the fields unchanged keeps the item's values.
  void ShowItem(const vtkImplantCustom* item, bool implant);
  // Name, diameter and length empty, angle "0.0".
  void ClearItem();
  void ClearWashers();

  // The list texts of an implant (with its washers) and of a component.
  static CString ImplantText(const vtkImplantCustom* item);
  static CString ComponentText(const vtkImplantCustom* item);
};
