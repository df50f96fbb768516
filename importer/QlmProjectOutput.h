#pragma once
// Whether a new project can be written where the user names it, told before
// the series is read: the command and the window refuse the same paths in
// the same words.
#include <string>

namespace QlmProjectOutput {

// Why no project can be written at `path`, as the user is told; empty when
// one can: "O caminho <path> do projeto é longo demais para o sistema.",
// "<path> é uma pasta.", "A pasta <folder> do projeto não existe.", or, when
// no file can be made in its folder, "Não foi possível gravar o projeto
// <path>: " and why (QlmWriteFailure::Reason), as a failed write says it. An
// existing file at `path` is no refusal here.
std::string Refusal(const std::string& path);

// The same for a project whose name is not known yet, in `folder` (the
// command's --into): "... não existe.", "Não foi possível gravar o projeto:
// " and why.
std::string FolderRefusal(const std::string& folder);

}  // namespace QlmProjectOutput
