#pragma once
// The item fields of the implant library editor as the user typed them:
// name, diameter, length, angle and the four washer ("Anilha") values, and
// what the editor does with them: the checks before an item is stored, the
// automatic washer table, the writing of an item into the fields and of the
// fields into an item, and the list texts.
//
// Numbers are read as every typed number field reads them
// (QlmNumberFormat::FieldFloat: "3,5" is 3.5) and stored as floats; text
// that is no number, or none a float holds ("abc", "inf", "1e39"), is
// refused with its field's message.
//
// See also: CDialogImplantLib.
#include "platform/CString.h"

class vtkImplantCustom;

class QlmImplantItemFields {
public:
  // Washer values in field order: height, distance, outer and inner diameter.
  enum Washer { Height, Distance, OuterDiameter, InnerDiameter, WasherCount };

  CString Name;
  CString Diameter;
  CString Length;
  CString Angle = "0.0";
  CString Washers[WasherCount];

  // The first refused field's message, in this order: "Campo Nome vazio",
  // "Campo Nome Inválido: " and why the library file cannot keep the name,
  // "Campo Diametro Inválido" (not above 0), "Campo Comprimento Inválido"
  // (not above 0), "Campo Ângulo Inválido" (below 0), each of the last three
  // also for text that is no number; empty when all pass.
  CString CheckItem() const;
  // "Campo Anilha Inválido" when, `typed`, a washer field is no number, a
  // height not above 0, a distance below 0 (the automatic table itself
  // writes 0) or a diameter not above 0; under "Auto" when a field that is
  // not empty (empty stores 0) is no number. Null when they pass.
  const char* CheckWashers(bool typed) const;

  // The automatic washers of the diameter: the four texts and `colour` of
  // its row. False, changing nothing, for a diameter beyond the table (not
  // above 0 or above 6.1). The bounds 4.1, 5.1 and 6.1 are floats compared
  // with the diameter read as a double, so 4.1 falls into the row above 4.1.
  bool ApplyAutoWashers(float (&colour)[3]);

  // Name, diameter, length, angle and, for an implant, the washer values
  // into `item`; the fields must have passed the checks.
  void StoreInto(vtkImplantCustom* item, bool implant) const;
  // The item's name, its numbers with "%.2f" and, for an implant, its
  // washer values with "%.1f".
  void ShowItem(const vtkImplantCustom* item, bool implant);
  // Name, diameter and length empty, angle "0.0".
  void ClearItem();
  void ClearWashers();

  // The list texts of an implant (with its washers) and of a component.
  static CString ImplantText(const vtkImplantCustom* item);
  static CString ComponentText(const vtkImplantCustom* item);
};
