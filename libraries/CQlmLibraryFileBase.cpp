/*
 * Holds the part of library files shared by every kind: checking a library name, finding the file
 * a name means in the library folder, and reading or writing through an archive. ReadFile and
 * WriteFile each clear Reason and Damaged first, then run the caller's step inside Guarded.
 * Guarded turns any exception into a reason and a 0, and only a CQlmLibraryFileError marks the
 * file damaged. WriteFile finds its path with FindFile, the same lookup a load uses.
 * IsIdentifierTaken reads only the identifier of each file of the kind.
 */
#include "libraries/CQlmLibraryFileBase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>

#include "libraries/CQlmLibraryFileError.h"
#include "libraries/CQlmLibraryReader.h"
#include "libraries/CQlmLibraryWriter.h"
#include "libraries/QlmLibraryFolder.h"
#include "platform/CArchive.h"
#include "platform/CAtomicFile.h"
#include "platform/CQlmPrompter.h"
#include "platform/QlmAppData.h"
#include "platform/QlmPath.h"
#include "platform/QlmStoredText.h"

namespace {

// The read buffer is the file's length up to this cap: a 10,000-byte file gets 10,000 bytes, a 1
// MB file 65,536.
constexpr uint64_t LoadBufferSize = 65536;

// Catches the single-byte controls (below 0x20, and 0x7F) and the UTF-8 controls U+0080 to U+009F,
// which are encoded as 0xC2 followed by 0x80 to 0x9F.
bool HasControlCharacter(const std::string& text) {
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // U+0080 ... U+009F
    if (byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0) return true;
  }
  return false;
}

// The longest extension with its dot; a file name keeps to the file system's 255 bytes.
constexpr size_t ExtensionBytes = 4;
// With the 4 bytes of the extension a name may hold 251 UTF-8 bytes: 250 bytes plus ".dnt" is 254
// and passes, while 252 bytes is refused.
constexpr size_t FileNameBytes = 255;
// How many of those bytes each character a name may hold takes: one for
// ASCII, three for the 1252 characters beyond U+07FF, two for the rest.
constexpr const char* LengthRule =
    "letras de A a Z sem acento, algarismos, espaço e ! # $ % & ' ( ) + , - . ; = @ [ ] ^ _ ` { } ~ contam como 1; "
    "€ ™ … – — ‘ ’ “ ” ‚ „ ‹ › † ‡ ‰ • contam como 3; os demais, como letras acentuadas, ç, º e °, contam como 2";

bool IsDeviceName(const std::string& text) {
  // Only the part before the first dot is compared, trailing blanks dropped and upper-cased, so
  // "con.txt", "Com3 " and "lpt1.x" are reserved while "COM0" and "COM10" are not.
  std::string stem = text.substr(0, text.find('.'));
  // For an all-blank stem find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole stem
  // is erased.
  stem.erase(stem.find_last_not_of(' ') + 1);
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

// Any error while asking counts as the path not existing.
bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(QlmPath::ToNative(path), error);
}

}  // namespace

CString CQlmLibraryFileBase::GetLibraryFolder() { return CString(QlmAppData::ProgramFolder()); }

// Some systems write a name's accents apart from their letters.
CString CQlmLibraryFileBase::LibraryNameOfFile(const std::string& file) {
  return QlmStoredText::Composed(CString(QlmPath::FileTitle(file)));
}

bool CQlmLibraryFileBase::IsValidLibraryName(const CString& name) { return LibraryNameProblem(name).IsEmpty(); }

CString CQlmLibraryFileBase::LibraryNameProblem(const CString& name) {
  const std::string& text = name.Str();
  // The checks run in order and the first that fails gives the reason; an empty CString means the
  // name is accepted.
  if (text.empty() || text == "." || text == "..") return "nome vazio ou só de pontos";
  if (text.find_first_of("/\\<>:\"|?*") != std::string::npos)
    return "o nome tem um dos caracteres / \\ < > : \" | ? *";
  if (HasControlCharacter(text)) return "o nome tem caracteres de controle";
  if (const CString problem = QlmStoredText::Problem(name, "nome"); !problem.IsEmpty()) return problem;
  if (IsDeviceName(text)) return "o nome é reservado pelo Windows (CON, PRN, AUX, NUL, COM1 a COM9, LPT1 a LPT9)";
  // The file name is UTF-8 here: a 1252 character takes one to three bytes.
  if (text.size() + ExtensionBytes > FileNameBytes)
    return CString("o nome passa de ") + CString(std::to_string(FileNameBytes - ExtensionBytes)) + " caracteres (" +
           LengthRule + ")";
  return CString();
}

