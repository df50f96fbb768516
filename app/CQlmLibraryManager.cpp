/*
 * Keeps each library kind's folder listing and library in use in the controller's lists:
 * LibraryNames and LibraryFiles share indexes, and Libraries holds one vtkLibrary object per kind.
 * At start-up each kind is listed, its library is loaded with a fallback to the first listed name,
 * and both are then handed to the kind's container. Choosing a library reads it into a scratch
 * library and copies that into the object in use. Importing and exporting copy files between the
 * library folder and a place the user picks, and an import lists the folder again. Per-kind
 * behaviour, such as the extension, reader and tool bar, comes from the QlmLibraryKind row.
 */
#include "app/CQlmLibraryManager.h"

#include <filesystem>

#include "app/CMainFrame.h"
#include "app/QlmLibraryKind.h"
#include "libraries/CDialogSelImpLib.h"
#include "libraries/CFolderDialog.h"
#include "libraries/CQlmLibraryFileBase.h"
#include "libraries/QlmLibraryDamage.h"
#include "libraries/QlmLibraryFolder.h"
#include "libraries/vtkLibrary.h"
#include "platform/CAtomicFile.h"
#include "platform/CQlmPrompter.h"
#include "platform/QlmNumberFormat.h"
#include "platform/QlmPath.h"
#include "platform/QlmSessionNotices.h"

namespace {

constexpr const char* ChooseCaption = "Seleciona Biblioteca";
constexpr const char* ImportCaption = "Importação de Bibliotecas";
constexpr const char* ExportCaption = "Exportação de Bibliotecas";

std::string LibraryFolder() { return CQlmLibraryFileBase::GetLibraryFolder().Str(); }

bool Exists(const std::string& path) {
  // The error_code overload makes a path that cannot be checked count as absent instead of
  // throwing.
  std::error_code error;
  return std::filesystem::exists(QlmPath::ToNative(path), error);
}

// Empties `library`, names it `name` and reads its file: 1 or 0.
// `reason`, when given, takes why the file could not be read.
int LoadNamed(const QlmLibraryKind& kind, vtkLibrary* library, const CString& name, CString* reason = nullptr) {
  // Because the library is cleared first, a failed read leaves an empty library carrying the new
  // name.
  library->Clear();
  library->Name = name;
  CString why;
  const int loaded = kind.Load(library, why);
  if (reason) *reason = why;
  return loaded;
}

// The folder's file that an import of library `name` writes:
// the file listed under that name, whatever form its accents take on disk,
// else a new file of that name and the kind's extension, as a save makes.
std::string ImportTarget(const CStringArray& names, const CStringArray& files, const CString& name,
                         const char* extension) {
  for (int index = 0; index < names.GetSize(); ++index) {
    // Example: when the library name is listed at index 2, the import overwrites files[2], so the
    // folder does not gain a second file naming that library.
    if (names[index] == name) return LibraryFolder() + files[index].Str();
  }
  return LibraryFolder() + name.Str() + extension;
}

// Which of the files naming one library is read and which are left aside,
// once a session: every listing of the folder would say it again.
void TellLeftAside(const QlmLibraryFolder::Library& library) {
  const CString notice = QlmLibraryFolder::LeftAsideNotice(library);
  // The notice text itself is the once-a-session key, so a different notice for the same library
  // is still shown.
  if (notice.IsEmpty() || !QlmSessionNotices::FirstTime(notice.Str())) return;
  QlmMessageBox(notice, "Bibliotecas", QlmButtons::Ok, QlmIcon::Warning);
}

// A library file that the start-up load refused for its damage, said once a
// session: its bar offers none of its items.
void TellRefused(const QlmLibraryKind& kind, const CString& name) {
  const CString refusal = QlmLibraryDamage::Refusal(kind.Extension, name);
  if (refusal.IsEmpty() || !QlmSessionNotices::FirstTime(refusal.Str())) return;
  QlmMessageBox(refusal + ".\nA biblioteca não será carregada.", "Bibliotecas", QlmButtons::Ok, QlmIcon::Warning);
}

}  // namespace

