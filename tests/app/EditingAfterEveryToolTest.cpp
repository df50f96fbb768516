// Arch-curve and nerve editing entered after each tool of the tool bars and
// the menus, with the sample libraries loaded so that every insert tool is
// on: the first point of the arch, or of the nerve's line in the axial view,
// dragged with the mouse follows the pointer whatever tool came before.
#include <vtkMatrix4x4.h>

#include <ostream>
#include <vector>

#include "QlmViewMouse.h"
#include "SampleLibrariesFixture.h"
#include "ct/CQlmBall.h"
#include "ct/CQlmPolyLine.h"
#include "ct/CQlmPolyLineNerve.h"
#include "objects/CQlmNerve.h"
#include "objects/CQlmNerves.h"
#include "views/CAxialWnd.h"
#include "views/CQlmInteractorStyle2.h"

namespace {

struct ToolCommand {
  UINT Command;
  const char* Name;
};

// Every command that chooses a tool outside the editing, as the tool bars and menus offer them.
const std::vector<ToolCommand>& EveryToolCommand() {
  static const std::vector<ToolCommand> tools = {
      {32800, "Zoom"},
      {32801, "Diminuir Zoom"},
      {32803, "Redefenir Zoom"},
      {32802, "Área Zoom"},
      {32815, "Pam"},
      {32809, "Régua"},
      {32984, "Linha Hounsfield (botão)"},
      {32982, "Ferramentas/Linha Hounsfield"},
      {32818, "Rotaciona 3D"},
      {33152, "Movimenta 3D"},
      {32817, "Seleciona Implante"},
      {32856, "Insere novo Implante"},
      {32857, "Mover Implante"},
      {33166, "Move Implante"},
      {32858, "Rotaciona Implante"},
      {33167, "Rotaciona Implante (barra)"},
      {33165, "Insere Imp. Personalizado"},
      {33182, "Seleciona OrtoImp"},
      {33183, "Insere OrtoImp"},
      {33184, "Move OrtoImp"},
      {33186, "Rotaciona OrtoImp"},
      {33300, "Seleciona EndoImp"},
      {33301, "Insere EndoImp"},
      {33302, "Move EndoImp"},
      {33303, "Rotaciona EndoImp"},
      {33272, "Seleciona Dentes"},
      {33262, "Insere Dentes"},
      {33273, "Move Dentes"},
      {33264, "Rotaciona Dentes"},
      {33282, "Escala Dentes"},
      {33261, "Seleciona Objetos"},
      {33255, "Insere Objetos"},
      {33263, "Move Objetos"},
      {33257, "Rotaciona Objetos"},
      {33281, "Escala Objetos"},
  };
  return tools;
}

// An editing: its menu entry, "Sair" of its tool bar, the controller's flag
// while it lasts, and the points it drags in the axial view.
struct EditingKind {
  const char* Name;
  UINT Enter;
  UINT Leave;
  int CQlmQuorvantile::*Flag;
  const CQlmBallList& (*Points)(const CQlmQuorvantile&);
};

void PrintTo(const EditingKind& editing, std::ostream* out) { *out << editing.Name; }

const CQlmBallList& ArchPoints(const CQlmQuorvantile& q) { return q.PolyLine->GetBalls(); }
const CQlmBallList& NervePoints(const CQlmQuorvantile& q) {
  return q.NerveContainer->GetCurrentNerve()->GetAxialLine().GetBalls();
}

const EditingKind Editings[] = {
    {"Arch", 32852, 32903, &CQlmQuorvantile::CurveEditing, ArchPoints},  // "Reformatar/Editar Curva Panorâmica"
    {"Nerve", 32952, 32965, &CQlmQuorvantile::NerveEditing, NervePoints},  // "Reformatar/Cria / Edita Nervo"
};

QlmViewMouse::Point FirstPointOf(const CQlmBallList& balls) {
  vtkMatrix4x4* matrix = balls.GetListItemAt(0)->GetMatrix();
  return {matrix->GetElement(0, 3), matrix->GetElement(1, 3), matrix->GetElement(2, 3)};
}

class EditingAfterEveryToolTest : public SampleLibrariesFixture, public ::testing::WithParamInterface<EditingKind> {
protected:
  // The window shown with every library tool bar.
  void SetUp() override {
    SampleLibrariesFixture::SetUp();
    if (this->Opened()) ShowWindowWithEveryToolBar(*this->Frame);
  }

  // A drag in the axial view from the first point of `balls` by (-5, 4) mm,
  // or back by (5, -4) mm when `back`: the point follows.
  void ExpectFirstPointDragged(const CQlmBallList& balls, bool back) {
    CQlmQuorvantile& q = *this->Q;
    const double sign = back ? -1.0 : 1.0;
    const QlmViewMouse::Point from = FirstPointOf(balls);
    const QlmViewMouse::Point to = {from[0] - sign * 5.0, from[1] + sign * 4.0, from[2]};
    QlmViewMouse::Drag(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, from[0], from[1], from[2]),
                       QlmViewMouse::WindowPoint(*q.StyleAxial, to[0], to[1], to[2]));
    const QlmViewMouse::Point moved = FirstPointOf(balls);
    EXPECT_NEAR(moved[0], to[0], 0.8);
    EXPECT_NEAR(moved[1], to[1], 0.8);
  }
};

TEST_P(EditingAfterEveryToolTest, ItsFirstPointFollowsTheMouseWhateverToolCameBefore) {
  if (!this->Opened()) return;
  const EditingKind& editing = GetParam();
  bool back = false;
  for (const ToolCommand& tool : EveryToolCommand()) {
    SCOPED_TRACE(tool.Name);
    ChooseCommand(*this->Frame, tool.Command);
    ChooseCommand(*this->Frame, editing.Enter);
    ASSERT_EQ(this->Q->*editing.Flag, 1);
    this->ExpectFirstPointDragged(editing.Points(*this->Q), back = !back);
    ChooseCommand(*this->Frame, editing.Leave);
    ASSERT_EQ(this->Q->*editing.Flag, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Editings, EditingAfterEveryToolTest, ::testing::ValuesIn(Editings),
                         [](const ::testing::TestParamInfo<EditingKind>& info) { return info.param.Name; });

}  // namespace
