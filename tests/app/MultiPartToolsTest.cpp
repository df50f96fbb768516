// The endodontic and orthodontic tools on the sample project of the real
// head CT: inserts, picks and drags with real mouse events, the context
// menus opened by real right presses and answered through the pop-up hook,
// and every change undone and redone (a table of actions). The endodontic
// library holds the real STL models, the orthodontic one the fixture
// brackets. With QLM_MULTIPART_TOOL_SCREENSHOT set, the main window is saved
// there after an edited object's undos.
#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FixtureMultiPartLibraries.h"
#include "QlmComboEntries.h"
#include "QlmPopupMenuScript.h"
#include "QlmStlLibraries.h"
#include "QlmToolEvents.h"
#include "QlmViewMouse.h"
#include "SampleCrowns.h"
#include "SampleProjectFixture.h"
#include "app/CUndoHistory.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "libraries/CQlmMultiPartPickList.h"
#include "libraries/vtkMultiPartItem.h"
#include "objects/CQlmEndoImps.h"
#include "objects/CQlmOrtoImps.h"
#include "platform/gui/CDialog.h"
#include "toolkit/vtkWin32TextMapper2.h"
#include "tools/CQlmCoreCores.h"
#include "tools/CQlmCoreEndoImp.h"
#include "tools/CQlmCoreOrtoImp.h"
#include "tools/QlmUndoAction.h"
#include "views/C3DWnd.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmInteractorStyle3.h"
#include "views/QlmInteraction.h"
#include "views/QlmView.h"

namespace {

using Vector = SampleCrowns::Vector;

constexpr UINT MoveOrtoCommand = 33184;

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

void PrintTo(const MultiPartState& s, std::ostream* out) {
  *out << s.Name << " rgb(" << s.Color[0] << "," << s.Color[1] << "," << s.Color[2] << ") visible " << s.Visible
       << " at (" << s.Placement[3] << "," << s.Placement[7] << "," << s.Placement[11] << ")";
  for (const PartState& p : s.Parts)
    *out << " [" << p.Name << " rgb(" << p.Color[0] << "," << p.Color[1] << "," << p.Color[2] << ") " << p.Visible
         << "]";
}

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

// The outline of a 2D cut in window points of its view.
class WindowOutline {
public:
  // Output `section` of `cut`, through the style of its view.
  template <class Style>
  WindowOutline(vtkGeomCutter& cut, int section, Style& style) {
    cut.Update();
    vtkPolyData* lines = cut.GetOutput(section);
    const auto at = [&](vtkIdType id) {
      const double* point = lines->GetPoint(id);
      return QPointF(QlmViewMouse::WindowPoint(style, point[0], point[1]));
    };
    const vtkIdType* ids = nullptr;
    vtkIdType count = 0;
    vtkCellArray* cells = lines->GetLines();
    for (cells->InitTraversal(); cells->GetNextCell(count, ids);) {
      for (vtkIdType k = 0; k + 1 < count; ++k) this->Segments.push_back({at(ids[k]), at(ids[k + 1])});
    }
  }

  QRectF Box() const {
    QRectF box;
    for (const auto& [a, b] : this->Segments) box = box.united(QRectF(a, b).normalized());
    return box;
  }

  // A window point inside the outline, as near `depth` pixels from it as the grid allows (the deepest one
  // for a large depth); (-1, -1) when there is none that deep.
  QPoint Inside(double depth) const {
    const QRectF box = this->Box();
    QPoint best(-1, -1);
    double bestGap = HUGE_VAL;
    for (int x = int(box.left()); x <= int(box.right()); ++x) {
      for (int y = int(box.top()); y <= int(box.bottom()); ++y) {
        const double distance = this->DistanceTo(QPointF(x, y));
        const double gap = std::fabs(distance - depth);
        if (distance >= std::min(depth, 3.0) - 0.01 && gap < bestGap && this->Encloses(QPointF(x, y))) {
          best = QPoint(x, y);
          bestGap = gap;
        }
      }
    }
    return best;
  }

  double DistanceTo(const QPointF& p) const {
    double nearest = HUGE_VAL;
    for (const auto& [a, b] : this->Segments) {
      const QPointF ab = b - a;
      const double length2 = QPointF::dotProduct(ab, ab);
      const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
      const QPointF gap = a + t * ab - p;
      nearest = std::min(nearest, std::hypot(gap.x(), gap.y()));
    }
    return nearest;
  }

private:
  bool Encloses(const QPointF& p) const {
    int crossings = 0;
    for (const auto& [a, b] : this->Segments) {
      if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
        ++crossings;
    }
    return crossings % 2 == 1;
  }

  std::vector<std::pair<QPointF, QPointF>> Segments;
};

class MultiPartToolsTest : public SampleProjectFixture {
protected:
  void SetUp() override {
    SampleProjectFixture::SetUp();
    if (!this->Opened()) return;
    QLM_REQUIRE_TEST_DATA(FixtureMultiPartLibraries::PieceMesh);
    std::string why;
    if (!QlmStlLibraries::WriteAndLoad(this->Stl, why)) GTEST_SKIP() << why;
    CQlmQuorvantile& q = *this->Q;
    ASSERT_TRUE(FixtureMultiPartLibraries::PutOrthodontic(q));
    q.MainFrame->OrtoToolBar.RefillItemList(q.Libraries[CQlmQuorvantile::Orthodontic]);
    q.LibraryAvailable[CQlmQuorvantile::Orthodontic] = 1;
    vtkLibrary* endo = q.Libraries[CQlmQuorvantile::Endodontic];
    ASSERT_TRUE(endo && endo->CopyFrom(this->Stl.Endo));
    q.MainFrame->EndoToolBar.RefillItemList(endo);
    q.LibraryAvailable[CQlmQuorvantile::Endodontic] = 1;
    const float arch = q.PanoramicCalc->GetArchLength();
    double enamel = 0.0;
    this->Crown = SampleCrowns::ToPlanning(q, SampleCrowns::CrownPoint(q, 0.4f * arch, 0.0, HUGE_VAL, enamel));
    q.AxialView->SetSlice(SampleCrowns::SliceAt(q, SampleCrowns::CrownPoint(q, 0.4f * arch, 0.0, HUGE_VAL, enamel)[2]));
  }

