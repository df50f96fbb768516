/*
 * Tests the progress observer and the status-bar progress bar it drives. ObserverFixture builds a
 * frame with four status panes and makes it the application's main window, because a CProgressBar
 * finds its status bar through that window and fails to create without one. SendMessageA turns the
 * step and total into a percent for the bar; painting is spaced by CProgressBar::PaintInterval,
 * and the last position is painted on the next event-loop pass. A bar places itself in a pane
 * after its message and gives the pane its earlier text back when cleared or destroyed.
 * CQlmObserverRequest moves a dialog's CProgressCtrl instead and keeps a continue flag that Cancel
 * turns off.
 */
#include <QFontMetrics>
#include <QProgressBar>
#include <QTest>
#include <chrono>
#include <memory>

#include "ShellFixture.h"
#include "app/CQlmObserverQuorvantile.h"
#include "app/CQlmObserverRequest.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CStatusBar.h"

namespace {

// A frame with the main frame's four status panes as the application's main window.
class ObserverFixture : public ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    ASSERT_TRUE(Frame.LoadFrame(0));
    ASSERT_TRUE(Bar.Create(&Frame));
    const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    ASSERT_TRUE(Bar.SetIndicators(indicators, 4));
    // Pane 1 is 370 pixels wide and pane 2 is 130; the bar tests below place bars in pane 1.
    Bar.SetPaneInfo(1, 1, SBPS_NORMAL, 370);
    Bar.SetPaneInfo(2, 2, SBPS_NORMAL, 130);
    Frame.MoveWindow(CRect(0, 0, 1280, 800));
    Frame.ShowWindow(SW_SHOW);
    // CProgressBar looks for the status bar through the main window, as the tests without one
    // show.
    App.m_pMainWnd = &Frame;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.GetSafeHwnd()));
  }

  CFrameWnd Frame;
  CStatusBar Bar;
};

class TestObserver : public CQlmObserverQuorvantile {
public:
  // Gives the tests an instance of the observer through a public default constructor.
  TestObserver() = default;
};

// Counts the paintings of a progress bar and keeps the position it painted last.
class BarPaintings : public QObject {
public:
  // qobject_cast gives nullptr when the widget is not a QProgressBar; no filter is installed then,
  // and the fixture's assertion on Bar stops the test.
  explicit BarPaintings(CProgressBar& bar) : Bar(qobject_cast<QProgressBar*>(bar.GetSafeHwnd())) {
    if (this->Bar) this->Bar->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++this->Count;
      this->Painted = this->Bar->value();
    }
    // Returning false lets the paint go ahead; the filter only watches.
    return false;
  }

  QProgressBar* Bar;
  int Count = 0;
  // It stays at -1 until the first paint, a value no position from 0 to 100 can take.
  int Painted = -1;
};

// An observer with its bar, whose paintings are counted.
class PaintedBarFixture : public ObserverFixture {
protected:
  void SetUp() override {
    ObserverFixture::SetUp();
    ASSERT_TRUE(this->Observer.CreateProgressBar());
    // The bar must already exist for the paintings to attach to its widget.
    this->Paintings = std::make_unique<BarPaintings>(this->Observer.GetProgressBar());
    ASSERT_NE(this->Paintings->Bar, nullptr);
  }

  TestObserver Observer;
  std::unique_ptr<BarPaintings> Paintings;
};

TEST_F(ObserverFixture, ProgressIsTheNextStepInPercentOfTheTotal) {
  struct Case {
    long Step;
    unsigned int Total;
    int Position;
  };
  const Case cases[] = {
      {0, 4, 25}, {3, 4, 100}, {0, 3, 33}, {1, 3, 66}, {0, 0, 0}, {9, 4, 100}, {1499999999, 3000000000u, 50}};
  TestObserver observer;
  ASSERT_TRUE(observer.CreateProgressBar());
  for (const Case& test : cases) {
    long step = test.Step;
    unsigned int total = test.Total;
    observer.SendMessageA(&step, &total, 0);
    EXPECT_EQ(observer.GetProgressBar().GetPos(), test.Position) << test.Step << " of " << test.Total;
  }
  EXPECT_TRUE(observer.GetProgressBar().IsWindowVisible());
}

