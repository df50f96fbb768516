/*
 * Checks that CQlmWebFile downloads an HTTP resource from a local Python server into a file on a
 * background worker, replacing the old file only when the transfer succeeds. Each test starts with
 * a small old picture in a temporary folder. Start configures and launches a download, Finishes
 * polls IsRunning until the worker stops or a limit passes, and Stored and Names read back the
 * file and the folder listing. Every download is released with Delete before its outcome is
 * checked. The last test drives CWebGrab directly to check status, headers, body and error text.
 */
#include "QlmHttpPeer.h"
#include "QlmTempDir.h"
#include "libconvert/CQlmWebFile.h"
#include "libconvert/CWebGrab.h"
#include "libconvert/CWebGrabSession.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using Bytes = std::vector<unsigned char>;
using namespace std::chrono_literals;

// The bytes pic.bmp holds before each test, NULs included; every failure case expects exactly
// these back.
const Bytes OldPicture{'B', 'M', 0, 1, 2, 0, 'o', 'l', 'd'};

class CQlmWebFileTest : public testing::Test {
protected:
  void SetUp() override
  {
    // A port of 0 means the server never came up; a fatal failure in SetUp keeps the test body
    // from running against it.
    ASSERT_NE(this->Peer.Port(), 0) << this->Peer.Why();
    // The temporary stream is closed at the end of this statement, so the old picture is on disk
    // before any download starts.
    std::ofstream(this->Target, std::ios::binary).write(reinterpret_cast<const char*>(OldPicture.data()), OldPicture.size());
  }

  // Starts a download of `path` into the target, named the Windows way.
  CQlmWebFile* Start(const std::string& url, unsigned long receiveTimeOut = 60000)
  {
    // Each call makes a new object that the caller releases with Delete. Download returns while
    // the transfer is still going, as the trickle test sees IsRunning true 300 ms later.
    CQlmWebFile* download = CQlmWebFile::New();
    download->SetInputPathWeb(url.c_str());
    download->SetOutputPathHD((this->Folder.Path().string() + "\\pic.bmp").c_str());
    // The ReceiveTimeOut case passes 500 against a route that stays silent for 30 s, yet the
    // download must end within the 20 s that Finishes allows.
    download->SetReceiveTimeOut(receiveTimeOut);
    download->Download();
    return download;
  }

  // Waits for the worker, at most `limit`.
  static bool Finishes(CQlmWebFile* download, std::chrono::milliseconds limit)
  {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Polls every 10 ms; IsRunning is asked again after the loop, so a worker that stops right at
    // the deadline still counts as finished.
    while (download->IsRunning() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(10ms);
    }
    return !download->IsRunning();
  }