  CQlmInteractorRecord& Record(int view) { return QlmToolEvents::Record(*this->Q, view); }
  void Send(CQlmCore& core, int view, int event, vtkActor* picked = nullptr) {
    QlmToolEvents::Send(*this->Q, core, view, event, picked);
  }

  // The orthodontic insert tool's click on empty space of the axial view, `offset` mm beside the crown.
  void InsertBracket(double offset) {
    CQlmQuorvantile& q = *this->Q;
    q.SetInsertOrtoMode();
    float* cursor = this->Record(QlmView::Axial).CursorPoint;
    cursor[0] = float(this->Crown[0] + offset);
    cursor[1] = float(this->Crown[1]);
    cursor[2] = 0.0f;
    this->Send(*q.CoreOrtoImp, QlmView::Axial, QlmEvent::LeftDown);
    this->Send(*q.CoreOrtoImp, QlmView::Axial, QlmEvent::LeftUp);
  }

  // The orthodontic tool bar refilled from `library`, its entry `name` current.
  void OfferItem(vtkLibrary* library, const char* name) {
    CQlmFlatComboBox& items = this->Q->MainFrame->OrtoToolBar.ItemList;
    this->Q->MainFrame->OrtoToolBar.RefillItemList(library);
    for (int i = 0; i < items.GetCount(); ++i)
      if (items.GetItem(i)->Name == name) QlmChooseComboEntry(items, i);
    ASSERT_EQ(items.GetItem(items.GetCurSel())->Name, CString(name));
  }

  CQlmOrtoImps& Brackets() const { return *this->Q->OrtoImpsContainer; }
  CQlmMultiPart3D& Bracket(int i) const { return *this->Brackets().GetList3D()->GetListItemAt(i); }
  int Selected() const { return this->Brackets().GetList3D()->GetSelectedIndex(); }
  void SelectOnly(int i) {
    this->Brackets().SetSelected(this->Selected(), 0);
    this->Brackets().SetSelected(i, 1);
  }

  // A point (x, y) of the axial view on the outline of `object`'s body (slot -1) or part, the slice moved
  // through the middle of that piece.
  std::array<double, 2> OnAxialOutline(CQlmMultiPart3D& object, const CQlmMultiPartCut& cut, int slot) {
    CQlmQuorvantile& q = *this->Q;
    double bounds[6];
    object.GetActor(slot)->GetBounds(bounds);
    q.AxialView->SetSlice(SampleCrowns::SliceAt(q, (bounds[4] + bounds[5]) / 2));
    vtkGeomCutter& cutter = *cut.GetCutter(slot);
    cutter.Update();
    double point[3] = {0.0, 0.0, 0.0};
    if (cutter.GetOutput()->GetNumberOfPoints() > 0) cutter.GetOutput()->GetPoint(0, point);
    EXPECT_GT(cutter.GetOutput()->GetNumberOfPoints(), 0) << "the slice misses piece " << slot;
    return {point[0], point[1]};
  }
  std::array<double, 2> OnBracketOutline(int i, int slot) {
    return this->OnAxialOutline(this->Bracket(i), *this->Brackets().GetListAxial()->GetListItemAt(i), slot);
  }

  // The cross sections moved to planning point `near` and then so that the middle one cuts most of piece
  // `slot` of `cut`; the middle cell current.
  void CentreCrossSections(const Vector& near, const CQlmMultiPartCut& cut, int slot) {
    CQlmQuorvantile& q = *this->Q;
    q.CrossView->SetSlice(q.Indicator->GetCrossIndexAtAxialPoint(near.data()) - MiddleCell);
    vtkGeomCutter& cutter = *cut.GetCutter(slot);
    cutter.Update();
    int fullest = MiddleCell;
    for (int cell = 0; cell < 9; ++cell) {
      if (cutter.GetOutput(cell)->GetNumberOfPoints() > cutter.GetOutput(fullest)->GetNumberOfPoints()) fullest = cell;
    }
    q.CrossView->SetSlice(q.CTFilter->GetCrossFilter()->GetFirstIndex() + fullest - MiddleCell);
    cutter.Update();
    q.StyleCross->GetRecord()->CurrentCell = MiddleCell;
  }

  static void RightPress(CWnd& view, const QPoint& at) {
    QlmViewMouse::Send(view, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, at);
    QlmViewMouse::Send(view, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, at);
  }

  // A right press in the axial view on the outline of the selected bracket's body (slot -1) or part, with the
  // move tool, answered with the entry `entry` or, where the texts repeat, the command `command`; the menus shown.
  std::vector<std::vector<std::string>> ContextMenu(int slot, const std::string& entry, UINT command = 0) {
    QlmPopupMenuScript script(entry);
    script.ChooseCommand(command);
    CQlmQuorvantile& q = *this->Q;
    q.SetMoveOrtoMode();
    const std::array<double, 2> at = this->OnBracketOutline(this->Selected(), slot);
    RightPress(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, at[0], at[1]));
    return script.Menus;
  }