// A computation reports every step on the user-interface thread, with no event
// loop between them: the bar shows at once, then follows at a few paintings a
// second, and its last position is painted at the next pass of the event loop.
TEST_F(PaintedBarFixture, ThousandsOfQuickStepsPaintTheBarAFewTimes) {
  BarPaintings& paintings = *this->Paintings;
  unsigned int total = 5000;
  const auto start = std::chrono::steady_clock::now();
  // All 5000 steps run with no event loop between them, as a computation on the user-interface
  // thread would.
  for (long step = 0; step < static_cast<long>(total); ++step) this->Observer.SendMessageA(&step, &total, 0);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(this->Observer.GetProgressBar().GetPos(), 100);
  EXPECT_GE(paintings.Count, 1);
  // Dividing one duration by another gives a count of paint intervals; the 2 allows for the first
  // showing and one more paint.
  EXPECT_LE(paintings.Count, 2 + elapsed / CProgressBar::PaintInterval) << "in " << elapsed.count() << " ns";
  // qWaitFor runs the event loop until the last position has been painted or it times out.
  EXPECT_TRUE(QTest::qWaitFor([&] { return paintings.Painted == 100; }));
}

TEST_F(PaintedBarFixture, StepsAPaintIntervalApartArePaintedAtOnce) {
  BarPaintings& paintings = *this->Paintings;
  unsigned int total = 4;
  for (long step = 0; step < static_cast<long>(total); ++step) {
    // Busy, as a computation is between its steps: no event loop runs.
    const auto due = std::chrono::steady_clock::now() + CProgressBar::PaintInterval;
    // Spinning instead of sleeping or waiting keeps events from being processed, so any paint seen
    // must come from SendMessageA itself.
    while (std::chrono::steady_clock::now() < due) {
    }
    this->Observer.SendMessageA(&step, &total, 0);
    // Steps 0 to 3 of 4 must be painted as 25, 50, 75 and 100.
    EXPECT_EQ(paintings.Painted, 25 * (step + 1)) << "step " << step;
  }
}

TEST_F(ObserverFixture, TextsShowInTheFirstPaneOnlyWhileShowTextIsOn) {
  TestObserver observer;
  ASSERT_TRUE(observer.CreateProgressBar());
  observer.SetText("Lendo Projeto...");
  EXPECT_EQ(Bar.GetPaneText(0), CString("Lendo Projeto..."));
  // With ShowText off, the text is still kept, as GetText shows, but pane 0 is left as it was.
  observer.SetShowText(0);
  observer.SetText("Renderizando Janela 3D...");
  EXPECT_EQ(observer.GetText(), CString("Renderizando Janela 3D..."));
  EXPECT_EQ(Bar.GetPaneText(0), CString("Lendo Projeto..."));
}

TEST_F(ObserverFixture, TheBarSitsInItsPaneAfterTheMessage) {
  CRect pane;
  Bar.GetItemRect(1, &pane);
  {
    // The inner scope destroys this bar before the second bar is created.
    CProgressBar bar;
    ASSERT_TRUE(bar.Create("", 100, 100, TRUE, 1));
    EXPECT_EQ(bar.GetLastRect().left, pane.left + 1);
    EXPECT_EQ(bar.GetLastRect().right, pane.right - 1);
    // The bar sits one pixel inside the pane's sides and a tenth of the pane's height below its
    // top.
    int margin = pane.Height() / 10;
    EXPECT_EQ(bar.GetLastRect().top, pane.top + margin);
  }
  Bar.SetPaneText(1, "Antes");
  CProgressBar bar;
  ASSERT_TRUE(bar.Create("Lendo", 50, 100, TRUE, 1));
  QFontMetrics metrics(Bar.GetSafeHwnd()->font());
  // The bar starts after the message "Lendo" plus the width of four spaces.
  int left = pane.left + 1 + metrics.horizontalAdvance("Lendo") + 4 * metrics.horizontalAdvance(' ');
  // With 50 of 100, the bar's right edge is moved in by half the span from its left edge to the
  // pane's inner right edge; the integer division truncates.
  int right = (pane.right - 1) - 50 * ((pane.right - 1) - left) / 100;
  EXPECT_EQ(bar.GetLastRect().left, left);
  EXPECT_EQ(bar.GetLastRect().right, right);
  EXPECT_EQ(Bar.GetPaneText(1), CString("Lendo"));
  // Clear hides the bar and gives pane 1 back "Antes", the text it had before.
  bar.Clear();
  EXPECT_FALSE(bar.IsWindowVisible());
  EXPECT_EQ(Bar.GetPaneText(1), CString("Antes"));
}

