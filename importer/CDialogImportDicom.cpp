/*
 * A dialog that finds DICOM series in chosen folders or files, lets the user pick one and a slice
 * range, and writes them as a project. The model holds the series, the selection and the slices.
 * Each long step goes through Read, which brackets it with BeginWork and EndWork, moves the bar
 * while pumping events so "Cancelar" can set Stop, and turns the model's exceptions into message
 * boxes. Filling and Taking keep the signals of the list and the fields from re-entering selection
 * or slice taking. After writing, the project can be opened in the program given at construction.
 */
#include "importer/CDialogImportDicom.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <new>

#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomIsolation.h"
#include "importer/QlmImportConversion.h"
#include "importer/QlmImportRefusal.h"
#include "importer/QlmProjectName.h"
#include "importer/QlmProjectOutput.h"
#include "libconvert/CQlmObserver.h"
#include "platform/CQlmPrompter.h"
#include "platform/QlmNumberFormat.h"
#include "platform/QlmPath.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/QlmQtText.h"

namespace {

// The title of the dialog and of every message box it raises.
constexpr const char* Caption = "Importar Exame DICOM";
// Why "Importar..." is disabled before a series is found.
constexpr const char* ChooseASeries = "Escolha a pasta ou os arquivos do exame e uma série.";

const QlmDialogTemplate& ImportTemplate() {
  // Built once on first use, in dialog units. The slice and side pictures sit side by side with
  // the slice fields to their right, and "Cancelar" starts disabled until work begins.
  static const QlmDialogTemplate dialog = [] {
    using Item = QlmDialogItem;
    using D = CDialogImportDicom;
    return QlmDialogTemplate{
        D::TemplateID, Caption, 440, 290,
        {Item::Button(D::FolderID, "&Pasta...", {7, 7, 60, 14}),
         Item::Button(D::FilesID, "&Arquivos ou DICOMDIR...", {71, 7, 100, 14}),
         Item::ListView(D::SeriesID, {7, 26, 426, 74}),
         Item::Static(D::SituationID, {7, 104, 426, 24}),
         Item::Static(D::SliceID, {7, 134, 160, 124}, SS_SUNKEN),
         Item::Static(D::SideID, {173, 134, 160, 124}, SS_SUNKEN),
         Item::Label("Primeiro corte:", {341, 134, 90, 8}),
         Item::Edit(D::FirstID, {341, 144, 44, 12}, ES_NUMBER),
         Item::Label("Último corte:", {341, 162, 90, 8}),
         Item::Edit(D::LastID, {341, 172, 44, 12}, ES_NUMBER),
         Item::Static(D::StatusID, {7, 262, 426, 8}),
         Item::Progress(D::ProgressID, {7, 273, 210, 12}),
         Item::Button(D::StopID, "Cancelar", {221, 272, 50, 14}, WS_DISABLED),
         Item::DefaultButton(IDOK, "&Importar...", {329, 272, 50, 14}),
         Item::Button(IDCANCEL, "Fechar", {383, 272, 50, 14})}};
  }();
  return dialog;
}

// The writing's progress: the bar moves a slice at a time, and the window
// answers clicks meanwhile (its "Cancelar").
class WritingObserver : public CQlmObserver {
public:
  explicit WritingObserver(std::function<void(double)> show) : Show(std::move(show)) {}

protected:
  // Nothing is shown until a positive total is known. Current is taken as zero-based: at 0 of 10
  // the bar shows 10%.
  void Execute() override {
    if (this->Total && *this->Total > 0) this->Show((*this->Current + 1.0) / *this->Total);
  }

private:
  std::function<void(double)> Show;
};

// Where the run command writes its projects, so that a patient's projects
// stay in one folder: Quorvantile/ in the documents folder (the XDG one,
// else ~/Documents), made when missing.
std::string ProjectsFolder() {
  const QString home = QDir::homePath();
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // When the documents location is unknown or is home itself, ~/Documents is used, so projects
  // never land directly in the home folder.
  if (documents.isEmpty() || QDir(documents) == QDir(home)) documents = home + "/Documents";
  const std::string folder = (std::filesystem::path(documents.toStdString()) / "Quorvantile").string();
  // Made before the save dialog opens, so the suggested folder exists.
  QlmPath::CreateFolders(folder);
  return folder;
}

}  // namespace

