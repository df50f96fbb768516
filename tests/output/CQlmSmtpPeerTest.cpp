/*
 * Tests the SMTP client CQlmSmtp end to end against a QlmSmtpPeer server started for each test,
 * through login wordings, STARTTLS and TLS from the first byte, certificate checks, refused
 * passwords and recipients, progress and cancel, the masked password in the trace, and the refusal
 * to go on in clear with a server off the loopback. Each test starts the peer from Options, points
 * CQlmSmtpSettings at its port, calls Connect, Send and Close in that order, then checks what the
 * peer recorded: logins, stored messages and envelopes. ProjectMail writes the attachment into the
 * temporary folder and keeps its bytes in Project, so ExpectDelivered can compare the parsed
 * message's SHA-256 with them. The parameterised suites name their cases through PrintTo and the
 * name lambdas.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "QlmMachineAddress.h"
#include "QlmMailFixtures.h"
#include "QlmMailParser.h"
#include "QlmPeerProcess.h"
#include "QlmSmtpPeer.h"
#include "QlmTempDir.h"
#include "output/CBase64.h"
#include "output/CQlmMimeMessage.h"
#include "output/CQlmObserverTransfer.h"
#include "output/CQlmSmtp.h"

namespace {

using Options = QlmSmtpPeer::Options;
using Security = CQlmSmtpSettings::Security;

// Observer that records every position the client reports and can cancel partway through the
// transfer.
class ProgressObserver : public CQlmObserverTransfer {
public:
  std::vector<int> Positions;
  // Cancels once the position reaches this value; -1 never.
  int CancelAt = -1;

  // With CancelAt 30, the first report of 30 or more calls Cancel; the cancel test then expects 30
  // as the last recorded position, so no report follows the cancel.
  void SetPos(int position) override {
    this->Positions.push_back(position);
    if (this->CancelAt >= 0 && position >= this->CancelAt) this->Cancel();
  }
};

// Client that records each warning code before the base handling runs; the refused-recipient test
// expects exactly {550}.
class WarningSmtp : public CQlmSmtp {
public:
  std::vector<int> Warnings;

protected:
  int OnWarning(int code, const CString& text) override {
    this->Warnings.push_back(code);
    // Returning the base result keeps the client's own reaction to the warning, so the test only
    // observes it.
    return CQlmSmtp::OnWarning(code, text);
  }
};

class CQlmSmtpPeerTest : public testing::Test {
protected:
  // The project mail: Portuguese names, subject and body, the project attached.
  CQlmMimeMessage ProjectMail(size_t projectSize = 300000) {
    // Kept in the fixture so ExpectDelivered can hash the attachment that was actually sent.
    this->Project = QlmMailFixtures::ProjectBytes(projectSize);
    const std::string path = QlmMailFixtures::WriteFile(this->Folder, "Amostra.qlm", this->Project);
    CQlmMimeMessage message;
    message.sender = CQlmMailbox("projetos@quorvantile.test", "Ana Souza");
    message.recipient = CQlmMailbox("jose@clinica.test", "José da Silva");
    message.subject = "Enviando Projeto do Quorvantile por Ana Souza Paciente : João Conceição";
    message.zoneOffset = -300;
    // The body uses bare \n; ExpectDelivered compares it with NormaliseLineEnds of this text and
    // checks onlyCrlf, so the client must turn it into CRLF on the wire.
    message.textParts.emplace_back(
        "Por gentileza, não reencaminhe esse email.\n\n\nJosé da Silva (jose@clinica.test) \n"
        "O seu amigo(a) Ana Souza (ana@clinica.test) ,\nlhe enviou um projeto do Quorvantile Comentários : \n"
        "Implante na região do 36.",
        "text/plain", "iso-8859-1", CQlmMimeMessage::ChooseFromData);
    message.attachments.emplace_back(path.c_str(), nullptr, 0, nullptr, "iso-8859-1", CQlmMimeMessage::ChooseFromData);
    return message;
  }

  // trusted set to false drops the peer's certificate file, which the untrusted-certificate test
  // relies on to make Connect fail; the 10-second time-out bounds any stalled exchange.
  static CQlmSmtpSettings Settings(const QlmSmtpPeer& peer, Security security, bool trusted = true,
                                   const char* password = QlmSmtpPeer::Password) {
    CQlmSmtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = peer.Port();
    settings.security = security;
    settings.caFile = trusted ? QlmSmtpPeer::CertificateFile() : "";
    settings.user = QlmSmtpPeer::User;
    settings.password = password;
    settings.timeoutSeconds = 10;
    return settings;
  }

  // The one stored message reads back as it was sent.
  void ExpectDelivered(const QlmSmtpPeer& peer, const CQlmMimeMessage& sent) const {
    // ASSERT here returns only from this helper, so the calling test goes on with its remaining
    // checks.
    const std::vector<std::string> messages = peer.Messages();
    ASSERT_EQ(messages.size(), 1u);
    const QJsonObject summary = QlmMailParser::Parse(messages[0]);
    EXPECT_TRUE(summary["defects"].toArray().isEmpty());
    EXPECT_TRUE(summary["onlyCrlf"].toBool());
    EXPECT_EQ(summary["from"][0]["name"].toString(), "Ana Souza");
    EXPECT_EQ(summary["from"][0]["address"].toString(), "projetos@quorvantile.test");
    EXPECT_EQ(summary["to"][0]["name"].toString(), "José da Silva");
    EXPECT_EQ(summary["subject"].toString().toStdString(), sent.subject.Str());
    EXPECT_EQ(summary["utcOffsetMinutes"].toInt(), -180);
    const QJsonArray parts = summary["parts"].toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0]["text"].toString().toStdString(),
              CQlmMimeMessage::NormaliseLineEnds(sent.textParts[0].text.Str()));
    EXPECT_EQ(parts[1]["filename"].toString(), "Amostra.qlm");
    EXPECT_EQ(parts[1]["sha256"].toString().toStdString(), QlmMailParser::Sha256(this->Project));
  }

  QlmTempDir Folder;
  std::string Project;
};

// aiosmtpd requiring a login, offered on the plain connection.
Options ClearLogin(const char* prompts = "aiosmtpd") {
  // authInClear lets the peer offer AUTH before any TLS; TlsPort builds on this, because the peer
  // offers AUTH under TLS only when this is set.
  Options options;
  options.authRequired = true;
  options.authInClear = true;
  options.prompts = prompts;
  return options;
}

// aiosmtpd answering 530 to everything but STARTTLS before TLS, and requiring a login.
Options StartTlsRequired() {
  Options options;
  options.security = "starttls";
  options.requireStartTls = true;
  options.authRequired = true;
  return options;
}

// aiosmtpd speaking TLS from the first byte; it offers AUTH there only when it may offer it in clear.
Options TlsPort() {
  Options options = ClearLogin();
  options.security = "tls";
  return options;
}

// ASSERT_NE returns from the enclosing test body when the peer failed to start, so the macro only
// fits functions returning void; Why() gives the reason.
#define START_PEER(peer, options) \
  QlmSmtpPeer peer{options};      \
  ASSERT_NE((peer).Port(), 0) << (peer).Why()

struct Wording {
  const char* prompts;
};

// Lets googletest print the parameter by its wording in failure messages.
void PrintTo(const Wording& c, std::ostream* os) { *os << c.prompts; }

class LoginWording : public CQlmSmtpPeerTest, public testing::WithParamInterface<Wording> {};

TEST_P(LoginWording, LogsInOnLoopbackAndDeliversTheProjectMail) {
  START_PEER(peer, ClearLogin(GetParam().prompts));
  CQlmSmtp client;
  // StartTls against a peer that offers no TLS still connects on the loopback; RemoteServerInClear
  // shows the same setting refused off it.
  client.SetSettings(Settings(peer, Security::StartTls));
  ASSERT_EQ(client.Connect("127.0.0.1"), 1) << client.GetErrorText().Str();
  CQlmMimeMessage message = this->ProjectMail();
  EXPECT_EQ(client.Send(message), 0) << client.GetErrorText().Str();
  client.Close();
  EXPECT_EQ(peer.Logins(), std::vector<std::string>{std::string("ok ") + QlmSmtpPeer::User});
  this->ExpectDelivered(peer, message);
  const QJsonObject envelope = peer.Envelope(0);
  EXPECT_EQ(envelope["mailFrom"].toString(), "projetos@quorvantile.test");
  // The client is expected to declare BODY=8BITMIME on MAIL FROM.
  EXPECT_EQ(envelope["mailOptions"].toArray(), QJsonArray{"BODY=8BITMIME"});
}

// The name lambda turns each wording into the case name, for example LoginWording/Prompts.classic.
INSTANTIATE_TEST_SUITE_P(Prompts, LoginWording, testing::Values(Wording{"aiosmtpd"}, Wording{"classic"}),
                         [](const testing::TestParamInfo<Wording>& info) { return info.param.prompts; });

struct Encryption {
  const char* name;
  Options options;
  Security security;
};

void PrintTo(const Encryption& c, std::ostream* os) { *os << c.name; }

class EncryptedConnection : public CQlmSmtpPeerTest, public testing::WithParamInterface<Encryption> {};

TEST_P(EncryptedConnection, VerifiesTheCertificateAndLogsInUnderTls) {
  START_PEER(peer, GetParam().options);
  CQlmSmtp client;
  client.SetSettings(Settings(peer, GetParam().security));
  ASSERT_EQ(client.Connect("127.0.0.1"), 1) << client.GetErrorText().Str();
  // Both servers must end up encrypted, whether through STARTTLS or from the first byte.
  EXPECT_TRUE(client.IsEncrypted());
  CQlmMimeMessage message = this->ProjectMail();
  EXPECT_EQ(client.Send(message), 0) << client.GetErrorText().Str();
  client.Close();
  EXPECT_EQ(peer.Logins(), std::vector<std::string>{std::string("ok ") + QlmSmtpPeer::User});
  this->ExpectDelivered(peer, message);
  EXPECT_TRUE(peer.Envelope(0)["encrypted"].toBool());
}

TEST_P(EncryptedConnection, UntrustedCertificateEndsTheConnectionBeforeTheLogin) {
  START_PEER(peer, GetParam().options);
  CQlmSmtp client;
  client.SetSettings(Settings(peer, GetParam().security, false));
  // Connect reports 0, and the empty login list shows that the certificate check came before any
  // AUTH.
  EXPECT_EQ(client.Connect("127.0.0.1"), 0);
  EXPECT_TRUE(client.GetErrorText().Str().starts_with(
      "Não foi possível estabelecer uma conexão segura com o servidor de email 127.0.0.1 ("))
      << client.GetErrorText().Str();
  EXPECT_TRUE(peer.Logins().empty());
}

INSTANTIATE_TEST_SUITE_P(Servers, EncryptedConnection,
                         testing::Values(Encryption{"StartTlsRequired", StartTlsRequired(), Security::StartTls},
                                         Encryption{"TlsFromTheFirstByte", TlsPort(), Security::Tls}),
                         [](const testing::TestParamInfo<Encryption>& info) { return info.param.name; });

// A wrong password yields two refused attempts at the peer, then Send returns 530 with the refusal
// text and nothing is stored.
TEST_F(CQlmSmtpPeerTest, RefusedPasswordIsTriedOnceMoreAndThenReported) {
  START_PEER(peer, ClearLogin());
  CQlmSmtp client;
  client.SetSettings(Settings(peer, Security::StartTls, true, "errada"));
  ASSERT_EQ(client.Connect("127.0.0.1"), 1) << "a refused login does not fail the connection";
  CQlmMimeMessage message = this->ProjectMail();
  EXPECT_EQ(client.Send(message), 530);
  EXPECT_TRUE(client.GetErrorText().Str().starts_with("O servidor de email recusou o usuário ou a senha."))
      << client.GetErrorText().Str();
  client.Close();
  const std::string refused = std::string("refused ") + QlmSmtpPeer::User;
  EXPECT_EQ(peer.Logins(), (std::vector<std::string>{refused, refused}));
  EXPECT_TRUE(peer.Messages().empty());
}

TEST_F(CQlmSmtpPeerTest, RefusedRecipientBesideAnAcceptedOneStillDelivers) {
  Options refusing = ClearLogin();
  refusing.refuse = "recusado";
  START_PEER(peer, refusing);
  WarningSmtp client;
  client.SetSettings(Settings(peer, Security::StartTls));
  ASSERT_EQ(client.Connect("127.0.0.1"), 1);
  CQlmMimeMessage message = this->ProjectMail();
  // The refused address goes among the further recipients; the hidden one must still reach the
  // envelope, as rcptTos shows, while the refusal shows up only as a warning.
  message.furtherRecipients.emplace_back("recusado@clinica.test", "Recusado");
  message.hiddenRecipients.emplace_back("arquivo@clinica.test", nullptr);
  EXPECT_EQ(client.Send(message), 0);
  client.Close();
  EXPECT_EQ(client.Warnings, std::vector<int>{550});
  EXPECT_EQ(peer.Envelope(0)["rcptTos"].toArray(), (QJsonArray{"jose@clinica.test", "arquivo@clinica.test"}));
}

TEST_F(CQlmSmtpPeerTest, LongTransferReportsProgressAndStopsWhenCancelled) {
  START_PEER(peer, Options());
  // Both runs use one peer: -1 sends the whole 3 MiB mail and 30 cancels it, so the peer ends with
  // exactly one stored message.
  for (const int cancelAt : {-1, 30}) {
    CQlmSmtp client;
    ProgressObserver observer;
    observer.CancelAt = cancelAt;
    client.SetObserver(&observer);
    client.SetSettings(Settings(peer, Security::StartTls));
    ASSERT_EQ(client.Connect("127.0.0.1"), 1);
    CQlmMimeMessage message = this->ProjectMail(3 << 20);
    const int result = client.Send(message);
    EXPECT_TRUE(std::is_sorted(observer.Positions.begin(), observer.Positions.end()));
    if (cancelAt < 0) {
      EXPECT_EQ(result, 0);
      // More than 4000 reports for 3 MiB shows that progress comes in many small steps, not a few
      // coarse ones.
      EXPECT_GT(observer.Positions.size(), 4000u);
      EXPECT_EQ(observer.Positions.back(), 100);
    } else {
      // A cancel gives -1, the "Envio cancelado." text and a closed connection.
      EXPECT_EQ(result, -1);
      EXPECT_EQ(client.GetErrorText().Str(), "Envio cancelado.");
      EXPECT_EQ(client.IsConnected(), 0);
      EXPECT_EQ(observer.Positions.back(), 30);
    }
    client.Close();
  }
  EXPECT_EQ(peer.Messages().size(), 1u) << "the cancelled message is not stored";
}

TEST_F(CQlmSmtpPeerTest, TraceNeverShowsThePassword) {
  START_PEER(peer, StartTlsRequired());
  std::string trace;
  // Standard output and error are captured too, so anything the client prints is searched for the
  // password as well.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    CQlmSmtp client;
    client.SetDebugSink([&trace](const std::string& text) { trace += text; });
    client.SetSettings(Settings(peer, Security::StartTls));
    ASSERT_EQ(client.Connect("127.0.0.1"), 1);
    CQlmMimeMessage message = this->ProjectMail(1000);
    EXPECT_EQ(client.Send(message), 0);
    // The last reply and the error text join the trace, so they are checked for the password too.
    trace += client.GetLastReply().Str() + client.GetErrorText().Str();
  }
  const std::string output = trace + testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  CBase64 codec;
  // AUTH LOGIN carries the password in Base64, so both the plain and the encoded form must be
  // absent.
  codec.EncodeString(QlmSmtpPeer::Password);
  EXPECT_NE(trace.find("SmtpCommand : AUTH LOGIN\r\n"), std::string::npos) << trace;
  // The trace must show the credential lines masked as "****" between AUTH LOGIN and QUIT.
  EXPECT_NE(trace.find("SmtpCommand : ****\r\n"), std::string::npos);
  EXPECT_NE(trace.find("SmtpCommand : QUIT\r\n"), std::string::npos);
  EXPECT_EQ(output.find(QlmSmtpPeer::Password), std::string::npos);
  EXPECT_EQ(output.find(codec.GetEncoded()), std::string::npos);
}

}  // namespace

// A server elsewhere whose connection stays in clear gets nothing after EHLO:
// no login, no message, and the send fails. The server listens on this
// machine's own non-loopback address; the relay strips the STARTTLS offer of
// a server that makes it, as an attacker on the way would.
struct ClearRoute {
  // name labels the case, security is the peer's own mode, and stripped puts a relay between
  // client and peer.
  const char* name;
  const char* security;
  bool stripped;
};

void PrintTo(const ClearRoute& c, std::ostream* os) { *os << c.name; }

class RemoteServerInClear : public CQlmSmtpPeerTest, public testing::WithParamInterface<ClearRoute> {};

TEST_P(RemoteServerInClear, GetsNeitherTheLoginNorTheProject) {
  const std::string address = QlmMachineAddress::Find();
  if (address.empty()) GTEST_SKIP() << "this machine has no address besides the loopback";
  Options options = ClearLogin();
  options.security = GetParam().security;
  // With a relay, the peer stays on the loopback and only the relay listens on the machine's
  // address, so the client still meets a server off the loopback.
  options.host = GetParam().stripped ? "127.0.0.1" : address;
  START_PEER(peer, options);
  int port = peer.Port();
  std::unique_ptr<QlmPeerProcess> relay;
  if (GetParam().stripped) {
    // The relay listens on the machine's address and forwards to the peer's port; the client
    // connects to the relay's port instead.
    relay = std::make_unique<QlmPeerProcess>(std::vector<std::string>{
        "/usr/bin/python3", QLM_STARTTLS_STRIPPER_SCRIPT, "--host", address, "--target", std::to_string(port)});
    ASSERT_NE(relay->Port(), 0) << relay->Why();
    port = relay->Port();
  }
  CQlmSmtpSettings settings = Settings(peer, Security::StartTls);
  settings.host = address.c_str();
  settings.port = port;
  WarningSmtp client;
  client.SetSettings(settings);
  // Connect must fail after EHLO with an error naming the address, before any login.
  EXPECT_EQ(client.Connect(address.c_str()), 0);
  EXPECT_EQ(client.GetErrorText().Str(),
            "O servidor de email " + address + " não oferece conexão criptografada; nada foi enviado.");
  EXPECT_FALSE(client.IsConnected());
  CQlmMimeMessage message = this->ProjectMail();
  // Send on the failed connection returns -1, and the peer records neither a login nor a message.
  EXPECT_EQ(client.Send(message), -1);
  client.Close();
  EXPECT_TRUE(peer.Logins().empty());
  EXPECT_TRUE(peer.Messages().empty());
}

// OffersNoStartTls has a peer that never offers STARTTLS; OfferStrippedOnTheWay has one that
// offers it, with the offer removed by the relay.
INSTANTIATE_TEST_SUITE_P(Routes, RemoteServerInClear,
                         testing::Values(ClearRoute{"OffersNoStartTls", "plain", false},
                                         ClearRoute{"OfferStrippedOnTheWay", "starttls", true}),
                         [](const testing::TestParamInfo<ClearRoute>& info) { return info.param.name; });