TEST_F(ObserverFixture, ClearingTheFirstPaneShowsReady) {
  Bar.SetPaneText(0, "Salvando Projeto...");
  {
    CProgressBar bar;
    ASSERT_TRUE(bar.Create("", 100, 100, TRUE, 0));
  }
  // When a bar on pane 0 goes away, the pane shows "Pronto" instead of its earlier text.
  EXPECT_EQ(Bar.GetPaneText(0), CString("Pronto"));
}

TEST_F(ObserverFixture, WithoutAStatusBarThereIsNoBar) {
  App.m_pMainWnd = nullptr;
  CProgressBar bar;
  // With no main window there is no status bar: Create fails, SetPos gives 0 and Resize fails.
  EXPECT_FALSE(bar.Create("", 100, 100, TRUE, 3));
  EXPECT_EQ(bar.SetPos(40), 0);
  EXPECT_FALSE(bar.Resize());
}

TEST_F(ObserverFixture, AMainWindowThatIsNoFrameLendsTheStatusBarAmongItsChildren) {
  CWnd host;
  ASSERT_TRUE(host.Create(0, CRect(0, 0, 800, 600), nullptr, 0));
  App.m_pMainWnd = &host;
  // A plain CWnd as main window has no status bar of its own until a frame holding one becomes its
  // child.
  EXPECT_EQ(CProgressBar::GetStatusBar(), nullptr);
  {
    CProgressBar bar;
    EXPECT_FALSE(bar.Create("", 100, 100, TRUE, 1));
  }
  // The frame with its status bar inside the host, for the length of the checks.
  QWidget* frame = Frame.GetSafeHwnd();
  frame->setParent(host.GetSafeHwnd());
  EXPECT_EQ(CProgressBar::GetStatusBar(), &Bar);
  {
    CProgressBar bar;
    EXPECT_TRUE(bar.Create("Lendo", 100, 100, TRUE, 1));
    EXPECT_TRUE(bar.Resize());
    EXPECT_GT(bar.GetLastRect().Width(), 0);
  }
  // The frame's parent and the main window are restored so that the fixture tears down with the
  // arrangement it built.
  frame->setParent(nullptr);
  App.m_pMainWnd = &Frame;
}

TEST_F(ObserverFixture, TheRequestObserverDrivesItsDialogsControl) {
  CProgressCtrl control;
  ASSERT_TRUE(control.Create(0, CRect(0, 0, 200, 20), &Frame, 1));
  // The object is made with New and released with Delete at the end, not with delete.
  CQlmObserverRequest* observer = CQlmObserverRequest::New();
  observer->SetProgressControl(&control);
  observer->SetRange(0, 100);
  observer->ResetPos();
  observer->SetPos(40);
  EXPECT_EQ(control.GetPos(), 40);
  // The mail transfer holds it as a transfer observer.
  CQlmObserverTransfer* transfer = observer;
  transfer->SetPos(70);
  EXPECT_EQ(control.GetPos(), 70);
  EXPECT_EQ(transfer->GetContinue(), 1);
  // Cancel turns the continue flag from 1 to 0, and SetPos still moves the control afterwards.
  observer->Cancel();
  EXPECT_EQ(transfer->GetContinue(), 0);
  observer->SetPos(40);
  long step = 3;
  unsigned int total = 4;
  observer->SendMessageA(&step, &total, 0);  // changes nothing
  EXPECT_EQ(control.GetPos(), 40);
  // ResetPos puts the control back at 0.
  observer->ResetPos();
  EXPECT_EQ(control.GetPos(), 0);
  observer->Delete();
}

}  // namespace