void CQlmLibraryManager::SetupLibraries() {
  for (LibraryKind kind : QlmLibraryKind::StartUpOrder) {
    // Listing comes before loading because the load falls back to the first listed name, and the
    // container receives the library only after it is loaded.
    this->Controller.Libraries[kind] = QlmLibraryKind::Of(kind).NewLibrary();
    const int found = this->ListLibraries(kind);
    this->LoadCurrentLibrary(kind);
    this->GiveLibrariesToContainer(kind);
    // Availability follows the listing count, not whether a library could be read.
    this->Controller.LibraryAvailable[kind] = found > 0 ? 1 : 0;
  }
}

int CQlmLibraryManager::ListLibraries(LibraryKind kind) {
  this->Controller.LibraryNames[kind].RemoveAll();
  this->Controller.LibraryFiles[kind].RemoveAll();
  const char* extension = QlmLibraryKind::Of(kind).Extension;
  for (const QlmLibraryFolder::Library& library : QlmLibraryFolder::List(LibraryFolder(), extension)) {
    this->Controller.LibraryNames[kind].Add(library.Name);
    this->Controller.LibraryFiles[kind].Add(CString(library.File));
    TellLeftAside(library);
  }
  return this->Controller.LibraryNames[kind].GetSize();
}

void CQlmLibraryManager::GiveLibrariesToContainer(LibraryKind kind) {
  if (const auto give = QlmLibraryKind::Of(kind).GiveLibraries)
    give(this->Controller, this->Controller.Libraries[kind], this->Controller.LibraryNames[kind]);
}

void CQlmLibraryManager::LoadCurrentLibrary(LibraryKind kind) {
  const QlmLibraryKind& row = QlmLibraryKind::Of(kind);
  vtkLibrary* library = this->Controller.Libraries[kind];
  CString name = row.DefaultName;
  row.ReadLibraryUsed(name);
  // Trace: the Lib Used line names A and A fails. The refusal is told, and with names {B, C} the
  // first, B, is tried. If B fails too, the library is emptied and the tool bar keeps whatever it
  // showed.
  if (!LoadNamed(row, library, name)) {
    TellRefused(row, name);
    if (this->Controller.LibraryNames[kind].IsEmpty()) {
      library->Clear();
      return;
    }
    name = this->Controller.LibraryNames[kind][0];
    if (!LoadNamed(row, library, name)) {
      TellRefused(row, name);
      library->Clear();
      return;
    }
  }
  this->FillLibraryBar(kind, name);
}

void CQlmLibraryManager::FillLibraryBar(LibraryKind kind, const CString& name) {
  if (!this->Controller.MainFrame) return;
  CLibraryToolBar& bar = QlmLibraryKind::Of(kind).Bar(*this->Controller.MainFrame);
  bar.PlatformBox.SetWindowText(name);
  bar.RefillItemList(this->Controller.Libraries[kind]);
}

void CQlmLibraryManager::ReleaseLibraries() {
  // Runs over every kind index; a kind with no library only has its bar emptied.
  for (int kind = 0; kind < CQlmQuorvantile::LibraryKinds; ++kind) {
    if (this->Controller.MainFrame) {
      CLibraryToolBar& bar = QlmLibraryKind::Of(kind).Bar(*this->Controller.MainFrame);
      bar.PlatformBox.SetWindowText("");
      bar.RefillItemList(nullptr);
    }
    if (this->Controller.Libraries[kind]) this->Controller.Libraries[kind]->Delete();
    this->Controller.Libraries[kind] = nullptr;
  }
}

void CQlmLibraryManager::SelectLibrary(LibraryKind kind) {
  CDialogSelImpLib chooser;
  chooser.Names = &this->Controller.LibraryNames[kind];
  // The dialog's result is not checked: an empty ChosenName is what means nothing was chosen.
  chooser.DoModal();
  const CString name = chooser.ChosenName;
  if (!name.IsEmpty() && this->TakeLibrary(kind, name)) QlmLibraryKind::Of(kind).WriteLibraryUsed(name);
}

