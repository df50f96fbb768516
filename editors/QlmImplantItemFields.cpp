#include "editors/QlmImplantItemFields.h"

#include <algorithm>
#include <cmath>

#include "libraries/QlmStoredText.h"
#include "libraries/vtkImplantCustom.h"
#include "platform/QlmNumberFormat.h"

namespace {

struct WasherRow {
  // The row holds diameters above the previous row's bound up to this one.
  double UpTo;
  const char* Texts[QlmImplantItemFields::WasherCount];
  float Colour[3];
};

// Single-precision bounds, as the table was always compared.
const WasherRow WasherTable[] = {
    {2.0, {"8.0", "0.0", "3.0", "1.5"}, {1, 0, 0}},
    {3.5, {"4.0", "5.0", "4.0", "3.5"}, {1, 1, 0}},
    {static_cast<double>(4.1f), {"4.0", "5.0", "5.0", "4.1"}, {0, 1, 0}},
    {static_cast<double>(5.1f), {"4.0", "5.0", "6.0", "5.1"}, {0, 0, 1}},
    {static_cast<double>(6.1f), {"4.0", "5.0", "7.0", "6.1"}, {0, 1, 1}},
};

// The field's value as stored: a float, or NaN when the text is no number a float holds.
float Stored(const CString& text) { return QlmNumberFormat::FieldFloat(text.Str()).value_or(NAN); }

// The automatic table leaves its fields empty beyond its rows: they store 0.
float StoredWasher(const CString& text) { return text.IsEmpty() ? 0.0f : Stored(text); }

bool Positive(const CString& text) { return Stored(text) > 0.0f; }
bool NotNegative(const CString& text) { return Stored(text) >= 0.0f; }

}  // namespace

CString QlmImplantItemFields::CheckItem() const {
  if (this->Name.IsEmpty()) return "Campo Nome vazio";
  if (const CString problem = QlmStoredText::Problem(this->Name, "nome"); !problem.IsEmpty())
    return "Campo Nome Inválido: " + problem;
  if (!Positive(this->Diameter)) return "Campo Diametro Inválido";
  if (!Positive(this->Length)) return "Campo Comprimento Inválido";
  if (!NotNegative(this->Angle)) return "Campo Ângulo Inválido";
  return CString();
}

const char* QlmImplantItemFields::CheckWashers(bool typed) const {
  constexpr const char* Refused = "Campo Anilha Inválido";
  if (!typed) {
    const bool stored = std::all_of(std::begin(this->Washers), std::end(this->Washers),
                                    [](const CString& text) { return std::isfinite(StoredWasher(text)); });
    return stored ? nullptr : Refused;
  }
  const bool valid = Positive(this->Washers[Height]) && NotNegative(this->Washers[Distance]) &&
                     Positive(this->Washers[OuterDiameter]) && Positive(this->Washers[InnerDiameter]);
  return valid ? nullptr : Refused;
}

bool QlmImplantItemFields::ApplyAutoWashers(float (&colour)[3]) {
  const double diameter = QlmNumberFormat::FieldNumber(this->Diameter.Str()).value_or(0.0);
  if (!(diameter > 0.0)) return false;
  for (const WasherRow& row : WasherTable) {
    if (diameter > row.UpTo) continue;
    std::copy(std::begin(row.Texts), std::end(row.Texts), this->Washers);
    std::copy(std::begin(row.Colour), std::end(row.Colour), colour);
    return true;
  }
  return false;
}

void QlmImplantItemFields::StoreInto(vtkImplantCustom* item, bool implant) const {
  item->Name = this->Name;
  item->Diameter = Stored(this->Diameter);
  item->Length = Stored(this->Length);
  item->Angle = Stored(this->Angle);
  item->Kind = implant ? vtkImplantCustom::Implant : vtkImplantCustom::Component;
  if (!implant) return;
  item->WasherHeight = StoredWasher(this->Washers[Height]);
  item->WasherDistance = StoredWasher(this->Washers[Distance]);
  item->WasherOuterDiameter = StoredWasher(this->Washers[OuterDiameter]);
  item->WasherInnerDiameter = StoredWasher(this->Washers[InnerDiameter]);
}

void QlmImplantItemFields::ShowItem(const vtkImplantCustom* item, bool implant) {
  this->Name = item->Name;
  this->Diameter = CString::Formatted("%.2f", item->Diameter);
  this->Length = CString::Formatted("%.2f", item->Length);
  this->Angle = CString::Formatted("%.2f", item->Angle);
  if (!implant) return;
  const float washers[WasherCount] = {item->WasherHeight, item->WasherDistance, item->WasherOuterDiameter,
                                      item->WasherInnerDiameter};
  for (int k = 0; k < WasherCount; ++k) this->Washers[k] = CString::Formatted("%.1f", washers[k]);
}

void QlmImplantItemFields::ClearItem() {
  this->Name.Empty();
  this->Diameter.Empty();
  this->Length.Empty();
  this->Angle = "0.0";
}

void QlmImplantItemFields::ClearWashers() {
  for (CString& text : this->Washers) text.Empty();
}

CString QlmImplantItemFields::ImplantText(const vtkImplantCustom* item) {
  return CString::Formatted("%s   Diam.: %.2f   Comp.: %.2f  Ang.: %.1f  Anilhas: H:%.1f D:%.1f DE:%.1f DI:%.1f",
                            item->Name.Str().c_str(), item->Diameter, item->Length, item->Angle, item->WasherHeight,
                            item->WasherDistance, item->WasherOuterDiameter, item->WasherInnerDiameter);
}

CString QlmImplantItemFields::ComponentText(const vtkImplantCustom* item) {
  return CString::Formatted("%s   Diam.: %.2f   Comp.: %.2f   Ang.: %.1f", item->Name.Str().c_str(), item->Diameter,
                            item->Length, item->Angle);
}
