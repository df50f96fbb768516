// The send, request, notes and exam-information commands on the sample
// project in a main frame: the project mailed through Debian's aiosmtpd on
// loopback (STARTTLS, a throw-away certificate, the login of the
// configuration the test writes), the form typed with real key events; the
// request and the notes stored in the project; failed saves that stop both
// commands.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

#include "ProjectFrameFixture.h"
#include "QlmBytes.h"
#include "QlmMailConfig.h"
#include "QlmMailParser.h"
#include "QlmSmtpPeer.h"
#include "QlmTestData.h"
#include "QlmTypeKeys.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "output/CDialogSendFriend.h"
#include "project/CQlmRequestInfo.h"

namespace {

// Command ids the tests pass to RunCommand, which routes them to the frame's handlers as a menu or
// button choice would.
constexpr UINT SendProjectCommand = 32987;
constexpr UINT RequestCommand = 33135;
constexpr UINT NotesCommand = 33132;
constexpr UINT ExamInfoCommand = 32790;

// The ten strings of a request, in index order.
constexpr const char* RequestTexts[] = {"José",
                                        "Dr. Paulo",
                                        "Rua C, 3",
                                        "Recife",
                                        "PE",
                                        "Brasil",
                                        "50000-000",
                                        "81 2222-0000",
                                        "paulo@consultorio.test",
                                        "Guia para 36 e 46"};

QWidget* Control(CDialog& dialog, UINT id) { return dialog.FindControl(id); }

// A real left click on the dialog's button `id`, so its clicked handler runs as it would for a
// user.
void Press(CDialog& dialog, UINT id) {
  QTest::mouseClick(qobject_cast<QAbstractButton*>(Control(dialog, id)), Qt::LeftButton);
}

// Clicks into the control and types `text` key by key.
void TypeKeys(CDialog& dialog, UINT id, const char* text) {
  QWidget* edit = Control(dialog, id);
  QTest::mouseClick(edit, Qt::LeftButton);
  // Select everything first so the typed text replaces what the control held: after the paste
  // refused in the send test, typing the address again leaves only the typed address.
  if (auto* line = qobject_cast<QLineEdit*>(edit)) line->selectAll();
  if (auto* lines = qobject_cast<QPlainTextEdit*>(edit)) lines->selectAll();
  QlmTypeKeys(edit, QString::fromUtf8(text));
}

// Adds per-dialog actions and a record of every modal dialog shown, so each test can drive the
// dialogs a command opens and check which ones came up.
class ProjectMailCommands : public ProjectFrameFixture {
protected:
  void SetUp() override {
    ProjectFrameFixture::SetUp();
    // When the base SetUp skipped the test, no hook is installed.
    if (this->IsSkipped()) return;
    // Each dialog by its template: the test's action, or Cancel.
    CDialog::SetModalHook([this](CDialog& dialog) {
      // Each dialog's template id is recorded, cancelled ones included, in the order they open, so
      // a test can compare the whole sequence, e.g. {209, 220}.
      this->ModalDialogs.push_back(dialog.GetTemplateID());
      auto action = this->Actions.find(dialog.GetTemplateID());
      if (action == this->Actions.end()) return INT_PTR(IDCANCEL);
      action->second(dialog);
      return dialog.IsEnded() ? INT_PTR(IDCANCEL) : INT_PTR(-5);
    });
  }

  // The prompter's message texts in the order shown, so a test compares the whole sequence in one
  // expectation.
  std::vector<CString> Texts() const {
    std::vector<CString> texts;
    for (const auto& shown : this->Prompter.Messages) texts.push_back(shown.Text);
    return texts;
  }

  // Keyed by dialog template id; a dialog with no entry is cancelled at once.
  std::map<UINT, std::function<void(CDialog&)>> Actions;
};

// The peer takes mail only after STARTTLS and a login, so a message it holds shows the encrypted,
// authenticated path; the envelope's "encrypted" flag is checked below.
QlmSmtpPeer::Options StartTlsPeer() {
  QlmSmtpPeer::Options options;
  options.security = "starttls";
  options.requireStartTls = true;
  options.authRequired = true;
  return options;
}

}  // namespace