  // The pick-lists that follow answer with `section` of the chosen item (mode 2) or with item `item` (mode 1).
  static CDialog::ModalHook AnswerPickList(const char* section, vtkLibraryItem* item = nullptr) {
    return CDialog::SetModalHook([section, item](CDialog& dialog) -> INT_PTR {
      auto& list = static_cast<CQlmMultiPartPickList&>(dialog);
      list.EntryChosen = true;
      if (list.Mode == 2) {
        list.ChosenItem = list.MainItem;
        for (int v = 0; v < list.MainItem->GetNumberOfSections(list.PositionIndex); ++v) {
          vtkLibraryItem* candidate = list.MainItem->GetSectionItem(list.PositionIndex, v);
          if (candidate->Name == section) list.ChosenSection = candidate;
        }
      } else {
        list.ChosenItem = item;
      }
      return CQlmPickList::DoubleClickResult;
    });
  }

  // A real drag of the selected bracket in the axial view by (dx, dy) mm with the move tool, from its
  // body's outline, in four moves that each add a quarter.
  void DragInAxialView(double dx, double dy) {
    CQlmQuorvantile& q = *this->Q;
    q.SetMoveOrtoMode();
    const std::array<double, 2> from = this->OnBracketOutline(this->Selected(), -1);
    QlmViewMouse::Drag(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, from[0], from[1]),
                       QlmViewMouse::WindowPoint(*q.StyleAxial, from[0] + dx, from[1] + dy));
  }

  Vector PositionOf(int i) const {
    Vector at;
    this->Bracket(i).GetPosition(at.data());
    return at;
  }

  int UndoRecords() const {
    const auto& list = this->Q->CoreOrtoImp->GetRecords().GetUndoList();
    return int(std::count_if(list.begin(), list.end(), [](const MultiPartUndoRecord& r) { return r.Valid; }));
  }

  CString Status() const { return this->Q->MainFrame->StatusBar.GetPaneText(1); }

  QlmStlLibraries::Loaded Stl;
  Vector Crown{};
};

TEST_F(MultiPartToolsTest, AnInsertInACrossSectionCellShowsTheBodyAndTheFirstSectionsInTheFourViews) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->Frame->RunCommand(InsertEndoCommand);
  ASSERT_EQ(q.Tool, 70);
  q.StyleCross->GetRecord()->CurrentCell = MiddleCell;
  const QlmViewMouse::Point inCell = QlmViewMouse::AroundFocus(q.WindowCross->Renderer2[MiddleCell], 2.0, 1.0);
  QlmViewMouse::Click(*q.CrossView, QlmViewMouse::WindowPoint(*q.StyleCross, inCell[0], inCell[1]));
  CQlmEndoImps& endo = *q.EndoImpsContainer;
  ASSERT_EQ(endo.GetCount(), 1);
  const CQlmMultiPart3D& object = *endo.GetList3D()->GetListItemAt(0);
  const CString item = q.MainFrame->EndoToolBar.ItemList.GetItem(q.MainFrame->EndoToolBar.ItemList.GetCurSel())->Name;
  EXPECT_EQ(object.GetName(), item);
  EXPECT_EQ(object.GetSelected(), 1);
  EXPECT_EQ(this->Status(), CString("EndoImplant: ") + item);
  EXPECT_EQ(q.CoreEndoImp->GetRecords().GetUndoList()[0].Action, QlmUndoAction::Created);
  EXPECT_EQ(q.UndoHistory->GetNewestUndo(), CQlmUndoable::Endodontic);

  const std::vector<std::string>& first = QlmStlLibraries::FirstSections();
  ASSERT_EQ(object.GetPartCount(), int(first.size()));
  const CQlmMultiPartCut* cuts[] = {endo.GetListAxial()->GetListItemAt(0), endo.GetListCross()->GetListItemAt(0),
                                    endo.GetListPanoramic()->GetListItemAt(0)};
  vtkRenderer* renderers[] = {q.WindowAxial->Renderer2, q.WindowCross->Renderer2[MiddleCell],
                              q.WindowPanoramic->Renderer2};
  for (int slot = -1; slot < int(first.size()); ++slot) {
    SCOPED_TRACE(slot);
    if (slot >= 0) {
      EXPECT_EQ(object.GetPartName(slot), CString(first[slot]));
    }
    EXPECT_TRUE(q.Window3D->Renderer3->HasViewProp(object.GetActor(slot)));
    for (int view = 0; view < 3; ++view) {
      ASSERT_NE(cuts[view]->GetCutter(slot), nullptr) << view;
      const int section = view == 1 ? MiddleCell : 0;
      EXPECT_TRUE(renderers[view]->HasViewProp(cuts[view]->GetActor(slot, section))) << view;
    }
  }

  // The insert tool never inserts in the 3D view: a click there only selects.
  endo.SetSelected(0, 0);
  q.Window3D->Render();
  double bounds[6];
  object.GetActor()->GetBounds(bounds);
  QlmViewMouse::Click(*q.View3D, QlmViewMouse::WindowPoint(*q.Style3D, (bounds[0] + bounds[1]) / 2,
                                                           (bounds[2] + bounds[3]) / 2, (bounds[4] + bounds[5]) / 2));
  EXPECT_EQ(endo.GetCount(), 1);
  EXPECT_EQ(object.GetSelected(), 1);
}

