/*
 * Implements the settings-file helpers on three private steps: ReadLines loads and decodes the
 * whole file, FindKey picks the first line with a key prefix, and WriteLines joins lines with CR
 * LF and commits them through CAtomicFile. The public readers run ReadLines then FindKey on every
 * call, and Replace runs all three, so no state is kept between calls. Replace gives up when the
 * file cannot be read, so Ensure is the call that creates the file.
 */
#include "app/QlmConfigFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/CAtomicFile.h"
#include "platform/CFileException.h"
#include "platform/QlmAppData.h"
#include "platform/QlmNumberFormat.h"
#include "platform/QlmCodePage1252.h"
#include "platform/QlmPath.h"

namespace QlmConfigFile {

// Ensure compares it byte for byte with the decoded first line, so its bytes here must equal the
// UTF-8 that ReadLines yields.
const char* const FirstLine = "Quillmar Quorvantile Arquivo de Configuração";

namespace {

// Checks only the lead-byte class and that each continuation byte has the form 10xxxxxx; lead
// bytes 0x80 to 0xC1 and from 0xF5 up count as invalid. Example: C3 A9 passes, but a lone C3 at
// the end fails the length test.
bool IsValidUtf8(const std::string& text) {
  size_t index = 0;
  while (index < text.size()) {
    auto lead = static_cast<unsigned char>(text[index]);
    size_t extra = lead < 0x80                   ? 0
                   : lead >= 0xC2 && lead < 0xE0 ? 1
                   : lead >= 0xE0 && lead < 0xF0 ? 2
                   : lead >= 0xF0 && lead < 0xF5 ? 3
                                                 : 4;
    if (extra == 4 || (extra > 0 && index + extra >= text.size())) return false;
    for (size_t next = 1; next <= extra; ++next) {
      if ((static_cast<unsigned char>(text[index + next]) & 0xC0) != 0x80) return false;
    }
    index += extra + 1;
  }
  return true;
}

// Every line of the file, decoded, without line ends; nullopt when it cannot be read.
std::optional<std::vector<std::string>> ReadLines() {
  // Binary mode keeps each CR for the loop to strip, so CR LF and bare LF line ends read the same.
  std::ifstream file(QlmPath::ToNative(Path()), std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The encoding is chosen per line, so a file mixing UTF-8 and Windows-1252 lines still
    // decodes.
    lines.push_back(IsValidUtf8(line) ? line : QlmCodePage1252::ToUtf8(line));
  }
  // Only a hard read error fails; the fail bit set on reaching the end is the normal way out of
  // the loop.
  if (file.bad()) return std::nullopt;
  return lines;
}

// A line shorter than the key never matches, and an empty key matches every line.
bool StartsWith(const std::string& line, const std::string& key) { return line.compare(0, key.size(), key) == 0; }

// Index of the first line that starts with `key`, or -1.
int FindKey(const std::vector<std::string>& lines, const std::string& key) {
  for (size_t index = 0; index < lines.size(); ++index) {
    if (StartsWith(lines[index], key)) return static_cast<int>(index);
  }
  return -1;
}

bool WriteLines(const std::vector<std::string>& lines) {
  std::string bytes;
  // The last line also gets CR LF, so a written file always ends with a line end.
  for (const auto& line : lines) bytes += line + "\r\n";
  CAtomicFile file;
  if (!file.Open(Path())) return false;
  try {
    file.Write(bytes.data(), bytes.size());
    // A CFileException from Write or Commit becomes a false result instead of leaving the
    // function.
    file.Commit();
  } catch (const CFileException&) {
    return false;
  }
  return true;
}

}  // namespace

std::string Folder() { return QlmAppData::ProgramFolder(); }

std::string Path() { return Folder() + "QlmConfigQVT.sys"; }

bool Ensure() {
  auto lines = ReadLines();
  // A readable file with any other first line, or with no lines, is overwritten and loses all its
  // lines.
  if (lines && !lines->empty() && lines->front() == FirstLine) return true;
  // Its outcome is not checked; a folder that could not be made shows up as WriteLines failing.
  QlmPath::CreateFolders(Folder());
  return WriteLines({FirstLine});
}

std::optional<std::string> ReadValue(const std::string& key) {
  auto lines = ReadLines();
  if (!lines) return std::nullopt;
  int found = FindKey(*lines, key);
  if (found < 0) return std::nullopt;
  // The value is taken raw: no separator is skipped and no escape is undone, unlike ReadBlock;
  // SplitFields unescapes fields.
  return (*lines)[found].substr(key.size());
}

std::optional<std::vector<std::string>> ReadBlock(const std::string& key, int count) {
  auto lines = ReadLines();
  if (!lines) return std::nullopt;
  int found = FindKey(*lines, key);
  if (found < 0) return std::nullopt;
  std::vector<std::string> block;
  // Example: a key at index 3 with count 2 gives the lines at 4 and 5; a count of 0 or less gives
  // an empty block.
  for (int index = found + 1; index <= found + count; ++index) {
    block.push_back(index < static_cast<int>(lines->size()) ? Unescape((*lines)[index]) : std::string());
  }
  return block;
}

bool Replace(const std::string& key, const std::string& value, const std::vector<std::string>& blockLines,
             int following) {
  auto lines = ReadLines();
  if (!lines) return false;
  std::vector<std::string> kept;
  for (size_t index = 0; index < lines->size(); ++index) {
    // The header at index 0 is kept even if it starts with the key. Skipping `following` lines
    // plus the loop's own step drops the match and its block: a match at 5 with following 2 drops
    // 5, 6 and 7.
    if (index > 0 && StartsWith((*lines)[index], key)) {
      index += following;
      continue;
    }
    kept.push_back((*lines)[index]);
  }
  // Only the block lines are escaped; `value` is written as given.
  kept.push_back(key + value);
  for (const auto& line : blockLines) kept.push_back(Escape(line));
  return WriteLines(kept);
}

std::vector<std::string> SplitFields(const std::string& value, bool leadingSeparator, int count) {
  // With a leading separator, count fields need count + 1 separators, and without one count - 1.
  // The search stops there, so further ';' stay in the last field of the plain form: "a;b;c" with
  // count 2 gives "a" and "b;c".
  size_t needed = static_cast<size_t>(std::max(leadingSeparator ? count + 1 : count - 1, 0));
  std::vector<size_t> separators;
  for (size_t found = value.find(';'); found != std::string::npos && separators.size() < needed;
       found = value.find(';', found + 1)) {
    separators.push_back(found);
  }
  // The text between separators `first` and `first` + 1, empty when the latter is missing.
  auto between = [&](size_t first) {
    if (first + 1 >= separators.size()) return std::string();
    return value.substr(separators[first] + 1, separators[first + 1] - separators[first] - 1);
  };
  std::vector<std::string> fields;
  for (int index = 0; index < count; ++index) {
    std::string field;
    if (leadingSeparator) {
      field = between(static_cast<size_t>(index));
    } else if (index == count - 1) {
      // Everything after the separator before it; the whole text when that one is missing.
      size_t before = static_cast<size_t>(index) - 1;
      // The last-field test comes before the first-field one, so with count 1 the single field is
      // the whole text.
      field = index > 0 && before < separators.size() ? value.substr(separators[before] + 1) : value;
    } else if (index == 0) {
      field = separators.empty() ? std::string() : value.substr(0, separators[0]);
    } else {
      field = between(static_cast<size_t>(index) - 1);
    }
    // Unescaping after splitting keeps an escaped %3B inside a field from acting as a separator.
    fields.push_back(Unescape(field));
  }
  return fields;
}

std::string Escape(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '%':
        escaped += "%25";
        break;
      case ';':
        escaped += "%3B";
        break;
      case '\r':
        escaped += "%0D";
        break;
      case '\n':
        escaped += "%0A";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string Unescape(const std::string& text) {
  // Codes match case-sensitively, so "%3b" stays as it is; near the end, compare sees fewer than
  // three characters and fails.
  static const std::pair<const char*, char> codes[] = {{"%25", '%'}, {"%3B", ';'}, {"%0D", '\r'}, {"%0A", '\n'}};
  std::string plain;
  for (size_t index = 0; index < text.size(); ++index) {
    bool decoded = false;
    if (text[index] == '%') {
      for (const auto& [code, c] : codes) {
        if (text.compare(index, 3, code) == 0) {
          plain += c;
          index += 2;
          decoded = true;
          break;
        }
      }
    }
    if (!decoded) plain += text[index];
  }
  return plain;
}

// A stored 0 and text that does not parse both give 0.
int ToInt(const std::string& text) { return QlmNumberFormat::LeadingIntWithin(text).value_or(0); }

float ToFloat(const std::string& text) { return QlmNumberFormat::LeadingFloat(text).value_or(0.0f); }

}  // namespace QlmConfigFile
