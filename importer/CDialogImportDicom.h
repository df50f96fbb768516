#pragma once
// The window "Importar Exame DICOM": the user picks a folder, a DICOMDIR or
// files, sees the image series found (and what the search skipped),
// chooses one (first the CT series with the most slices) with its
// pictures, narrows its slices (typed, or the side picture's lines
// dragged), names the project (a name not taken is proposed) and writes it,
// each reading and the writing with a progress bar and "Cancelar". A series
// that cannot be imported says why in its row, from the search or once its
// reading is refused, and, chosen, in full under the list; "Importar..." is
// then disabled, its tool tip saying why, until slices that leave a part of
// it out are typed. Every warning of the conversion is shown before the
// project is written; an existing file is replaced only after a question
// whose Enter answers "Não"; a failed write says why; at the end it offers
// to open the project in Quorvantile. The work is QlmImportModel's; the
// dialog binds its controls to it.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "importer/CStaticImportPicture.h"
#include "importer/QlmImportModel.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/CListCtrl.h"
#include "platform/gui/CProgressCtrl.h"

class CDialogImportDicom : public CDialog {
public:
  enum : UINT {
    TemplateID = 9100,
    FolderID = 9101,
    FilesID,
    SeriesID,
    SliceID,
    SideID,
    FirstID,
    LastID,
    StatusID,
    ProgressID,
    StopID,
    SituationID
  };

  // Starts the program `program` on `project`; false when it cannot start.
  using Opener = std::function<bool(const std::string& program, const std::string& project)>;

  // `inputs`, when given, are read as soon as the window opens; `program`
  // is the Quorvantile the end offers to open the project in (empty: none
  // found); `importer` the QuorvantileImport that searches and reads the series.
  CDialogImportDicom(std::vector<std::string> inputs, std::string program, std::string importer,
                     CWnd* parent = nullptr);
  ~CDialogImportDicom() override;

  const QlmImportModel& GetModel() const { return this->Model; }
  // In place of a detached process (tests).
  void SetOpener(Opener opener) { this->Open = std::move(opener); }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;
  // "Importar...": names the project and writes it.
  void OnOK() override;
  // Escape and "Fechar": stops the work under way, else closes.
  void OnCancel() override;
  void OnEditKillFocus(UINT id) override;

private:
  void ChooseFolder();
  void ChooseFiles();
  void Scan(const std::vector<std::string>& inputs);
  void FillList();
  // Row `row` of the list as the model gives it.
  void ShowRow(int row);
  // The columns within the list's width: "Situação", the last, takes what
  // the others leave (its whole text is under the list), at least its
  // heading's width, the others narrowed alike to leave it that.
  void FitColumns();
  // The chosen series' situation under the list; "Importar..." enabled
  // unless the series cannot be imported with the slices typed, and then
  // its tool tip says why.
  void ShowSituation();
  void SelectSeries(int index);
  // The slices typed kept by the model; false (said) when they are refused.
  bool TakeSlices();
  void ShowSlices();
  // The side picture's lines at the slices of the fields.
  void ShowLines();
  void DragLine(CStaticImportPicture::Line line, double row, bool dropped);
  // Reads (a part of) the series, then writes the project at `path`.
  void Convert(const std::string& path, bool replace);
  void OfferToOpen(const std::string& path);

  // The window during a long step: `label` and the bar, only "Cancelar" enabled.
  void BeginWork(const CString& label);
  void ShowProgress(double fraction);
  void EndWork(const CString& status);
  using ProgressCallback = std::function<void(double)>;
  // A reading step under `label`, given the bar's progress; false when it
  // failed: `cancelled` in the status when the user stopped it, else why said.
  bool Read(const CString& label, const CString& cancelled, const std::function<void(const ProgressCallback&)>& step);
  void EnableControls(bool enable);
  bool Stopped() const { return this->Stop.load(); }

  QlmImportModel Model;
  std::vector<std::string> Inputs;
  std::string Program;
  Opener Open;
  CListCtrl SeriesList;
  CStaticImportPicture SlicePicture;
  CStaticImportPicture SidePicture;
  CProgressCtrl Progress;
  int FirstSlice = 0;
  int LastSlice = 0;
  // The width "Situação" was made with: its heading's.
  int SituationWidth = 0;
  std::atomic<bool> Stop{false};
  bool Working = false;
  bool Filling = false;
  // While the slices typed are taken (and a refusal shown).
  bool Taking = false;
};