TEST_F(MultiPartToolsTest, APressOnAPartSelectsItsObjectAndTheStatusNamesIt) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->Frame->RunCommand(InsertOrtoCommand);
  ASSERT_EQ(q.Tool, 40);
  for (double offset : {-8.0, 8.0}) {
    QlmViewMouse::Click(*q.AxialView,
                        QlmViewMouse::WindowPoint(*q.StyleAxial, this->Crown[0] + offset, this->Crown[1]));
  }
  ASSERT_EQ(this->Brackets().GetCount(), 2);
  EXPECT_EQ(this->Selected(), 1);
  EXPECT_EQ(this->Status(), CString("OrtoImplant: Bracket"));

  // The axial slice through part A1 of the first bracket; a press on its outline selects that bracket.
  double bounds[6];
  this->Bracket(0).GetActor(0)->GetBounds(bounds);
  q.AxialView->SetSlice(SampleCrowns::SliceAt(q, (bounds[4] + bounds[5]) / 2));
  vtkGeomCutter& part = *this->Brackets().GetListAxial()->GetListItemAt(0)->GetCutter(0);
  part.Update();
  ASSERT_GT(part.GetOutput()->GetNumberOfPoints(), 0);
  const double* outline = part.GetOutput()->GetPoint(0);
  QlmViewMouse::Click(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, outline[0], outline[1]));
  EXPECT_EQ(this->Brackets().GetCount(), 2) << "a press on an object inserts nothing";
  EXPECT_EQ(this->Selected(), 0);
  EXPECT_EQ(this->Bracket(1).GetSelected(), 0);
  EXPECT_EQ(this->Status(), CString("OrtoImplant: Bracket"));

  // Nothing selected: the texts without a name.
  this->Brackets().SetSelected(0, 0);
  q.CoreOrtoImp->UpdateStatusBar();
  EXPECT_EQ(this->Status(), CString("Orto Implant: "));
  q.CoreEndoImp->UpdateStatusBar();
  EXPECT_EQ(this->Status(), CString("Endo Implant: "));
  EXPECT_EQ(q.UndoHistory->GetNewestUndo(), CQlmUndoable::Orthodontic);
}

TEST_F(MultiPartToolsTest, TheMenusOfTheBodyAndOfAPartSkipEmptySlots) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  // "Arco": sections at positions 1 and 3, none at position 2.
  auto* library = vtkOrtoImpLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Orthodontic]);
  const float grey[3] = {0.6f, 0.6f, 0.6f};
  FixtureMultiPartLibraries::PutItem<vtkOrtoImplant, vtkOrtoImpSec>(library, "Arco", grey, {2, 0, 1});
  this->OfferItem(library, "Arco");
  this->InsertBracket(0.0);
  ASSERT_EQ(this->Brackets().GetCount(), 1);
  ASSERT_FALSE(this->Bracket(0).HasPart(1));

  const auto part = [](const std::string& indent, int id, const std::string& title) {
    return std::vector<std::string>{
        indent + title + " = " + std::to_string(id + 1), indent + "---", indent + "Cor = " + std::to_string(id + 2),
        indent + "Visibilidade = " + std::to_string(id + 3), indent + "Delete = " + std::to_string(id + 4)};
  };
  std::vector<std::string> body = {"Arco = 1", "---", "Cor = 2", "Visibilidade = 3", "Delete = 4", "---", "> 1. A1"};
  for (const std::string& line : part("  ", 10, "A1")) body.push_back(line);
  body.push_back("> 3. C1");
  for (const std::string& line : part("  ", 30, "C1")) body.push_back(line);
  const int records = this->UndoRecords();
  EXPECT_EQ(this->ContextMenu(-1, ""), std::vector<std::vector<std::string>>{body});
  EXPECT_EQ(this->ContextMenu(2, ""), std::vector<std::vector<std::string>>{part("", 30, "3. C1")});
  EXPECT_EQ(this->UndoRecords(), records) << "dismissed menus record nothing";
  // A colour dialog closed with Cancel records nothing either, for the body or a part.
  const std::vector<MultiPartState> before = StateOf(this->Brackets());
  for (UINT command : {2u, 32u}) {
    this->Prompter.QueueColor(std::nullopt);
    this->ContextMenu(-1, "", command);
  }
  EXPECT_EQ(this->UndoRecords(), records);
  EXPECT_EQ(StateOf(this->Brackets()), before);

  // An object without parts: the item's entries and a trailing separator.
  library->Clear();
  library->Name = FixtureMultiPartLibraries::Name;
  library->Identifier = FixtureMultiPartLibraries::Identifier;
  FixtureMultiPartLibraries::PutItem<vtkOrtoImplant, vtkOrtoImpSec>(library, "Liso", grey, {});
  this->OfferItem(library, "Liso");
  this->InsertBracket(10.0);
  EXPECT_EQ(
      this->ContextMenu(-1, ""),
      (std::vector<std::vector<std::string>>{{"Liso = 1", "---", "Cor = 2", "Visibilidade = 3", "Delete = 4", "---"}}));
}

