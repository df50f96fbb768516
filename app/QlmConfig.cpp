/*
 * Reads and writes the program's settings as lines in the configuration file, each found by a
 * fixed key text and handled by QlmConfigFile. Most values are fields joined by ";". Some lines
 * also carry a separator before the first field or after the last, and each reader must be told
 * the same leading choice its writer used. A reader returns 1 and fills its outputs only when
 * ReadFields or ReadValue gives a value; otherwise it returns 0 and leaves its outputs untouched,
 * so callers can preset defaults. Writers replace the key's line and return 1 or 0 as Replace
 * reports. The recent-files setting is stored as a block of five lines instead of fields.
 */
#include "app/QlmConfig.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/QlmConfigFile.h"
#include "platform/QlmNumberFormat.h"

namespace {

using Fields = std::vector<std::string>;

// Gives nullopt when the key's value is missing. The leading-separator choice and the field count
// are passed on to SplitFields.
std::optional<Fields> ReadFields(const char* key, bool leadingSeparator, int count) {
  auto value = QlmConfigFile::ReadValue(key);
  if (!value) return std::nullopt;
  return QlmConfigFile::SplitFields(*value, leadingSeparator, count);
}

// Fields joined by ";", with a separator before the first and after the last when asked.
int WriteFields(const char* key, const Fields& fields, bool leadingSeparator, bool trailingSeparator) {
  // For example, fields {"1", "2"} give ";1;2;" with both separators and "1;2" with neither.
  std::string value = leadingSeparator ? ";" : "";
  for (size_t index = 0; index < fields.size(); ++index) value += (index ? ";" : "") + fields[index];
  if (trailingSeparator) value += ";";
  return QlmConfigFile::Replace(key, value) ? 1 : 0;
}

std::string Int(int value) { return std::to_string(value); }
// A value that is not a number is written as the 0 that reading it would give.
std::string Float(float value) {
  // Infinities are written as 0 as well as NaN, since std::isfinite rejects both.
  return QlmNumberFormat::Format("%f", std::isfinite(value) ? static_cast<double>(value) : 0.0);
}
std::string Text(const CString& value) { return QlmConfigFile::Escape(value.Str()); }
int ToInt(const std::string& field) { return QlmConfigFile::ToInt(field); }

// Fills first and second from the line's two fields. When the line is missing, it returns 0 and
// leaves both unchanged.
int ReadPair(const char* key, int& first, int& second) {
  auto fields = ReadFields(key, false, 2);
  if (!fields) return 0;
  first = ToInt((*fields)[0]);
  second = ToInt((*fields)[1]);
  return 1;
}

int WritePair(const char* key, int first, int second) {
  return WriteFields(key, {Int(first), Int(second)}, false, false);
}

// Converts Count fields in order. For example, Count is 21 for the window values and 18 for the
// indicators.
template <int Count>
int ReadInts(const char* key, bool leadingSeparator, int (&values)[Count]) {
  auto fields = ReadFields(key, leadingSeparator, Count);
  if (!fields) return 0;
  for (int index = 0; index < Count; ++index) values[index] = ToInt((*fields)[index]);
  return 1;
}

template <int Count>
int WriteInts(const char* key, const int (&values)[Count], bool leadingSeparator, bool trailingSeparator) {
  Fields fields;
  for (int value : values) fields.push_back(Int(value));
  return WriteFields(key, fields, leadingSeparator, trailingSeparator);
}

// The whole value is one name: it is not split at ";", and Unescape reverses the Escape that
// WriteName applies through Text.
int ReadName(const char* key, CString& name) {
  auto value = QlmConfigFile::ReadValue(key);
  if (!value) return 0;
  name = CString(QlmConfigFile::Unescape(*value));
  return 1;
}

int WriteName(const char* key, const CString& name) { return QlmConfigFile::Replace(key, Text(name)) ? 1 : 0; }

// These key texts, colon and trailing space included, are passed unchanged to QlmConfigFile.
// Editing one means lines stored under the old text are no longer read.
constexpr const char* DentesAdvan = "Dentes_ Advan: ";
constexpr const char* EndoImpAdvan = "EndoImp Advan: ";
constexpr const char* GeometrAdvan = "Geometr Advan: ";
constexpr const char* OrtoImpAdvan = "OrtoImp Advan: ";
constexpr const char* ImplantsAdvanced = "Implants Advanced: ";
constexpr const char* IndicatorsAdvanced = "Indicators Advanced: ";
constexpr const char* Interpolation2D = "2D Interpolation: ";
constexpr const char* OpenRecentKey = "Open Recent: ";
constexpr const char* PrinterProperty = "Printer Property: ";
constexpr const char* SendEmail = "Send Email: ";
constexpr const char* ShowToolBars = "Show ToolBars: ";
constexpr const char* ScreenShot = "Screen Shot: ";
constexpr const char* DentesLibUsed = "Dentes_ Lib Used: ";
constexpr const char* EndoImpLibUsed = "EndoImp Lib Used: ";
constexpr const char* GeometrLibUsed = "Geometr Lib Used: ";
constexpr const char* ImplantLibUsed = "Implant Lib Used: ";
constexpr const char* OrtoImpLibUsed = "OrtoImp Lib Used: ";
constexpr const char* WindowsAdvanced = "Windows Advanced: ";

}  // namespace

