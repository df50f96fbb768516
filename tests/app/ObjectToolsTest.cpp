// The teeth, mesh and composite tools on the sample project of the real head
// CT, with teeth and mesh libraries of real STL models: the tools are driven
// through the views' state records as the mouse styles fill them (tables of
// modes, undo actions and double clicks) and, end to end, with real mouse
// events. With QLM_TOOTH_SCREENSHOT set, the main window is saved there after
// the end-to-end test's drags.
#include <vtkActor.h>
#include <vtkCallbackCommand.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "QlmPopupMenuScript.h"
#include "QlmStlLibraries.h"
#include "QlmToolEvents.h"
#include "QlmViewMouse.h"
#include "SampleCrowns.h"
#include "SampleProjectFixture.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmPanoramicCalc.h"
#include "libraries/CQlmPickList.h"
#include "libraries/vtkGeomsLib.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmGeoms.h"
#include "platform/gui/CDialog.h"
#include "toolkit/vtkGeomAxial.h"
#include "tools/CQlmCoreCores.h"
#include "tools/CQlmCoreDentes.h"
#include "tools/CQlmCoreGeoms.h"
#include "tools/CQlmCoreImplant.h"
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

// Menu command identifiers passed to Frame->RunCommand in the end-to-end test to switch to the
// move tool and then to the scale tool.
constexpr UINT MoveTeethCommand = 33273;
constexpr UINT ScaleTeethCommand = 33282;

// What undo and redo must give back: per object its item, colour, visibility and placement.
struct ObjectState {
  // The item name as a std::string, so gtest can compare and print it.
  std::string Name;
  std::array<float, 3> Color;
  int Visible;
  // The tooth's 4x4 matrix flattened row by row by vtkMatrix4x4::DeepCopy: entries 3, 7 and 11
  // hold the translation, and entries 0, 4 and 8 hold the first column.
  std::array<double, 16> Placement;
  // Member-wise equality: two states match only when names, colours, visibility and all 16
  // placement entries are exactly equal, with no tolerance on the floating values.
  bool operator==(const ObjectState&) const = default;
};

// gtest finds this by argument-dependent lookup, so a failing comparison of states prints each
// tooth's name, colour, visibility, position and x-axis instead of raw bytes.
void PrintTo(const ObjectState& s, std::ostream* out) {
  *out << s.Name << " rgb(" << s.Color[0] << "," << s.Color[1] << "," << s.Color[2] << ") visible " << s.Visible
       << " at (" << s.Placement[3] << "," << s.Placement[7] << "," << s.Placement[11] << ") x-axis (" << s.Placement[0]
       << "," << s.Placement[4] << "," << s.Placement[8] << ")";
}

class ObjectToolsTest : public SampleProjectFixture {
protected:
  // When the sample project did not open, SetUp returns before loading libraries, and each test
  // checks Opened() again and ends without assertions.
  void SetUp() override {
    SampleProjectFixture::SetUp();
    if (!this->Opened()) return;
    std::string why;
    // The STL libraries are written and loaded first; on failure the whole test is skipped with
    // the reason from `why`.
    if (!QlmStlLibraries::WriteAndLoad(this->Stl, why)) GTEST_SKIP() << why;
    this->UseLibrary(CQlmQuorvantile::Teeth, this->Stl.Teeth, this->Q->MainFrame->DentesToolBar);
    this->UseLibrary(CQlmQuorvantile::Meshes, this->Stl.Meshes, this->Q->MainFrame->GeomsToolBar);
    // The crown point lies at 40% of the panoramic arch length: for example, a 100 mm arch puts it
    // 40 mm along the curve.
    const float arch = this->Q->PanoramicCalc->GetArchLength();
    double enamel = 0.0;
    this->Crown = SampleCrowns::CrownPoint(*this->Q, 0.4f * arch, 0.0, HUGE_VAL, enamel);
    // The axial view shows the slice through the crown's z, so later clicks at the crown's x and y
    // fall on that cut.
    this->Q->AxialView->SetSlice(SampleCrowns::SliceAt(*this->Q, this->Crown[2]));
  }

