#pragma once
// A project just read wired into the views: the filters on its volume, the
// indicator, the view state of its file, the object containers, the arch and
// the measures on the volume and the arch; then the settings file's view
// settings, and every view rendered.
class CQlmQuorvantile;

class CQlmProjectSetUp {
public:
  explicit CQlmProjectSetUp(CQlmQuorvantile& controller) : Controller(controller) {}

  // Once, right after a reader took the project file into the controller.
  void Run();

private:
  // The imported objects in the 3D view, turned about the middle of their bounds or the volume's.
  void ShowGeometries3D();
  void ShowVolume();
  // The indicators on the loaded volume and arch, the 2D ones shown at the views' positions.
  void SetupIndicator();
  // None of the three indicators of the 3D view is shown, and their switches are off.
  void HideIndicators3D();
  void RestoreViewsOfFile();
  // The object containers on the volume, the arch and the views' positions:
  // implants (then a guide ring for every implant), meshes and teeth,
  // endodontic and orthodontic objects, nerves.
  void SetupImplants();
  void SetupRings();
  void SetupTeeth();
  void SetupMultiPart();
  void SetupNerves();
  void ApplyGreyWindowOfFile();
  void ShowViewStatus();
  void ApplyWindowSettings();
  void ApplyInterpolationSetting();
  void ShowThickPanoramic();
  // The imported objects' cuts on the volume, the arch and the views'
  // positions, shown as the file says.
  void SetupGeometries();

  CQlmQuorvantile& Controller;
};
