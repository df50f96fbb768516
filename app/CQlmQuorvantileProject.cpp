/*
 * Opens and saves project files and keeps the recent-projects list and menu. OpenProject points
 * every reader generation at the path, turns away files of a newer generation, then
 * ReadProjectFile tries the readers newest first. On success the names are recorded, the implant
 * fields filled, the views set up, Modified cleared and the path moved to the top of the recent
 * list, which is written to the configuration and rebuilt as a menu. SaveProject always writes
 * through the newest creator, after leaving curve editing and taking the toolbar's implant values
 * into its defaults. Both paths reset the status text and progress bar when done.
 */
#include <algorithm>
#include <exception>
#include <functional>
#include <initializer_list>

#include "app/CMainFrame.h"
#include "app/CMainToolBar.h"
#include "app/CQlmObserverQuorvantile.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "app/QlmResourceIds.h"
#include "app/QlmWebServer.h"
#include "platform/CAtomicFile.h"
#include "platform/CQlmPrompter.h"
#include "platform/gui/CStatusBar.h"
#include "project/CQlmProjectCreator1.h"
#include "project/CQlmProjectCreator2.h"
#include "project/CQlmProjectCreator201310.h"
#include "project/CQlmProjectCreator201607.h"
#include "project/CQlmProjectCreator202105.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/CQlmProjectCreator4.h"
#include "project/CQlmViewRestore.h"

namespace {

// Project generations are numbered with six digits.
constexpr int LargestFormatCode = 999999;
// UpdateRecentMenu takes any file-menu item with exactly this text to be the old pop-up.
constexpr const char* RecentMenuText = "Abrir Recentes";
// Where the separator and the recent pop-up go in the file menu.
constexpr UINT RecentSeparatorPosition = 8;
constexpr UINT RecentMenuPosition = 9;

// The creator's Load; when it takes the file, its format code becomes the loaded version.
template <class Creator>
int LoadRecordingVersion(Creator& creator, int& loadedVersion) {
  // A failed load leaves loadedVersion as it was.
  if (!creator.Load()) return 0;
  loadedVersion = creator.FormatCode;
  return 1;
}

}  // namespace

// Takes the text after the last slash of either kind up to the last point. For example,
// "C:\p\caso.qlm" gives start 5, point 9 and "caso". With no point, or a point only in a folder
// name, the result is empty and UpdateRecentMenu skips the entry.
CString CQlmQuorvantile::RecentTitle(const CString& path) {
  const int start = std::max(path.ReverseFind('\\'), path.ReverseFind('/')) + 1;
  const int point = path.ReverseFind('.');
  return point < start ? CString() : path.Mid(start, point - start);
}

// Anything above 999999 fails the upper bound and so is not reported as newer.
bool CQlmQuorvantile::IsNewerFormat(int code) { return code > NewestFormat && code <= LargestFormatCode; }

int CQlmQuorvantile::OpenProject(CString path, CString title, CString fileName, CString extension) {
  for (CQlmProjectCreatorHead* creator : std::initializer_list<CQlmProjectCreatorHead*>{
           this->Creator202106, this->Creator202105, this->Creator201607, this->Creator201310}) {
    creator->Path = path;
  }
  this->Creator4->Path = path;
  this->Creator2->Path = path;
  this->Creator1->Path = path;
  this->StatusObserver->GetProgressBar().SetPos(0);
  this->StatusObserver->SetText("Lendo Projeto...");
  // Temporaries left beside the path are cleared before any reader touches it.
  CAtomicFile::RemoveStaleTemporaries(path.Str());
  // The version is read through the newest creator before any reader runs; a newer file shows the
  // message and returns 0 with the current project untouched.
  if (IsNewerFormat(this->Creator202106->GetFileVersion())) {
    QlmMessageBox("Quorvantile desatualizado\nAtualize em " + QlmWebServer::MakerAddress() + "\n", "Atenção",
                  QlmButtons::OkCancel, QlmIcon::None);
    return this->EndFailedOpen();
  }
  // Whatever fails while the file is read and shown (an allocation above all)
  // refuses the file; the caller replaces this controller.
  try {
    // The names are stored only after a successful read, so a refused file keeps the previous
    // project's names.
    if (!this->ReadProjectFile()) return this->EndFailedOpen();
    this->ProjectPath = path;
    this->ProjectTitle = title;
    this->ProjectFileName = fileName;
    this->ProjectExtension = extension;
    this->ShowImplantDefaults();
    this->SetupViewsAfterLoad();
  } catch (const std::exception&) {
    return this->EndFailedOpen();
  }
  this->Modified = 0;
  this->StatusObserver->GetProgressBar().SetPos(0);
  this->StatusObserver->SetText("Pronto");

  // The list is re-read from the configuration before the path is added and written back.
  this->PutRecentProject(path);
  if (this->MainFrame) this->MainFrame->SetWindowTitle(CMainFrame::Title + title);
  return 1;
}

int CQlmQuorvantile::EndFailedOpen() {
  this->StatusObserver->GetProgressBar().SetPos(0);
  this->StatusObserver->SetText("Pronto");
  return 0;
}

void CQlmQuorvantile::PutRecentProject(CString path) {
  ReadConfigOpenRecent(this->RecentProjects);
  this->AddRecentFile(this->RecentProjects, path);
  WriteConfigOpenRecent(this->RecentProjects);
}