  // The items of `source` in the controller's library of `kind`, offered by `bar`.
  void UseLibrary(CQlmQuorvantile::LibraryKind kind, vtkGeomsLib* source, CLibraryToolBar& bar) {
    // SafeDownCast gives null when the controller's library is not a vtkGeomsLib; the fatal
    // assertion then returns from this helper only, not from the test.
    auto* library = vtkGeomsLib::SafeDownCast(this->Q->Libraries[kind]);
    ASSERT_NE(library, nullptr);
    // Cleared first so the library holds exactly the source's items in the source's order, which
    // the item index 2 used by the undo test relies on.
    library->Clear();
    library->Name = source->Name;
    library->Identifier = source->Identifier;
    // The same item objects are added to the controller's collection; they are not copies.
    for (int i = 0; i < source->Items->GetNumberOfItems(); ++i)
      library->Items->AddItem(source->Items->GetItemAsObject(i));
    // The toolbar's list is rebuilt from the library, so its current entry is one of these items
    // and the insert tools can take it.
    bar.RefillItemList(library);
    this->Q->LibraryAvailable[kind] = 1;
  }

  CQlmInteractorRecord& Record(int view) { return QlmToolEvents::Record(*this->Q, view); }
  void Send(CQlmCore& core, int view, int event, vtkActor* picked = nullptr) {
    QlmToolEvents::Send(*this->Q, core, view, event, picked);
  }

  // The teeth tool's insert: a left click on empty space of the axial view at `offset` mm from the crown.
  void InsertTooth(double offset = 0.0) {
    CQlmQuorvantile& q = *this->Q;
    q.SetInsertDentesMode();
    const Vector planning = SampleCrowns::ToPlanning(q, this->Crown);
    // The cursor is written in planning coordinates with z at 0, and the offset is added on x
    // only, so offsets of -6, 0 and 6 give three teeth in a row 6 mm apart.
    float* cursor = this->Record(QlmView::Axial).CursorPoint;
    cursor[0] = float(planning[0] + offset);
    cursor[1] = float(planning[1]);
    cursor[2] = 0.0f;
    // A press and a release with no picked actor make up the insert click on empty space.
    this->Send(*q.CoreDentes, QlmView::Axial, QlmEvent::LeftDown);
    this->Send(*q.CoreDentes, QlmView::Axial, QlmEvent::LeftUp);
  }

  CQlmDentes& Teeth() const { return *this->Q->DentesContainer; }
  // The 3D and axial lists are indexed with the same i, so both lists are assumed to keep the
  // teeth in the same order.
  vtkActor* Actor3D(int i) const { return this->Teeth().GetList3D()->GetListItemAt(i)->GetActor(); }
  vtkActor* AxialActor(int i) const { return this->Teeth().GetListAxial()->GetListItemAt(i)->GetActor(); }

  // One entry per tooth in 3D-list order, so comparing two states also checks the count and the
  // order of the teeth.
  std::vector<ObjectState> State() const {
    std::vector<ObjectState> state;
    for (int i = 0; i < this->Teeth().GetCount(); ++i) {
      const CQlmGeom3D& tooth = *this->Teeth().GetList3D()->GetListItemAt(i);
      ObjectState s{tooth.GetName().Str(), {}, tooth.GetVisible(), {}};
      // Only the first three colour components are kept.
      std::copy_n(tooth.GetColor(), 3, s.Color.begin());
      vtkMatrix4x4::DeepCopy(s.Placement.data(), tooth.GetMatrix());
      state.push_back(s);
    }
    return state;
  }

  // A right press on the selected tooth in the 3D view, answered with the menu entry `entry`.
  std::vector<std::string> ContextMenu(const std::string& entry) {
    // The script answers the next popup menu with `entry` and records each menu it sees; the tests
    // use an empty entry to dismiss the menu.
    QlmPopupMenuScript script(entry);
    CQlmQuorvantile& q = *this->Q;
    q.SetMoveDentesMode();
    // The right press is sent to the composite core with the 3D actor of the currently selected
    // tooth as the picked prop.
    this->Send(*q.CoreCores, QlmView::View3D, QlmEvent::RightDown,
               this->Actor3D(this->Teeth().GetList3D()->GetSelectedIndex()));
    // Only the first menu's entries are returned; an empty vector means no menu was shown.
    return script.Menus.empty() ? std::vector<std::string>() : script.Menus[0];
  }