CDialogImportDicom::CDialogImportDicom(std::vector<std::string> inputs, std::string program, std::string importer,
                                       CWnd* parent)
    : CDialog(ImportTemplate(), parent),
      Model(std::move(importer)),
      Inputs(std::move(inputs)),
      Program(std::move(program)) {
  // By default the program is started detached, with the project path as its only argument. The
  // dialog does not wait for it.
  this->Open = [](const std::string& quorvantile, const std::string& project) {
    return QProcess::startDetached(QString::fromStdString(quorvantile), {QString::fromStdString(project)});
  };
  this->MapCommand(FolderID, [this] { this->ChooseFolder(); });
  this->MapCommand(FilesID, [this] { this->ChooseFiles(); });
  // Only a flag: the running step was handed its address and reads it.
  this->MapCommand(StopID, [this] { this->Stop = true; });
}

CDialogImportDicom::~CDialogImportDicom() = default;

void CDialogImportDicom::DoDataExchange(CDataExchange* exchange) {
  DDX_Control(exchange, SeriesID, this->SeriesList);
  DDX_Control(exchange, SliceID, this->SlicePicture);
  DDX_Control(exchange, SideID, this->SidePicture);
  DDX_Control(exchange, ProgressID, this->Progress);
  DDX_Text(exchange, FirstID, this->FirstSlice);
  DDX_Text(exchange, LastID, this->LastSlice);
}

BOOL CDialogImportDicom::OnInitDialog() {
  CDialog::OnInitDialog();
  this->SeriesList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  const std::vector<std::string> headings = QlmImportModel::Headings();
  for (int column = 0; column < static_cast<int>(headings.size()); ++column) {
    this->SeriesList.InsertColumn(column, CString(headings[static_cast<size_t>(column)]));
  }
  auto* table = qobject_cast<QTableWidget*>(this->SeriesList.GetSafeHwnd());
  // The last column's width before any fitting is kept as the room FitColumns leaves for it.
  this->SituationWidth = table->columnWidth(table->columnCount() - 1);
  this->FitColumns();
  // Filling masks the changes made by FillList and SelectSeries themselves, and picking the row
  // already selected does nothing.
  QObject::connect(table, &QTableWidget::currentCellChanged, table, [this](int row) {
    if (!this->Filling && row != this->Model.GetSelected()) this->SelectSeries(row);
  });
  // Each keystroke re-checks whether the typed range can be imported. The slices are only taken on
  // leaving a field, on a drop, or on OK.
  for (UINT id : {FirstID, LastID}) {
    auto* field = qobject_cast<QLineEdit*>(this->FindControl(id));
    QObject::connect(field, &QLineEdit::textChanged, field, [this] { this->ShowSituation(); });
  }
  this->Progress.SetRange32(0, 100);
  this->SidePicture.SetLineDragged([this](CStaticImportPicture::Line line, double row, bool dropped) {
    this->DragLine(line, row, dropped);
  });
  this->ShowSlices();
  if (!this->Inputs.empty()) {
    // Queued, so the scan of the given inputs starts only after OnInitDialog has returned and the
    // event loop runs.
    QMetaObject::invokeMethod(table, [this] { this->Scan(this->Inputs); }, Qt::QueuedConnection);
  }
  return TRUE;
}

void CDialogImportDicom::ChooseFolder() {
  const CString folder = CQlmPrompter::Current().ChooseFolder("Escolher a Pasta do Exame", CString());
  if (!folder.IsEmpty()) this->Scan({folder.Str()});
}

void CDialogImportDicom::ChooseFiles() {
  const std::vector<CString> files =
      CQlmPrompter::Current().ChooseOpenFiles("Escolher Arquivos DICOM ou DICOMDIR", CString(), "Todos (*)|*||");
  std::vector<std::string> inputs;
  for (const CString& file : files) inputs.push_back(file.Str());
  if (!inputs.empty()) this->Scan(inputs);
}

void CDialogImportDicom::Scan(const std::vector<std::string>& inputs) {
  const auto scan = [&](const ProgressCallback& progress) { this->Model.Scan(inputs, progress, &this->Stop); };
  // A failed or cancelled scan leaves the list as it was. On success the list is refilled and the
  // series the model selected is read.
  if (!this->Read("Procurando as séries de imagens...", "Procura cancelada: a lista ficou como estava.", scan)) return;
  this->FillList();
  if (const std::string notice = this->Model.ScanNotice(); !notice.empty()) {
    QlmMessageBox(CString(notice), Caption, QlmButtons::Ok, QlmIcon::Warning);
  }
  this->SelectSeries(this->Model.GetSelected());
}

void CDialogImportDicom::FillList() {
  // Set while rows are deleted and inserted, since those changes fire currentCellChanged.
  this->Filling = true;
  this->SeriesList.DeleteAllItems();
  for (int row = 0; row < static_cast<int>(this->Model.GetSeries().size()); ++row) {
    this->SeriesList.InsertItem(row, CString());
    this->ShowRow(row);
  }
  this->Filling = false;
}

