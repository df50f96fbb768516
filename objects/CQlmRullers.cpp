/*
 * Keeps the rulers of four views in separate lists: axial, panoramic and 3D hold CQlmRuller, and
 * the cross-section list holds CQlmRuller9 for a nine-cell window. SetWindows must give the
 * windows before rulers are added or loaded, because new and loaded rulers are attached to them.
 * Each view takes ruler colours from a three-colour palette in turn. All lists are also reached
 * through one flat index over axial, panoramic, cross and 3D, in that order. Project files carry
 * the colour turns and the axial, panoramic and cross lists.
 */
#include "objects/CQlmRullers.h"

#include "platform/CArchive.h"

namespace {

// The three colours each view cycles through, with one turn counter per view.
constexpr float Palette[3][3] = {{1.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.5f}, {1.0f, 0.5f, 1.0f}};

// Deletes the selected item of `list`: 1 when there was one.
template <typename List>
int DeleteSelected(List& list) {
  const int index = list.GetSelectedIndex();
  if (index < 0) return 0;
  list.RemoveAt(index);
  return 1;
}

// Unselects the selected item of `list`: 1 when there was one.
template <typename List>
int UnselectFirst(List& list) {
  const int index = list.GetSelectedIndex();
  if (index < 0) return 0;
  list.GetListItemAt(index)->SetSelected(0);
  return 1;
}

}  // namespace

CQlmRullers::CQlmRullers()
    : List3D(CQlmRullerList::CreateObject()),
      ListAxial(CQlmRullerList::CreateObject()),
      ListPanoramic(CQlmRullerList::CreateObject()),
      ListCross(CQlmRuller9List::CreateObject()) {}

CQlmRullers::~CQlmRullers() = default;

void CQlmRullers::SetWindows(CQlmLayeredWindow* axial, CQlmLayeredWindow* panoramic, CQlmLayeredWindow9* cross,
                             CQlmLayeredWindow* window3D) {
  this->WindowAxial = axial;
  this->WindowPanoramic = panoramic;
  this->WindowCross = cross;
  this->Window3D = window3D;
}

const float* CQlmRullers::TakeColor(int& turn) {
  // An out-of-range turn counts as 0. The turn then goes 0, 1, 2 and back to 0, so a turn of 7
  // gives the first colour and leaves the turn at 0.
  const float* colour = Palette[turn >= 0 && turn < 3 ? turn : 0];
  turn = turn >= 0 && turn < 2 ? turn + 1 : 0;
  return colour;
}

void CQlmRullers::Place(CQlmRuller* ruller, CQlmLayeredWindow* window, int own, int current, int& turn) {
  // The window comes first because AddToRenderer asks it for the renderer; SetSlice then settles
  // visibility against the current slice.
  ruller->SetWindow(window);
  ruller->AddToRenderer();
  ruller->SetSlice(own, current);
  const float* colour = TakeColor(turn);
  ruller->SetColor(colour[0], colour[1], colour[2]);
}

CQlmRuller* CQlmRullers::AddRuller(const CQlmLayeredWindow* window, int own, int current) {
  // The selected ruler of each list is unselected, even when no ruler is then made.
  this->UnselectAll();
  if (!window) return nullptr;
  CQlmRuller* ruller = nullptr;
  if (window == this->WindowAxial) {
    ruller = this->ListAxial->AddNewRuller();
    this->Place(ruller, this->WindowAxial, own, current, this->NextColor[AxialTurn]);
  } else if (window == this->WindowPanoramic) {
    ruller = this->ListPanoramic->AddNewRuller();
    this->Place(ruller, this->WindowPanoramic, own, current, this->NextColor[PanoramicTurn]);
  } else if (window == this->Window3D) {
    ruller = this->List3D->AddNewRuller();
    // Set3D comes before Place, so AddToRenderer puts the ruler in the surface layer.
    ruller->Set3D(1);
    this->Place(ruller, this->Window3D, own, current, this->NextColor3D);
  }
  // Null for a window that is none of the axial, panoramic or 3D ones.
  return ruller;
}

CQlmRuller9* CQlmRullers::AddCrossRuller(int own, int current) {
  this->UnselectAll();
  CQlmRuller9* ruller = this->ListCross->AddNewRuller();
  ruller->SetWindow(this->WindowCross);
  // SetSections also puts the ruler into its cell of the cross window.
  ruller->SetSections(own, current);
  const float* colour = TakeColor(this->NextColor[CrossTurn]);
  ruller->SetColor(colour[0], colour[1], colour[2]);
  return ruller;
}

int CQlmRullers::DeleteSelected3D() { return DeleteSelected(*this->List3D); }
int CQlmRullers::DeleteSelectedAxial() { return DeleteSelected(*this->ListAxial); }
int CQlmRullers::DeleteSelectedPanoramic() { return DeleteSelected(*this->ListPanoramic); }
int CQlmRullers::DeleteSelectedCross() { return DeleteSelected(*this->ListCross); }
int CQlmRullers::Unselect3D() { return UnselectFirst(*this->List3D); }
int CQlmRullers::UnselectAxial() { return UnselectFirst(*this->ListAxial); }
int CQlmRullers::UnselectPanoramic() { return UnselectFirst(*this->ListPanoramic); }
int CQlmRullers::UnselectCross() { return UnselectFirst(*this->ListCross); }

void CQlmRullers::UnselectAll() {
  this->UnselectAxial();
  this->UnselectPanoramic();
  this->UnselectCross();
  this->Unselect3D();
}

