/*
 * Checks that one start of the program fetches a splash picture from a web server and that the
 * next start shows it. A temporary folder holds a 64 x 48 picture at mktQVT/pic.bmp, and
 * FolderServer serves that folder. QLM_WEB_SERVER points the program at the server before the
 * frame loads. The test then waits for the file to appear in the data folder. With the variable
 * unset again, a splash dialog is built and must take the fetched picture's size. The server
 * process is stopped when the test ends.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QTest>
#include <csignal>
#include <cstdio>

#include "ShellFixture.h"
#include "app/CDialogSplashScreen.h"
#include "app/CMainFrame.h"
#include "app/QlmResourceIds.h"

namespace {

// Python's http.server over a folder, on 127.0.0.1 at a free port, for the length of a test.
class FolderServer {
public:
  // Port stays 0 when the pipe cannot be made or no banner line can be parsed; the test treats
  // that as the server not starting.
  explicit FolderServer(const std::filesystem::path& folder) {
    int output[2];
    if (::pipe(output) != 0) return;
    this->Server = ::fork();
    // In the child, stdout is sent into the pipe so the parent can read the banner. "-u" makes
    // python print it at once, and port "0" lets the system pick a free port. _exit(127) ends a
    // child whose exec failed without running the parent's cleanup.
    if (this->Server == 0) {
      ::dup2(output[1], STDOUT_FILENO);
      ::close(output[0]);
      ::execlp("python3", "python3", "-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", folder.c_str(),
               "0", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(output[1]);
    // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
    FILE* lines = ::fdopen(output[0], "r");
    char line[256] = {};
    // fgets waits for the first line; "%*s" skips the address, so the banner in the comment above
    // gives Port 40123.
    if (lines && std::fgets(line, sizeof line, lines)) std::sscanf(line, "Serving HTTP on %*s port %d", &this->Port);
    if (lines) std::fclose(lines);
  }
  ~FolderServer() {
    // Nothing to stop when no child was started, since Server is still -1.
    if (this->Server <= 0) return;
    ::kill(this->Server, SIGTERM);
    ::waitpid(this->Server, nullptr, 0);
  }

  int Port = 0;

private:
  pid_t Server = -1;
};

using SplashDownloadFixture = ShellFixture;

// The picture fetched while the program runs is the splash picture of its next start.
TEST_F(SplashDownloadFixture, TheNextStartShowsThePictureFetchedByThisOne) {
  QlmTempDir site;
  // The file is served at /mktQVT/pic.bmp under the server's root.
  std::filesystem::create_directories(site.Path() / "mktQVT");
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(QString::fromStdString((site.Path() / "mktQVT" / "pic.bmp").string())));
  FolderServer server(site.Path());
  ASSERT_GT(server.Port, 0) << "python3 -m http.server did not start";
  ::setenv("QLM_WEB_SERVER", ("http://127.0.0.1:" + std::to_string(server.Port) + "/").c_str(), 1);

  const std::filesystem::path fetched = DataFolder() / "pic.bmp";
  {
    CMainFrame frame;
    App.m_pMainWnd = &frame;
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME));
    // qWaitFor keeps processing events while it polls, so the frame's download can finish; it
    // gives up after 10 s.
    EXPECT_TRUE(QTest::qWaitFor([&fetched] { return std::filesystem::exists(fetched); }, 10000));
    frame.DestroyWindow();
    // Cleared before the frame on the stack is destroyed, so the application never points at a
    // dead window.
    App.m_pMainWnd = nullptr;
  }
  ::unsetenv("QLM_WEB_SERVER");
  ASSERT_TRUE(std::filesystem::exists(fetched));

  CDialogSplashScreen splash;
  // The fixture's modal hook closes the splash at once, so DoModal returns without user input.
  splash.DoModal();
  EXPECT_EQ(splash.GetWidth(), 64);
  EXPECT_EQ(splash.GetHeight(), 48);
}

}  // namespace
