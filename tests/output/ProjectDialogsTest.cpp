// The request form, the capture parameters, the guide export and the notes:
// what each takes, refuses and gives back.
#include <gtest/gtest.h>
#include <vtkPolyData.h>

#include <QLineEdit>
#include <QListWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "QlmDialogDriver.h"
#include "QlmGuiTestApp.h"
#include "QlmTempDir.h"
#include "app/QlmConfig.h"
#include "output/CDialogNotes.h"
#include "output/CDialogPrintParam.h"
#include "output/CDialogPrototype.h"
#include "output/CDlgExportStelvane.h"
#include "platform/CQlmScriptedPrompter.h"
#include "project/CQlmRequestInfo.h"

using namespace QlmDialogDriver;

namespace {

// Edit control ids of the request form, indexed like CQlmRequestInfo::Texts, so
// RequestEdits[CQlmRequestInfo::Telephone] is the telephone edit; index 0 holds the patient name,
// 1 the surgeon, 2 the address and 3 the city.
constexpr UINT RequestEdits[CQlmRequestInfo::FormCount] = {1022, 1005, 1006, 1024, 1015, 1016, 1017, 1023, 1021, 1007};
// A request whose every field is filled.
constexpr const char* FilledRequest[CQlmRequestInfo::FormCount] = {
    "Ana", "Dr. Paulo", "Rua C, 3", "Recife", "PE", "Brasil", "50000-000", "81 2222-0000", "paulo@consultorio.test",
    "Guia"};

// Each test gets its own temporary directory, named in QLM_COMMON_APPDATA and holding a config
// file, plus a prompter that records every message a dialog shows.
class ProjectDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    QlmGuiTestApp::Instance();
    ::setenv("QLM_COMMON_APPDATA", this->AppData.Path().c_str(), 1);
    // Runs after setenv, so the config is looked up with QLM_COMMON_APPDATA already naming this
    // test's directory; a result other than 1 stops the test before any dialog opens.
    ASSERT_EQ(EnsureConfigFile(), 1);
  }
  // Clears the variable so that no later test sees this test's directory, which is removed along
  // with AppData once the fixture is destroyed.
  void TearDown() override { ::unsetenv("QLM_COMMON_APPDATA"); }

  // The texts of the shown messages, in the order shown and without their captions, so one vector
  // comparison checks both how many messages appeared and what they said.
  std::vector<CString> Texts() const {
    std::vector<CString> texts;
    for (const Shown& shown : this->Prompter.Messages) texts.push_back(shown.Text);
    return texts;
  }

  using Shown = CQlmScriptedPrompter::Shown;
  QlmTempDir AppData;
  // Tests clear Messages before each case so that a case sees only its own refusals; QueueFile
  // supplies the answer to the next file chooser.
  CQlmScriptedPrompter Prompter;
};

// Letters outside Windows-1252, which project files hold, typed key by key;
// and "José" with its accent typed after the "e", as some keyboards send it.
const QString Unkept = QString::fromUtf8("Łukasz Зуб");
const QString DecomposedJose = QString::fromUtf8("Jose\xCC\x81");
// The four letters of Unkept that Windows-1252 lacks, in typed order; the space and the ASCII
// letters are not listed.
constexpr const char* UnkeptReason = "texto com caracteres que o arquivo não pode guardar (Ł З у б)";

// The eight remembered requester values, from surgeon to email, which fill form fields 1 to 8; the
// address holds a CRLF so that multi-line text is checked as well.
const CString Requester[8] = {"Clínica Sorriso", "Rua A, 1\r\nSala 2", "Campinas",     "SP",
                              "Brasil",          "13000-000",          "19 3333-0000", "ana@clinica.test"};

}  // namespace