  // A drag of the selected tooth in the axial view by (dx, dy) mm with the move tool.
  void DragInAxialView(double dx, double dy) {
    CQlmQuorvantile& q = *this->Q;
    q.SetMoveDentesMode();
    const int selected = this->Teeth().GetList3D()->GetSelectedIndex();
    this->Send(*q.CoreCores, QlmView::Axial, QlmEvent::LeftDown, this->AxialActor(selected));
    // The mouse style would fill ObjectTransform from the drag; here it is translated directly
    // between the press and the move, and the release ends the drag.
    this->Record(QlmView::Axial).ObjectTransform->Translate(dx, dy, 0.0);
    this->Send(*q.CoreCores, QlmView::Axial, QlmEvent::MouseMove);
    this->Send(*q.CoreCores, QlmView::Axial, QlmEvent::LeftUp);
  }

  // Status-bar pane 1, where the tests expect the selected object's kind and name, for example
  // "Dente: " followed by the tooth's name.
  CString Status() const { return this->Q->MainFrame->StatusBar.GetPaneText(1); }

  // Kept for the fixture's lifetime, since UseLibrary puts the same item objects into the
  // controller's libraries.
  QlmStlLibraries::Loaded Stl;
  // The crown point set in SetUp; it stays at zero when the project did not open.
  Vector Crown{};
};

// Counts the renders of each view window.
class RenderLog {
public:
  // Records, in order, the tag of each watched window each time one of its renders ends.
  explicit RenderLog(CQlmQuorvantile& q) {
    this->Watch(q.WindowAxial->RenderWindow, "axial");
    this->Watch(q.WindowPanoramic->RenderWindow, "panoramic");
    this->Watch(q.WindowCross->RenderWindow, "cross");
    this->Watch(q.Window3D->RenderWindow, "3D");
  }
  // Observers are removed here because each callback holds a raw pointer to this log.
  ~RenderLog() {
    for (auto& [window, tag] : this->Observers) window->RemoveObserver(tag);
  }
  // Returns the renders logged so far and empties the list, so each check sees only the renders
  // since the previous Take.
  std::vector<std::string> Take() { return std::exchange(this->Renders, {}); }

private:
  void Watch(vtkRenderWindow* window, const char* name) {
    // AddObserver keeps its own reference to the command, so the command outlives this local
    // vtkNew.
    vtkNew<vtkCallbackCommand> callback;
    callback->SetClientData(this);
    this->Names[window] = name;
    // A lambda without captures converts to the plain function pointer SetCallback needs; the log
    // arrives as the client data.
    callback->SetCallback([](vtkObject* caller, unsigned long, void* self, void*) {
      auto& log = *static_cast<RenderLog*>(self);
      log.Renders.push_back(log.Names[caller]);
    });
    // EndEvent fires at the end of each Render of the window; the returned tag is stored for
    // removal in the destructor.
    this->Observers.emplace_back(window, window->AddObserver(vtkCommand::EndEvent, callback));
  }
  std::map<vtkObject*, std::string> Names;
  std::vector<std::pair<vtkRenderWindow*, unsigned long>> Observers;
  std::vector<std::string> Renders;
};

TEST_F(ObjectToolsTest, TheCompositeSetsItsChildrensModesByItsOwn) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  const struct {
    int composite, implant, mesh, tooth;
  } cases[] = {{0, 0, 0, 0}, {1, 9, 9, 9}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}, {5, 4, 5, 5}, {7, 9, 9, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.composite);
    for (CQlmCore* child : {static_cast<CQlmCore*>(q.CoreImplant), static_cast<CQlmCore*>(q.CoreGeoms),
                            static_cast<CQlmCore*>(q.CoreDentes)})
      child->Mode = 9;
    q.CoreCores->Mode = c.composite;
    // A single mouse move is the event that makes the composite pass its mode to its children.
    this->Send(*q.CoreCores, QlmView::Axial, QlmEvent::MouseMove);
    EXPECT_EQ(q.CoreImplant->Mode, c.implant);
    EXPECT_EQ(q.CoreGeoms->Mode, c.mesh);
    EXPECT_EQ(q.CoreDentes->Mode, c.tooth);
  }
  // A child that is not set is skipped.
  q.CoreCores->Implant = nullptr;
  // With the implant child set to null, a press in mode 2 must still reach the teeth child without
  // touching the missing one.
  q.CoreCores->Mode = 2;
  this->Send(*q.CoreCores, QlmView::Cross, QlmEvent::LeftDown);
  EXPECT_EQ(q.CoreDentes->Mode, 2);
}