void CDialogImportDicom::ShowRow(int row) {
  const std::vector<std::string> texts = this->Model.Row(row);
  for (int column = 0; column < static_cast<int>(texts.size()); ++column) {
    this->SeriesList.SetItemText(row, column, CString(texts[static_cast<size_t>(column)]));
  }
  // Refitted per row, since a new text can widen its column.
  this->FitColumns();
  this->ShowSituation();
}

// The last column gets what the others leave of the width. When the others exceed the width minus
// SituationWidth, they shrink in proportion first. With width 600, SituationWidth 200 and others
// at 500, the room is 400, each other column is scaled by 400/500, and the last gets the rest,
// about 200.
void CDialogImportDicom::FitColumns() {
  auto* table = qobject_cast<QTableWidget*>(this->SeriesList.GetSafeHwnd());
  // The list's width without the vertical scroll bar its rows need.
  const QSize most = table->maximumViewportSize();
  const bool scrolls = table->verticalHeader()->length() > most.height();
  const int width = most.width() - (scrolls ? table->verticalScrollBar()->sizeHint().width() : 0);
  const int last = table->columnCount() - 1;
  const auto others = [table, last] {
    int sum = 0;
    for (int column = 0; column < last; ++column) sum += table->columnWidth(column);
    return sum;
  };
  if (const int room = width - this->SituationWidth, wide = others(); wide > room) {
    // Multiplied in long long before dividing, so the product cannot overflow int. A negative room
    // scales every column to 0.
    for (int column = 0; column < last; ++column)
      table->setColumnWidth(column, static_cast<int>(static_cast<long long>(table->columnWidth(column)) *
                                                     std::max(room, 0) / wide));
  }
  table->setColumnWidth(last, std::max(width - others(), 0));
}

// The slices as typed, before they are taken: a part of a series refused
// whole may still be imported.
void CDialogImportDicom::ShowSituation() {
  // Empty or unreadable field text counts as 0.
  const auto typed = [this](UINT id) { return QlmNumberFormat::ToInt(this->GetDlgItemText(id).Str()).value_or(0); };
  const bool importable = this->Model.Importable(typed(FirstID), typed(LastID));
  const CString situation(this->Model.Situation());
  this->SetDlgItemText(SituationID, situation);
  CWnd* import = this->GetDlgItem(IDOK);
  import->EnableWindow(!this->Working && importable);
  // Without a selected series, the tooltip tells how to get one instead of giving the model's
  // situation.
  const CString why = this->Model.GetSelectedSeries() ? situation : CString(ChooseASeries);
  import->GetSafeHwnd()->setToolTip(importable ? QString() : QlmQtText::ToQt(why));
}

void CDialogImportDicom::SelectSeries(int index) {
  // The model is told first. The table's row is then moved with Filling set, so its signal does
  // not call back here.
  this->Model.Select(index);
  this->Filling = true;
  qobject_cast<QTableWidget*>(this->SeriesList.GetSafeHwnd())->selectRow(index);
  this->Filling = false;
  // Slices are shown once for the new selection before its pictures are read, and again after a
  // successful read.
  this->ShowSlices();
  if (!this->Model.GetSelectedSeries()) return;
  const bool read = this->Read("Lendo a série...", "Leitura cancelada.", [&](const ProgressCallback& progress) {
    this->Model.ReadPictures(progress, &this->Stop);
  });
  // The row is redrawn whether or not the read succeeded, so it shows the model's state after
  // either.
  this->ShowRow(index);
  if (!read) return;
  this->ShowSlices();
}

void CDialogImportDicom::ShowSlices() {
  this->FirstSlice = this->Model.GetFirstSlice();
  this->LastSlice = this->Model.GetLastSlice();
  this->UpdateData(FALSE);
  this->SlicePicture.SetPicture(this->Model.GetSlicePicture());
  this->SidePicture.SetPicture(this->Model.GetSidePicture());
  this->ShowLines();
  this->ShowSituation();
}

void CDialogImportDicom::ShowLines() {
  this->SidePicture.SetLines(this->FirstSlice, this->Model.SideRow(this->FirstSlice), this->LastSlice,
                             this->Model.SideRow(this->LastSlice));
}