int EnsureConfigFile() { return QlmConfigFile::Ensure() ? 1 : 0; }

CString GetConfigFolder() { return CString(QlmConfigFile::Folder()); }

// The four "Advan" settings share the same two-field layout with no outer separators: label mode
// first, then font size.
int ReadConfigDentesAdvan(int& labelMode, int& fontSize) { return ReadPair(DentesAdvan, labelMode, fontSize); }
int WriteConfigDentesAdvan(int labelMode, int fontSize) { return WritePair(DentesAdvan, labelMode, fontSize); }
int ReadConfigEndoImpAdvan(int& labelMode, int& fontSize) { return ReadPair(EndoImpAdvan, labelMode, fontSize); }
int WriteConfigEndoImpAdvan(int labelMode, int fontSize) { return WritePair(EndoImpAdvan, labelMode, fontSize); }
int ReadConfigGeometrAdvan(int& labelMode, int& fontSize) { return ReadPair(GeometrAdvan, labelMode, fontSize); }
int WriteConfigGeometrAdvan(int labelMode, int fontSize) { return WritePair(GeometrAdvan, labelMode, fontSize); }
int ReadConfigOrtoImpAdvan(int& labelMode, int& fontSize) { return ReadPair(OrtoImpAdvan, labelMode, fontSize); }
int WriteConfigOrtoImpAdvan(int labelMode, int fontSize) { return WritePair(OrtoImpAdvan, labelMode, fontSize); }

int ReadConfigImplantsAdvanced(float (&screwColor)[3], float (&connectorColor)[3], int& labelMode, int& fill,
                               int& showNumbers, int& showAxisLines, int& fontSize) {
  // There is a leading separator and 11 fields. Fields 0 to 2 are the screw colour, 3 to 5 the
  // connector colour, and 6 to 10 the five integers in parameter order.
  auto fields = ReadFields(ImplantsAdvanced, true, 11);
  if (!fields) return 0;
  for (int index = 0; index < 3; ++index) {
    screwColor[index] = QlmConfigFile::ToFloat((*fields)[index]);
    connectorColor[index] = QlmConfigFile::ToFloat((*fields)[index + 3]);
  }
  labelMode = ToInt((*fields)[6]);
  fill = ToInt((*fields)[7]);
  showNumbers = ToInt((*fields)[8]);
  showAxisLines = ToInt((*fields)[9]);
  fontSize = ToInt((*fields)[10]);
  return 1;
}

int WriteConfigImplantsAdvanced(const float (&screwColor)[3], const float (&connectorColor)[3], int labelMode, int fill,
                                int showNumbers, int showAxisLines, int fontSize) {
  Fields fields;
  for (float value : screwColor) fields.push_back(Float(value));
  for (float value : connectorColor) fields.push_back(Float(value));
  // This order must match the reader's indices 6 to 10. The writer also adds a trailing separator,
  // which the reader is not told about.
  for (int value : {labelMode, fill, showNumbers, showAxisLines, fontSize}) fields.push_back(Int(value));
  return WriteFields(ImplantsAdvanced, fields, true, true);
}

// There are 18 integers with no separator before or after.
int ReadConfigIndicatorsAdvanced(int (&values)[18]) { return ReadInts(IndicatorsAdvanced, false, values); }
int WriteConfigIndicatorsAdvanced(const int (&values)[18]) {
  return WriteInts(IndicatorsAdvanced, values, false, false);
}

int ReadConfig2DInterpolation(int& interpolation) {
  // A one-field line is read through ReadInts with Count 1. When the line is missing,
  // interpolation is left unchanged.
  int values[1];
  if (!ReadInts(Interpolation2D, false, values)) return 0;
  interpolation = values[0];
  return 1;
}

int WriteConfig2DInterpolation(int interpolation) {
  return WriteFields(Interpolation2D, {Int(interpolation)}, false, false);
}

int ReadConfigOpenRecent(CString (&paths)[5]) {
  // The five paths come as a block of five lines read under the key, not as fields.
  auto block = QlmConfigFile::ReadBlock(OpenRecentKey, 5);
  if (!block) return 0;
  for (int index = 0; index < 5; ++index) paths[index] = CString((*block)[index]);
  return 1;
}