TEST_F(ProjectDialogs, RequestFormTakesTheLastRequesterOnlyForAnEmptyRequester) {
  ASSERT_EQ(WriteConfigSendEmail(Requester), 1);
  struct Case {
    const char* Name;
    const char* Surgeon;
    const char* Address;
    bool FromSettings;
  };
  // Only the first case has both surgeon and address empty, and only that case pulls in the
  // remembered requester.
  for (const Case& c : {Case{"empty requester", "", "", true}, Case{"surgeon without address", "Dr. Paulo", "", false},
                        Case{"address without surgeon", "", "Rua B", false}}) {
    CQlmRequestInfo info;
    info.Texts[CQlmRequestInfo::PatientName] = "José";
    info.Texts[CQlmRequestInfo::Requester] = c.Surgeon;
    info.Texts[CQlmRequestInfo::Address] = c.Address;
    CDialogPrototype form;
    form.SetRequestInfo(&info);
    std::vector<CString> shown;
    // The hook reads the controls and presses nothing, so the dialog is still open when the hook
    // returns.
    EXPECT_EQ(RunDialog(form,
                  [&] {
                    for (UINT id : RequestEdits) shown.push_back(form.GetDlgItemText(id));
                  }),
              QlmOpenDialog::StillOpen);
    EXPECT_EQ(shown[0], "José") << c.Name;
    if (c.FromSettings) {
      // shown[i + 1] is compared with Requester[i] because form field 0 is the patient name, which
      // the settings never supply.
      for (int i = 0; i < 8; ++i) EXPECT_EQ(shown[i + 1], Requester[i]) << c.Name << " " << i;
      // Taken into the record at once: Cancel keeps them.
      EXPECT_EQ(info.Texts[CQlmRequestInfo::City], "Campinas");
    } else {
      EXPECT_EQ(shown[1], c.Surgeon) << c.Name;
      EXPECT_EQ(shown[2], c.Address) << c.Name;
      // City stays empty when either surgeon or address was given, so the settings never fill the
      // form in part.
      EXPECT_EQ(shown[3], "") << c.Name;
    }
  }
}