TEST_F(ObjectToolsTest, AttachingTheCompositeAgainDoesNotActivateItAgain) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  q.SetMoveDentesMode();
  CQlmInteractorStruct& axial = *q.StyleAxial->GetRecord();
  // Activating the move tool points the axial pick renderer at Renderer2, the layer that holds the
  // objects.
  EXPECT_EQ(axial.PickRenderer, axial.Renderer2) << "the objects' layer";
  // The pick renderer is overwritten by hand, so a second activation would show up as Renderer2
  // again.
  axial.PickRenderer = axial.Renderer;
  q.SetRotateDentesMode();
  EXPECT_EQ(axial.PickRenderer, axial.Renderer) << "no second activation";
  // The mode still changes to Rotate even though activation is not repeated.
  EXPECT_EQ(q.CoreCores->Mode, CQlmCoreCores::Rotate);
}

TEST_F(ObjectToolsTest, ADoubleClickMovesTheOtherViewsToThePointInModes2To5) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  const Vector planning = SampleCrowns::ToPlanning(q, this->Crown);
  double world[4];
  const auto positions = [&q] {
    // Positions are the axial slice, the panoramic curve and the cross view's first section index,
    // in that order.
    return std::array<int, 3>{q.CTFilter->GetAxialFilter()->GetCurrentSlice(), q.PanoramicCalc->GetCurrentCurve(),
                              q.CTFilter->GetCrossFilter()->GetFirstIndex()};
  };
  // A double click on the crown in the axial view: the curve and the sections move there, the slice stays.
  const auto doubleClickOnCrown = [&](int mode) {
    double display[3];
    q.StyleAxial->WorldToDisplay(planning[0], planning[1], 0.0, display);
    int* at = this->Record(QlmView::Axial).DoubleClickDisplay;
    // The crown's display point is rounded to whole pixels like a real mouse position, then mapped
    // back, so `world` holds the point the click actually lands on.
    at[0] = int(std::lround(display[0]));
    at[1] = int(std::lround(display[1]));
    q.StyleAxial->DisplayToWorld(at[0], at[1], 0.0, world);
    q.CoreCores->Mode = mode;
    this->Send(*q.CoreCores, QlmView::Axial, QlmEvent::LeftDoubleClick);
  };
  // Panoramic and cross views start at 0, so a mode-2 double click on the crown must move them,
  // which the EXPECT_NE below checks.
  q.PanoramicView->SetSlice(0);
  q.CrossView->SetSlice(0);
  const std::array<int, 3> before = positions();
  for (int mode : {0, 1}) {
    doubleClickOnCrown(mode);
    EXPECT_EQ(positions(), before) << "mode " << mode << " moves nothing";
  }
  // The log starts after the mode 0 and 1 clicks, so it holds only the renders from the mode-2
  // double click onward.
  RenderLog log(q);
  q.SetMoveDentesMode();
  doubleClickOnCrown(2);
  // The expected axial slice is unchanged; the curve and section indices come from the indicator
  // at the rounded world point.
  const std::array<int, 3> expected = {before[0], q.Indicator->GetCurveIndexAtAxialPoint(world),
                                       q.Indicator->GetCrossIndexAtAxialPoint(world)};
  EXPECT_EQ(positions(), expected);
  EXPECT_NE(positions(), before);
  const std::vector<std::string> renders = log.Take();
  ASSERT_GE(renders.size(), 3u);
  // Only the first three renders are checked, and they must come in the order axial, panoramic,
  // cross; any renders after them are not checked.
  EXPECT_EQ(std::vector<std::string>(renders.begin(), renders.begin() + 3),
            (std::vector<std::string>{"axial", "panoramic", "cross"}));

  // The panoramic view: the slice and the sections move, the curve stays.
  int* at = this->Record(QlmView::Panoramic).DoubleClickDisplay;
  int width = 0, height = 0;
  q.StylePanoramic->GetWindowSize(width, height);
  // A third of the window in each direction: for example, a 900x600 window gives the pixel (300,
  // 200).
  at[0] = width / 3;
  at[1] = height / 3;
  q.StylePanoramic->DisplayToWorld(at[0], at[1], 0.0, world);
  // Computed before the event is sent; the curve is expected to stay at its current index.
  const std::array<int, 3> fromPanoramic = {q.Indicator->GetAxialIndexAtPanoramicPoint(world), positions()[1],
                                            q.Indicator->GetCrossIndexAtPanoramicPoint(world)};
  this->Send(*q.CoreCores, QlmView::Panoramic, QlmEvent::LeftDoubleClick);
  EXPECT_EQ(positions(), fromPanoramic);

  // The 3D view moves the views only when the press picked something.
  const std::array<int, 3> now = positions();
  // No actor is passed as picked, so the double click in the 3D view must leave all three
  // positions as they were.
  this->Send(*q.CoreCores, QlmView::View3D, QlmEvent::LeftDoubleClick);
  EXPECT_EQ(positions(), now);
}