TEST_F(MultiPartToolsTest, ASectionChosenFromAPartsMenuRenamesThePartInEveryView) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertBracket(0.0);
  q.SetOrtoLabelName();
  const CDialog::ModalHook previous = AnswerPickList("B2");
  this->ContextMenu(1, "2. B1");
  CDialog::SetModalHook(previous);
  EXPECT_EQ(this->Bracket(0).GetPartName(0), CString("A1")) << "the other part keeps its section";
  EXPECT_EQ(this->Bracket(0).GetPartName(1), CString("B2"));
  const CQlmMultiPartCut* cuts[] = {this->Brackets().GetListAxial()->GetListItemAt(0),
                                    this->Brackets().GetListCross()->GetListItemAt(0),
                                    this->Brackets().GetListPanoramic()->GetListItemAt(0)};
  for (const CQlmMultiPartCut* cut : cuts) EXPECT_STREQ(cut->GetCutter(1)->GetTextMapper()->GetInput(), "B2");
  const MultiPartUndoRecord& record = q.CoreOrtoImp->GetRecords().GetUndoList()[0];
  EXPECT_EQ(record.Action, QlmUndoAction::Item);
  EXPECT_EQ(record.Part, 1);
  EXPECT_EQ(record.PartNames[1], CString("B1"));
  EXPECT_EQ(q.CoreOrtoImp->SkipMoves, CQlmCoreObject::MovesSkippedAfterClick) << "closed by a double click";

  // The section list opens only while the object's library is the current one.
  auto* library = vtkOrtoImpLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Orthodontic]);
  library->Identifier = "outra";
  int opened = 0;
  const CDialog::ModalHook counting = CDialog::SetModalHook([&opened](CDialog&) -> INT_PTR {
    ++opened;
    return IDCANCEL;
  });
  this->ContextMenu(1, "2. B2");
  library->Identifier = FixtureMultiPartLibraries::Identifier;
  // A list closed without a choice changes nothing either.
  this->ContextMenu(1, "2. B2");
  CDialog::SetModalHook(counting);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(this->Bracket(0).GetPartName(1), CString("B2"));
  EXPECT_EQ(q.CoreOrtoImp->GetRecords().GetUndoList()[1].Action, QlmUndoAction::Created);
}

// After a pick-list closed by a double click the next two moves move
// nothing: a drag of four moves takes the bracket half its way, the next
// drag the whole way.
TEST_F(MultiPartToolsTest, TheTwoMovesAfterAPickListClosedByADoubleClickMoveNothing) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertBracket(0.0);
  const CDialog::ModalHook previous = AnswerPickList("B2");
  this->ContextMenu(1, "2. B1");
  CDialog::SetModalHook(previous);
  ASSERT_EQ(q.CoreOrtoImp->SkipMoves, CQlmCoreObject::MovesSkippedAfterClick);
  const Vector start = this->PositionOf(0);
  this->DragInAxialView(8.0, 0.0);
  const Vector half = this->PositionOf(0);
  EXPECT_NEAR(QlmViewMouse::Distance(half, start), 4.0, 0.5) << "two of the four moves skipped";
  this->DragInAxialView(8.0, 0.0);
  EXPECT_NEAR(QlmViewMouse::Distance(this->PositionOf(0), half), 8.0, 0.5);
}

// A press 3 pixels inside the outline of an endodontic or an orthodontic
// object, or deep inside it, selects the object in each 2D view, as a press
// on an implant's fill does.
TEST_F(MultiPartToolsTest, APressInsideTheOutlineSelectsTheObjectInEach2DView) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  ASSERT_TRUE(FixtureMultiPartLibraries::Put(q));
  q.MainFrame->EndoToolBar.RefillItemList(q.Libraries[CQlmQuorvantile::Endodontic]);
  q.MainFrame->OrtoToolBar.RefillItemList(q.Libraries[CQlmQuorvantile::Orthodontic]);
  for (const auto& [command, offset] : {std::pair{InsertEndoCommand, -5.0}, std::pair{InsertOrtoCommand, 5.0}}) {
    this->Frame->RunCommand(command);
    QlmViewMouse::Click(*q.AxialView,
                        QlmViewMouse::WindowPoint(*q.StyleAxial, this->Crown[0] + offset, this->Crown[1]));
  }
  ASSERT_EQ(q.EndoImpsContainer->GetCount(), 1);
  ASSERT_EQ(this->Brackets().GetCount(), 1);
  struct Kind {
    const char* Name;
    CQlmMultiPart3D& Object;
    CQlmMultiPartCut* Cuts[3];
  };
  const CQlmEndoImps& endo = *q.EndoImpsContainer;
  const Kind kinds[] = {
      {"endodontic",
       *endo.GetList3D()->GetListItemAt(0),
       {endo.GetListAxial()->GetListItemAt(0), endo.GetListPanoramic()->GetListItemAt(0),
        endo.GetListCross()->GetListItemAt(0)}},
      {"orthodontic",
       this->Bracket(0),
       {this->Brackets().GetListAxial()->GetListItemAt(0), this->Brackets().GetListPanoramic()->GetListItemAt(0),
        this->Brackets().GetListCross()->GetListItemAt(0)}}};
  for (const Kind& kind : kinds) {
    double middle[3];
    kind.Object.GetPosition(middle);
    double bounds[6];
    kind.Object.GetActor()->GetBounds(bounds);
    middle[2] = (bounds[4] + bounds[5]) / 2;
    const Vector planning = SampleCrowns::ToPlanning(q, {middle[0], middle[1], middle[2]});
    q.AxialView->SetSlice(SampleCrowns::SliceAt(q, middle[2]));
    q.PanoramicView->SetSlice(q.Indicator->GetCurveIndexAtAxialPoint(planning.data()));
    this->CentreCrossSections(planning, *kind.Cuts[2], -1);
    const struct {
      const char* Name;
      CWnd* View;
      std::function<WindowOutline()> Outline;
    } views[] = {
        {"axial", q.AxialView, [&] { return WindowOutline(*kind.Cuts[0]->GetCutter(), 0, *q.StyleAxial); }},
        {"panoramic", q.PanoramicView, [&] { return WindowOutline(*kind.Cuts[1]->GetCutter(), 0, *q.StylePanoramic); }},
        {"cross", q.CrossView, [&] { return WindowOutline(*kind.Cuts[2]->GetCutter(), MiddleCell, *q.StyleCross); }}};
    for (const auto& [name, view, outlineNow] : views) {
      // Zoomed in on the object with the zoom tool, as the user sees a small one.
      this->Frame->RunCommand(32800);  // "Zoom"
      for (int click = 0; click < 4; ++click) QlmViewMouse::Click(*view, outlineNow().Box().center().toPoint());
      this->Frame->RunCommand(32817);  // "Seleciona Implante"
      const WindowOutline outline = outlineNow();
      for (double depth : {3.0, 100.0}) {
        SCOPED_TRACE(testing::Message() << kind.Name << " in the " << name << " view, depth " << depth);
        const QPoint press = outline.Inside(depth);
        ASSERT_NE(press, QPoint(-1, -1)) << "no point that deep inside";
        q.DeselectAllObjects();
        ASSERT_EQ(kind.Object.GetSelected(), 0);
        QlmViewMouse::Click(*view, press);
        EXPECT_EQ(kind.Object.GetSelected(), 1) << outline.DistanceTo(press) << " px inside";
      }
    }
  }
}

