#pragma once
// A main frame under test with the project files it opens: small projects of
// the project tests' fixtures, the sample project of the real head CT, and
// files a reader must refuse. The frame's controllers are counted and record
// every status text. The views render, so a display is required.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/CMainFrame.h"
#include "project/CQlmProjectData.h"

class CSplitterWnd;
class CWnd;
class QColor;
class QImage;
class QPoint;
class QString;

// What the four views show: axial, cross-sections, panoramic and 3D.
std::vector<QImage> ViewPictures(const CQlmQuorvantile& q);

// How many pixels of `picture` show a surface of `pure`, a colour whose
// channels are each 0 or 255, lit or in shade: each of its full channels at
// least 48 and three times each of its empty ones (the grey background,
// white and yellow labels count for none).
int PixelsOf(const QImage& picture, const QColor& pure);
// `colour` as the three floats (0 to 1) that objects keep theirs in.
void SetColour(float* floats, const QColor& colour);

// The frame's main window shown, not maximised, at `width` x `height`; fails
// the test when it does not take that size within 5 s.
void ShowWindowAtSize(CMainFrame& frame, int width, int height);

// A left drag of the handle between the two panes of `splitter`, from its
// middle by `by`, with real mouse events.
void DragSplitterHandle(CSplitterWnd& splitter, const QPoint& by);

// The parallel scale of a 2D camera fitted to an image of half extents
// `halfWidth` x `halfHeight` (mm) in `view` as it is laid out now: the larger
// of the half height and the half width over the aspect of the view's client
// area (the picture stops at a scroll bar).
double FittingScale(CWnd& view, double halfWidth, double halfHeight);

// Chooses the entry of command `id` in the frame's menus, enabled, its
// pop-up's update handlers run first as when it opens.
void ChooseMenuEntry(CMainFrame& frame, UINT id);

// Presses the button of command `id` with a real click, on one of the
// frame's tool bars or the 3D frame's, its update handlers run first; a
// command no bar holds is chosen from the menus as ChooseMenuEntry does.
// The window must be shown.
void ChooseCommand(CMainFrame& frame, UINT id);

// Chooses entry `entry` of the menu that the arrow of the 3D frame's button
// `button` drops down ("Visualização Padrão", "Indicadores 3D"), with real
// mouse clicks on the arrow and on the entry. The window must be shown.
void ChooseDropDownEntry(CMainFrame& frame, UINT button, const QString& entry);

// The frame's main window shown at 1280 x 960 with the library tool bars
// that start hidden shown through their menu entries ("Mostrar ToolBar
// OrtoImp", "... Endo", "... Dentes", "... STLs"): with the implant bar,
// every insert, move, rotate and select tool has its button.
void ShowWindowWithEveryToolBar(CMainFrame& frame);

// Chooses an entry of the frame's menu bar with real mouse clicks: the menu
// titled `path`[0], then each further entry of `path` in the menu the
// previous click opened ("&" marks left out). The window must be shown.
void ClickMenuPath(CMainFrame& frame, const std::vector<QString>& path);

class ProjectFrameFixture : public ShellFixture {
public:
  // Controllers made so far, and the status texts they showed, in order.
  static int ControllersMade;
  static std::vector<std::string> StatusTexts;
  // What each new controller's library scan finds, per library kind (none unless a test says).
  static int LibrariesFound[5];
  // A status text whose showing throws std::bad_alloc, as an allocation that fails there would.
  static std::string FailingStatusText;
  // Called on each new controller once it is initialised (library fixtures), when set.
  static void (*ControllerReady)(CQlmQuorvantile& controller);

protected:
  void SetUp() override;
  void TearDown() override;

  // The frame started as the application starts it, with `commandLine` when not empty.
  std::unique_ptr<CMainFrame> Start(const std::string& commandLine = std::string());

  // ProjectFixtures::FillSmallProject, changed by `change`, saved under Files as `name`.
  std::string SmallProject(const std::string& name, void (*change)(CQlmProjectData&) = nullptr) const;
  // The sample project of the real head CT under Files as `name` (after QLM_REQUIRE_TEST_DATA).
  std::string SampleFile(const std::string& name) const;
  // `bytes` as the file `name` under Files.
  std::string RawFile(const std::string& name, const std::vector<uint8_t>& bytes) const;

  // The five paths of "Open Recent: " in the settings file.
  std::vector<std::string> RecentList() const;

  QlmTempDir Files;
};
