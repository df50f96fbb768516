// The rulers of an 800901 file: section 11 (3D view) and section 15 (colour
// turns and the axial, panoramic and cross-section lists).
#include <algorithm>

#include "app/CQlmQuorvantile.h"
#include "objects/CQlmRullers.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/CQlmProjectData.h"
#include "toolkit/vtkRullerSource.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"

namespace {

// Points and colour of a record into the ruler; its length is computed again.
template <typename Record>
void SetRullerValues(const Record& record, CQlmRullerBase& ruller) {
  ruller.GetSource()->SetPoint1(record.Point1);
  ruller.GetSource()->SetPoint2(record.Point2);
  ruller.SetColor(record.Color[0], record.Color[1], record.Color[2]);
  // The size is recalculated only after both points are set, so it comes from the record's pair of
  // points.
  ruller.GetSource()->CalcSize();
}

// The view's current slice comes later, with the view state.
void TakeList(const std::vector<CQlmRullerRecord>& records, CQlmRullerList& list, CQlmLayeredWindow* window) {
  // Appends to the list without clearing it; each ruler takes the record's selection and slice
  // before its window.
  for (const CQlmRullerRecord& record : records) {
    CQlmRuller* ruller = list.AddNewRuller();
    SetRullerValues(record, *ruller);
    ruller->SetSelected(record.Selected);
    ruller->SetSlice(record.Slice, ruller->GetCurrentSlice());
    ruller->SetWindow(window);
    // Reaches the renderer only as the last step, after its values, slice and window are set.
    ruller->AddToRenderer();
  }
}

// Works for any list whose ForEach hands out CQlmRullerBase pointers; records come back in list
// order.
template <typename List>
std::vector<CQlmRullerRecord> GiveList(const List& list) {
  std::vector<CQlmRullerRecord> records;
  list.ForEach([&records](const CQlmRullerBase* ruller) { records.emplace_back().CaptureFrom(*ruller); });
  return records;
}

}  // namespace

void CQlmProjectCreator202106::TakeRulers(const CQlmProjectData& data) {
  CQlmQuorvantile& controller = *this->Controller;
  CQlmRullers& rullers = *controller.Rullers;
  // 3D rulers show on every slice, unselected.
  for (const CQlmRuller3DRecord& record : data.Rulers3D) {
    CQlmRuller* ruller = rullers.GetList3D()->AddNewRuller();
    // Set3D and SetSlice(-1, -1) come before the values, as the shared helper does not touch
    // either.
    ruller->Set3D(1);
    ruller->SetSlice(-1, -1);
    SetRullerValues(record, *ruller);
    ruller->SetVisibility(record.Visible);
    ruller->SetSelected(0);
    ruller->SetWindow(controller.Window3D);
    ruller->AddToRenderer();
  }
  // Copies exactly three counters, so data.RulerColorCounters must hold at least three values.
  std::copy_n(data.RulerColorCounters, 3, rullers.NextColor);
  TakeList(data.RulersAxial, *rullers.GetListAxial(), controller.WindowAxial);
  TakeList(data.RulersPanoramic, *rullers.GetListPanoramic(), controller.WindowPanoramic);
  // Cross-section rulers take their slice through SetSections after the window is set, and no
  // AddToRenderer call is made for them here.
  for (const CQlmRullerRecord& record : data.RulersCross) {
    CQlmRuller9* ruller = rullers.GetListCross()->AddNewRuller();
    SetRullerValues(record, *ruller);
    ruller->SetSelected(record.Selected);
    ruller->SetWindow(controller.WindowCross);
    ruller->SetSections(record.Slice, ruller->GetCurrentSlice());
  }
}

void CQlmProjectCreator202106::GiveRulers(CQlmProjectData& data) const {
  const CQlmRullers& rullers = *this->Controller->Rullers;
  // Rulers3D is cleared before filling, and the three 2D lists are replaced by whole assignment,
  // so every list in data mirrors the current rulers.
  data.Rulers3D.clear();
  rullers.GetList3D()->ForEach(
      [&data](const CQlmRuller* ruller) { data.Rulers3D.emplace_back().CaptureFrom(*ruller); });
  std::copy_n(rullers.NextColor, 3, data.RulerColorCounters);
  data.RulersAxial = GiveList(*rullers.GetListAxial());
  data.RulersPanoramic = GiveList(*rullers.GetListPanoramic());
  data.RulersCross = GiveList(*rullers.GetListCross());
}