TEST_F(ObjectToolsTest, APressOnAToothWhileAMeshIsSelectedSelectsTheToothAlone) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertTooth();
  q.SetInsertGeomsMode();
  // The mesh insert goes through the mesh core with the axial record as InsertTooth left it.
  this->Send(*q.CoreGeoms, QlmView::Axial, QlmEvent::LeftDown);
  ASSERT_EQ(q.GeomsContainer->GetCount(), 1);
  ASSERT_EQ(q.GeomsContainer->GetList3D()->GetSelectedIndex(), 0);
  EXPECT_EQ(this->Teeth().GetList3D()->GetSelectedIndex(), -1) << "an insert deselects every kind";
  EXPECT_EQ(this->Status(), CString("Geom: ") + q.GeomsContainer->GetList3D()->GetListItemAt(0)->GetName());

  q.SetMoveDentesMode();
  // A press with the tooth's axial actor as the picked prop must select the tooth and clear the
  // mesh's selection.
  this->Send(*q.CoreCores, QlmView::Axial, QlmEvent::LeftDown, this->AxialActor(0));
  EXPECT_EQ(this->Teeth().GetList3D()->GetSelectedIndex(), 0);
  EXPECT_EQ(q.GeomsContainer->GetList3D()->GetSelectedIndex(), -1);
  this->Send(*q.CoreCores, QlmView::Axial, QlmEvent::LeftUp);

  // A right press on empty space keeps both selections; a left press there clears them.
  q.GeomsContainer->SetSelected(0, 1);
  this->Send(*q.CoreCores, QlmView::Axial, QlmEvent::RightDown);
  EXPECT_EQ(this->Teeth().GetList3D()->GetSelectedIndex(), 0);
  EXPECT_EQ(q.GeomsContainer->GetList3D()->GetSelectedIndex(), 0);
  this->Send(*q.CoreCores, QlmView::Axial, QlmEvent::LeftDown);
  EXPECT_EQ(this->Teeth().GetList3D()->GetSelectedIndex(), -1);
  EXPECT_EQ(q.GeomsContainer->GetList3D()->GetSelectedIndex(), -1);
  // After the left press clears everything, the status pane shows the tooth label with no name
  // after it.
  EXPECT_EQ(this->Status(), CString("Dente: "));
}