TEST_F(ProjectDialogs, RequestFormNeedsEveryFieldButTheCommentsAndRemembersTheRequester) {
  CQlmRequestInfo info;
  // Index 12 lies past the form's FormCount fields; the test checks that the form neither clears
  // nor overwrites data beyond its own fields.
  info.Texts[12] = "guardado";
  CDialogPrototype form;
  form.SetRequestInfo(&info);
  // Comments is left empty because it is the only field the form may accept empty.
  const char* typed[CQlmRequestInfo::FormCount] = {
      "José",      "Dr. Paulo",    "Rua C, 3\r\nFundos",     "Recife", "PE", "Brasil",
      "50000-000", "81 2222-0000", "paulo@consultorio.test", ""};
  const INT_PTR result = RunDialog(form, [&] {
    for (int i = 0; i < CQlmRequestInfo::FormCount; ++i) Type(form, RequestEdits[i], typed[i]);
    // Emptying the telephone makes the first OK fail with one message; refilling it lets the
    // second OK close the form with IDOK.
    Type(form, RequestEdits[CQlmRequestInfo::Telephone], "");
    Press(form, IDOK);
    Type(form, RequestEdits[CQlmRequestInfo::Telephone], typed[CQlmRequestInfo::Telephone]);
    Press(form, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // There is exactly one message, so the second OK was accepted without showing anything.
  EXPECT_EQ(this->Texts(), std::vector<CString>{"Os campos com '*' são obrigatórios"});
  for (int i = 0; i < CQlmRequestInfo::FormCount; ++i) EXPECT_EQ(info.Texts[i], typed[i]) << i;
  EXPECT_EQ(info.Texts[12], "guardado");
  CString remembered[8];
  ASSERT_EQ(ReadConfigSendEmail(remembered), 1);
  // Only fields 1 to 8 are remembered, so the patient name and the comments never reach the
  // settings.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(remembered[i], typed[i + 1]) << i;
}

TEST_F(ProjectDialogs, EachRequestFieldRefusesTextTheProjectCannotHoldAndTakesTypedAccentsComposed) {
  constexpr const char* refusals[CQlmRequestInfo::FormCount] = {
      "Campo Nome do Paciente Inválido", "Campo Cirurgião/Instituição Inválido", "Campo Endereço Inválido",
      "Campo Cidade Inválido",           "Campo Estado Inválido",                "Campo País Inválido",
      "Campo Código Postal Inválido",    "Campo Telefone Inválido",              "Campo Email Inválido",
      "Campo Comentários Inválido"};
  // Each pass puts Unkept into one field and fills every other field, so the only refusal comes
  // from that field.
  for (int field = 0; field < CQlmRequestInfo::FormCount; ++field) {
    SCOPED_TRACE(refusals[field]);
    this->Prompter.Messages.clear();
    CQlmRequestInfo info;
    CDialogPrototype form;
    form.SetRequestInfo(&info);
    bool openAfterRefusal = false;
    bool refusedFieldFocused = false;
    CString recordBefore, recordAfterRefusal;
    const INT_PTR result = RunDialog(form, [&] {
      // Read once the dialog is open, so the later comparison shows that a refusal leaves the
      // record exactly as the dialog found it.
      recordBefore = info.Texts[field];
      for (int i = 0; i < CQlmRequestInfo::FormCount; ++i)
        TypeKeys(form, RequestEdits[i], i == field ? Unkept : QString::fromUtf8(FilledRequest[i]));
      Press(form, IDOK);
      openAfterRefusal = !form.IsEnded();
      // After a refusal the dialog stays open and focus moves to the refused edit.
      refusedFieldFocused = form.GetSafeHwnd()->focusWidget() == Control(form, RequestEdits[field]);
      recordAfterRefusal = info.Texts[field];
      // TypeKeys empties the field first, so the second OK checks only the decomposed "José".
      TypeKeys(form, RequestEdits[field], DecomposedJose);
      Press(form, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(refusedFieldFocused);
    EXPECT_EQ(recordAfterRefusal, recordBefore);
    // The refusal reads as the field's label, ": " and the reason, and it is the only message
    // shown.
    EXPECT_EQ(this->Texts(), std::vector<CString>{CString(refusals[field]) + ": " + UnkeptReason});
    // One letter, which Windows-1252 holds as the byte 0xE9.
    EXPECT_EQ(info.Texts[field].Str(), "Jos\xC3\xA9");
  }
}

TEST_F(ProjectDialogs, CaptureParametersAreCheckedInOrder) {
  struct Case {
    const char* Name;
    int ScaleTextLines;
    const char* Resolution;
    const char* Width;
    const char* Height;
    const char* Multiplier;
    int Axial;
    const char* Refusal;  // null: accepted
  };
  // Each case has at most one fault, except the last. "No view and width 4" reports the width, so
  // the view is checked after the sizes and only the first failure is shown. "99 dpi without
  // scaled texts" is accepted, so the DPI range applies only when ScaleTextLines is 1. Width 5,
  // height 1000 and multiplier 0.1 are accepted as limits.
  const Case cases[] = {
      {"all in range", 1, "300", "100", "80", "1", 1, nullptr},
      {"99 dpi with scaled texts", 1, "99", "100", "80", "1", 1,
       "DPI Intervalo: 100 - 1500 \nPara utilizar uma menor desmarque o DPI: Linhas escalar Texto"},
      {"1501 dpi with scaled texts", 1, "1501", "100", "80", "1", 1,
       "DPI Intervalo: 100 - 1500 \nPara utilizar uma menor desmarque o DPI: Linhas escalar Texto"},
      {"99 dpi without scaled texts", 0, "99", "100", "80", "1", 1, nullptr},
      {"width 4", 1, "300", "4", "80", "1", 1, "Tamanho X Intervalo: 5 - 1000"},
      {"negative width", 0, "300", "-5", "80", "1", 1, "Tamanho X Intervalo: 5 - 1000"},
      {"height 1001", 1, "300", "5", "1001", "1", 1, "Tamanho Y Intervalo: 5 - 1000"},
      {"multiplier 0.1", 1, "300", "5", "1000", "0.1", 1, nullptr},
      {"multiplier 0.09", 1, "300", "5", "1000", "0.09", 1, "Múltiplos 3D Intervalo: 0.1 - 30"},
      {"multiplier 30.5", 1, "300", "5", "1000", "30.5", 1, "Múltiplos 3D Intervalo: 0.1 - 30"},
      {"no view", 1, "300", "100", "80", "1", 0, "Escolha a Janela"},
      {"no view and width 4", 1, "300", "4", "80", "1", 0, "Tamanho X Intervalo: 5 - 1000"},
  };
  for (const Case& c : cases) {
    this->Prompter.Messages.clear();
    CDialogPrintParam dialog;
    // Axial 0 counts as no view chosen and leads to "Escolha a Janela".
    dialog.Axial = c.Axial;
    dialog.ScaleTextLines = c.ScaleTextLines;
    const INT_PTR result = RunDialog(dialog, [&] {
      // Edit ids, in order: resolution 1071, width 1075, height 1076, 3D multiplier 1073.
      Type(dialog, 1071, c.Resolution);
      Type(dialog, 1075, c.Width);
      Type(dialog, 1076, c.Height);
      Type(dialog, 1073, c.Multiplier);
      Press(dialog, IDOK);
    });
    if (!c.Refusal) {
      EXPECT_EQ(result, IDOK) << c.Name;
      EXPECT_TRUE(this->Prompter.Messages.empty()) << c.Name;
      continue;
    }
    // A refused OK leaves the dialog open, so the run returns StillOpen instead of a button id.
    EXPECT_EQ(result, QlmOpenDialog::StillOpen) << c.Name;
    EXPECT_EQ(this->Texts(), std::vector<CString>{c.Refusal}) << c.Name;
  }
  // The defaults of an untouched dialog: scaled text lines on, resolution and width 0.
  CDialogPrintParam fresh;
  EXPECT_EQ(fresh.ScaleTextLines, 1);
  EXPECT_EQ(fresh.Resolution, 0);
  EXPECT_EQ(fresh.Width, 0u);
}

TEST_F(ProjectDialogs, CaptureSwitchesEnableTheirFields) {
  CDialogPrintParam dialog;
  dialog.TrueScale = 0;
  dialog.FixedSize = 1;
  // With TrueScale 0, fields 1071, 1073 and 1131 start disabled; with FixedSize 1, the size fields
  // 1075 and 1076 start enabled. Pressing 1072 and 1074 reverses both sets.
  RunDialog(dialog, [&] {
    auto enabled = [&](UINT id) { return Control(dialog, id)->isEnabled(); };
    for (UINT id : {1071u, 1073u, 1131u}) EXPECT_FALSE(enabled(id)) << id;
    for (UINT id : {1075u, 1076u}) EXPECT_TRUE(enabled(id)) << id;
    Press(dialog, 1072);
    Press(dialog, 1074);
    for (UINT id : {1071u, 1073u, 1131u}) EXPECT_TRUE(enabled(id)) << id;
    for (UINT id : {1075u, 1076u}) EXPECT_FALSE(enabled(id)) << id;
  });
  // The new switch values appear on the dialog even though OK is never pressed in the hook.
  EXPECT_EQ(dialog.TrueScale, 1);
  EXPECT_EQ(dialog.FixedSize, 0);
}

TEST_F(ProjectDialogs, GuideExportNeedsABaseObject) {
  std::vector<CQlmGeometryRecord> none;
  CDlgExportStelvane empty;
  // With no geometries the list is empty, and OK is refused with one message captioned "Stelvane".
  empty.Geometries = &none;
  EXPECT_EQ(RunDialog(empty,
                [&] {
                  EXPECT_EQ(qobject_cast<QListWidget*>(Control(empty, 1025))->count(), 0);
                  Press(empty, IDOK);
                }),
            QlmOpenDialog::StillOpen);
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text, "Selecione a Geometria Base da Guia");
  EXPECT_EQ(this->Prompter.Messages[0].Caption, "Stelvane");

  // Only the second object has a mesh, and it is the row chosen before OK.
  std::vector<CQlmGeometryRecord> objects(2);
  objects[0].Name = "Modelo superior";
  objects[1].Name = "Modelo inferior";
  objects[1].Mesh = vtkSmartPointer<vtkPolyData>::New();
  CDlgExportStelvane dialog;
  dialog.Geometries = &objects;
  dialog.OutputPath = "/casos/Amostra.stv";
  dialog.OutputTitle = "Amostra";
  const std::string chosen = this->AppData.File("Guia Final");
  // The queued path is the answer to the browse button 1208; it has no extension.
  this->Prompter.QueueFile(chosen.c_str());
  const INT_PTR result = RunDialog(dialog, [&] {
    auto* list = qobject_cast<QListWidget*>(Control(dialog, 1025));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "Modelo inferior");
    // The name field starts as OutputTitle and changes to the chosen file's name without its
    // folder once browsing ends.
    EXPECT_EQ(dialog.GetDlgItemText(1209), "Amostra");
    Press(dialog, 1208);
    EXPECT_EQ(dialog.GetDlgItemText(1209), "Guia Final");
    list->setCurrentRow(1);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.BaseMesh, objects[1].Mesh.Get());
  // The chosen path "…/Guia Final" has no extension, so ".stv" is added, which gives the file name
  // "Guia Final.stv", the extension "stv" and the name field "Guia Final".
  EXPECT_EQ(dialog.OutputPath, chosen + ".stv");
  EXPECT_EQ(dialog.OutputFileName, "Guia Final.stv");
  EXPECT_EQ(dialog.OutputExtension, "stv");
  EXPECT_EQ(dialog.NameField, "Guia Final");
}

TEST_F(ProjectDialogs, NotesRefuseTextTheProjectCannotHoldAndTakeTypedAccentsComposed) {
  CDialogNotes notes;
  bool openAfterRefusal = false;
  const INT_PTR result = RunDialog(notes, [&] {
    TypeKeys(notes, 1202, "Paciente " + Unkept);
    Press(notes, IDOK);
    openAfterRefusal = !notes.IsEnded();
    TypeKeys(notes, 1202, "Paciente " + DecomposedJose);
    Press(notes, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(openAfterRefusal);
  // The reason lists only the foreign letters, not the ASCII prefix "Paciente ".
  EXPECT_EQ(this->Texts(), std::vector<CString>{CString("Texto Inválido: ") + UnkeptReason});
  EXPECT_EQ(notes.NoteText.Str(), "Paciente Jos\xC3\xA9");
}

// Lines with no-break spaces (which Windows-1252 holds) typed into the
// notes and the request's address and comments come back as typed, each
// line break, Enter or Shift+Enter, as CRLF.
TEST_F(ProjectDialogs, MultiLineFieldsGiveBackNoBreakSpacesAsTyped) {
  // U+00A0 and U+00BA both exist in Windows-1252, so none of these lines may be refused.
  const std::vector<QString> lines = {QString::fromUtf8("Rua\u00A0A, 1"), QString::fromUtf8("Sala\u00A02"),
                                      QString::fromUtf8("n.\u00BA\u00A03")};
  const CString typed("Rua\u00A0A, 1\r\nSala\u00A02\r\nn.\u00BA\u00A03");

  CDialogNotes notes;
  EXPECT_EQ(RunDialog(notes,
                      [&] {
                        TypeLines(notes, 1202, lines);
                        Press(notes, IDOK);
                      }),
            IDOK);
  EXPECT_EQ(notes.NoteText, typed);

  CQlmRequestInfo info;
  CDialogPrototype form;
  form.SetRequestInfo(&info);
  EXPECT_EQ(RunDialog(form,
                      [&] {
                        // Every field is filled first so that OK passes; TypeLines then empties
                        // the address and comments and retypes them.
                        for (int i = 0; i < CQlmRequestInfo::FormCount; ++i)
                          TypeKeys(form, RequestEdits[i], QString::fromUtf8(FilledRequest[i]));
                        TypeLines(form, RequestEdits[CQlmRequestInfo::Address], lines);
                        TypeLines(form, RequestEdits[CQlmRequestInfo::Comments], lines);
                        Press(form, IDOK);
                      }),
            IDOK);
  EXPECT_EQ(info.Texts[CQlmRequestInfo::Address], typed);
  EXPECT_EQ(info.Texts[CQlmRequestInfo::Comments], typed);
  // No message was shown, so no-break spaces pass the check in all three fields.
  EXPECT_TRUE(this->Prompter.Messages.empty());
}

TEST_F(ProjectDialogs, NotesComeBackOnOkOnly) {
  for (const UINT button : {IDOK, IDCANCEL}) {
    CDialogNotes notes;
    notes.NoteText = "Paciente alérgico.\r\nRever em 30 dias.";
    const INT_PTR result = RunDialog(notes, [&] {
      EXPECT_EQ(notes.GetDlgItemText(1202), "Paciente alérgico.\r\nRever em 30 dias.");
      Type(notes, 1202, "Nova nota\r\ncom duas linhas");
      // Button 1207 is pressed in both runs, but AlertOnOpen becomes 1 only with OK; with Cancel,
      // both it and NoteText keep their earlier values.
      Press(notes, 1207);
      Press(notes, button);
    });
    EXPECT_EQ(result, static_cast<INT_PTR>(button));
    EXPECT_EQ(notes.AlertOnOpen, button == IDOK ? 1 : 0);
    EXPECT_EQ(notes.NoteText,
              button == IDOK ? "Nova nota\r\ncom duas linhas" : "Paciente alérgico.\r\nRever em 30 dias.");
  }
}