bool CQlmLibraryFileBase::IsIdentifierTaken(const CString& identifier) const {
  const std::string folder = GetLibraryFolder().Str();
  // Extension + 1 skips the dot. A file that cannot be opened or whose identifier cannot be parsed
  // is skipped rather than failing the search.
  for (const std::string& name : QlmPath::FilesWithExtension(folder, this->Extension + 1)) {
    CFile file;
    if (!file.Open(folder + name, CFile::modeRead)) continue;
    try {
      CArchive archive(&file, CArchive::load);
      if (CQlmLibraryReader(archive).ReadIdentifier() == identifier) return true;
    } catch (const std::exception&) {
      continue;
    }
  }
  return false;
}

std::string CQlmLibraryFileBase::FindFile(const CString& name) const {
  const std::string folder = GetLibraryFolder().Str();
  const std::string exact = name.Str() + this->Extension;
  const CString composed = QlmStoredText::Composed(name);
  // The form the program writes is the one read whatever else the folder holds.
  std::error_code error;
  // When the name is already in composed form and its exact file exists, that file wins, even if
  // another file has a name that matches after composing.
  if (name == composed && std::filesystem::is_regular_file(QlmPath::ToNative(folder + exact), error))
    return folder + exact;
  for (const QlmLibraryFolder::Library& library : QlmLibraryFolder::List(folder, this->Extension)) {
    // This matches a file whose name was stored with accents apart from their letters; both sides
    // are compared in composed form.
    if (library.Name == composed) return folder + library.File;
  }
  // Falls back to the exact path even when nothing exists there, so a save creates it and a load
  // reports it as not found.
  return folder + exact;
}

// Returns 0 so that callers can return the refusal directly as their own result.
int CQlmLibraryFileBase::Refuse(const CString& reason) {
  this->Reason = reason;
  return 0;
}

int CQlmLibraryFileBase::Guarded(const std::function<int()>& body, const char* fileError) {
  try {
    return body();
  } catch (const CQlmLibraryFileError& error) {
    this->Damaged = true;
    return this->Refuse(error.what());
  } catch (const std::bad_alloc&) {
    return this->Refuse("memória insuficiente");
  } catch (const std::exception&) {
    return this->Refuse(fileError);
  }
}

int CQlmLibraryFileBase::ReadFile(const std::string& path, const std::function<void(CQlmLibraryReader&)>& read) {
  // Resetting here keeps an earlier call's reason or damage flag from being reported for this
  // file.
  this->Reason.Empty();
  this->Damaged = false;
  CFile file;
  CFileException error(CFileException::none, 0, path);
  // Only a missing file is told apart; every other open failure shares one message.
  if (!file.Open(path, CFile::modeRead, &error))
    return this->Refuse(error.m_cause == CFileException::fileNotFound ? "arquivo não encontrado"
                                                                      : "não foi possível abrir o arquivo");
  return this->Guarded(
      [&] {
        // Strings, counts and colours go through the archive's buffer; points and
        // indices, read in blocks larger than it, mostly bypass it.
        CArchive archive(&file, CArchive::load,
                         static_cast<size_t>(std::min<uint64_t>(file.GetLength(), LoadBufferSize)));
        CQlmLibraryReader reader(archive);
        read(reader);
        return 1;
      },
      "erro de leitura do arquivo");
}

int CQlmLibraryFileBase::WriteFile(const CString& name, const std::function<void(CQlmLibraryWriter&)>& write) {
  this->Reason.Empty();
  this->Damaged = false;
  const std::string path = this->FindFile(name);
  // Declining returns 0 with Reason left empty, which is how callers tell a user's choice from a
  // failure.
  if (Exists(path) && QlmMessageBox(name + this->Extension + " já existe. Deseja continuar?", "Salvando Arquivo",
                                    QlmButtons::YesNo, QlmIcon::Warning) != QlmAnswer::Yes)
    return 0;
  CAtomicFile file;
  // The folder is checked only after the open fails, to tell a missing library folder from a file
  // that cannot be created.
  if (!file.Open(path))
    return this->Refuse(Exists(GetLibraryFolder().Str()) ? "não foi possível criar o arquivo"
                                                         : "a pasta de bibliotecas não existe");
  return this->Guarded(
      [&] {
        CArchive archive(&file, CArchive::store);
        archive.RefuseNonNumbers();
        CQlmLibraryWriter writer(archive);
        write(writer);
        archive.Close();
        // Commit is reached only after write and Close return, so an exception from either skips
        // it and leaves the existing file in place.
        file.Commit();
        return 1;
      },
      "erro gravando o arquivo");
}
