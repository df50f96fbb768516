/*
 * Main-frame fixture for project tests. Start builds a main frame whose controllers are
 * CountedQuorvantile objects, which count themselves, record each status text through
 * RecordingObserver, and take the fixture's LibrariesFound and ControllerReady hook. Static
 * members carry this state across controllers and are reset in SetUp, since they outlive each
 * test. Project files are written into the fixture's temporary folder: a small generated project,
 * the cranium sample built once per process, or raw bytes. The free helpers drive menus, toolbars,
 * drop-down buttons and splitter handles as a user would and measure the pictures the views
 * render.
 */
#include "ProjectFrameFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <new>
#include <utility>

#include "ProjectFixtures.h"
#include "QlmBytes.h"
#include "QlmDisplay.h"
#include "QlmGraphicsDriver.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "SampleProject.h"
#include "app/CQlmObserverQuorvantile.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "app/QlmResourceIds.h"
#include "platform/gui/CSplitterWnd.h"
#include "platform/gui/CToolBar.h"
#include "views/C3DFrame.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"

// Incremented by CountedQuorvantile::Make, so it counts every controller the frame creates.
int ProjectFrameFixture::ControllersMade = 0;
// Each status text shown by any controller, in order. The failing text is never added.
std::vector<std::string> ProjectFrameFixture::StatusTexts;
// Copied over each controller's LibraryAvailable after its own Initialize, so a test sets it
// before Start to decide which libraries count as found.
int ProjectFrameFixture::LibrariesFound[5] = {};
// When a status text equals this string, the observer throws std::bad_alloc instead of showing it.
// An empty string disables the failure for any non-empty text.
std::string ProjectFrameFixture::FailingStatusText;
void (*ProjectFrameFixture::ControllerReady)(CQlmQuorvantile& controller) = nullptr;

namespace {

// Checks for the failing text before recording it, so a failure leaves neither a StatusTexts entry
// nor a call to the base observer.
class RecordingObserver : public CQlmObserverQuorvantile {
public:
  void SetText(CString text) override {
    if (text.Str() == ProjectFrameFixture::FailingStatusText) throw std::bad_alloc();
    ProjectFrameFixture::StatusTexts.push_back(text.Str());
    CQlmObserverQuorvantile::SetText(text);
  }
};

class CountedQuorvantile : public CQlmQuorvantile {
public:
  // Handed to CMainFrame as the factory, so every controller the frame makes is counted.
  static CQlmQuorvantile* Make() {
    ++ProjectFrameFixture::ControllersMade;
    return new CountedQuorvantile;
  }
  void CreateObjects() override {
    CQlmQuorvantile::CreateObjects();
    // Runs after the base CreateObjects, because only then does the observer to be replaced exist.
    // The base observer is deleted before the recording one takes its place.
    delete this->StatusObserver;
    this->StatusObserver = new RecordingObserver;
  }
  void Initialize() override {
    CQlmQuorvantile::Initialize();
    // Copies after the base Initialize, so the fixture's values replace whatever the base set.
    std::copy(std::begin(ProjectFrameFixture::LibrariesFound), std::end(ProjectFrameFixture::LibrariesFound),
              this->LibraryAvailable);
    if (ProjectFrameFixture::ControllerReady) ProjectFrameFixture::ControllerReady(*this);
  }
};

}  // namespace

void ProjectFrameFixture::SetUp() {
  ShellFixture::SetUp();
  QLM_REQUIRE_DISPLAY();
  QlmGraphicsDriver::KeepLoaded();
  ControllersMade = 0;
  StatusTexts.clear();
  std::fill(std::begin(LibrariesFound), std::end(LibrariesFound), 0);
  FailingStatusText.clear();
  ControllerReady = nullptr;
}

// Clears the command line that Start put into the shared application object, so the next test
// starts without one.
void ProjectFrameFixture::TearDown() {
  this->App.m_lpCmdLine = CString();
  ShellFixture::TearDown();
}

// The main-window pointer and the command line are set before LoadFrame, which reads them. A
// failed load is only reported, and the frame is still returned.
std::unique_ptr<CMainFrame> ProjectFrameFixture::Start(const std::string& commandLine) {
  auto frame = std::make_unique<CMainFrame>(&CountedQuorvantile::Make);
  this->App.m_pMainWnd = frame.get();
  this->App.m_lpCmdLine = CString(commandLine);
  if (!commandLine.empty()) frame->CommandLine = 1;
  EXPECT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
  return frame;
}

std::string ProjectFrameFixture::SmallProject(const std::string& name, void (*change)(CQlmProjectData&)) const {
  CQlmProjectData data;
  ProjectFixtures::FillSmallProject(data);
  // The change, if given, runs after the small project is filled and before it is saved.
  if (change) change(data);
  const std::string path = this->Files.File(name);
  EXPECT_TRUE(data.Save(path));
  return path;
}

