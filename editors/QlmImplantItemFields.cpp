/*
 * Converts the implant editor's typed fields to and from a vtkImplantCustom and checks them first.
 * CheckItem and CheckWashers pass the fields through FirstRefused, which parses each text exactly
 * as StoreInto will later store it and reports the first value its range refuses. ShowItem writes
 * an item's floats back as text, so a round trip through the fields keeps them. A small table maps
 * the typed diameter to four washer texts and a colour: ApplyAutoWashers copies a row into the
 * fields, and AutoWashersKeep compares a row with what an item already holds.
 */
#include "editors/QlmImplantItemFields.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "libraries/QlmImplantSizes.h"
#include "libraries/vtkImplantCustom.h"
#include "platform/QlmNumberFormat.h"
#include "platform/QlmNumberRange.h"
#include "platform/QlmStoredText.h"

namespace {

// One row of the automatic washer table: the upper diameter bound, the four washer texts in Washer
// order and the washer colour as three components.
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

// The row of the diameter as typed, read as a double; null beyond the table.
const WasherRow* AutoWasherRow(const CString& diameterText) {
  // Text that does not parse becomes 0 and is refused by the next test. The rows are scanned in
  // ascending order, so the first bound at or above the diameter wins: 3.0 falls into the 3.5 row,
  // 3.6 into the 4.1f row, and 7.0 into none.
  const double diameter = QlmNumberFormat::FieldNumber(diameterText.Str()).value_or(0.0);
  // Written as a negation so that NaN, which fails every comparison, is refused along with 0 and
  // negatives.
  if (!(diameter > 0.0)) return nullptr;
  for (const WasherRow& row : WasherTable) {
    if (diameter <= row.UpTo) return &row;
  }
  return nullptr;
}

// Beyond the implant's own sizes: what a component's diameter and length
// and a typed washer's height and diameters take, the washer's distance,
// and the angle.
constexpr QlmNumberRange PartSize{0.0f, 100.0f, false, true};
constexpr QlmNumberRange WasherDistance{0.0f, 100.0f};
constexpr QlmNumberRange ItemAngle{0.0f, 360.0f};

// The field's value as stored: a float, or NaN when the text is no number a float holds.
float Stored(const CString& text) { return QlmNumberFormat::FieldFloat(text.Str()).value_or(NAN); }

// The automatic table leaves its fields empty beyond its rows: they store 0.
float StoredWasher(const CString& text) { return text.IsEmpty() ? 0.0f : Stored(text); }

// One number field's check: `message` and the range `what` takes, in `unit`, when it is refused.
struct NumberCheck {
  QlmImplantItemFields::Field Which;
  // Text and Range are references: a check lives only inside the FirstRefused call it is built
  // for, and what it points at outlives that call.
  const CString& Text;
  const QlmNumberRange& Range;
  const char* Message;
  const char* What;
  const char* Unit;
};

// The checks run in list order and stop at the first value the range does not hold. Text that is
// no number parses to NaN here. The message joins the field's own text, the thing asked for, the
// range's text and the unit.
std::optional<QlmImplantItemFields::Refusal> FirstRefused(std::initializer_list<NumberCheck> checks) {
  for (const NumberCheck& check : checks) {
    if (check.Range.Holds(Stored(check.Text))) continue;
    return QlmImplantItemFields::Refusal{
        check.Which,
        CString::Formatted("%s: digite %s %s %s", check.Message, check.What, check.Range.Text().c_str(), check.Unit)};
  }
  return std::nullopt;
}

}  // namespace

// Not const, because the Name field itself is handed to ComposeAndCheck, and the name is checked
// after its letters are composed.
std::optional<QlmImplantItemFields::Refusal> QlmImplantItemFields::CheckItem(bool implant) {
  // The empty name is refused before composing, with its own message.
  if (this->Name.IsEmpty()) return Refusal{NameField, "Campo Nome vazio"};
  if (const CString problem = QlmStoredText::ComposeAndCheck(this->Name, "nome"); !problem.IsEmpty())
    return Refusal{NameField, "Campo Nome Inválido: " + problem};
  // An implant's diameter and length are held to the implant sizes, a component's only to
  // PartSize. The angle range is the same for both.
  return FirstRefused({
      {DiameterField, this->Diameter, implant ? QlmImplantSizes::Diameter : PartSize, "Campo Diametro Inválido",
       "um diâmetro", "mm"},
      {LengthField, this->Length, implant ? QlmImplantSizes::Length : PartSize, "Campo Comprimento Inválido",
       "um comprimento", "mm"},
      {AngleField, this->Angle, ItemAngle, "Campo Ângulo Inválido", "um ângulo", "graus"},
  });
}