  Bytes Stored() const
  {
    std::ifstream in(this->Target, std::ios::binary);
    // Reads the whole file as raw bytes; a missing file gives an empty vector.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Names in the folder: a left-over temporary file shows up here.
  std::vector<std::string> Names() const
  {
    std::vector<std::string> names;
    // Directory order is unspecified, but every check compares against a single name, so order
    // never matters.
    for (const auto& entry : std::filesystem::directory_iterator(this->Folder.Path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  QlmHttpPeer Peer;
  QlmTempDir Folder;
  // Members are initialised in declaration order, so Folder exists before Target asks it for a
  // path.
  std::string Target = Folder.File("pic.bmp");
};

// Parameterised by the body size that /bytes/N serves.
class CQlmWebFileBody : public CQlmWebFileTest, public testing::WithParamInterface<size_t> {};

TEST_P(CQlmWebFileBody, SuccessfulResponseReplacesTheFileByteForByte)
{
  // For example, parameter 300 requests /bytes/300, whose body must equal Pattern(300).
  CQlmWebFile* download = this->Start(this->Peer.Url("/bytes/" + std::to_string(GetParam())));
  ASSERT_TRUE(Finishes(download, 20s));
  download->Delete();
  EXPECT_EQ(this->Stored(), QlmHttpPeer::Pattern(GetParam()));
  // Only pic.bmp may remain, so no temporary file is left beside it.
  EXPECT_EQ(this->Names(), std::vector<std::string>{"pic.bmp"});
}

// Pieces are at most 4095 bytes: one piece, one piece and a byte, many pieces.
INSTANTIATE_TEST_SUITE_P(Sizes, CQlmWebFileBody, testing::Values(0, 300, 4095, 4096, 70000));

struct FailedDownload {
  const char* Name;
  // A plain function pointer, so the captureless lambdas in the table below convert to it.
  std::string (*Url)(const QlmHttpPeer&);
  unsigned long ReceiveTimeOut;
};

// Test names and CTest listings show the case name, not the bytes.
void PrintTo(const FailedDownload& c, std::ostream* os) { *os << c.Name; }

class CQlmWebFileFailure : public CQlmWebFileTest, public testing::WithParamInterface<FailedDownload> {};

TEST_P(CQlmWebFileFailure, LeavesTheOldFileAndNoTemporaryFile)
{
  // Each case builds its URL from the running peer, apart from those that ignore it.
  CQlmWebFile* download = this->Start(GetParam().Url(this->Peer), GetParam().ReceiveTimeOut);
  ASSERT_TRUE(Finishes(download, 20s));
  download->Delete();
  EXPECT_EQ(this->Stored(), OldPicture);
  EXPECT_EQ(this->Names(), std::vector<std::string>{"pic.bmp"});
}

// The last lambda names each instance after its case, e.g. ErrorPage, instead of an index.
INSTANTIATE_TEST_SUITE_P(Cases, CQlmWebFileFailure,
  testing::Values(
    FailedDownload{"ErrorPage", [](const QlmHttpPeer& p) { return p.Url("/missing"); }, 60000},
    FailedDownload{"ClosedPort",
                   [](const QlmHttpPeer&) { return "http://127.0.0.1:" + std::to_string(QlmPeerProcess::ClosedPort()) + "/pic.bmp"; },
                   60000},
    FailedDownload{"ReceiveTimeOut", [](const QlmHttpPeer& p) { return p.Url("/silent"); }, 500},
    FailedDownload{"NotHttp", [](const QlmHttpPeer&) { return std::string("file:///etc/hostname"); }, 60000}),
  [](const testing::TestParamInfo<FailedDownload>& info) { return info.param.Name; });

// /trickle sends one byte every 50 ms, so after 300 ms the worker must still be busy; Delete has
// to return in under 5 s, which means it stops the transfer rather than waiting it out.
TEST_F(CQlmWebFileTest, DeleteStopsASlowTransferAndKeepsTheOldFile)
{
  CQlmWebFile* download = this->Start(this->Peer.Url("/trickle"));
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(download->IsRunning());
  const auto before = std::chrono::steady_clock::now();
  download->Delete();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 5s) << "the trickle lasts 30 s";
  EXPECT_EQ(this->Stored(), OldPicture);
  EXPECT_EQ(this->Names(), std::vector<std::string>{"pic.bmp"});
}

TEST_F(CQlmWebFileTest, DeleteWithoutDownloadAndNullAreHarmless)
{
  CQlmWebFile* idle = CQlmWebFile::New();
  EXPECT_FALSE(idle->IsRunning());
  idle->Delete();
  // The static Delete must accept a null pointer.
  CQlmWebFile::Delete(nullptr);
  EXPECT_EQ(this->Stored(), OldPicture);
}

// FetchToString returns 1 for any HTTP response, a 404 included, keeping its status and body. On
// success the session status text is empty.
TEST_F(CQlmWebFileTest, FetchKeepsStatusHeadersAndBodyOfAnyResponse)
{
  CWebGrab grab;
  std::string content;
  ASSERT_EQ(grab.FetchToString(this->Peer.Url("/missing").c_str(), content), 1);
  EXPECT_EQ(grab.GetHttpStatus(), 404u);
  EXPECT_EQ(content, "<html><body><h1>404 Not Found</h1></body></html>");
  EXPECT_EQ(grab.GetResponseHeaders().Find("HTTP/1."), 0);
  EXPECT_EQ(grab.GetSession()->GetStatusText(), "");

  // Redirects are followed, and the headers kept begin with the final 200 status line.
  ASSERT_EQ(grab.FetchToString(this->Peer.Url("/moved").c_str(), content), 1);
  EXPECT_EQ(grab.GetHttpStatus(), 200u) << "redirects are followed";
  EXPECT_EQ(Bytes(content.begin(), content.end()), QlmHttpPeer::Pattern(300));
  EXPECT_EQ(grab.GetResponseHeaders().Find("HTTP/1.1 200"), 0) << "only the last response's headers";

  CWebGrab refused;
  const std::string closed = "http://127.0.0.1:" + std::to_string(QlmPeerProcess::ClosedPort()) + "/";
  // Connection refused returns 0.
  EXPECT_EQ(refused.FetchToString(closed.c_str(), content), 0);
  EXPECT_FALSE(refused.GetErrorText().IsEmpty());
  EXPECT_EQ(refused.GetSession()->GetStatusText(), refused.GetErrorText());
  // content still held the 300 bytes from the redirect fetch, so this shows a failed fetch clears
  // it.
  EXPECT_TRUE(content.empty());
}

}  // namespace
