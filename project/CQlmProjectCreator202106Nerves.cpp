// The nerves of an 800901 file: section 12.
#include "app/CQlmQuorvantile.h"
#include "objects/CQlmNerves.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/CQlmProjectData.h"

namespace {

// Passes record.Count points as one flat float array that starts at the first coordinate of the
// first point, so the record's points must lie one after another in Points.
void SetLine(const CQlmNerveRecord::Line& record, CQlmPolyLineNerve& line) {
  line.SetPoints(record.Count, &record.Points[0][0]);
}

}  // namespace

// Appends one nerve per record to whatever the list already holds; nothing is cleared first.
void CQlmProjectCreator202106::TakeNerves(const CQlmProjectData& data) {
  CQlmNerveList& nerves = *this->Controller->NerveContainer->GetNerveList();
  for (const CQlmNerveRecord& record : data.Nerves) {
    CQlmNerve& nerve = *nerves.AddNewNerve();
    nerve.SetSide(record.Side);
    SetLine(record.Axial, nerve.GetAxialLine());
    SetLine(record.Panoramic, nerve.GetPanoramicLine());
    nerve.SetName(record.Name);
    nerve.SetDiameter(record.Diameter);
    nerve.SetVisible(record.Visible);
    nerve.SetColor(record.Color[0], record.Color[1], record.Color[2]);
    nerve.SetTranslation(record.Translation);
  }
}

void CQlmProjectCreator202106::GiveNerves(CQlmProjectData& data) const {
  // Clearing first makes data.Nerves hold exactly one record per nerve, in list order, however
  // often this is called.
  data.Nerves.clear();
  this->Controller->NerveContainer->GetNerveList()->ForEach(
      [&data](const CQlmNerve* nerve) { data.Nerves.emplace_back().CaptureFrom(*nerve); });
}