TEST_F(MultiPartToolsTest, DeleteInAPartsMenuDeletesTheObjectWithOneSnapshot) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  for (double offset : {-8.0, 8.0}) this->InsertBracket(offset);
  this->SelectOnly(0);
  const std::vector<MultiPartState> before = StateOf(this->Brackets());
  const int records = this->UndoRecords();
  this->ContextMenu(0, "", 14);
  ASSERT_EQ(this->Brackets().GetCount(), 1);
  EXPECT_EQ(this->UndoRecords(), records + 1);
  EXPECT_EQ(q.CoreOrtoImp->GetRecords().GetUndoList()[0].Action, QlmUndoAction::Deleted);
  EXPECT_EQ(this->Status().Str().find("Bracket"), std::string::npos) << "the pane names no object";
  q.Undo();
  EXPECT_EQ(StateOf(this->Brackets()), before);
}

TEST_F(MultiPartToolsTest, APartHiddenInTheCrossSectionsIsShownAgainFromTheBodysMenu) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertBracket(0.0);
  q.SetMoveOrtoMode();
  {
    // The middle section through part B, a right press on its outline there.
    this->CentreCrossSections(this->Crown, *this->Brackets().GetListCross()->GetListItemAt(0), 1);
    vtkGeomCutter& part = *this->Brackets().GetListCross()->GetListItemAt(0)->GetCutter(1);
    ASSERT_GT(part.GetOutput(MiddleCell)->GetNumberOfPoints(), 0);
    const double* outline = part.GetOutput(MiddleCell)->GetPoint(0);
    QlmPopupMenuScript script;
    script.ChooseCommand(23);
    RightPress(*q.CrossView, QlmViewMouse::WindowPoint(*q.StyleCross, outline[0], outline[1]));
    ASSERT_EQ(script.Menus.size(), 1u);
    EXPECT_EQ(script.Menus[0][0], "2. B1 = 21") << "the part's own menu";
  }
  EXPECT_EQ(this->Bracket(0).GetPartVisible(1), 0);
  EXPECT_EQ(this->Brackets().GetListCross()->GetListItemAt(0)->GetPartVisible(1), 0);
  EXPECT_EQ(this->Bracket(0).GetPartVisible(0), 1);
  // A hidden part cannot be clicked: the body's sub-menu shows it again.
  this->ContextMenu(-1, "", 23);
  EXPECT_EQ(this->Bracket(0).GetPartVisible(1), 1);
  EXPECT_EQ(this->Brackets().GetListAxial()->GetListItemAt(0)->GetPartVisible(1), 1);
}

// Part A hidden from its own menu (a hidden object takes no press), the
// same item chosen again: the object is built afresh, and the undo gives
// back part B's section and the hidden part A.
TEST_F(MultiPartToolsTest, TheSameItemChosenAgainIsReplacedAndItsUndoKeepsThePartHidden) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertBracket(0.0);
  ASSERT_EQ(this->Brackets().SetPartSection(0, "Teste", " 42", "Bracket", 1, "B2"), 1);
  this->ContextMenu(0, "", 13);
  ASSERT_EQ(this->Bracket(0).GetPartVisible(0), 0);
  const std::vector<MultiPartState> hidden = StateOf(this->Brackets());
  auto* library = vtkOrtoImpLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Orthodontic]);
  const CDialog::ModalHook previous = AnswerPickList("", library->GetItem(0));
  this->ContextMenu(-1, "Bracket");
  CDialog::SetModalHook(previous);
  EXPECT_EQ(q.CoreOrtoImp->GetRecords().GetUndoList()[0].Action, QlmUndoAction::Item);
  EXPECT_EQ(this->Bracket(0).GetPartName(1), CString("B1")) << "the item built afresh";
  EXPECT_TRUE(q.CoreOrtoImp->Undo());
  EXPECT_EQ(StateOf(this->Brackets()), hidden);

  // Deleted, then section B2 leaves the library: the object comes back with B1 there, as built afresh.
  this->ContextMenu(-1, "Delete");
  ASSERT_EQ(this->Brackets().GetCount(), 0);
  library->GetItem(0)->GetPosition(1)->RemoveItem(1);
  EXPECT_TRUE(q.CoreOrtoImp->Undo());
  ASSERT_EQ(this->Brackets().GetCount(), 1);
  EXPECT_EQ(this->Bracket(0).GetPartName(0), CString("A1"));
  EXPECT_EQ(this->Bracket(0).GetPartName(1), CString("B1"));
}