int WriteConfigOpenRecent(const CString (&paths)[5]) {
  std::vector<std::string> lines;
  for (const CString& path : paths) lines.push_back(path.Str());
  // The key's own value is written empty, with the five paths as the block's lines. The paths are
  // written as they are, not through Escape.
  return QlmConfigFile::Replace(OpenRecentKey, "", lines, 5) ? 1 : 0;
}

int ReadConfigPrinterProperty(float& paperRatio, int& templateType, int& templateColor, CString& headerPath,
                              CString& footerPath) {
  // There are five fields behind a leading separator: paper ratio, template type, template colour,
  // header path and footer path. The paths are taken from the fields as read, while the writer
  // passes them through Text.
  auto fields = ReadFields(PrinterProperty, true, 5);
  if (!fields) return 0;
  paperRatio = QlmConfigFile::ToFloat((*fields)[0]);
  templateType = ToInt((*fields)[1]);
  templateColor = ToInt((*fields)[2]);
  headerPath = CString((*fields)[3]);
  footerPath = CString((*fields)[4]);
  return 1;
}

int WriteConfigPrinterProperty(float paperRatio, int templateType, int templateColor, const CString& headerPath,
                               const CString& footerPath) {
  return WriteFields(PrinterProperty,
                     {Float(paperRatio), Int(templateType), Int(templateColor), Text(headerPath), Text(footerPath)},
                     true, true);
}

int ReadConfigSendEmail(CString (&fields)[8]) {
  // The eight fields are taken as read here. The writer below passes each one through Text.
  auto read = ReadFields(SendEmail, true, 8);
  if (!read) return 0;
  for (int index = 0; index < 8; ++index) fields[index] = CString((*read)[index]);
  return 1;
}

int WriteConfigSendEmail(const CString (&fields)[8]) {
  Fields texts;
  for (const CString& field : fields) texts.push_back(Text(field));
  return WriteFields(SendEmail, texts, true, true);
}

// There are five integers, with separators on both sides when written.
int ReadConfigShowToolBars(int (&shown)[5]) { return ReadInts(ShowToolBars, true, shown); }
int WriteConfigShowToolBars(const int (&shown)[5]) { return WriteInts(ShowToolBars, shown, true, true); }

int ReadConfigScreenShot(int& dpi, float& multiple, int& trueScale, int& forceRectangle, int& widthMm, int& heightMm,
                         int& scaleTextLines) {
  // There are seven fields with no outer separators, and only the second one (multiple) is a
  // float.
  auto fields = ReadFields(ScreenShot, false, 7);
  if (!fields) return 0;
  dpi = ToInt((*fields)[0]);
  multiple = QlmConfigFile::ToFloat((*fields)[1]);
  trueScale = ToInt((*fields)[2]);
  forceRectangle = ToInt((*fields)[3]);
  widthMm = ToInt((*fields)[4]);
  heightMm = ToInt((*fields)[5]);
  scaleTextLines = ToInt((*fields)[6]);
  return 1;
}

int WriteConfigScreenShot(int dpi, float multiple, int trueScale, int forceRectangle, int widthMm, int heightMm,
                          int scaleTextLines) {
  return WriteFields(ScreenShot,
                     {Int(dpi), Float(multiple), Int(trueScale), Int(forceRectangle), Int(widthMm), Int(heightMm),
                      Int(scaleTextLines)},
                     false, false);
}

// Each library-used setting is one name, read and written through ReadName and WriteName.
int ReadConfigDentesLibUsed(CString& name) { return ReadName(DentesLibUsed, name); }
int WriteConfigDentesLibUsed(const CString& name) { return WriteName(DentesLibUsed, name); }
int ReadConfigEndoImpLibUsed(CString& name) { return ReadName(EndoImpLibUsed, name); }
int WriteConfigEndoImpLibUsed(const CString& name) { return WriteName(EndoImpLibUsed, name); }
int ReadConfigGeometrLibUsed(CString& name) { return ReadName(GeometrLibUsed, name); }
int WriteConfigGeometrLibUsed(const CString& name) { return WriteName(GeometrLibUsed, name); }
int ReadConfigImplantLibUsed(CString& name) { return ReadName(ImplantLibUsed, name); }
int WriteConfigImplantLibUsed(const CString& name) { return WriteName(ImplantLibUsed, name); }
int ReadConfigOrtoImpLibUsed(CString& name) { return ReadName(OrtoImpLibUsed, name); }
int WriteConfigOrtoImpLibUsed(const CString& name) { return WriteName(OrtoImpLibUsed, name); }

int ReadConfigWindowsAdvanced(int (&values)[21]) { return ReadInts(WindowsAdvanced, false, values); }
// There is no leading separator, but a trailing one is added on write. For example, all 21 values
// at 1 are written as "1;1;…;1;".
int WriteConfigWindowsAdvanced(const int (&values)[21]) { return WriteInts(WindowsAdvanced, values, false, true); }
