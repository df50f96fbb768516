/*
 * Turns the errno of a failed write into a Portuguese phrase that names the folder of the target
 * file, made absolute when the system can resolve it.
 */
#include "platform/QlmWriteFailure.h"

#include <cerrno>
#include <filesystem>

#include "platform/QlmPath.h"

namespace QlmWriteFailure {

std::string Reason(int osError, const std::string& target) {
  std::error_code error;
  // The error_code overload reports failure instead of throwing. ToNative converts the path to the
  // system's form before it is resolved.
  const std::filesystem::path absolute = std::filesystem::absolute(QlmPath::ToNative(target), error);
  // When absolute() fails, the folder comes from the target as it was given. Otherwise it comes
  // from the resolved path, so a relative "a.qlm" in /x names /x.
  const std::string folder = (error ? std::filesystem::path(target) : absolute).parent_path().string();
  switch (osError) {
    case EACCES:
    case EPERM:
      return "não há permissão para gravar na pasta " + folder;
    case EROFS:
      return "o disco da pasta " + folder + " é somente leitura";
    case ENOSPC:
      return "o disco da pasta " + folder + " está cheio";
    case EDQUOT:
      return "acabou a sua cota de espaço no disco da pasta " + folder;
    case EFBIG:
      return "o arquivo é grande demais para o disco da pasta " + folder;
    // is_directory reuses `error`. When that check fails it yields false, so the message then says
    // the folder does not exist.
    case ENOENT:
      // Some folders that exist take no new files (/proc) and say so.
      return std::filesystem::is_directory(folder, error) ? "o sistema não deixa criar arquivos na pasta " + folder
                                                          : "a pasta " + folder + " não existe";
    case ENOTDIR:
      return "o caminho " + folder + " não é uma pasta";
    case ENAMETOOLONG:
      return "o caminho do arquivo é longo demais para o sistema";
    case EEXIST:
      return "um arquivo com esse nome apareceu durante a gravação e foi mantido";
    case EIO:
      return "o disco da pasta " + folder + " falhou durante a gravação";
    // Codes with no phrase of their own are shown by their number.
    default:
      return "o sistema recusou a gravação (erro " + std::to_string(osError) + ")";
  }
}

}  // namespace QlmWriteFailure