bool CQlmLibraryManager::TakeLibrary(LibraryKind kind, const CString& name) {
  const QlmLibraryKind& row = QlmLibraryKind::Of(kind);
  // A scratch library is read so that a failure leaves the library in use untouched; it is deleted
  // on both paths.
  vtkLibrary* read = row.NewLibrary();
  CString reason;
  const bool loaded = LoadNamed(row, read, name, &reason) != 0;
  if (loaded) {
    // The library is copied into the object in use rather than swapped, because the container was
    // handed that object's pointer in GiveLibrariesToContainer.
    this->Controller.Libraries[kind]->CopyFrom(read);
    this->FillLibraryBar(kind, name);
  } else {
    QlmMessageBox("Erro lendo biblioteca " + name + (reason.IsEmpty() ? CString() : ": " + reason), ChooseCaption,
                  QlmButtons::Ok, QlmIcon::Error);
  }
  read->Delete();
  return loaded;
}

// A file that the kind's reader refuses, or whose title the folder scan
// would not list, is not copied, so that no start-up ever meets it; a
// library the user chose not to replace is skipped without a message.
void CQlmLibraryManager::ImportLibraries(LibraryKind kind) {
  const QlmLibraryKind& row = QlmLibraryKind::Of(kind);
  // The filter has the form "Name|*ext||", one pattern for the kind's extension.
  const CString filter = CString(row.ImportFilterName) + "|*" + row.Extension + "||";
  const std::vector<CString> paths = CQlmPrompter::Current().ChooseOpenFiles(row.ImportTitle, CString(), filter);
  if (paths.empty()) return;
  int imported = 0;
  for (const CString& path : paths) {
    const CString name = CQlmLibraryFileBase::LibraryNameOfFile(path.Str());
    // Each file passes the name check, then a full read by the kind's reader, then the overwrite
    // question, then the copy; any refusal skips to the next file.
    if (const CString problem = CQlmLibraryFileBase::LibraryNameProblem(name); !problem.IsEmpty()) {
      QlmMessageBox("Erro importando a " + name + " biblioteca: " + problem, ImportCaption, QlmButtons::Ok,
                    QlmIcon::Error);
      continue;
    }
    CString reason;
    if (!row.ReadFile(path.Str(), reason)) {
      QlmMessageBox("Erro lendo biblioteca " + name + ": " + reason, ImportCaption, QlmButtons::Ok, QlmIcon::Error);
      continue;
    }
    const std::string target =
        ImportTarget(this->Controller.LibraryNames[kind], this->Controller.LibraryFiles[kind], name, row.Extension);
    if (Exists(target) && QlmMessageBox("A biblioteca " + name + " já existe, deseja continuar?", ImportCaption,
                                        QlmButtons::YesNo, QlmIcon::Warning) != QlmAnswer::Yes) {
      continue;
    }
    // Only files actually copied count toward the closing message.
    if (CAtomicFile::Copy(path.Str(), target)) {
      ++imported;
    } else {
      QlmMessageBox("Erro importando a " + name + " biblioteca", ImportCaption, QlmButtons::Ok, QlmIcon::Error);
    }
  }
  // The folder is listed again once, after all files, and the container is updated. The library in
  // use is not read again, even when its file was replaced.
  this->ListLibraries(kind);
  this->GiveLibrariesToContainer(kind);
  QlmMessageBox(QlmNumberFormat::Format("%d Bibliotecas importadas", imported), ImportCaption, QlmButtons::Ok,
                QlmIcon::Information);
}

void CQlmLibraryManager::ExportLibraries(LibraryKind kind) {
  CFolderDialog browser("Exportar Bibliotecas para:");
  if (browser.DoModal() != IDOK) return;
  const std::string folder = browser.GetFolderPath().Str();
  int exported = 0;
  // Each file from the last listing is copied under its own file name; a failed copy is reported
  // and the rest are still copied.
  for (int index = 0; index < this->Controller.LibraryNames[kind].GetSize(); ++index) {
    const std::string file = this->Controller.LibraryFiles[kind][index].Str();
    if (CAtomicFile::Copy(LibraryFolder() + file, QlmPath::Join(folder, file))) {
      ++exported;
    } else {
      QlmMessageBox("Erro Exportando a " + this->Controller.LibraryNames[kind][index] + " biblioteca", ExportCaption,
                    QlmButtons::Ok, QlmIcon::Error);
    }
  }
  QlmMessageBox(QlmNumberFormat::Format("%i Bibliotecas Exportadas com sucesso", exported), ExportCaption,
                QlmButtons::Ok, QlmIcon::Information);
}