TEST_F(ProjectMailCommands, SendCommandMailsTheSavedSampleProject) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  QlmSmtpPeer peer{StartTlsPeer()};
  // A port of 0 means the peer did not start; Why() says why.
  ASSERT_NE(peer.Port(), 0) << peer.Why();
  QlmMailConfig::Values values;
  values.port = std::to_string(peer.Port());
  values.security = "starttls";
  values.mailbox = QlmSmtpPeer::User;
  values.password = QlmSmtpPeer::Password;
  values.caFile = QlmSmtpPeer::CertificateFile();
  // Points the application's mail settings at the peer for this test: its port, STARTTLS, its
  // login and its certificate file.
  QlmMailConfig config(values);

  const std::string sample = SampleFile("Amostra.qlm");
  auto frame = Start(sample);
  CQlmQuorvantile& q = *frame->GetController();
  ASSERT_EQ(q.ProjectOpen, 1);
  // Marked modified so the send must save first, which brings the "Esse projeto será salvo agora!"
  // message and leaves Modified at 0.
  q.Modified = 1;
  // Only dialogs the command opens are counted from here on.
  this->ModalDialogs.clear();

  // The prompter's message count after each refused submit: 1 after the empty recipient name, 2
  // after the pasted two-line address.
  std::vector<size_t> refusals;
  this->Actions[209] = [&](CDialog& form) {
    TypeKeys(form, 1022, "José");
    TypeKeys(form, 1005, "Ana");
    TypeKeys(form, 1021, "ana@clinica.test");
    TypeKeys(form, 1023, "bruno@consultorio.test");
    Press(form, IDOK);  // the recipient's name is empty
    refusals.push_back(this->Prompter.Messages.size());
    TypeKeys(form, 1008, "Bruno");
    // Two addresses on two lines; pasted over the recipient's address, the form refuses them with
    // "Endereço de email inválido".
    QApplication::clipboard()->setText("bruno@consultorio.test\nbcc@outro.test");
    QWidget* address = Control(form, 1023);
    QTest::mouseClick(address, Qt::LeftButton);
    qobject_cast<QLineEdit*>(address)->selectAll();
    QTest::keyClick(address, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form.GetSafeHwnd(), Qt::Key_Return);  // Enter presses "Enviar"
    refusals.push_back(this->Prompter.Messages.size());
    TypeKeys(form, 1023, "bruno@consultorio.test");
    QTest::keyClick(form.GetSafeHwnd(), Qt::Key_Return);
  };
  std::vector<int> positions;
  CString sizeShown;
  this->Actions[220] = [&](CDialog& sending) {
    auto* bar = qobject_cast<QProgressBar*>(Control(sending, 1160));
    sizeShown = sending.GetDlgItemText(1161);
    // When QLM_MAIL_SCREENSHOT is set, the dialog is grabbed once, mid-transfer between 30 and 80;
    // clearing `picture` stops further grabs.
    const char* picture = std::getenv("QLM_MAIL_SCREENSHOT");
    // The bar's positions read between the transfer's events until the dialog ends.
    const bool ended = QTest::qWaitFor(
        [&] {
          // Only changed values are kept, so `positions` is the sequence of distinct bar values
          // and must end at 100.
          if (positions.empty() || positions.back() != bar->value()) positions.push_back(bar->value());
          if (picture && bar->value() >= 30 && bar->value() <= 80) {
            sending.GetSafeHwnd()->grab().save(picture);
            picture = nullptr;
          }
          return sending.IsEnded();
        },
        60000);
    EXPECT_TRUE(ended) << "the sending dialog did not end";
  };
  frame->RunCommand(SendProjectCommand);

  EXPECT_EQ(this->ModalDialogs, (std::vector<UINT>{209, 220}));
  EXPECT_EQ(refusals, (std::vector<size_t>{1, 2}));
  EXPECT_EQ(this->Texts(),
            (std::vector<CString>{"Os campos com '*' são obrigatórios", "Endereço de email inválido",
                                  "Esse projeto será salvo agora!", "O email foi enviado com sucesso."}));
  EXPECT_EQ(q.Modified, 0);
  const QlmBytes::Bytes bytes = QlmBytes::ReadFile(sample);
  const std::string saved(bytes.begin(), bytes.end());
  // The file is read after the command's save, so the size the dialog showed must be that of the
  // bytes actually saved.
  EXPECT_EQ(sizeShown, CDialogSendFriend::FormatMegabytes(static_cast<long long>(saved.size())));
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions.back(), 100);

  const std::vector<std::string> messages = peer.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(peer.Envelope(0)["encrypted"].toBool());
  const QJsonObject summary = QlmMailParser::Parse(messages[0]);
  // The parsed message has no defects and only CRLF line endings.
  EXPECT_TRUE(summary["defects"].toArray().isEmpty());
  EXPECT_TRUE(summary["onlyCrlf"].toBool());
  EXPECT_EQ(summary["subject"].toString(), "Enviando Projeto do Quorvantile por Ana Paciente : José");
  EXPECT_EQ(summary["from"][0]["name"].toString(), "Ana");
  EXPECT_EQ(summary["from"][0]["address"].toString(), QlmSmtpPeer::User);
  const QJsonArray parts = summary["parts"].toArray();
  ASSERT_EQ(parts.size(), 2);
  EXPECT_EQ(parts[0]["text"].toString().toStdString(),
            "Por gentileza, não reencaminhe esse email.\r\n\r\n\r\nBruno (bruno@consultorio.test) \r\n"
            "O seu amigo(a) Ana (ana@clinica.test) , lhe enviou um projeto do Quorvantile Comentários : \r\n");
  EXPECT_EQ(parts[1]["filename"].toString(), "Amostra.qlm");
  // The attachment's hash matches the saved file, so the mail carries the project exactly as it
  // was just saved.
  EXPECT_EQ(parts[1]["sha256"].toString().toStdString(), QlmMailParser::Sha256(saved));
}