// The line follows the pointer from slice to slice, its number in its field,
// at least 3 slices kept; dropped, the slices are taken as typed ones are.
void CDialogImportDicom::DragLine(CStaticImportPicture::Line line, double row, bool dropped) {
  const QlmDicomSeries* series = this->Model.GetSelectedSeries();
  // At least 3 slices are needed. The clamps keep first at least 2 below last and last at least 2
  // above first: with 10 slices and last at 10, first stops at 8.
  if (this->Working || !series || series->Slices < 3) return;
  const int slice = this->Model.SliceAt(row);
  if (line == CStaticImportPicture::Line::First) {
    this->FirstSlice = std::clamp(slice, 1, this->LastSlice - 2);
  } else {
    this->LastSlice = std::clamp(slice, this->FirstSlice + 2, series->Slices);
  }
  // Writing the numbers into the fields also fires their textChanged, which re-checks the
  // situation.
  this->UpdateData(FALSE);
  this->ShowLines();
  if (dropped) this->TakeSlices();
}

bool CDialogImportDicom::TakeSlices() {
  // Taking stays set until the function returns, and the rollback restores it on every return
  // path; OnEditKillFocus reads it.
  const QScopedValueRollback<bool> taking(this->Taking, true);
  // Field text that UpdateData cannot read ends the take with nothing changed.
  if (!this->UpdateData(TRUE)) return false;
  const std::string refusal = this->Model.SetSlices(this->FirstSlice, this->LastSlice);
  if (!refusal.empty()) {
    QlmMessageBox(CString(refusal), Caption, QlmButtons::Ok, QlmIcon::Warning);
    // After a refusal the fields go back to the model's slices.
    this->ShowSlices();
    return false;
  }
  this->ShowSlices();
  return true;
}

// A refusal's box takes the focus from the field the user went on to: that
// is no leaving of a field, and a second box would follow the first.
void CDialogImportDicom::OnEditKillFocus(UINT id) {
  if ((id == FirstID || id == LastID) && !this->Working && !this->Taking && this->Model.GetSelectedSeries()) {
    this->TakeSlices();
  }
}

void CDialogImportDicom::OnOK() {
  // Enter comes here with "Importar..." disabled too.
  if (this->Working || !this->Model.GetSelectedSeries()) return;
  // Slices typed but not yet taken are taken first, and the model's range must then be importable.
  if (!this->TakeSlices() || !this->Model.Importable(this->Model.GetFirstSlice(), this->Model.GetLastSlice())) return;
  // The suggested name is one not yet used in the projects folder.
  const CString suggested(QlmProjectName::Free(ProjectsFolder(), this->Model.DefaultFileName()));
  const CString chosen = CQlmPrompter::Current().ChooseSaveFile("Salvar o Projeto", suggested, "Projetos (*.qlm)|*.qlm||");
  if (chosen.IsEmpty()) return;
  const std::string path = QlmProjectName::WithExtension(chosen.Str());
  std::error_code error;
  // symlink_status makes a dangling link count as existing. An error reads as not existing.
  const bool exists = std::filesystem::exists(std::filesystem::symlink_status(path, error));
  if (exists && QlmMessageBox(CString("O arquivo " + path + " já existe. Deseja substituí-lo?"), Caption,
                              QlmButtons::YesNoDefaultNo, QlmIcon::Question) != QlmAnswer::Yes) {
    return;
  }
  // Before any reading, as the command refuses it.
  if (const std::string refusal = QlmProjectOutput::Refusal(path); !refusal.empty()) {
    QlmMessageBox(CString(refusal), Caption, QlmButtons::Ok, QlmIcon::Error);
    return;
  }
  // `exists` tells the write that the user agreed to replace the file.
  this->Convert(path, exists);
}

void CDialogImportDicom::Convert(const std::string& path, bool replace) {
  std::shared_ptr<QlmImportConversion> conversion;
  const auto read = [&](const ProgressCallback& progress) {
    conversion = this->Model.ReadConversion(progress, &this->Stop);
  };
  const bool done = this->Read("Lendo as imagens...", "Importação cancelada: nenhum projeto foi gravado.", read);
  // The row is redrawn after the read, whether it succeeded or not.
  this->ShowRow(this->Model.GetSelected());
  if (!done) return;
  // Warnings ask for confirmation. Refusing ends the work without writing.
  if (!conversion->GetWarnings().empty()) {
    const std::string text =
        "A conversão avisa:\n" + QlmImportModel::Listed(conversion->GetWarnings()) + "\n\nGravar o projeto assim?";
    if (QlmMessageBox(CString(text), Caption, QlmButtons::OkCancel, QlmIcon::Warning) != QlmAnswer::Ok) {
      this->EndWork("Importação cancelada: nenhum projeto foi gravado.");
      return;
    }
  }
  // BeginWork clears Stop, so a stop given during reading does not cancel the write.
  this->BeginWork("Gravando o projeto...");
  WritingObserver observer([this](double part) { this->ShowProgress(part); });
  const bool written = conversion->Write(path, replace, &observer, &this->Stop);
  // A stop is checked before the write's result, so a cancelled write reports cancellation rather
  // than an error.
  if (this->Stopped()) {
    this->EndWork("Importação cancelada: nenhum projeto foi gravado.");
    return;
  }
  if (!written) {
    // The status is cleared and the controls re-enabled before the error box shows.
    this->EndWork(CString());
    QlmMessageBox(CString(conversion->GetError()), Caption, QlmButtons::Ok, QlmIcon::Error);
    return;
  }
  this->EndWork(CString("Projeto gravado em " + path + "."));
  this->OfferToOpen(path);
}