namespace {

// The sample project's file, made once for the cases of the process; empty
// when it cannot be made.
const QlmBytes::Bytes& SampleBytes() {
  // The static initialiser runs once per process. The file is saved into a temporary folder and
  // read back before that folder goes out of scope. An empty result means the head CT, its jaw
  // region, the fill or the save failed.
  static const QlmBytes::Bytes bytes = [] {
    vtkSmartPointer<vtkImageData> head =
        SampleProject::LoadHeadCT(QlmTestData::Path(QlmTestData::CraniumMatrix).string());
    vtkSmartPointer<vtkImageData> volume = head ? SampleProject::JawRegion(head) : nullptr;
    CQlmProjectData data;
    const QlmTempDir folder;
    const std::string path = folder.File("Amostra.qlm");
    if (!volume || !SampleProject::Fill(data, volume) || !data.Save(path)) return QlmBytes::Bytes();
    return QlmBytes::ReadFile(path);
  }();
  return bytes;
}

}  // namespace

std::string ProjectFrameFixture::SampleFile(const std::string& name) const {
  const QlmBytes::Bytes& bytes = SampleBytes();
  // A missing sample fails the test, but the file is still written, empty.
  EXPECT_FALSE(bytes.empty()) << "the sample project was not made";
  return this->RawFile(name, bytes);
}

std::string ProjectFrameFixture::RawFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
  const std::string path = this->Files.File(name);
  QlmBytes::WriteFile(path, bytes);
  return path;
}

std::vector<std::string> ProjectFrameFixture::RecentList() const {
  CString paths[5];
  // The configuration holds exactly five recent paths, and unused entries come back as empty
  // strings.
  ReadConfigOpenRecent(paths);
  return std::vector<std::string>(std::begin(paths), std::end(paths));
}

void ChooseMenuEntry(CMainFrame& frame, UINT id) {
  // Refreshes the enabled state of every menu first. Without it, isEnabled below could show a
  // stale state.
  for (QMenu* menu : frame.GetMenu()->AllMenus()) frame.UpdateMenuCmdUI(menu);
  QAction* entry = frame.GetMenu()->FindAction(id);
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
}

// Tries every visible toolbar of the frame, then the 3D frame's toolbar with that frame as the
// update target. It clicks the first button widget found for the command, and falls back to the
// menu entry when no toolbar has one.
void ChooseCommand(CMainFrame& frame, UINT id) {
  std::vector<std::pair<CToolBar*, CFrameWnd*>> bars;
  for (CToolBar* bar : frame.GetToolBars()) bars.emplace_back(bar, &frame);
  bars.emplace_back(&frame.Frame3D->ToolBar, frame.Frame3D);
  for (const auto& [bar, target] : bars) {
    QAction* action = bar->GetButtonAction(bar->CommandToIndex(id));
    if (!action || !bar->IsVisible()) continue;
    bar->OnUpdateCmdUI(target, true);
    ASSERT_TRUE(action->isEnabled()) << "the button of command " << id;
    for (QObject* object : action->associatedObjects()) {
      if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    }
  }
  ChooseMenuEntry(frame, id);
}

void ShowWindowWithEveryToolBar(CMainFrame& frame) {
  ShowWindowAtSize(frame, 1280, 960);
  // Chooses four fixed menu commands in this order after sizing the window to 1280 x 960.
  for (UINT showBar : {33187, 33291, 33215, 33232}) ChooseMenuEntry(frame, showBar);
}

namespace {

QAction* EntryTitled(const QList<QAction*>& entries, const QString& title) {
  for (QAction* entry : entries) {
    // The '&' markers are removed from a copy of the text, so "&Arquivo" matches "Arquivo" and the
    // action's own text stays as it is.
    if (QString(entry->text()).remove('&') == title) return entry;
  }
  return nullptr;
}

}  // namespace

