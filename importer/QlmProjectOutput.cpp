#include "importer/QlmProjectOutput.h"

#include <cerrno>
#include <filesystem>

#include "platform/CAtomicFile.h"
#include "platform/CFileException.h"
#include "platform/QlmWriteFailure.h"

namespace fs = std::filesystem;

namespace QlmProjectOutput {
namespace {

bool TooLong(const std::error_code& error) { return error.value() == ENAMETOOLONG; }

// Why no file can be made beside `target` (a temporary one is made there and
// removed, as the writing makes its own): empty when one can.
std::string Unwritable(const std::string& target) {
  CAtomicFile probe;
  CFileException failure(CFileException::none, 0, target);
  if (probe.Open(target, CFile::modeWrite, &failure)) return {};
  return QlmWriteFailure::Reason(failure.m_lOsError, target);
}

// The refusal of `folder` for a project, empty when it exists.
std::string Missing(const std::string& folder) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (TooLong(error)) return "O caminho da pasta " + folder + " do projeto é longo demais para o sistema.";
  if (status.type() == fs::file_type::not_found) return "A pasta " + folder + " do projeto não existe.";
  return {};
}

}  // namespace

std::string Refusal(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (TooLong(error)) return "O caminho " + path + " do projeto é longo demais para o sistema.";
  if (fs::is_directory(status)) return path + " é uma pasta.";
  const fs::path folder = fs::path(path).parent_path();
  if (std::string missing = Missing(folder.empty() ? "." : folder.string()); !missing.empty()) return missing;
  const std::string reason = Unwritable(path);
  return reason.empty() ? reason : "Não foi possível gravar o projeto " + path + ": " + reason + ".";
}

std::string FolderRefusal(const std::string& folder) {
  if (std::string missing = Missing(folder); !missing.empty()) return missing;
  const std::string reason = Unwritable((fs::path(folder) / "Paciente.qlm").string());
  return reason.empty() ? reason : "Não foi possível gravar o projeto: " + reason + ".";
}

}  // namespace QlmProjectOutput