TEST_F(ProjectMailCommands, WithoutAMailServerNothingIsAskedOrSent) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  // With no mail configuration the send command stops at its message before any dialog opens.
  QlmMailConfig::Clear();
  auto frame = Start(SampleFile("Amostra.qlm"));
  this->ModalDialogs.clear();
  frame->RunCommand(SendProjectCommand);
  EXPECT_TRUE(this->ModalDialogs.empty());
  EXPECT_EQ(this->Texts(), std::vector<CString>{"O envio de email não está configurado."});
}

// A save that fails stops both commands after its message.
TEST_F(ProjectMailCommands, AFailedSaveSendsNothingAndAsksNobodyToSend) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  QlmMailConfig::Values values;
  values.port = "1";
  QlmMailConfig config(values);
  auto frame = Start(SampleFile("Amostra.qlm"));
  CQlmQuorvantile& q = *frame->GetController();
  // The path lies in a folder the test never makes, so each save fails with "Erro ao salvar
  // Amostra.qlm".
  q.ProjectPath = Files.File("sem-pasta/Amostra.qlm").c_str();
  this->ModalDialogs.clear();
  // Every field is filled directly with one address-shaped text, which the form accepts, so both
  // commands reach their save.
  this->Actions[209] = [](CDialog& form) {
    for (UINT id : {1022u, 1005u, 1021u, 1008u, 1023u}) form.SetDlgItemText(id, "a@b.test");
    Press(form, IDOK);
  };
  this->Actions[160] = [](CDialog& form) {
    for (UINT id : {1022u, 1005u, 1006u, 1024u, 1015u, 1016u, 1017u, 1023u, 1021u}) form.SetDlgItemText(id, "x");
    Press(form, IDOK);
  };
  frame->RunCommand(SendProjectCommand);
  frame->RunCommand(RequestCommand);
  EXPECT_EQ(this->ModalDialogs, (std::vector<UINT>{209, 160}));
  // The send shows its "will be saved" notice and then the error; the request shows only the
  // error. No sending dialog (220) follows either.
  EXPECT_EQ(this->Texts(), (std::vector<CString>{"Esse projeto será salvo agora!", "Erro ao salvar Amostra.qlm",
                                                 "Erro ao salvar Amostra.qlm"}));
}

// Text typed in letters outside Windows-1252 is refused in the form and the
// notes; "José" with its accent typed after the "e" reaches the file as the
// one byte 0xE9 and comes back on reopening.
TEST_F(ProjectMailCommands, TypedTextReachesTheProjectFileAsItsCharactersOrIsRefused) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  const std::string sample = SampleFile("Amostra.qlm");
  {
    auto frame = Start(sample);
    CQlmQuorvantile& q = *frame->GetController();
    // The request form's edit ids in the index order of RequestTexts; index 0 is the patient's
    // name.
    const UINT edits[] = {1022, 1005, 1006, 1024, 1015, 1016, 1017, 1023, 1021, 1007};
    this->Actions[160] = [&](CDialog& form) {
      // The name is left out here so it can be tried twice: "Łukasz" is refused, then "Jose" with
      // a combining acute accent (bytes CC 81) is accepted.
      for (int i = 1; i < 10; ++i) TypeKeys(form, edits[i], RequestTexts[i]);
      TypeKeys(form, 1022, "Łukasz");
      Press(form, IDOK);
      TypeKeys(form, 1022, "Jose\xCC\x81");
      Press(form, IDOK);
    };
    this->Actions[268] = [&](CDialog& notes) {
      TypeKeys(notes, 1202, "Зуб 36");
      Press(notes, IDOK);
      TypeKeys(notes, 1202, "Paciente Jose\xCC\x81");
      Press(notes, IDOK);
    };
    frame->RunCommand(RequestCommand);
    frame->RunCommand(NotesCommand);
    const std::vector<CString> texts = this->Texts();
    // Two refusals and, between them, the message of the accepted request, which is not checked
    // here.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Campo Nome do Paciente Inválido: texto com caracteres que o arquivo não pode guardar (Ł)");
    EXPECT_EQ(texts[2], "Texto Inválido: texto com caracteres que o arquivo não pode guardar (З у б)");
    ASSERT_EQ(q.SaveProject(q.ProjectPath, q.ProjectFileName), 1);
  }
  const QlmBytes::Bytes file = QlmBytes::ReadFile(sample);
  // Each text is stored after a one-byte length: "José" is 4 characters, "Paciente José" 13, each
  // é the one byte 0xE9.
  for (const QlmBytes::Bytes& stored : {QlmBytes::Bytes{4, 'J', 'o', 's', 0xE9},
                                        QlmBytes::Bytes{13, 'P', 'a', 'c', 'i', 'e', 'n', 't', 'e', ' ', 'J', 'o', 's', 0xE9}})
    EXPECT_NE(std::search(file.begin(), file.end(), stored.begin(), stored.end()), file.end()) << stored.size();
  this->Actions.clear();
  auto frame = Start(sample);
  CQlmQuorvantile& q = *frame->GetController();
  // Read back, the text is UTF-8 again, é as C3 A9.
  EXPECT_EQ(q.RequestInfo->Texts[CQlmRequestInfo::PatientName].Str(), "Jos\xC3\xA9");
  EXPECT_EQ(q.Notes.Str(), "Paciente Jos\xC3\xA9");
}