// Each change of the tools' own paths, undone and redone.
TEST_F(ObjectToolsTest, EveryChangeIsUndoneAndRedone) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  vtkGeomsLib* library = vtkGeomsLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Teeth]);
  // The third library item, used as the replacement in the "item" case; the library needs at least
  // three items.
  vtkLibraryItem* other = vtkLibraryItem::SafeDownCast(library->Items->GetItemAsObject(2));
  const auto selectSecond = [&] {
    // Deselects whichever tooth is selected and selects index 1, the middle tooth of the three
    // inserted.
    this->Teeth().SetSelected(this->Teeth().GetList3D()->GetSelectedIndex(), 0);
    this->Teeth().SetSelected(1, 1);
  };
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"create", [&] { this->InsertTooth(12.0); }},
      {"delete the middle one",
       [&] {
         selectSecond();
         this->ContextMenu("Delete");
       }},
      {"item",
       [&] {
         selectSecond();
         // The hook stands in for the pick-list dialog: it marks `other` as the chosen entry and
         // returns the double-click result, as if the user had double-clicked that item.
         const CDialog::ModalHook previous = CDialog::SetModalHook([other](CDialog& dialog) -> INT_PTR {
           auto& list = static_cast<CQlmPickList&>(dialog);
           list.EntryChosen = true;
           list.ChosenItem = other;
           return CQlmPickList::DoubleClickResult;
         });
         // Choosing the tooth's own name, the menu's first entry, opens the pick list; the
         // previous hook is put back right after.
         this->ContextMenu(this->Teeth().GetList3D()->GetListItemAt(1)->GetName().Str());
         CDialog::SetModalHook(previous);
         // The two moves after the double click that closed the list move nothing, the third does.
         for (int move = 1; move <= 3; ++move) {
           this->Record(QlmView::Axial).ObjectTransform->Translate(1.0, 0.0, 0.0);
           this->Send(*q.CoreCores, QlmView::Axial, QlmEvent::MouseMove);
           const bool identity =
               CQlmCoreObject::IsIdentity(this->Teeth().GetListAxial()->GetListItemAt(1)->GetInteractionMatrix());
           EXPECT_EQ(identity, move <= 2) << move;
         }
         // The shared transform and the middle tooth's interaction matrix are reset to identity
         // after the third move's 1 mm, before the states are compared.
         this->Record(QlmView::Axial).ObjectTransform->Identity();
         this->Teeth().GetListAxial()->GetListItemAt(1)->SetInteractionMatrix(
             this->Record(QlmView::Axial).ObjectTransform->GetMatrix()->GetData());
       }},
      {"colour",
       [&] {
         selectSecond();
         // The colour dialog will answer with RGB (255, 0, 51) in channels from 0 to 255.
         this->Prompter.QueueColor(QlmRgb{255, 0, 51});
         this->ContextMenu("Cor");
       }},
      {"visibility",
       [&] {
         selectSecond();
         this->ContextMenu("Visibilidade");
       }},
      {"placement",
       [&] {
         selectSecond();
         this->DragInAxialView(3.0, -2.0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All teeth are removed one by one, always through index 0, so every case starts from the same
    // three fresh teeth.
    while (this->Teeth().GetCount() > 0) {
      this->Teeth().SetSelected(0, 1);
      this->Teeth().RemoveSelected();
    }
    // The last tooth inserted (at +6 mm) is the one selected when the change runs.
    for (double offset : {-6.0, 0.0, 6.0}) this->InsertTooth(offset);
    const std::vector<ObjectState> before = this->State();
    c.change();
    const std::vector<ObjectState> after = this->State();
    // A fatal check that the change altered something; without it, the undo and redo checks could
    // pass on an unchanged state.
    ASSERT_NE(after, before);
    EXPECT_TRUE(q.CoreDentes->Undo());
    EXPECT_EQ(this->State(), before);
    EXPECT_TRUE(q.CoreDentes->Redo());
    EXPECT_EQ(this->State(), after);
    // Only one change was undone, so a second redo must fail.
    EXPECT_FALSE(q.CoreDentes->Redo());
  }
}

TEST_F(ObjectToolsTest, TheContextMenuOffersTheItemColourVisibilityAndDelete) {
  if (!this->Opened()) return;
  this->InsertTooth();
  const std::string name = this->Teeth().GetList3D()->GetListItemAt(0)->GetName().Str();
  // Entries come as "label = id": the tooth's name, a separator, then colour, visibility and
  // delete.
  EXPECT_EQ(this->ContextMenu(""),
            (std::vector<std::string>{name + " = 1", "---", "Cor = 2", "Visibilidade = 3", "Delete = 4"}));
  EXPECT_EQ(this->State().size(), 1u) << "dismissed: nothing changes";
  // Slot 0 of the undo list holds the newest record, which must still be the creation.
  EXPECT_EQ(this->Q->CoreDentes->GetRecords().GetUndoList()[0].Action, QlmUndoAction::Created);
  // A colour dialog closed with Cancel records nothing.
  this->Prompter.QueueColor(std::nullopt);
  this->ContextMenu("Cor");
  EXPECT_EQ(this->Q->CoreDentes->GetRecords().GetUndoList()[0].Action, QlmUndoAction::Created);
}

TEST_F(ObjectToolsTest, OnlyTheNewest25ChangesAreKeptAndANewChangeEmptiesTheRedoRecords) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertTooth();
  // One creation and 26 drags make 27 changes; with 25 kept, 25 undos succeed and the 26th fails,
  // and the tooth survives because its creation record was dropped.
  for (int i = 1; i <= 26; ++i) this->DragInAxialView(0.5, 0.0);
  const std::vector<ObjectState> afterAll = this->State();
  for (int i = 0; i < 25; ++i) EXPECT_TRUE(q.CoreDentes->Undo()) << i;
  EXPECT_FALSE(q.CoreDentes->Undo()) << "the creation and the first move are gone";
  EXPECT_EQ(this->Teeth().GetCount(), 1);
  EXPECT_TRUE(q.CoreDentes->Redo());
  // A new change made after one redo must drop the remaining redo records.
  this->DragInAxialView(0.0, 1.0);
  EXPECT_FALSE(q.CoreDentes->Redo());
  // The final state follows a 1 mm move in y instead of the 0.5 mm moves in x, so it differs from
  // the state after all 26 drags.
  EXPECT_NE(this->State(), afterAll);
}