void CQlmRullers::SetAxialIndex(int index) {
  // Every axial ruler re-checks whether it lies on the new slice.
  this->ListAxial->ForEach([index](CQlmRuller* ruller) { ruller->SetCurrentSlice(index); });
}

void CQlmRullers::SetPanoramicIndex(int index) {
  this->ListPanoramic->ForEach([index](CQlmRuller* ruller) { ruller->SetCurrentSlice(index); });
}

void CQlmRullers::SetCrossIndex(int index) {
  this->ListCross->ForEach([index](CQlmRuller9* ruller) { ruller->SetCurrentSection(index); });
}

void CQlmRullers::SetLabelBackground(int on) {
  this->LabelBackground = on;
  // Only the axial, panoramic and cross lists get the setting; the 3D rulers keep theirs.
  auto apply = [on](CQlmRullerBase* ruller) { ruller->SetLabelBackground(on); };
  this->ListAxial->ForEach(apply);
  this->ListPanoramic->ForEach(apply);
  this->ListCross->ForEach(apply);
}

void CQlmRullers::SetUniformColor(int on) {
  this->UniformColor = on;
  auto apply = [on](CQlmRullerBase* ruller) { ruller->SetUniformColor(on); };
  this->ListAxial->ForEach(apply);
  this->ListPanoramic->ForEach(apply);
  this->ListCross->ForEach(apply);
}

void CQlmRullers::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    // The turns go out as 32-bit ints in array order; NextColor3D and the 3D list are not written.
    for (int turn : this->NextColor) archive << int32_t(turn);
  } else {
    for (int& turn : this->NextColor) {
      int32_t value = 0;
      archive >> value;
      turn = value;
    }
  }
  this->ListAxial->Serialize(archive);
  this->ListPanoramic->Serialize(archive);
  this->ListCross->Serialize(archive);
  // Loaded rulers are attached to the windows given by SetWindows only after all three lists are
  // read.
  if (!archive.IsStoring()) this->AttachLoaded();
}

void CQlmRullers::AttachLoaded() {
  this->ListAxial->ForEach([this](CQlmRuller* ruller) {
    ruller->SetWindow(this->WindowAxial);
    ruller->AddToRenderer();
  });
  this->ListPanoramic->ForEach([this](CQlmRuller* ruller) {
    ruller->SetWindow(this->WindowPanoramic);
    ruller->AddToRenderer();
  });
  this->ListCross->ForEach([this](CQlmRuller9* ruller) {
    ruller->SetWindow(this->WindowCross);
    // Setting each cross ruler's own current section again puts it into its cell.
    ruller->SetCurrentSection(ruller->GetCurrentSlice());
  });
}

// The total of the four lists, which bounds the flat index that Locate takes.
int CQlmRullers::GetCount() const {
  return this->ListAxial->GetCount() + this->ListPanoramic->GetCount() + this->ListCross->GetCount() +
         this->List3D->GetCount();
}

CQlmRullers::Location CQlmRullers::Locate(int at) const {
  const int counts[] = {this->ListAxial->GetCount(), this->ListPanoramic->GetCount(), this->ListCross->GetCount(),
                        this->List3D->GetCount()};
  // With counts 2, 1, 3, 0, flat index 4 passes the two axial rulers and the one panoramic ruler
  // and lands on cross index 1. A negative index, or one past the total, gives an empty Location.
  if (at < 0) return {};
  for (int group = AxialGroup; group < NoGroup; ++group) {
    if (at < counts[group]) return {static_cast<Group>(group), at};
    at -= counts[group];
  }
  return {};
}

CQlmRullerBase* CQlmRullers::GetRullerAt(int at) const {
  const Location location = this->Locate(at);
  // Any View other than the four groups gives null.
  switch (location.View) {
    case AxialGroup:
      return this->ListAxial->GetListItemAt(location.Index);
    case PanoramicGroup:
      return this->ListPanoramic->GetListItemAt(location.Index);
    case CrossGroup:
      return this->ListCross->GetListItemAt(location.Index);
    case Group3D:
      return this->List3D->GetListItemAt(location.Index);
    default:
      return nullptr;
  }
}

void CQlmRullers::SetVisibilityAt(int at, int visible) {
  const Location location = this->Locate(at);
  // The cross-section rulers place themselves in a cell; the others follow their view's slice.
  switch (location.View) {
    case AxialGroup:
      return this->ListAxial->GetListItemAt(location.Index)->SetVisibility(visible);
    case PanoramicGroup:
      return this->ListPanoramic->GetListItemAt(location.Index)->SetVisibility(visible);
    case CrossGroup:
      return this->ListCross->GetListItemAt(location.Index)->SetVisibility(visible);
    case Group3D:
      return this->List3D->GetListItemAt(location.Index)->SetVisibility(visible);
    default:
      return;
  }
}

// Uses the same flat index as GetRullerAt.
void CQlmRullers::RemoveAt(int at) {
  const Location location = this->Locate(at);
  switch (location.View) {
    case AxialGroup:
      return this->ListAxial->RemoveAt(location.Index);
    case PanoramicGroup:
      return this->ListPanoramic->RemoveAt(location.Index);
    case CrossGroup:
      return this->ListCross->RemoveAt(location.Index);
    case Group3D:
      return this->List3D->RemoveAt(location.Index);
    default:
      return;
  }
}