void ChooseDropDownEntry(CMainFrame& frame, UINT button, const QString& entry) {
  CToolBar& bar = frame.Frame3D->ToolBar;
  bar.OnUpdateCmdUI(frame.Frame3D, true);
  QAction* action = bar.GetButtonAction(bar.CommandToIndex(button));
  ASSERT_NE(action, nullptr) << "the button of command " << button;
  QToolButton* tool = nullptr;
  for (QObject* object : action->associatedObjects()) {
    if (auto* found = qobject_cast<QToolButton*>(object)) tool = found;
  }
  ASSERT_NE(tool, nullptr) << "the button of command " << button;
  ASSERT_TRUE(tool->isEnabled()) << "the button of command " << button;
  // The menu runs its own loop until a click closes it.
  bool chosen = false;
  QTimer chooser;
  chooser.setSingleShot(true);
  QObject::connect(&chooser, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* found = EntryTitled(menu->actions(), entry);
    if (!found || !found->isEnabled()) {
      menu->close();
      return;
    }
    chosen = true;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(found).center());
  });
  chooser.start(0);
  // The click lands 3 pixels from the button's right edge, halfway down, to open its menu.
  QTest::mouseClick(tool, Qt::LeftButton, {}, QPoint(tool->width() - 3, tool->height() / 2));
  // The single-shot timer stops being active once it has fired, which shows the popup was handled.
  ASSERT_TRUE(QTest::qWaitFor([&chooser] { return !chooser.isActive(); }, 5000)) << "no menu";
  ASSERT_TRUE(chosen) << entry.toStdString() << " is not an enabled entry of the menu";
}

void ClickMenuPath(CMainFrame& frame, const std::vector<QString>& path) {
  QMenuBar* bar = frame.GetMainWindow()->menuBar();
  QAction* entry = EntryTitled(bar->actions(), path.front());
  ASSERT_NE(entry, nullptr) << path.front().toStdString();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
  // Each later step waits up to 5 s for the previous entry's menu to appear, then clicks the named
  // entry in it.
  for (size_t step = 1; step < path.size(); ++step) {
    QMenu* menu = entry->menu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000)) << path[step - 1].toStdString();
    entry = EntryTitled(menu->actions(), path[step]);
    ASSERT_NE(entry, nullptr) << path[step].toStdString();
    ASSERT_TRUE(entry->isEnabled()) << path[step].toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
  }
}

std::vector<QImage> ViewPictures(const CQlmQuorvantile& q) {
  return {q.WindowAxial->GetImage(), q.WindowCross->GetImage(), q.WindowPanoramic->GetImage(), q.Window3D->GetImage()};
}

// A pixel counts when every channel that is on in the pure colour is at least 48 and at least
// three times the brightest channel that is off. For red, (200,60,50) counts because 200 ≥ 180,
// but (100,40,0) does not because 100 < 120. For black no channel is on, so a pixel counts only
// when every channel is at most 85.
int PixelsOf(const QImage& picture, const QColor& pure) {
  constexpr int Darkest = 48;
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor colour = picture.pixelColor(x, y);
      const int channels[3] = {colour.red(), colour.green(), colour.blue()};
      const int full[3] = {pure.red(), pure.green(), pure.blue()};
      int lowestFull = 255;
      int highestEmpty = 0;
      for (int c = 0; c < 3; ++c) {
        if (full[c])
          lowestFull = std::min(lowestFull, channels[c]);
        else
          highestEmpty = std::max(highestEmpty, channels[c]);
      }
      count += lowestFull >= Darkest && lowestFull >= 3 * highestEmpty;
    }
  }
  return count;
}

// Writes red, green and blue as 0..1 floats into the first three elements, so floats must hold at
// least three.
void SetColour(float* floats, const QColor& colour) {
  floats[0] = float(colour.redF());
  floats[1] = float(colour.greenF());
  floats[2] = float(colour.blueF());
}

void ShowWindowAtSize(CMainFrame& frame, int width, int height) {
  QMainWindow* window = frame.GetMainWindow();
  window->showNormal();
  window->resize(width, height);
  // Waits up to 5 s, because the resize may not take effect at once.
  ASSERT_TRUE(QTest::qWaitFor([window, width, height] { return window->size() == QSize(width, height); }, 5000))
      << "the window is " << window->width() << " x " << window->height();
}

void DragSplitterHandle(CSplitterWnd& splitter, const QPoint& by) {
  // Handle 1 is the one between the splitter's first and second widgets.
  QWidget* handle = static_cast<QSplitter*>(splitter.GetSafeHwnd())->handle(1);
  const QPoint from(handle->width() / 2, handle->height() / 2);
  const auto send = [handle](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, const QPoint& at) {
    QMouseEvent event(type, QPointF(at), QPointF(handle->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(handle, &event);
  };
  // The events go straight to the handle with no event loop: a press at its centre, moves to
  // halfway and to the full offset, then a release. Odd offsets are halved by integer division.
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
  send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + by / 2);
  send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + by);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, from + by);
}

// Returns the parallel scale that fits both half-extents into the view. A 400 x 200 client has
// aspect 2, so half-width 100 and half-height 30 give max(30, 100 / 2) = 50.
double FittingScale(CWnd& view, double halfWidth, double halfHeight) {
  CRect client;
  view.GetClientRect(&client);
  const double aspect = double(client.Width()) / double(client.Height());
  return std::max(halfHeight, halfWidth / aspect);
}