TEST_F(ObjectToolsTest, UndoOfACreationDeletesItEvenWhenAnotherToothIsSelected) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertTooth(-6.0);
  this->InsertTooth(6.0);
  // The newer tooth is deselected and the older one selected before undoing the newer tooth's
  // creation.
  this->Teeth().SetSelected(1, 0);
  this->Teeth().SetSelected(0, 1);
  EXPECT_TRUE(q.CoreDentes->Undo());
  ASSERT_EQ(this->Teeth().GetCount(), 1);
  EXPECT_EQ(this->Teeth().GetList3D()->GetSelectedIndex(), -1) << "the other tooth ends deselected";
}

TEST_F(ObjectToolsTest, InsertsAndRecordsThatCannotApplyChangeNothing) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  // No current item: nothing inserted, nothing recorded.
  q.MainFrame->DentesToolBar.ItemList.SetCurSel(-1);
  this->InsertTooth();
  EXPECT_EQ(this->Teeth().GetCount(), 0);
  // Slot 0 exists even when nothing was recorded; its Valid flag tells the two cases apart.
  EXPECT_FALSE(q.CoreDentes->GetRecords().GetUndoList()[0].Valid);
  // Nothing selected: a push of "the selected object" records nothing.
  q.CoreDentes->PushUndo(QlmUndoAction::Colour, -1, 0);
  EXPECT_FALSE(q.CoreDentes->GetRecords().GetUndoList()[0].Valid);

  // Undo of a deletion whose item is in no library any more: no tooth, the record dropped, the reason shown.
  q.MainFrame->DentesToolBar.ItemList.SetCurSel(0);
  this->InsertTooth();
  const CString name = this->Teeth().GetList3D()->GetListItemAt(0)->GetName();
  this->ContextMenu("Delete");
  ASSERT_EQ(this->Teeth().GetCount(), 0);
  auto* library = vtkGeomsLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Teeth]);
  // Changing the library's identifier makes the deleted tooth's recorded item unfindable.
  library->Identifier = "outra";
  EXPECT_FALSE(q.CoreDentes->Undo());
  EXPECT_EQ(this->Teeth().GetCount(), 0);
  // The status pane names the item that could not be found.
  EXPECT_EQ(this->Status(), CString("Item de biblioteca não encontrado: ") + name);
  EXPECT_FALSE(q.CoreDentes->Redo()) << "the dropped record left nothing to redo";
}

