#pragma once
// Why a file could not be written, in the user's words: the system's error
// (errno) told of the file's folder, as a message's second half:
// "Não foi possível gravar o projeto a.qlm: " + Reason(ENOSPC, "/x/a.qlm").
#include <string>

namespace QlmWriteFailure {

// "não há permissão para gravar na pasta /x", "o disco da pasta /x está
// cheio", ...; `target` is the file that was to be written.
std::string Reason(int osError, const std::string& target);

}  // namespace QlmWriteFailure