// Each change of the tools' own paths, undone and redone.
TEST_F(MultiPartToolsTest, EveryChangeIsUndoneAndRedone) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"insert", [&] { this->InsertBracket(16.0); }},
      {"delete the middle one",
       [&] {
         this->SelectOnly(1);
         this->ContextMenu(-1, "Delete");
       }},
      {"hide a part",
       [&] {
         this->SelectOnly(1);
         this->ContextMenu(1, "", 23);
       }},
      {"hide the object",
       [&] {
         this->SelectOnly(1);
         this->ContextMenu(-1, "Visibilidade");
       }},
      {"recolour a part",
       [&] {
         this->SelectOnly(1);
         this->Prompter.QueueColor(QlmRgb{255, 0, 51});
         this->ContextMenu(0, "", 12);
       }},
      {"recolour the object",
       [&] {
         this->SelectOnly(1);
         this->Prompter.QueueColor(QlmRgb{0, 128, 255});
         this->ContextMenu(-1, "Cor");
       }},
      {"change a part's section",
       [&] {
         this->SelectOnly(1);
         const CDialog::ModalHook previous = AnswerPickList("A2");
         this->ContextMenu(0, "1. A1");
         CDialog::SetModalHook(previous);
       }},
      {"move",
       [&] {
         this->SelectOnly(1);
         const MultiPartUndoRecord newest = q.CoreOrtoImp->GetRecords().GetUndoList()[0];
         this->DragInAxialView(3.0, -2.0);
         const auto& records = q.CoreOrtoImp->GetRecords().GetUndoList();
         EXPECT_EQ(records[0].Action, QlmUndoAction::Placement);
         EXPECT_EQ(records[1].Action, newest.Action) << "one snapshot per drag";
         EXPECT_EQ(records[1].Index, newest.Index);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    while (this->Brackets().GetCount() > 0) {
      this->Brackets().SetSelected(0, 1);
      this->Brackets().RemoveSelected();
    }
    for (double offset : {-8.0, 0.0, 8.0}) this->InsertBracket(offset);
    const std::vector<MultiPartState> before = StateOf(this->Brackets());
    c.change();
    const std::vector<MultiPartState> after = StateOf(this->Brackets());
    ASSERT_NE(after, before);
    EXPECT_TRUE(q.CoreOrtoImp->Undo());
    EXPECT_EQ(StateOf(this->Brackets()), before);
    EXPECT_TRUE(q.CoreOrtoImp->Redo());
    EXPECT_EQ(StateOf(this->Brackets()), after);
    EXPECT_FALSE(q.CoreOrtoImp->Redo());
  }
}

TEST_F(MultiPartToolsTest, ANewChangeEmptiesTheRedoRecordsAndAGoneItemDropsItsRecord) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertBracket(0.0);
  this->DragInAxialView(2.0, 0.0);
  EXPECT_TRUE(q.CoreOrtoImp->Undo());
  this->DragInAxialView(0.0, 2.0);
  EXPECT_FALSE(q.CoreOrtoImp->Redo());

  // Undo of a deletion whose item is in no library any more: no object, the record dropped, the reason shown.
  this->ContextMenu(-1, "Delete");
  ASSERT_EQ(this->Brackets().GetCount(), 0);
  auto* library = vtkOrtoImpLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Orthodontic]);
  library->Identifier = "outra";
  EXPECT_FALSE(q.CoreOrtoImp->Undo());
  EXPECT_EQ(this->Brackets().GetCount(), 0);
  EXPECT_EQ(this->Status(), CString("Item de biblioteca não encontrado: Bracket"));
  EXPECT_FALSE(q.CoreOrtoImp->Redo()) << "the dropped record left nothing to redo";
}

TEST_F(MultiPartToolsTest, PushesAndInsertsThatNameNoObjectRecordNothing) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  // No current item: nothing inserted, nothing recorded.
  q.MainFrame->OrtoToolBar.ItemList.SetCurSel(-1);
  this->InsertBracket(0.0);
  EXPECT_EQ(this->Brackets().GetCount(), 0);
  q.MainFrame->OrtoToolBar.ItemList.SetCurSel(0);
  this->InsertBracket(0.0);
  ASSERT_EQ(this->Brackets().GetCount(), 1);
  this->Brackets().SetSelected(0, 0);
  const int records = this->UndoRecords();
  q.UndoHistory->Push(CQlmUndoable::Implant, 0);
  const struct { int index, part; } pushes[] = {{-1, -1}, {1, -1}, {-2, -1}, {0, 50}, {0, -2}};
  for (const auto& p : pushes) q.CoreOrtoImp->PushUndo(QlmUndoAction::Colour, p.index, p.part, 0);
  EXPECT_EQ(this->UndoRecords(), records);
  EXPECT_EQ(q.UndoHistory->GetNewestUndo(), CQlmUndoable::Implant) << "nothing announced";
  q.CoreOrtoImp->PushUndo(QlmUndoAction::Colour, 0, 1, 0);
  EXPECT_EQ(this->UndoRecords(), records + 1);
  EXPECT_EQ(q.CoreOrtoImp->GetRecords().GetUndoList()[0].Part, 1);

  // The composite's scale mode only selects the others; these tools then do nothing at all.
  q.CoreOrtoImp->Mode = CQlmCoreObject::Scale;
  this->Send(*q.CoreOrtoImp, QlmView::View3D, QlmEvent::LeftDown, this->Bracket(0).GetActor());
  EXPECT_EQ(this->Selected(), -1);
}