TEST_F(ProjectMailCommands, RequestAndNotesAreStoredInTheProject) {
  QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumMatrix);
  ::setenv("QLM_SUPPORT_ADDRESS", "guias@quillmar.test", 1);
  const std::string sample = SampleFile("Amostra.qlm");
  {
    auto frame = Start(sample);
    CQlmQuorvantile& q = *frame->GetController();
    // Index 15 is set here and is empty after the save and reopen, so that text does not survive a
    // save.
    q.RequestInfo->Texts[15] = "da geração anterior";
    const UINT edits[] = {1022, 1005, 1006, 1024, 1015, 1016, 1017, 1023, 1021, 1007};
    this->Actions[160] = [&](CDialog& form) {
      for (int i = 0; i < 10; ++i) TypeKeys(form, edits[i], RequestTexts[i]);
      Press(form, IDOK);
    };
    this->Actions[268] = [](CDialog& notes) {
      TypeKeys(notes, 1202, "Paciente alérgico.");
      // Return inside the notes adds a line break, which is stored as "\r\n" (see the reopened
      // notes below).
      QTest::keyClick(Control(notes, 1202), Qt::Key_Return);
      QTest::keyClicks(Control(notes, 1202), "Rever em 30 dias.");
      Press(notes, 1207);
      Press(notes, IDOK);
    };
    frame->RunCommand(RequestCommand);
    EXPECT_EQ(this->Texts(), (std::vector<CString>{"Para completar sua solicitação envie\no arquivo Quorvantile para o "
                                                   "email:\nguias@quillmar.test"}));
    EXPECT_EQ(this->Prompter.Messages[0].Caption, "Guia/Protótipo");
    EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Information);
    CString remembered[8];
    // The form's fields are remembered in the configuration, starting from the doctor's name
    // (RequestTexts[1]), not the patient's.
    ASSERT_EQ(ReadConfigSendEmail(remembered), 1);
    EXPECT_EQ(remembered[0], "Dr. Paulo");
    frame->RunCommand(NotesCommand);
    // Saving the notes marks the project modified and sets NotesFlag.
    EXPECT_EQ(q.Modified, 1);
    EXPECT_EQ(q.NotesFlag, 1);
    ASSERT_EQ(q.SaveProject(q.ProjectPath, q.ProjectFileName), 1);
  }
  ::unsetenv("QLM_SUPPORT_ADDRESS");
  this->Actions.clear();
  auto frame = Start(sample);
  CQlmQuorvantile& q = *frame->GetController();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(q.RequestInfo->Texts[i], RequestTexts[i]) << i;
  EXPECT_EQ(q.RequestInfo->Texts[15], "");
  EXPECT_EQ(q.Notes.Str(), "Paciente alérgico.\r\nRever em 30 dias.");
  EXPECT_EQ(q.NotesFlag, 1);

  // The exam information shows the volume's slice count; nothing comes back.
  CString slices;
  // The exam dialog is only read; leaving it changes nothing, so Modified stays 0.
  this->Actions[159] = [&](CDialog& info) { slices = info.GetDlgItemText(1020); };
  frame->RunCommand(ExamInfoCommand);
  EXPECT_FALSE(slices.IsEmpty());
  EXPECT_EQ(q.Modified, 0);
}