std::optional<QlmImplantItemFields::Refusal> QlmImplantItemFields::CheckWashers(bool typed) const {
  constexpr const char* Refused = "Campo Anilha Inválido";
  // Maps a washer to its field by offset: OuterDiameter, the third washer, gives FirstWasherField
  // + 2.
  const auto field = [](Washer washer) { return Field(FirstWasherField + static_cast<int>(washer)); };
  // Under "Auto" the fields hold table texts or stay empty, so only parsing is checked.
  // StoredWasher turns empty into 0 and text that is no number into NaN, which isfinite refuses.
  if (!typed) {
    for (int k = 0; k < WasherCount; ++k) {
      if (!std::isfinite(StoredWasher(this->Washers[k]))) return Refusal{field(Washer(k)), Refused};
    }
    return std::nullopt;
  }
  return FirstRefused({
      {field(Height), this->Washers[Height], PartSize, Refused, "uma altura", "mm"},
      {field(Distance), this->Washers[Distance], WasherDistance, Refused, "uma distância", "mm"},
      {field(OuterDiameter), this->Washers[OuterDiameter], PartSize, Refused, "um diâmetro externo", "mm"},
      {field(InnerDiameter), this->Washers[InnerDiameter], PartSize, Refused, "um diâmetro interno", "mm"},
  });
}

// The row's texts go into the washer fields, so StoreInto parses them like typed ones. On false,
// neither the fields nor the colour are touched.
bool QlmImplantItemFields::ApplyAutoWashers(float (&colour)[3]) {
  const WasherRow* row = AutoWasherRow(this->Diameter);
  if (!row) return false;
  std::copy(std::begin(row->Texts), std::end(row->Texts), this->Washers);
  std::copy(std::begin(row->Colour), std::end(row->Colour), colour);
  return true;
}

bool QlmImplantItemFields::AutoWashersKeep(const vtkImplantCustom* item) const {
  const WasherRow* row = AutoWasherRow(this->Diameter);
  // A diameter beyond the table leaves the fields as they stand, so nothing would change.
  if (!row) return true;
  const float washers[WasherCount] = {item->WasherHeight, item->WasherDistance, item->WasherOuterDiameter,
                                      item->WasherInnerDiameter};
  for (int k = 0; k < WasherCount; ++k) {
    // The row's texts are parsed with the same Stored that StoreInto uses, so an item stored from
    // this row compares exactly equal as floats.
    if (Stored(row->Texts[k]) != washers[k]) return false;
  }
  return std::equal(std::begin(row->Colour), std::end(row->Colour), item->WasherColor);
}

// Every number goes through Stored, the same parse as the checks. For a component, the item's
// washer values are left as they were.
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
  using QlmNumberFormat::FieldText;
  this->Name = item->Name;
  this->Diameter = FieldText(item->Diameter, 2);
  this->Length = FieldText(item->Length, 2);
  this->Angle = FieldText(item->Angle, 2);
  // A component leaves the washer fields as they stand.
  if (!implant) return;
  const float washers[WasherCount] = {item->WasherHeight, item->WasherDistance, item->WasherOuterDiameter,
                                      item->WasherInnerDiameter};
  for (int k = 0; k < WasherCount; ++k) this->Washers[k] = FieldText(washers[k], 1);
}

// The washer fields are untouched here; ClearWashers empties them separately.
void QlmImplantItemFields::ClearItem() {
  this->Name.Empty();
  this->Diameter.Empty();
  this->Length.Empty();
  this->Angle = "0.0";
}

void QlmImplantItemFields::ClearWashers() {
  for (CString& text : this->Washers) text.Empty();
}

// Diameter and length are printed with two decimals, the angle and the washers with one, from the
// stored floats rather than the typed texts.
CString QlmImplantItemFields::ImplantText(const vtkImplantCustom* item) {
  return CString::Formatted("%s   Diam.: %.2f   Comp.: %.2f  Ang.: %.1f  Anilhas: H:%.1f D:%.1f DE:%.1f DI:%.1f",
                            item->Name.Str().c_str(), item->Diameter, item->Length, item->Angle, item->WasherHeight,
                            item->WasherDistance, item->WasherOuterDiameter, item->WasherInnerDiameter);
}

CString QlmImplantItemFields::ComponentText(const vtkImplantCustom* item) {
  return CString::Formatted("%s   Diam.: %.2f   Comp.: %.2f   Ang.: %.1f", item->Name.Str().c_str(), item->Diameter,
                            item->Length, item->Angle);
}
