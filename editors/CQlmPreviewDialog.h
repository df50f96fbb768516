#pragma once
// What every library editor and the geometry import dialog share: the 3D
// preview "Janela 3D" (1244) with its set-up and axis cross, and the camera
// buttons "Frente" (1243), "Traz" (1179), "Esquerda" (1173), "Direita"
// (1210), "Cima" (1211), "Baixo" (1212) and "Iso" (1213), each putting the
// preview into one standard view and rendering it.
//
// A derived dialog binds the preview in its DoDataExchange (through this
// one's), calls SetUpPreview from its OnInitDialog and renders after every
// change of what it shows.
//
// See also: CQlmPlacementDialog, CQlmLibraryEditor.
#include <initializer_list>
#include <vector>

#include "platform/gui/CDialog.h"
#include "views/CStaticVTK.h"

class vtkProp;
class vtkRenderer;

class CQlmPreviewDialog : public CDialog {
public:
  static constexpr UINT PreviewID = 1244;
  // The camera buttons, as listed above.
  static constexpr UINT FrontID = 1243, BackID = 1179, LeftID = 1173, RightID = 1210, TopID = 1211,
                        BottomID = 1212, IsoID = 1213;

  // The preview control; its wrapper's layer-3 renderer is the main one.
  CStaticVTK& GetPreview() { return this->Preview; }
  vtkRenderer* GetPreviewRenderer() const;

  // Appends the group "Camera" with its seven buttons, top left at (x, y)
  // in dialog units, 100 wide and 50 high, to a template's items.
  static void AddCameraItems(std::vector<QlmDialogItem>& items, int x, int y);

  // Adds the axis cross to the preview: the X and Y axes from 1 to 10 mm
  // either side of the origin in (1, 0.2, 0.2), labelled "-X", "+X", "-Y",
  // "+Y" in black at 11 mm.
  void AddPreviewAxes();

protected:
  explicit CQlmPreviewDialog(const QlmDialogTemplate& dialogTemplate);

  void DoDataExchange(CDataExchange* exchange) override;

  // Grey background (0.8) and ambient light (0.3), the axis cross, `actors`
  // in the main renderer and the camera "Iso".
  void SetUpPreview(std::initializer_list<vtkProp*> actors);
  // The camera "Iso" and rendering.
  void ShowIso();
  void RenderPreview();

private:
  CStaticVTK Preview;
};