// The readers from the newest generation to the oldest; the first that takes
// the file has read it. The 2021-05 and 2016-07 readers hand their kept blocks
// to the writer, so the next save writes the file's compressed bytes again.
// The serialised generations' readers leave the loaded version to the controller.
int CQlmQuorvantile::ReadProjectFile() {
  struct Reader {
    std::function<int()> Load;
    const CQlmProjectCreatorHead* HandsOverBlocks;  // null: the writer compresses anew
  };
  const Reader chain[] = {
      {[this] { return this->Creator202106->Load(); }, nullptr},
      {[this] { return this->Creator202105->Load(); }, this->Creator202105},
      {[this] { return this->Creator201607->Load(); }, this->Creator201607},
      {[this] { return this->Creator201310->Load(); }, nullptr},
      {[this] { return LoadRecordingVersion(*this->Creator4, this->LoadedVersion); }, nullptr},
      {[this] { return LoadRecordingVersion(*this->Creator2, this->LoadedVersion); }, nullptr},
      {[this] { return LoadRecordingVersion(*this->Creator1, this->LoadedVersion); }, nullptr},
  };
  // The first reader returning nonzero ends the chain; if none does, the open fails.
  for (const Reader& reader : chain) {
    if (!reader.Load()) continue;
    if (reader.HandsOverBlocks) reader.HandsOverBlocks->HandOverBlocks(*this->Creator202106);
    return 1;
  }
  return 0;
}

// Leaving curve editing first restores the thick panoramic and the select tool. The toolbar's
// implant values go into the defaults so the file carries them. ProjectPath is not changed by
// saving.
int CQlmQuorvantile::SaveProject(CString path, CString messageName) {
  if (this->CurveEditing) this->ToggleCurveEdit();
  this->Creator202106->Path = path;
  this->TakeImplantDefaults();
  this->StatusObserver->SetText("Salvando Projeto...");
  const int saved = this->Creator202106->Save();
  if (saved) {
    this->Modified = 0;
  } else {
    const CString& problem = this->Creator202106->SaveProblem;
    QlmMessageBox("Erro ao salvar " + messageName + (problem.IsEmpty() ? CString() : ": " + problem), "Erro",
                  QlmButtons::Ok, QlmIcon::Error);
  }
  this->StatusObserver->SetText("Pronto");
  this->StatusObserver->GetProgressBar().SetPos(0);
  if (this->MainFrame) this->MainFrame->SetWindowTitle(CMainFrame::Title + this->ProjectTitle);
  return saved;
}

// Moves path to the front and shifts the entries above its old slot down by one. For example,
// adding C to [A, B, C, …] gives found 2 and [C, A, B, …]. A new path takes found = RecentCount -
// 1, so the last entry drops off and no path appears twice.
void CQlmQuorvantile::AddRecentFile(CString (&list)[RecentCount], CString path) {
  int found = RecentCount - 1;
  for (int index = 0; index < RecentCount; ++index) {
    if (list[index] == path) {
      found = index;
      break;
    }
  }
  for (int index = found; index > 0; --index) list[index] = list[index - 1];
  list[0] = path;
  this->UpdateRecentMenu(list);
}

void CQlmQuorvantile::UpdateRecentMenu(const CString (&list)[RecentCount]) {
  // With an all-empty list the menu is left as it is.
  if (std::all_of(std::begin(list), std::end(list), [](const CString& path) { return path.IsEmpty(); })) return;
  CMenu* fileMenu = this->MainFrame ? this->MainFrame->GetMenu()->GetSubMenu(0) : nullptr;
  if (!fileMenu) return;
  // The old pop-up and the separator under it.
  for (UINT position = 0; position < static_cast<UINT>(fileMenu->GetMenuItemCount()); ++position) {
    if (fileMenu->GetMenuString(position, MF_BYPOSITION) == RecentMenuText) {
      fileMenu->DeleteMenu(position, MF_BYPOSITION);
      fileMenu->DeleteMenu(position, MF_BYPOSITION);
    }
  }
  CMenu recent;
  recent.CreatePopupMenu();
  // Each command is chosen by slot index, so RecentProjectCommands[i] stands for list[i], and
  // slots whose title is empty get no item.
  for (int index = 0; index < RecentCount; ++index) {
    CString title = RecentTitle(list[index]);
    if (!title.IsEmpty()) recent.AppendMenu(MF_STRING, RecentProjectCommands[index], title);
  }
  QMenu* popup = recent.GetQMenu();
  fileMenu->InsertMenu(RecentSeparatorPosition, MF_BYPOSITION | MF_SEPARATOR);
  fileMenu->InsertMenu(RecentMenuPosition, MF_BYPOSITION | MF_POPUP, &recent, RecentMenuText);
  this->MainFrame->ConnectMenu(popup);
}

// A file without implant defaults (800900 and the like) gives the fields the program's.
void CQlmQuorvantile::ShowImplantDefaults() {
  if (!this->MainFrame) return;
  CMainToolBar& bar = this->MainFrame->MainToolBar;
  // Versions with no restore entry, or whose files carry no implant defaults, put the toolbar's
  // built-in values in the fields.
  const CQlmViewRestore* restore = CQlmViewRestore::Of(this->LoadedVersion);
  if (!restore || !restore->ImplantDefaultsOfFile) {
    bar.SetDefaultValues();
    return;
  }
  const CQlmImplantDefaults& defaults = this->Creator202106->ImplantDefaults;
  bar.SetDiameter(defaults.Diameter);
  bar.SetLength(defaults.Length);
  bar.SetConnector(defaults.ConnectorHeight);
}

// The fields as the user left them, clamped to their ranges.
void CQlmQuorvantile::TakeImplantDefaults() {
  // Without a main frame, the defaults keep the values loaded from the file.
  if (!this->MainFrame) return;
  CMainToolBar& bar = this->MainFrame->MainToolBar;
  CQlmImplantDefaults& defaults = this->Creator202106->ImplantDefaults;
  defaults.Diameter = static_cast<float>(bar.GetDiameter());
  defaults.Length = static_cast<float>(bar.GetLength());
  defaults.ConnectorHeight = static_cast<float>(bar.GetConnector());
}