// The user's way: the insert tool and a click on the crown, a drag, a Shift-drag and a 3D scale.
TEST_F(ObjectToolsTest, AToothIsInsertedMovedTurnedAndScaledWithTheMouse) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->Frame->RunCommand(InsertTeethCommand);
  // Checked before any click, so a later failure points at the mouse path and not at the command.
  ASSERT_EQ(q.Tool, 60);
  const Vector planning = SampleCrowns::ToPlanning(q, this->Crown);
  // The crown's planning point converted to a pixel of the axial view through its style.
  const QPoint onCrown = QlmViewMouse::WindowPoint(*q.StyleAxial, planning[0], planning[1]);
  QlmViewMouse::Click(*q.AxialView, onCrown);
  ASSERT_EQ(this->Teeth().GetCount(), 1);
  const CQlmGeom3D& tooth = *this->Teeth().GetList3D()->GetListItemAt(0);
  EXPECT_EQ(tooth.GetSelected(), 1);
  EXPECT_EQ(this->Status(), CString("Dente: ") + tooth.GetName());
  // The new tooth's actors must sit in the 3D view's Renderer3 and the axial view's Renderer2.
  EXPECT_TRUE(q.Window3D->Renderer3->HasViewProp(tooth.GetActor()));
  EXPECT_TRUE(q.WindowAxial->Renderer2->HasViewProp(this->AxialActor(0)));
  const std::vector<ObjectState> inserted = this->State();

  // A drag from a point of the tooth's outline: only the axial view renders while it lasts.
  this->Frame->RunCommand(MoveTeethCommand);
  vtkGeomAxial& cut = *this->Teeth().GetListAxial()->GetListItemAt(0)->GetAxialCutter();
  // The cutter is updated before its output is read; the first outline point lies on the tooth's
  // axial cut, so a press there picks the tooth.
  cut.Update();
  ASSERT_GT(cut.GetOutput()->GetNumberOfPoints(), 0);
  const double* outline = cut.GetOutput()->GetPoint(0);
  const QPoint from = QlmViewMouse::WindowPoint(*q.StyleAxial, outline[0], outline[1]);
  RenderLog log(q);
  // The drag is sent without its release, so renders during the drag can be told apart from
  // renders at the release.
  QlmViewMouse::Drag(*q.AxialView, from, from + QPoint(20, 10), false);
  // Every render during the drag must be axial; an empty log also passes.
  for (const std::string& view : log.Take()) EXPECT_EQ(view, "axial");
  QlmViewMouse::Send(*q.AxialView, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, from + QPoint(20, 10));
  const std::vector<std::string> atRelease = log.Take();
  for (const char* view : {"panoramic", "cross", "3D"})
    EXPECT_EQ(std::count(atRelease.begin(), atRelease.end(), view), 1) << view;
  const std::vector<ObjectState> moved = this->State();
  EXPECT_NE(moved, inserted);

  // A drag that ends where it began records nothing.
  const int records = q.CoreDentes->GetRecords().GetUndoList()[1].Valid;
  QlmViewMouse::Drag(*q.AxialView, from + QPoint(20, 10), from + QPoint(20, 10));
  EXPECT_EQ(this->State(), moved);
  EXPECT_EQ(q.CoreDentes->GetRecords().GetUndoList()[1].Valid, records);

  // Shift turns the drag into a rotation.
  cut.Update();
  const double* turned = cut.GetOutput()->GetPoint(0);
  const QPoint start = QlmViewMouse::WindowPoint(*q.StyleAxial, turned[0], turned[1]);
  // A 32-pixel drag downward with Shift held, which must turn the tooth instead of moving it.
  QlmViewMouse::Drag(*q.AxialView, start, start + QPoint(0, 32), true, Qt::ShiftModifier);
  const std::vector<ObjectState> rotated = this->State();
  ASSERT_EQ(rotated.size(), 1u);
  EXPECT_NE(rotated, moved);
  const auto& m = rotated[0].Placement;
  const auto& n = moved[0].Placement;
  // Entries 0, 1 and 4 are the rotation terms of the x-y plane in the row-major matrix; a
  // translation alone leaves them unchanged, so a change means the tooth turned.
  const std::array<double, 3> axesAfter = {m[0], m[1], m[4]}, axesBefore = {n[0], n[1], n[4]};
  EXPECT_NE(axesAfter, axesBefore) << "turned";

  // The scale tool in the 3D view: a drag on the tooth scales it.
  this->Frame->RunCommand(ScaleTeethCommand);
  // Rendered first so the actor's bounds and the camera match what the view shows before the
  // centre is projected.
  q.Window3D->Render();
  double bounds[6];
  tooth.GetActor()->GetBounds(bounds);
  // The centre of the tooth's bounding box, projected to a pixel of the 3D view, is where the
  // 30-pixel upward drag starts.
  const QPoint centre = QlmViewMouse::WindowPoint(*q.Style3D, (bounds[0] + bounds[1]) / 2, (bounds[2] + bounds[3]) / 2,
                                                  (bounds[4] + bounds[5]) / 2);
  QlmViewMouse::Drag(*q.View3D, centre, centre + QPoint(0, -30));
  const std::vector<ObjectState> scaled = this->State();
  EXPECT_NE(scaled, rotated);

  if (const char* picture = std::getenv("QLM_TOOTH_SCREENSHOT")) {
    EXPECT_TRUE(this->SaveWindow(picture)) << picture;
  }

  // Ctrl+Z undoes each step, newest first; Ctrl+Y redoes them.
  const std::vector<std::vector<ObjectState>> steps = {{}, inserted, moved, rotated, scaled};
  for (int i = 3; i >= 0; --i) {
    this->TypeControlKey(Qt::Key_Z);
    EXPECT_EQ(this->State(), steps[i]) << "undo to step " << i;
  }
  for (int i = 1; i <= 4; ++i) {
    this->TypeControlKey(Qt::Key_Y);
    EXPECT_EQ(this->State(), steps[i]) << "redo to step " << i;
  }
}

}  // namespace
