#pragma once
// The endodontic and orthodontic tools on the sample project of the real
// head CT: the endodontic library holds the real STL models, the
// orthodontic one the fixture brackets. Inserts, drags and right presses go
// through real mouse events; the context menus are answered through the
// pop-up hook, the pick-lists and the object list through the modal hook.
#include <vtkMatrix4x4.h>

#include <QPoint>
#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "QlmStlLibraries.h"
#include "SampleCrowns.h"
#include "SampleProjectFixture.h"
#include "objects/CQlmMultiPart3D.h"
#include "objects/CQlmMultiPartList.h"
#include "objects/CQlmOrtoImps.h"
#include "platform/gui/CDialog.h"

class CDialogOrtoImpList2;
class CQlmCore;
class CQlmInteractorRecord;
class CQlmMultiPartCut;
class CWnd;
class vtkActor;
class vtkLibrary;
class vtkLibraryItem;

// The orthodontic move tool's command.
constexpr UINT MoveOrtoCommand = 33184;
// "Listas/OrtoImp": the list dialog of the orthodontic objects.
constexpr UINT OrtoListCommand = 33192;

// What undo and redo must give back of an object and of each present part.
struct PartState {
  std::string Name;
  std::array<float, 3> Color;
  int Visible;
  bool operator==(const PartState&) const = default;
};
struct MultiPartState {
  std::string Name;
  std::array<float, 3> Color;
  int Visible;
  std::array<double, 16> Placement;
  std::vector<PartState> Parts;
  bool operator==(const MultiPartState&) const = default;
};

void PrintTo(const MultiPartState& s, std::ostream* out);

template <class Container>
std::vector<MultiPartState> StateOf(const Container& objects) {
  std::vector<MultiPartState> state;
  for (int i = 0; i < objects.GetCount(); ++i) {
    const CQlmMultiPart3D& object = *objects.GetList3D()->GetListItemAt(i);
    MultiPartState s{object.GetName().Str(), {}, object.GetVisible(), {}, {}};
    std::copy_n(object.GetColor(), 3, s.Color.begin());
    vtkMatrix4x4::DeepCopy(s.Placement.data(), object.GetMatrix());
    for (int k = 0; k < CQlmMultiPart3D::MaximumParts; ++k) {
      if (!object.HasPart(k)) continue;
      PartState part{object.GetPartName(k).Str(), {}, object.GetPartVisible(k)};
      std::copy_n(object.GetPartColor(k), 3, part.Color.begin());
      s.Parts.push_back(part);
    }
    state.push_back(s);
  }
  return state;
}

class MultiPartToolsTest : public SampleProjectFixture {
protected:
  using Vector = SampleCrowns::Vector;

  void SetUp() override;

  CQlmInteractorRecord& Record(int view);
  void Send(CQlmCore& core, int view, int event, vtkActor* picked = nullptr);

  // The orthodontic insert tool's click on empty space of the axial view, `offset` mm beside the crown.
  void InsertBracket(double offset);

  // The orthodontic tool bar refilled from `library`, its entry `name` current.
  void OfferItem(vtkLibrary* library, const char* name);

  CQlmOrtoImps& Brackets() const { return *this->Q->OrtoImpsContainer; }
  CQlmMultiPart3D& Bracket(int i) const { return *this->Brackets().GetList3D()->GetListItemAt(i); }
  int Selected() const { return this->Brackets().GetList3D()->GetSelectedIndex(); }
  void SelectOnly(int i);

  // A point (x, y) of the axial view on the outline of `object`'s body (slot -1) or part, the slice moved
  // through the middle of that piece.
  std::array<double, 2> OnAxialOutline(CQlmMultiPart3D& object, const CQlmMultiPartCut& cut, int slot);
  std::array<double, 2> OnBracketOutline(int i, int slot);

  // The cross sections moved to planning point `near` and then so that the middle one cuts most of piece
  // `slot` of `cut`; the middle cell current.
  void CentreCrossSections(const Vector& near, const CQlmMultiPartCut& cut, int slot);

  static void RightPress(CWnd& view, const QPoint& at);

  // The client point of the 3D view that shows the middle of the mesh of `object`'s part in `slot`.
  QPoint OnPartIn3DView(const CQlmMultiPart3D& object, int slot) const;

  // A right press in the axial view on the outline of the selected bracket's body (slot -1) or part, with the
  // move tool, answered with the entry `entry` or, where the texts repeat, the command `command`; the menus shown.
  std::vector<std::vector<std::string>> ContextMenu(int slot, const std::string& entry, UINT command = 0);

  // The pick-lists that follow answer with `section` of the chosen item (mode 2) or with item `item` (mode 1).
  static CDialog::ModalHook AnswerPickList(const char* section, vtkLibraryItem* item = nullptr);

  // The list dialog of the orthodontic objects opened by its command and shown; `whileOpen` acts in it with
  // real clicks, and the pick-lists it opens answer with item `item`.
  void InBracketList(vtkLibraryItem* item, const std::function<void(CDialogOrtoImpList2&)>& whileOpen);

  // A real drag of the selected bracket in the axial view by (dx, dy) mm with the move tool, from its
  // body's outline, in four moves that each add a quarter.
  void DragInAxialView(double dx, double dy);

  Vector PositionOf(int i) const;

  int UndoRecords() const;

  CString Status() const { return this->Q->MainFrame->StatusBar.GetPaneText(1); }

  QlmStlLibraries::Loaded Stl;
  Vector Crown{};
};