void CDialogImportDicom::OfferToOpen(const std::string& path) {
  const std::string saved = "Projeto gravado em " + path + ".";
  // Without a program to open it with, the user is only told where the project went.
  if (this->Program.empty()) {
    QlmMessageBox(CString(saved), Caption, QlmButtons::Ok, QlmIcon::Information);
    return;
  }
  if (QlmMessageBox(CString(saved + "\n\nAbrir o projeto no Quorvantile?"), Caption, QlmButtons::YesNo,
                    QlmIcon::Question) != QlmAnswer::Yes) {
    return;
  }
  if (!this->Open(this->Program, path)) {
    QlmMessageBox(CString("Não foi possível iniciar o Quorvantile (" + this->Program + ")."), Caption,
                  QlmButtons::Ok, QlmIcon::Error);
  }
}

void CDialogImportDicom::OnCancel() {
  // While work runs, "Fechar" and Escape only ask it to stop. The dialog closes only when idle.
  if (this->Working) {
    this->Stop = true;
    return;
  }
  CDialog::OnCancel();
}

void CDialogImportDicom::BeginWork(const CString& label) {
  // Stop is cleared here, so a stop from an earlier step does not cancel this one. processEvents
  // paints the status and the disabled controls before the step blocks.
  this->Working = true;
  this->Stop = false;
  this->SetDlgItemText(StatusID, label);
  this->Progress.SetPos(0);
  this->EnableControls(false);
  QCoreApplication::processEvents();
}

void CDialogImportDicom::ShowProgress(double fraction) {
  // Rounds to the nearest percent: 0.456 shows 46.
  this->Progress.SetPos(static_cast<int>(fraction * 100.0 + 0.5));
  QCoreApplication::processEvents();
}

void CDialogImportDicom::EndWork(const CString& status) {
  // Working is cleared before EnableControls, so its ShowSituation can enable "Importar...".
  this->Working = false;
  this->SetDlgItemText(StatusID, status);
  this->Progress.SetPos(0);
  this->EnableControls(true);
}

bool CDialogImportDicom::Read(const CString& label, const CString& cancelled,
                              const std::function<void(const ProgressCallback&)>& step) {
  this->BeginWork(label);
  try {
    // The step gets a callback that moves the bar and pumps events, so "Cancelar" can be clicked
    // during it.
    step([this](double part) { this->ShowProgress(part); });
  } catch (const QlmImportRefusal& refusal) {
    this->EndWork(CString());
    QlmMessageBox(CString(refusal.what()), Caption, QlmButtons::Ok, QlmIcon::Warning);
    return false;
  } catch (const QlmDicomError& error) {
    // A DICOM error raised after a stop shows the cancelled text in the status instead of a box.
    const bool stopped = this->Stopped();
    this->EndWork(stopped ? cancelled : CString());
    if (!stopped) QlmMessageBox(CString(error.what()), Caption, QlmButtons::Ok, QlmIcon::Warning);
    return false;
  } catch (const std::bad_alloc&) {
    this->EndWork(CString());
    QlmMessageBox("Não há memória para o volume desta série.", Caption, QlmButtons::Ok, QlmIcon::Warning);
    return false;
  } catch (const QlmDicomIsolation::ProgramFault& fault) {
    this->EndWork(CString());
    QlmMessageBox(CString(fault.what()), Caption, QlmButtons::Ok, QlmIcon::Error);
    return false;
  }
  this->EndWork(CString());
  return true;
}

// "Cancelar" is enabled exactly when the other controls are not. "Importar..." is left to
// ShowSituation, which keeps it off while Working.
void CDialogImportDicom::EnableControls(bool enable) {
  for (UINT id : std::initializer_list<UINT>{FolderID, FilesID, SeriesID, FirstID, LastID}) {
    if (CWnd* control = this->GetDlgItem(id)) control->EnableWindow(enable);
  }
  if (CWnd* stop = this->GetDlgItem(StopID)) stop->EnableWindow(!enable);
  this->ShowSituation();
}
