/*
 * Drives the SMTP client CQlmSmtp against a scripted server on a local port and checks both sides
 * of the dialogue. On the client side it checks what the client returns, the error text and the
 * notifications it records; on the server side, the lines and data streams the server heard. Each
 * scenario is a Script: a list of send and expect steps built from small pieces joined with
 * operator+, which the server plays in order, reporting any line that differs from an Expect
 * through Mismatch(). The client is a RecordingSmtp, so its warning, error, trace and progress
 * callbacks are captured while still reaching the base class. A test configures the client with
 * the server's port, connects, sends a Message(), closes, and waits for the server before reading
 * what it heard.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "QlmMachineAddress.h"
#include "QlmMailFixtures.h"
#include "QlmMailParser.h"
#include "QlmPeerProcess.h"
#include "QlmScriptedSmtpServer.h"
#include "QlmTempDir.h"
#include "output/CBase64.h"
#include "output/CQlmMimeMessage.h"
#include "output/CQlmObserverTransfer.h"
#include "output/CQlmSmtp.h"

namespace {

using Server = QlmScriptedSmtpServer;
using Script = std::vector<Server::Step>;
using Clock = std::chrono::steady_clock;

// Login name and password given to the client by Configure and expected, Base64 encoded, by the
// scripted login steps.
constexpr char User[] = "planejamento@clinica.test";
constexpr char Password[] = "s3nh@-Secreta!";

// Encodes text the same way the scripted login prompts and answers are written, so a script can
// compare whole encoded lines.
std::string Base64(const std::string& text) {
  CBase64 codec;
  codec.Encode(text);
  return codec.GetEncoded();
}

// Appends b's steps after a's; a is taken by value so neither argument changes, and the order of +
// is the order in which the server plays the steps.
Script operator+(Script a, const Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Greeting and EHLO with the given extension lines (each "250-..." but the last).
Script Greeting(const std::string& extensions = "250-8BITMIME\r\n250 HELP\r\n") {
  // The server greets, waits for any EHLO line, and answers with a multi-line reply whose first
  // line names the peer; the extensions passed in decide what the client sees offered, for example
  // 8BITMIME by default.
  return {Server::Send("220 peer.test ESMTP\r\n"), Server::Expect("EHLO "),
          Server::Send("250-peer.test\r\n" + extensions)};
}

// MAIL FROM, one RCPT TO, DATA and QUIT, all accepted.
Script Delivery() {
  // Expects exactly the sender and recipient that Message() sets, so a test that changes them
  // needs its own steps; ReadData takes the message up to its end marker before the queued reply
  // is sent.
  return {Server::Expect("MAIL FROM:<ana@clinica.test>"),
          Server::Send("250 2.1.0 Ok\r\n"),
          Server::Expect("RCPT TO:<jose@clinica.test>"),
          Server::Send("250 2.1.5 Ok\r\n"),
          Server::Expect("DATA"),
          Server::Send("354 End data with <CR><LF>.<CR><LF>\r\n"),
          Server::ReadData(),
          Server::Send("250 2.0.0 Ok: queued\r\n"),
          Server::Expect("QUIT"),
          Server::Send("221 2.0.0 Bye\r\n")};
}

// The login the scripted server asks for with these prompts, accepted.
Script Login(const std::string& first, const std::string& second, const std::string& firstAnswer,
             const std::string& secondAnswer) {
  // Each prompt goes out Base64 encoded after 334, and each answer must match the encoded text
  // given, so the order of firstAnswer and secondAnswer states which prompt the client must answer
  // with the user name.
  return {Server::Expect("AUTH LOGIN"),         Server::Send("334 " + Base64(first) + "\r\n"),
          Server::Expect(Base64(firstAnswer)),  Server::Send("334 " + Base64(second) + "\r\n"),
          Server::Expect(Base64(secondAnswer)), Server::Send("235 2.7.0 Authentication successful\r\n")};
}

// The usual prompts, answered with the user first and the password second.
Script ClassicLogin() { return Login("Username:", "Password:", User, Password); }

// A client that records its notifications.
class RecordingSmtp : public CQlmSmtp {
public:
  // Each field collects one callback's arguments in call order: (sent, total) byte counts, warning
  // codes, error codes, and the reply text of each traced exchange.
  std::vector<std::pair<size_t, size_t>> Progress;
  std::vector<int> Warnings;
  std::vector<int> Errors;
  std::vector<std::string> Replies;
  // What OnWarning hands back to the client; the refused-password test sets 1 to ask for one more
  // login try.
  int WarningAnswer = 0;

protected:
  // Records the code and lets the base class handle the warning, but discards the base class's
  // answer and returns WarningAnswer instead.
  int OnWarning(int code, const CString& text) override {
    this->Warnings.push_back(code);
    CQlmSmtp::OnWarning(code, text);
    return this->WarningAnswer;
  }
  // Records the code and returns the base class's answer unchanged.
  int OnError(int code, const CString& text) override {
    this->Errors.push_back(code);
    return CQlmSmtp::OnError(code, text);
  }
  // Keeps each reply as text, so that after the greeting Replies[1] is the whole reply to EHLO.
  void OnTrace(const CString& command, int code, const CString& reply) override {
    this->Replies.push_back(reply.Str());
    CQlmSmtp::OnTrace(command, code, reply);
  }
  // Records every progress call before the base class sees it, whatever the base class answers.
  int OnProgress(std::string_view data, size_t sent, size_t total) override {
    this->Progress.emplace_back(sent, total);
    return CQlmSmtp::OnProgress(data, sent, total);
  }
};

// Keeps every position it is told, so a test can check that the last one reached 100.
class PositionObserver : public CQlmObserverTransfer {
public:
  std::vector<int> Positions;
  void SetPos(int position) override { this->Positions.push_back(position); }
};

// The message before dot-stuffing: the stream without its last line and with
// the dot that starts a line halved.
std::string Unstuffed(const std::string& stream) {
  // Walks the CRLF-terminated lines, stops at the lone dot line and drops one leading dot from
  // every other line; for "..a\r\nb\r\n.\r\n" it returns ".a\r\nb\r\n". Text after the last CRLF
  // is never kept.
  std::string message;
  size_t first = 0;
  for (size_t end; (end = stream.find("\r\n", first)) != std::string::npos; first = end + 2) {
    const std::string line = stream.substr(first, end - first);
    if (line == ".") break;
    message += (line.starts_with(".") ? line.substr(1) : line) + "\r\n";
  }
  return message;
}

class CQlmSmtpScriptedTest : public testing::Test {
protected:
  // A fixed message whose sender and recipient are the addresses Delivery() expects; the body uses
  // bare LF line ends, and the text part's transfer encoding is left to CQlmMimeMessage through
  // ChooseFromData.
  CQlmMimeMessage Message(const char* body = "Bom dia.\nSegue o projeto.") const {
    CQlmMimeMessage message;
    message.sender = CQlmMailbox("ana@clinica.test", "Ana Souza");
    message.recipient = CQlmMailbox("jose@clinica.test", "José da Silva");
    message.subject = "Projeto";
    message.time = QDateTime(QDate(2026, 12, 8), QTime(9, 5, 7));
    message.zoneOffset = -300;
    message.textParts.emplace_back(body, "text/plain", "iso-8859-1", CQlmMimeMessage::ChooseFromData);
    return message;
  }

  // The password is always set, but with the default empty user no login is attempted, as the
  // WithoutUser case shows; timeoutSeconds bounds each wait for the server, which the
  // silent-server tests rely on.
  void Configure(CQlmSmtp& client, int port, const char* user = "", int timeoutSeconds = 2) const {
    CQlmSmtpSettings settings;
    settings.port = port;
    settings.user = user;
    settings.password = Password;
    settings.timeoutSeconds = timeoutSeconds;
    client.SetSettings(settings);
  }

  // Temporary folder for files that a test writes, such as the large attachment.
  QlmTempDir Folder;
};

// One reply shape: the script the server plays, and the EHLO reply the client must record, its
// lines joined by CRLF without a final one.
struct Dialogue {
  const char* name;
  Script script;
  std::string ehloReply;
};

// Prints only the name, so gtest's failure output shows the case instead of the whole script.
void PrintTo(const Dialogue& c, std::ostream* os) { *os << c.name; }

class ReplyShapes : public CQlmSmtpScriptedTest, public testing::WithParamInterface<Dialogue> {};

// Hearing exactly five lines (EHLO, MAIL FROM, RCPT TO, DATA, QUIT) with no mismatch shows the
// client read each whole reply before its next command; a reply split or merged wrongly would
// shift the expects.
TEST_P(ReplyShapes, WholeRepliesKeepTheDialogueInStep) {
  Server server(GetParam().script);
  RecordingSmtp client;
  this->Configure(client, server.Port());
  ASSERT_EQ(client.Connect("127.0.0.1"), 1) << client.GetErrorText().Str();
  ASSERT_GE(client.Replies.size(), 2u);
  EXPECT_EQ(client.Replies[1], GetParam().ehloReply);
  CQlmMimeMessage message = this->Message();
  EXPECT_EQ(client.Send(message), 0) << client.GetErrorText().Str();
  client.Close();
  server.WaitUntilDone();
  EXPECT_EQ(server.Mismatch(), "");
  EXPECT_EQ(server.Lines().size(), 5u);
  EXPECT_TRUE(client.Errors.empty());
}

// The same dialogue written at once, handed to Server::Drip with piece sizes 1 and 2, and with
// bare LF line ends; in every case the recorded EHLO reply uses CRLF between its lines.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyShapes,
    testing::Values(Dialogue{"MultiLineInOnePiece", Greeting() + Delivery(),
                             "250-peer.test\r\n250-8BITMIME\r\n250 HELP"},
                    Dialogue{"MultiLineDripFed",
                             Script{Server::Drip("220 peer.test ESMTP\r\n", 1), Server::Expect("EHLO "),
                                    Server::Drip("250-peer.test\r\n250-8BITMIME\r\n250 HELP\r\n", 2)} +
                                 Delivery(),
                             "250-peer.test\r\n250-8BITMIME\r\n250 HELP"},
                    Dialogue{"BareLineFeeds",
                             Script{Server::Send("220 peer.test ESMTP\n"), Server::Expect("EHLO "),
                                    Server::Send("250-peer.test\n250 HELP\n"), Server::Expect("MAIL FROM:"),
                                    Server::Send("250 Ok\n"), Server::Expect("RCPT TO:"), Server::Send("250 Ok\n"),
                                    Server::Expect("DATA"), Server::Send("354 go\n"), Server::ReadData(),
                                    Server::Send("250 queued\n"), Server::Expect("QUIT"), Server::Send("221 Bye\n")},
                             "250-peer.test\r\n250 HELP"}),
    [](const testing::TestParamInfo<Dialogue>& info) { return info.param.name; });

// connects tells whether the silence comes after Connect has finished, in which case Send must
// fail instead.
struct Silence {
  const char* name;
  Script script;
  bool connects;
};

void PrintTo(const Silence& c, std::ostream* os) { *os << c.name; }

class SilentServer : public CQlmSmtpScriptedTest, public testing::WithParamInterface<Silence> {};

// With a timeout of 1 s, Connect or Send must fail in under 4 s in all, and the error names the
// one-second limit, so no wait may run past its time.
TEST_P(SilentServer, EveryWaitEndsAtTheTimeOut) {
  Server server(GetParam().script);
  RecordingSmtp client;
  this->Configure(client, server.Port(), "", 1);
  const auto start = Clock::now();
  ASSERT_EQ(client.Connect("127.0.0.1"), GetParam().connects ? 1 : 0);
  if (GetParam().connects) {
    CQlmMimeMessage message = this->Message();
    EXPECT_EQ(client.Send(message), -1);
    EXPECT_EQ(client.IsConnected(), 0);
    client.Close();
  }
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
  EXPECT_EQ(client.GetErrorText().Str(), "O servidor de email não respondeu no tempo limite (1 s).");
}

// An empty script sends no greeting at all; HalfAGreeting sends a continuation line and a last
// line that never ends; MailFrom hears the command but never answers; EndOfData reads the whole
// message but never replies.
INSTANTIATE_TEST_SUITE_P(
    Waits, SilentServer,
    testing::Values(Silence{"Greeting", {}, false},
                    Silence{"HalfAGreeting", {Server::Send("220-peer.test\r\n220 pron")}, false},
                    Silence{"MailFrom", Greeting() + Script{Server::Expect("MAIL FROM:")}, true},
                    Silence{"EndOfData",
                            Greeting() + Script{Server::Expect("MAIL FROM:"), Server::Send("250 Ok\r\n"),
                                                Server::Expect("RCPT TO:"), Server::Send("250 Ok\r\n"),
                                                Server::Expect("DATA"), Server::Send("354 go\r\n"), Server::ReadData()},
                            true}),
    [](const testing::TestParamInfo<Silence>& info) { return info.param.name; });

TEST_F(CQlmSmtpScriptedTest, NoCommandFollowsAReplyThatNeverCame) {
  // The second RCPT TO goes unanswered and the server then reads to the end of the connection;
  // DataStreams() holding one empty stream means the client wrote nothing after it, neither DATA
  // nor QUIT.
  Server server(Greeting() + Script{Server::Expect("MAIL FROM:"), Server::Send("250 Ok\r\n"),
                                    Server::Expect("RCPT TO:<jose@"), Server::Send("250 Ok\r\n"),
                                    Server::Expect("RCPT TO:<maria@"), Server::ReadToEnd()});
  RecordingSmtp client;
  this->Configure(client, server.Port(), "", 1);
  ASSERT_EQ(client.Connect("127.0.0.1"), 1);
  CQlmMimeMessage message = this->Message();
  // Adds the second recipient, whose RCPT TO the server leaves unanswered.
  message.furtherRecipients.emplace_back("maria@clinica.test", nullptr);
  EXPECT_EQ(client.Send(message), -1);
  client.Close();
  server.WaitUntilDone();
  EXPECT_EQ(server.DataStreams(), std::vector<std::string>{""});
}

// A greeting the server sends before closing, and the error text the client must then give.
struct Malformed {
  const char* name;
  std::string greeting;
  const char* error;
};

void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

class MalformedReply : public CQlmSmtpScriptedTest, public testing::WithParamInterface<Malformed> {};

// Errors holding only -1 means OnError ran exactly once for the failed connect.
TEST_P(MalformedReply, EndsTheConnectionWithAClearMessage) {
  Server server({Server::Send(GetParam().greeting), Server::Close()});
  RecordingSmtp client;
  this->Configure(client, server.Port());
  EXPECT_EQ(client.Connect("127.0.0.1"), 0);
  EXPECT_EQ(client.GetErrorText().Str(), GetParam().error);
  EXPECT_EQ(client.Errors, std::vector<int>{-1});
}

const char* const Invalid = "O servidor de email deu uma resposta inválida.";
const char* const Closed = "A conexão com o servidor de email foi fechada.";

// Short, non-digit, empty and badly separated codes are invalid. So are a 100000-byte line and a
// reply of 20000 continuation lines (220000 bytes), which the client must refuse instead of
// waiting for an end. NulBytes keeps its NUL bytes through the explicit length 7. A reply cut off
// by the close, mid-reply, mid-line or before any byte, reports the closed connection.
INSTANTIATE_TEST_SUITE_P(
    Replies, MalformedReply,
    testing::Values(Malformed{"ShortCode", "22\r\n", Invalid}, Malformed{"Letters", "abc\r\n", Invalid},
                    Malformed{"EmptyLine", "\r\n", Invalid}, Malformed{"BadSeparator", "220x\r\n", Invalid},
                    Malformed{"EndlessLine", "220 " + std::string(100000, 'a') + "\r\n", Invalid},
                    Malformed{"EndlessReply",
                              [] {
                                // Builds the continuation lines with no last line, so the reply
                                // never ends.
                                std::string lines;
                                for (int i = 0; i < 20000; ++i) lines += "220-linha\r\n";
                                return lines;
                              }(),
                              Invalid},
                    Malformed{"NulBytes", std::string("2\0\0 x\r\n", 7), Invalid},
                    Malformed{"ClosedMidReply", "220-peer.test\r\n", Closed},
                    Malformed{"ClosedWithoutLineEnd", "220 peer", Closed}, Malformed{"Nothing", "", Closed}),
    [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

TEST_F(CQlmSmtpScriptedTest, ConnectionClosedDuringDataEndsSendWithoutASignal) {
  // An attachment of 8 << 20 bytes (8 MiB) makes the data far longer than the 100000 bytes the
  // server reads before closing, so the close lands while the client is still writing.
  const std::string path =
      QlmMailFixtures::WriteFile(this->Folder, "grande.qlm", QlmMailFixtures::ProjectBytes(8 << 20));
  Server server(Greeting() + Script{Server::Expect("MAIL FROM:"), Server::Send("250 Ok\r\n"),
                                    Server::Expect("RCPT TO:"), Server::Send("250 Ok\r\n"), Server::Expect("DATA"),
                                    Server::Send("354 go\r\n"), Server::ReadBytes(100000), Server::Close()});
  RecordingSmtp client;
  this->Configure(client, server.Port());
  ASSERT_EQ(client.Connect("127.0.0.1"), 1);
  CQlmMimeMessage message = this->Message();
  // Attaches the file by path, with the other arguments left null or zero.
  message.attachments.emplace_back(path.c_str(), nullptr, 0, nullptr, nullptr, 0);
  EXPECT_EQ(client.Send(message), -1);
  EXPECT_EQ(client.IsConnected(), 0);
  EXPECT_NE(client.GetErrorText().Find("fechada"), -1) << client.GetErrorText().Str();
  client.Close();
}

// One server behaviour around a 530 reply: the configured user, the script, what Send returns, the
// error text, and how many AUTH LOGIN commands the server must hear.
struct Relogin {
  const char* name;
  const char* user;
  Script script;
  int result;
  const char* error;
  int logins;
};

void PrintTo(const Relogin& c, std::ostream* os) { *os << c.name; }

class LoginAfter530 : public CQlmSmtpScriptedTest, public testing::WithParamInterface<Relogin> {};

// Send returns the 530 code itself when it gives up; counting AUTH LOGIN lines shows that after a
// 530 the client logs in again at most once.
TEST_P(LoginAfter530, LogsInAgainAtMostOnce) {
  Server server(GetParam().script);
  RecordingSmtp client;
  this->Configure(client, server.Port(), GetParam().user);
  ASSERT_EQ(client.Connect("127.0.0.1"), 1);
  CQlmMimeMessage message = this->Message();
  EXPECT_EQ(client.Send(message), GetParam().result);
  EXPECT_EQ(client.GetErrorText().Str(), GetParam().error);
  client.Close();
  server.WaitUntilDone();
  EXPECT_EQ(server.Mismatch(), "");
  const auto lines = server.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "AUTH LOGIN"), GetParam().logins);
}

const char* const Needed = "O servidor de email exige autenticação. (530 5.7.0 Authentication required)";
// Refused530 answers MAIL FROM with 530; Quit is the closing exchange shared by several scripts.
const Script Refused530{Server::Expect("MAIL FROM:"), Server::Send("530 5.7.0 Authentication required\r\n")};
const Script Quit{Server::Expect("QUIT"), Server::Send("221 Bye\r\n")};

// With no user, no login is tried. A login accepted at connect and then met by 530 gets one more
// login before Send gives up with 530. A login refused with 503 at connect is retried after the
// 530, and the delivery then goes through.
INSTANTIATE_TEST_SUITE_P(Servers, LoginAfter530,
                         testing::Values(Relogin{"WithoutUser", "", Greeting() + Refused530 + Quit, 530, Needed, 0},
                                         Relogin{"LoginAcceptedButStill530", User,
                                                 Greeting("250 AUTH LOGIN\r\n") + ClassicLogin() + Refused530 +
                                                     ClassicLogin() + Refused530 + Quit,
                                                 530, Needed, 2},
                                         Relogin{
                                             "LoginAfterTheFirst530", User,
                                             Greeting("250 AUTH LOGIN\r\n") +
                                                 Script{Server::Expect("AUTH LOGIN"), Server::Send("503 Not now\r\n")} +
                                                 Refused530 + ClassicLogin() + Delivery(),
                                             0, "", 2}),
                         [](const testing::TestParamInfo<Relogin>& info) { return info.param.name; });

// The two prompts the server sends, in order, and the answer it expects to each.
struct Prompts {
  const char* name;
  std::string first;
  std::string second;
  std::string firstAnswer;
  std::string secondAnswer;
};

void PrintTo(const Prompts& c, std::ostream* os) { *os << c.name; }

class LoginPrompts : public CQlmSmtpScriptedTest, public testing::WithParamInterface<Prompts> {};

// The client must choose between user name and password from each prompt's text, ignoring letter
// case, and answer user then password when the wording tells it nothing.
TEST_P(LoginPrompts, AreAnsweredWhateverTheirCaseOrWording) {
  const Prompts& prompts = GetParam();
  Server server(Greeting("250 AUTH LOGIN\r\n") +
                Login(prompts.first, prompts.second, prompts.firstAnswer, prompts.secondAnswer) + Delivery());
  RecordingSmtp client;
  this->Configure(client, server.Port(), User);
  ASSERT_EQ(client.Connect("127.0.0.1"), 1);
  CQlmMimeMessage message = this->Message();
  EXPECT_EQ(client.Send(message), 0) << client.GetErrorText().Str();
  client.Close();
  server.WaitUntilDone();
  EXPECT_EQ(server.Mismatch(), "");
}

// The OtherWording prompts carry a trailing NUL byte, kept by the explicit lengths 10 and 9.
INSTANTIATE_TEST_SUITE_P(Wordings, LoginPrompts,
                         testing::Values(Prompts{"Classic", "Username:", "Password:", User, Password},
                                         Prompts{"LowerAndUpperCase", "username:", "PASSWORD:", User, Password},
                                         Prompts{"PasswordFirst", "Password:", "Username:", Password, User},
                                         Prompts{"OtherWording", std::string("User Name\0", 10),
                                                 std::string("Password\0", 9), User, Password},
                                         Prompts{"UnknownWording", "Identidade", "Chave", User, Password}),
                         [](const testing::TestParamInfo<Prompts>& info) { return info.param.name; });

TEST_F(CQlmSmtpScriptedTest, RefusedPasswordIsTriedAgainOnlyWhenOnWarningAsksAndOnlyOnce) {
  // The server refuses every try with 535. With WarningAnswer 0 there is one try, with 1 exactly
  // one more, then QUIT; Warnings holds one 535 per refusal.
  const Script refused{
      Server::Expect("AUTH LOGIN"),     Server::Send("334 VXNlcm5hbWU6\r\n"),
      Server::Expect(Base64(User)),     Server::Send("334 UGFzc3dvcmQ6\r\n"),
      Server::Expect(Base64(Password)), Server::Send("535 5.7.8 Authentication credentials invalid\r\n")};
  // Runs the refusal once per answer, each with a fresh server and client.
  for (const int answer : {0, 1}) {
    Server server(Greeting("250 AUTH LOGIN\r\n") + refused + (answer == 1 ? refused : Script{}) +
                  Script{Server::Expect("QUIT"), Server::Send("221 Bye\r\n")});
    RecordingSmtp client;
    client.WarningAnswer = answer;
    this->Configure(client, server.Port(), User);
    EXPECT_EQ(client.Connect("127.0.0.1"), 1) << "a refused login does not fail the connection";
    // The error text keeps the server's own reply after the client's message, even though Connect
    // succeeded.
    EXPECT_EQ(client.GetErrorText().Str(),
              "O servidor de email recusou o usuário ou a senha. (535 5.7.8 Authentication credentials invalid)");
    client.Close();
    server.WaitUntilDone();
    EXPECT_EQ(server.Mismatch(), "") << "answer " << answer;
    EXPECT_EQ(client.Warnings, std::vector<int>(answer + 1, 535));
  }
}

// tryExtended goes to SetTryExtended; the script ends once the client's HELO has been accepted.
struct Hello {
  const char* name;
  int tryExtended;
  Script script;
};

void PrintTo(const Hello& c, std::ostream* os) { *os << c.name; }

class HeloGreeting : public CQlmSmtpScriptedTest, public testing::WithParamInterface<Hello> {};

// The client ends up non-extended, and although a user is configured the script goes straight from
// HELO to the delivery, so no login may be tried.
TEST_P(HeloGreeting, NamesTheComputerAndSkipsTheLogin) {
  Server server(GetParam().script + Delivery());
  RecordingSmtp client;
  this->Configure(client, server.Port(), User);
  client.SetTryExtended(GetParam().tryExtended);
  ASSERT_EQ(client.Connect("127.0.0.1"), 1) << client.GetErrorText().Str();
  EXPECT_EQ(client.IsExtended(), 0);
  CQlmMimeMessage message = this->Message();
  EXPECT_EQ(client.Send(message), 0);
  client.Close();
  server.WaitUntilDone();
  EXPECT_EQ(server.Mismatch(), "");
  const auto lines = server.Lines();
  const auto helo =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("HELO "); });
  ASSERT_NE(helo, lines.end());
  if (GetParam().tryExtended) {
    // When EHLO was tried first, HELO must carry the same name; both lines are compared from the
    // space after the four-letter command.
    EXPECT_EQ(lines[0].substr(4), helo->substr(4));
  }
  // More than five characters means that a name follows "HELO ".
  EXPECT_GT(helo->size(), 5u);
}

// EhloRefused gets 502 to EHLO and then HELO; EhloNotTried sends HELO from the start.
INSTANTIATE_TEST_SUITE_P(Servers, HeloGreeting,
                         testing::Values(Hello{"EhloRefused",
                                               1,
                                               {Server::Send("220 peer.test\r\n"), Server::Expect("EHLO "),
                                                Server::Send("502 5.5.1 Command not implemented\r\n"),
                                                Server::Expect("HELO "), Server::Send("250 peer.test\r\n")}},
                                         Hello{"EhloNotTried",
                                               0,
                                               {Server::Send("220 peer.test\r\n"), Server::Expect("HELO "),
                                                Server::Send("250 peer.test\r\n")}}),
                         [](const testing::TestParamInfo<Hello>& info) { return info.param.name; });

// What the server offers, the MAIL FROM line it expects exactly, and the transfer encoding the
// parsed text part must show.
struct EightBit {
  const char* name;
  std::string extensions;
  const char* mailFrom;
  const char* encoding;
};

void PrintTo(const EightBit& c, std::ostream* os) { *os << c.name; }

class EightBitMime : public CQlmSmtpScriptedTest, public testing::WithParamInterface<EightBit> {};

TEST_P(EightBitMime, EightBitOnlyWhenTheServerOffersIt) {
  // The first body line starts with a dot, another already starts with two and must go out with
  // three, and "a.b" has a dot inside, which stays as it is.
  const char* body = ".oculto\nPor gentileza, não reencaminhe esse email.\na.b\n..dois";
  Server server(Greeting(GetParam().extensions) +
                Script{Server::Expect(GetParam().mailFrom), Server::Send("250 Ok\r\n"), Server::Expect("RCPT TO:"),
                       Server::Send("250 Ok\r\n"), Server::Expect("DATA"), Server::Send("354 go\r\n"),
                       Server::ReadData(), Server::Send("250 queued\r\n")} +
                Quit);
  RecordingSmtp client;
  this->Configure(client, server.Port());
  ASSERT_EQ(client.Connect("127.0.0.1"), 1);
  CQlmMimeMessage message = this->Message(body);
  EXPECT_EQ(client.Send(message), 0);
  client.Close();
  server.WaitUntilDone();
  EXPECT_EQ(server.Mismatch(), "");
  // Entry 0 is the EHLO line, so entry 1 is MAIL FROM, which carries BODY=8BITMIME only when the
  // server offered it.
  EXPECT_EQ(server.Lines()[1], GetParam().mailFrom);
  ASSERT_EQ(server.DataStreams().size(), 1u);
  const std::string stream = server.DataStreams()[0];
  // Dots are doubled on the wire only: the first line of the part too, a dot inside a line not.
  EXPECT_NE(stream.find("\r\n\r\n..oculto\r\n"), std::string::npos) << stream;
  EXPECT_TRUE(stream.ends_with("\r\na.b\r\n...dois\r\n.\r\n")) << stream;
  // Dot-stuffing is undone before parsing, so the parsed text must equal the body with CRLF line
  // ends plus the final line end, with no defects.
  const QJsonObject summary = QlmMailParser::Parse(Unstuffed(stream));
  EXPECT_TRUE(summary["defects"].toArray().isEmpty());
  const QJsonObject part = summary["parts"][0].toObject();
  EXPECT_EQ(part["encoding"].toString().toStdString(), GetParam().encoding);
  EXPECT_EQ(part["text"].toString().toStdString(), CQlmMimeMessage::NormaliseLineEnds(body) + "\r\n");
}

// With 8BITMIME offered the accented body goes as 8bit; without it, as quoted-printable.
INSTANTIATE_TEST_SUITE_P(Servers, EightBitMime,
                         testing::Values(EightBit{"Offered", "250-8BITMIME\r\n250 HELP\r\n",
                                                  "MAIL FROM:<ana@clinica.test> BODY=8BITMIME", "8bit"},
                                         EightBit{"NotOffered", "250 HELP\r\n", "MAIL FROM:<ana@clinica.test>",
                                                  "quoted-printable"}),
                         [](const testing::TestParamInfo<EightBit>& info) { return info.param.name; });

TEST_F(CQlmSmtpScriptedTest, ProgressAfterEachPieceOfACommandLongerThan1024Bytes) {
  // Each case pairs a stream size with the expected (sent, total) calls: 1024 bytes gives none,
  // 1025 gives one after the first 1024-byte piece and one at the end, and 2049 gives three.
  const std::vector<std::pair<size_t, std::vector<std::pair<size_t, size_t>>>> cases = {
      {1024, {}}, {1025, {{1024, 1025}, {1025, 1025}}}, {2049, {{1024, 2049}, {2048, 2049}, {2049, 2049}}}};
  for (const auto& [streamSize, progress] : cases) {
    // A 7bit body of short lines: the stream is the composed text, its line end and ".\r\n".
    std::string body;
    CQlmMimeMessage message;
    // Grows the body one character at a time, with a newline after every 39 letters, and
    // recomposes until the stream size is reached; for example, composed text of 1019 bytes gives
    // 1024 with CRLF and the end marker. ASSERT_LE ends the test if one character overshoots the
    // target.
    for (size_t size = 0; size != streamSize;) {
      body += body.size() % 40 == 39 ? '\n' : 'x';
      message = this->Message(body.c_str());
      CString text;
      message.Compose(text, false);
      size = text.GetLength() + 2 + 3;
      ASSERT_LE(size, streamSize);
    }
    Server server(Greeting("250 HELP\r\n") + Delivery());
    RecordingSmtp client;
    PositionObserver observer;
    client.SetObserver(&observer);
    this->Configure(client, server.Port());
    ASSERT_EQ(client.Connect("127.0.0.1"), 1);
    EXPECT_EQ(client.Send(message), 0);
    client.Close();
    server.WaitUntilDone();
    ASSERT_EQ(server.DataStreams().size(), 1u);
    EXPECT_EQ(server.DataStreams()[0].size(), streamSize);
    EXPECT_EQ(client.Progress, progress) << streamSize;
    // The observer hears only when there was a piece to report, and its last position is then 100.
    if (!progress.empty()) {
      EXPECT_EQ(observer.Positions.back(), 100);
    }
  }
}

// The observer is cancelled before Send starts, yet one 1024-byte piece and one progress call
// happen before the client stops, drops the connection, and writes nothing more.
TEST_F(CQlmSmtpScriptedTest, CancelledTransferEndsSendAndSendsNoQuit) {
  std::string body;
  // About 52000 bytes of body (2000 lines of 26), many pieces' worth.
  for (int i = 0; i < 2000; ++i) body += "linha de texto do projeto\n";
  Server server(Greeting() + Script{Server::Expect("MAIL FROM:"), Server::Send("250 Ok\r\n"),
                                    Server::Expect("RCPT TO:"), Server::Send("250 Ok\r\n"), Server::Expect("DATA"),
                                    Server::Send("354 go\r\n"), Server::ReadToEnd()});
  RecordingSmtp client;
  PositionObserver observer;
  observer.Cancel();
  client.SetObserver(&observer);
  this->Configure(client, server.Port());
  ASSERT_EQ(client.Connect("127.0.0.1"), 1);
  CQlmMimeMessage message = this->Message(body.c_str());
  EXPECT_EQ(client.Send(message), -1);
  EXPECT_EQ(client.GetErrorText().Str(), "Envio cancelado.");
  EXPECT_EQ(client.IsConnected(), 0);
  EXPECT_EQ(client.Progress.size(), 1u);
  client.Close();
  server.WaitUntilDone();
  // One piece went out before the cancel; nothing follows it, no QUIT either.
  ASSERT_EQ(server.DataStreams().size(), 1u);
  EXPECT_EQ(server.DataStreams()[0].size(), 1024u);
}

// A change that spoils the message, and the error text Send must give for it.
struct Refusal {
  const char* name;
  void (*spoil)(CQlmMimeMessage& message);
  const char* error;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedBeforeAnyCommand : public CQlmSmtpScriptedTest, public testing::WithParamInterface<Refusal> {};

// The server only greets and then hears QUIT, so an empty mismatch shows that no command went out
// for the spoiled message; the connection stays open.
TEST_P(RefusedBeforeAnyCommand, LeavesTheServerUntouched) {
  Server server(Greeting() + Quit);
  RecordingSmtp client;
  this->Configure(client, server.Port());
  ASSERT_EQ(client.Connect("127.0.0.1"), 1);
  CQlmMimeMessage message = this->Message();
  GetParam().spoil(message);
  EXPECT_EQ(client.Send(message), -1);
  EXPECT_EQ(client.GetErrorText().Str(), GetParam().error);
  EXPECT_EQ(client.IsConnected(), 1);
  client.Close();
  server.WaitUntilDone();
  EXPECT_EQ(server.Mismatch(), "");
}

// Covers a missing sender or recipient; a sender with CRLF and a command in it, shown in the error
// with each line-end byte as a space; a hidden recipient with a blank; and an attachment path that
// does not exist.
INSTANTIATE_TEST_SUITE_P(
    Messages, RefusedBeforeAnyCommand,
    testing::Values(
        Refusal{"NoSender", [](CQlmMimeMessage& m) { m.sender.address.Empty(); },
                "A mensagem não tem remetente ou destinatário."},
        Refusal{"NoRecipient", [](CQlmMimeMessage& m) { m.recipient.address.Empty(); },
                "A mensagem não tem remetente ou destinatário."},
        Refusal{"InjectedSender", [](CQlmMimeMessage& m) { m.sender.address = "ana@clinica.test>\r\nRCPT TO:<x@y"; },
                "Endereço de email inválido: \"ana@clinica.test>  RCPT TO:<x@y\"."},
        Refusal{"BlankInHiddenRecipient",
                [](CQlmMimeMessage& m) { m.hiddenRecipients.emplace_back("arquivo @clinica.test", nullptr); },
                "Endereço de email inválido: \"arquivo @clinica.test\"."},
        Refusal{"MissingAttachment",
                [](CQlmMimeMessage& m) {
                  m.attachments.emplace_back("/nao/existe/Amostra.qlm", nullptr, 0, nullptr, nullptr, 0);
                },
                "Não foi possível ler o anexo /nao/existe/Amostra.qlm."}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// Connecting to QlmPeerProcess::ClosedPort() fails with a message naming host and port, an empty
// host is reported as not configured, and neither failure goes through OnError.
TEST_F(CQlmSmtpScriptedTest, ClosedPortAndMissingHostFailToConnect) {
  RecordingSmtp client;
  this->Configure(client, QlmPeerProcess::ClosedPort());
  EXPECT_EQ(client.Connect("127.0.0.1"), 0);
  EXPECT_TRUE(
      client.GetErrorText().Str().starts_with("Não foi possível conectar ao servidor de email 127.0.0.1, porta "))
      << client.GetErrorText().Str();
  EXPECT_EQ(client.Connect(""), 0);
  EXPECT_EQ(client.GetErrorText().Str(), "O servidor de email não foi configurado.");
  EXPECT_TRUE(client.Errors.empty());
}

}  // namespace

// A server elsewhere that leaves the connection in clear hears nothing after
// its greeting is answered: no login, no MAIL FROM, not even QUIT.
struct ClearGreeting {
  // The script up to the point where the client must stop, and the command word of each line the
  // server must hear.
  const char* name;
  Script script;
  std::vector<std::string> heard;
};

void PrintTo(const ClearGreeting& c, std::ostream* os) { *os << c.name; }

class RemoteClearGreeting : public CQlmSmtpScriptedTest, public testing::WithParamInterface<ClearGreeting> {};

// The server listens on this machine's own non-loopback address. The client must refuse to carry
// on in clear there, report that nothing was sent, and write nothing after the last command heard.
TEST_P(RemoteClearGreeting, EndsTheConnectionWithNothingSent) {
  const std::string address = QlmMachineAddress::Find();
  if (address.empty()) GTEST_SKIP() << "this machine has no address besides the loopback";
  // ReadToEnd catches anything the client writes afterwards; DataStreams() must then hold one
  // empty stream.
  Server server(GetParam().script + Script{Server::ReadToEnd()}, address);
  ASSERT_NE(server.Port(), 0);
  RecordingSmtp client;
  this->Configure(client, server.Port(), User);
  EXPECT_EQ(client.Connect(address.c_str()), 0);
  EXPECT_EQ(client.GetErrorText().Str(),
            "O servidor de email " + address + " não oferece conexão criptografada; nada foi enviado.");
  client.Close();
  server.WaitUntilDone();
  EXPECT_EQ(server.Mismatch(), "");
  std::vector<std::string> heard;
  // Keeps only the command word, up to the first space.
  for (const std::string& line : server.Lines()) heard.push_back(line.substr(0, line.find(' ')));
  EXPECT_EQ(heard, GetParam().heard);
  EXPECT_EQ(server.DataStreams(), std::vector<std::string>{""});
}

// StartTlsRefused answers STARTTLS with 454; in HeloOnly, EHLO is refused, so no STARTTLS can be
// offered.
INSTANTIATE_TEST_SUITE_P(
    Servers, RemoteClearGreeting,
    testing::Values(ClearGreeting{"StartTlsRefused",
                                  Greeting("250-STARTTLS\r\n250 AUTH LOGIN\r\n") +
                                      Script{Server::Expect("STARTTLS"),
                                             Server::Send("454 4.7.0 TLS not available due to local problem\r\n")},
                                  {"EHLO", "STARTTLS"}},
                    ClearGreeting{"HeloOnly",
                                  {Server::Send("220 peer.test SMTP\r\n"), Server::Expect("EHLO "),
                                   Server::Send("502 5.5.2 Error: command not recognized\r\n"), Server::Expect("HELO "),
                                   Server::Send("250 peer.test\r\n")},
                                  {"EHLO", "HELO"}}),
    [](const testing::TestParamInfo<ClearGreeting>& info) { return info.param.name; });