// Delete under the orthodontic move tool removes the selected objects of every kind, one snapshot each.
TEST_F(MultiPartToolsTest, DeleteUnderTheMoveToolIsUndoneForBothKinds) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertBracket(-8.0);
  q.SetInsertEndoMode();
  float* cursor = this->Record(QlmView::Axial).CursorPoint;
  cursor[0] = float(this->Crown[0] + 8.0);
  cursor[1] = float(this->Crown[1]);
  this->Send(*q.CoreEndoImp, QlmView::Axial, QlmEvent::LeftDown);
  this->Send(*q.CoreEndoImp, QlmView::Axial, QlmEvent::LeftUp);
  ASSERT_EQ(q.EndoImpsContainer->GetCount(), 1);
  this->Brackets().SetSelected(0, 1);
  const std::vector<MultiPartState> brackets = StateOf(this->Brackets());
  const std::vector<MultiPartState> endo = StateOf(*q.EndoImpsContainer);
  this->Frame->RunCommand(MoveOrtoCommand);
  ASSERT_EQ(q.Tool, 41);
  QlmViewMouse::PressKey(*q.AxialView, Qt::Key_Delete);
  EXPECT_EQ(this->Brackets().GetCount(), 0);
  EXPECT_EQ(q.EndoImpsContainer->GetCount(), 0);
  q.Undo();
  q.Undo();
  EXPECT_EQ(StateOf(this->Brackets()), brackets);
  EXPECT_EQ(StateOf(*q.EndoImpsContainer), endo);
}

// The user's way on an endodontic object: insert, a part's section and colour from its menu, a drag, two undos.
TEST_F(MultiPartToolsTest, AnEndodonticObjectIsEditedFromItsMenuMovedAndUndone) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->Frame->RunCommand(InsertEndoCommand);
  QlmViewMouse::Click(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, this->Crown[0], this->Crown[1]));
  CQlmEndoImps& endo = *q.EndoImpsContainer;
  ASSERT_EQ(endo.GetCount(), 1);
  CQlmMultiPart3D& object = *endo.GetList3D()->GetListItemAt(0);

  // A right press in the 3D view on the middle of part 1's triangle, whose section and colour its menu
  // changes (the body before it shows them in its sub-menu: commands 11 and 12 either way).
  q.SetMoveEndoMode();
  const auto onPart = [&] {
    vtkActor* part = object.GetActor(0);
    vtkPolyData* triangle = vtkPolyData::SafeDownCast(part->GetMapper()->GetInputAsDataSet());
    double middle[4] = {0.0, 0.0, 0.0, 1.0};
    for (vtkIdType id = 0; id < triangle->GetNumberOfPoints(); ++id) {
      for (int axis = 0; axis < 3; ++axis) middle[axis] += triangle->GetPoint(id)[axis] / triangle->GetNumberOfPoints();
    }
    part->GetMatrix()->MultiplyPoint(middle, middle);
    return QlmViewMouse::WindowPoint(*q.Style3D, middle[0], middle[1], middle[2]);
  };
  const CDialog::ModalHook previous = AnswerPickList("Haste longa");
  {
    QlmPopupMenuScript script;
    script.ChooseCommand(11);
    RightPress(*q.View3D, onPart());
  }
  CDialog::SetModalHook(previous);
  ASSERT_EQ(object.GetPartName(0), CString("Haste longa"));
  const std::vector<MultiPartState> changed = StateOf(endo);
  this->Prompter.QueueColor(QlmRgb{40, 200, 90});
  {
    QlmPopupMenuScript script;
    script.ChooseCommand(12);
    RightPress(*q.View3D, onPart());
  }
  EXPECT_NEAR(object.GetPartColor(0)[1], 200 / 255.0f, 1e-6);

  // A drag from a point of the body's outline.
  const std::array<double, 2> outline = this->OnAxialOutline(object, *endo.GetListAxial()->GetListItemAt(0), -1);
  const QPoint from = QlmViewMouse::WindowPoint(*q.StyleAxial, outline[0], outline[1]);
  QlmViewMouse::Drag(*q.AxialView, from, from + QPoint(24, 12));
  const std::vector<MultiPartState> moved = StateOf(endo);
  EXPECT_NE(moved[0].Placement, changed[0].Placement);

  this->TypeControlKey(Qt::Key_Z);
  this->TypeControlKey(Qt::Key_Z);
  EXPECT_EQ(StateOf(endo), changed);
  if (const char* picture = std::getenv("QLM_MULTIPART_TOOL_SCREENSHOT")) {
    // The sections around the object, the 3D view close to it.
    Vector at;
    object.GetPosition(at.data());
    q.CrossView->SetSlice(q.Indicator->GetCrossIndexAtAxialPoint(SampleCrowns::ToPlanning(q, at).data()) - MiddleCell);
    double bounds[6];
    object.GetActor()->GetBounds(bounds);
    for (int axis = 0; axis < 3; ++axis) {
      bounds[2 * axis] -= 15.0;
      bounds[2 * axis + 1] += 15.0;
    }
    q.Window3D->Renderer3->ResetCamera(bounds);
    EXPECT_TRUE(this->SaveWindow(picture)) << picture;
  }
}

}  // namespace
