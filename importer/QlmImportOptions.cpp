/*
 * Turns the command's arguments into a QlmImportOptions in one pass, then checks how the options
 * combine. Each option that takes a value consumes the argument after it. A repeated option
 * overwrites the earlier value, while bare words pile up as inputs. Every wrong command line ends
 * in a QlmImportRefusal carrying the Portuguese reason.
 */
#include "importer/QlmImportOptions.h"

#include <optional>
#include <string_view>

#include "importer/QlmImportRefusal.h"
#include "platform/QlmNumberFormat.h"

namespace {

// "<first>:<last>", both whole numbers from 1, first not above last.
void ParseSlices(const std::string& text, QlmImportOptions& options) {
  const size_t colon = text.find(':');
  // Without a colon both ends stay empty, so a bare "12" is refused; "3:7" is split into "3" and
  // "7" for ToInt.
  const std::optional<int> first = colon == std::string::npos ? std::nullopt : QlmNumberFormat::ToInt(text.substr(0, colon));
  const std::optional<int> last = colon == std::string::npos ? std::nullopt : QlmNumberFormat::ToInt(text.substr(colon + 1));
  // Example: "5:5" keeps one slice, while "0:4" (below 1) and "7:3" (last before first) are
  // refused.
  if (!first || !last || *first < 1 || *last < *first) {
    throw QlmImportRefusal("Intervalo de cortes inválido \"" + text +
                           "\": use --slices <primeiro>:<último>, contando do corte 1.");
  }
  options.FirstSlice = *first;
  options.LastSlice = *last;
}

}  // namespace

const char* QlmImportOptions::Usage() {
  return "Uso: QuorvantileImport --list <entrada>...\n"
         "     QuorvantileImport <entrada>... -o <projeto.qlm> [--series <UID>] [--slices <primeiro>:<último>] "
         "[--force]\n"
         "     QuorvantileImport <entrada>... --into <pasta> [--series <UID>] [--slices <primeiro>:<último>]\n"
         "--into dá ao projeto o nome do paciente e a data do exame, com um número quando o nome já existe.\n"
         "Entradas: pastas (lidas com as subpastas), arquivos DICOMDIR ou arquivos DICOM.";
}

QlmImportOptions QlmImportOptions::Parse(const std::vector<std::string>& arguments) {
  QlmImportOptions options;
  bool slices = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The value of an option that takes one: an empty one names nothing.
    auto value = [&]() -> const std::string& {
      if (i + 1 == arguments.size()) throw QlmImportRefusal("Falta o valor de " + argument + ".");
      if (arguments[i + 1].empty()) throw QlmImportRefusal("O valor de " + argument + " está vazio.");
      return arguments[++i];
    };
    if (argument == "--list") {
      options.List = true;
    } else if (argument == "-o" || argument == "--output") {
      options.Output = value();
    } else if (argument == "--into") {
      options.Folder = value();
    } else if (argument == "--series") {
      options.SeriesUid = value();
    } else if (argument == "--slices") {
      ParseSlices(value(), options);
      // Recorded apart so that the --list check below can refuse --slices.
      slices = true;
    } else if (argument == "--force") {
      options.Force = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw QlmImportRefusal("Opção desconhecida: " + argument + ".");
    } else {
      options.Inputs.push_back(argument);
    }
  }
  if (options.Inputs.empty()) throw QlmImportRefusal("Nenhuma entrada foi dada.");
  // The combination checks run only after every argument is read, so the order of options on the
  // line does not change the outcome.
  if (!options.Folder.empty() && (!options.Output.empty() || options.Force)) {
    throw QlmImportRefusal("--into não se combina com -o ou --force.");
  }
  if (options.List && (!options.Folder.empty() || !options.Output.empty() || !options.SeriesUid.empty() || slices || options.Force)) {
    throw QlmImportRefusal("--list não se combina com -o, --into, --series, --slices ou --force.");
  }
  // With neither --list nor a place to write the project, the command would have nothing to do.
  if (!options.List && options.Output.empty() && options.Folder.empty()) {
    throw QlmImportRefusal("Falta o projeto de saída: -o <projeto.qlm> ou --into <pasta>.");
  }
  return options;
}
