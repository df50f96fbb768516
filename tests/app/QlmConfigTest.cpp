/*
 * Tests the settings-file functions of QlmConfig and the number conversions of QlmConfigFile
 * against a file kept in a temporary folder. The fixture points QLM_COMMON_APPDATA at a fresh
 * folder for each test, so every read and write lands in Quillmar/Quorvantile/QlmConfigQVT.sys
 * beneath it; WriteFile plants raw bytes there, and Bytes and Lines read the result back. AllKeys
 * describes each key in its table once: a writer, a reader wrapped to report its outputs as one
 * '|'-joined text, the text expected back and the line the writer leaves last. The fresh-file and
 * round-trip tests run that whole table, and the rest probe the first-line check, rewrite order,
 * the recent-file block, escaping, older Windows-1252 files, values that are not numbers, a
 * missing file, the locale and two processes writing at once.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "app/QlmConfig.h"
#include "app/QlmConfigFile.h"
#include "tests/support/QlmTempDir.h"

namespace {

// The first line a valid file starts with; on a fresh file EnsureConfigFile writes exactly this
// followed by CR LF and nothing else.
const std::string FirstLine = "Quillmar Quorvantile Arquivo de Configuração";

class ConfigFixture : public ::testing::Test {
protected:
  // The final 1 overwrites any inherited value, so the code under test always resolves its
  // settings folder inside this test's temporary folder.
  void SetUp() override { ::setenv("QLM_COMMON_APPDATA", folder.Path().c_str(), 1); }
  // Removed after each test so the variable does not outlive the temporary folder it names.
  void TearDown() override { ::unsetenv("QLM_COMMON_APPDATA"); }

  std::string SettingsPath() const {
    // The path the tests expect the code to use; the first test checks GetConfigFolder against the
    // same folder, ending in '/'.
    return (folder.Path() / "Quillmar" / "Quorvantile" / "QlmConfigQVT.sys").string();
  }

  // Reads the whole file in binary mode, so CR LF endings and Windows-1252 bytes come back exactly
  // as stored; a missing file gives an empty text.
  std::string Bytes() const {
    std::ifstream file(SettingsPath(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  // Writes the file from lines (CR LF added), raw bytes as given.
  void WriteFile(const std::vector<std::string>& lines) const {
    // Creating the folders lets a test plant a file before EnsureConfigFile has ever run.
    std::filesystem::create_directories(std::filesystem::path(SettingsPath()).parent_path());
    std::ofstream file(SettingsPath(), std::ios::binary);
    for (const auto& line : lines) file << line << "\r\n";
  }

  // Splits on LF and drops one trailing CR per line, so "A\r\nB\r\n" gives {"A", "B"}: the final
  // line break yields no empty last line.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::stringstream bytes(Bytes());
    for (std::string line; std::getline(bytes, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  QlmTempDir folder;
};

// One key: writes sample values, and reads them back into outputs preset to
// markers, reporting the values read as one text.
struct KeyCase {
  // Used only as a label in failure messages.
  const char* Key;
  // Returns what the writer returns, 1 on success.
  std::function<int()> Write;
  // Returns the reader's found flag (1 or 0) and fills the text with the outputs after the read.
  std::function<int(std::string&)> Read;
  const char* Expected;  // the outputs after reading what Write wrote
  // For the recent list this is the fifth path, since that key writes a block of six lines.
  const char* Line;      // the line Write leaves at the end of the file
};

// A separator is added only once the text is non-empty, so an empty value can show as "||" only
// after a non-empty one, as in the recent list's expected "/p/a.qlm||".
std::string Join(std::initializer_list<std::string> values) {
  std::string text;
  for (const auto& value : values) text += (text.empty() ? "" : "|") + value;
  return text;
}
// std::to_string prints a float with six decimals, as "0.950000", the same form the writers put in
// the file.
std::string F(float value) { return std::to_string(value); }
std::string I(int value) { return std::to_string(value); }

template <int N>
std::string JoinInts(const int (&values)[N]) {
  std::string text;
  for (int value : values) text += (text.empty() ? "" : "|") + I(value);
  return text;
}

// Adapts a reader with two int outputs, preset to -1 so AllPreset can tell an untouched output
// from a read one.
auto Pair(int (*read)(int&, int&)) {
  return [read](std::string& seen) {
    int mode = -1, size = -1;
    int found = read(mode, size);
    seen = Join({I(mode), I(size)});
    return found;
  };
}

// Presets the output to "preset" so an untouched name is recognisable after a failed read.
auto Name(int (*read)(CString&)) {
  return [read](std::string& seen) {
    CString name("preset");
    int found = read(name);
    seen = name.Str();
    return found;
  };
}

// True when every output of a reader still holds what the test put there
// before the read: -1 for numbers, "preset" for texts.
bool AllPreset(const std::string& seen) {
  // F(-1) is "-1.000000", the form a float preset takes in the joined text.
  const std::set<std::string> presets{I(-1), F(-1), "preset"};
  std::stringstream fields(seen);
  for (std::string field; std::getline(fields, field, '|');)
    if (!presets.count(field)) return false;
  // getline drops a trailing empty field, so "a|" would pass the loop; this check rejects that
  // text and an empty one.
  return !seen.empty() && seen.back() != '|';
}

std::vector<KeyCase> AllKeys() {
  // Static, so the captureless lambdas below can name these arrays and they stay alive whenever
  // the table is run.
  static const float screw[3] = {0.95f, 0.5f, 0.25f};
  static const float connector[3] = {1.0f, 0.0f, 0.125f};
  static const int indicators[18] = {1, 1, 5, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1};
  static const int windows[21] = {1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 0};
  static const int toolBars[5] = {1, 0, 1, 0, 1};
  // An empty entry, a space and a non-ASCII character check that each path survives as written.
  static const CString recent[5] = {"/p/a.qlm", "", "/p/c d.qlm", "/p/ç.qlm", "/p/e.qlm"};
  static const CString email[8] = {"Dr. Silva", "Rua A, 10", "São Paulo", "SP",
                                   "Brasil",    "01000-000", "11 5555",   "a@b.br"};
  // The line formats differ by key: some put ';' after the key and after the last value, some put
  // neither, as each Line shows.
  return {
      {"Dentes_ Advan: ", [] { return WriteConfigDentesAdvan(1, 18); }, Pair(ReadConfigDentesAdvan), "1|18",
       "Dentes_ Advan: 1;18"},
      {"EndoImp Advan: ", [] { return WriteConfigEndoImpAdvan(0, 7); }, Pair(ReadConfigEndoImpAdvan), "0|7",
       "EndoImp Advan: 0;7"},
      {"Geometr Advan: ", [] { return WriteConfigGeometrAdvan(1, 12); }, Pair(ReadConfigGeometrAdvan), "1|12",
       "Geometr Advan: 1;12"},
      {"OrtoImp Advan: ", [] { return WriteConfigOrtoImpAdvan(1, 7); }, Pair(ReadConfigOrtoImpAdvan), "1|7",
       "OrtoImp Advan: 1;7"},
      {"Implants Advanced: ", [] { return WriteConfigImplantsAdvanced(screw, connector, 1, 0, 1, 0, 18); },
       [](std::string& seen) {
         // Every output starts at -1 so the fresh-file test can see that a failed read leaves it
         // alone.
         float s[3] = {-1, -1, -1}, c[3] = {-1, -1, -1};
         int mode = -1, fill = -1, numbers = -1, axis = -1, font = -1;
         int found = ReadConfigImplantsAdvanced(s, c, mode, fill, numbers, axis, font);
         seen = Join(
             {F(s[0]), F(s[1]), F(s[2]), F(c[0]), F(c[1]), F(c[2]), I(mode), I(fill), I(numbers), I(axis), I(font)});
         return found;
       },
       "0.950000|0.500000|0.250000|1.000000|0.000000|0.125000|1|0|1|0|18",
       "Implants Advanced: ;0.950000;0.500000;0.250000;1.000000;0.000000;0.125000;1;0;1;0;18;"},
      {"Indicators Advanced: ", [] { return WriteConfigIndicatorsAdvanced(indicators); },
       [](std::string& seen) {
         int values[18];
         std::fill(std::begin(values), std::end(values), -1);
         int found = ReadConfigIndicatorsAdvanced(values);
         seen = JoinInts(values);
         return found;
       },
       "1|1|5|0|1|0|1|0|1|1|0|1|0|1|0|1|0|1", "Indicators Advanced: 1;1;5;0;1;0;1;0;1;1;0;1;0;1;0;1;0;1"},
      {"2D Interpolation: ", [] { return WriteConfig2DInterpolation(0); },
       [](std::string& seen) {
         int value = -1;
         int found = ReadConfig2DInterpolation(value);
         seen = I(value);
         return found;
       },
       "0", "2D Interpolation: 0"},
      {"Printer Property: ",
       [] { return WriteConfigPrinterProperty(0.774f, 5, 16777215, "/h/header.bmp", "/h/footer.bmp"); },
       [](std::string& seen) {
         float ratio = -1;
         int type = -1, color = -1;
         CString header("preset"), footer("preset");
         int found = ReadConfigPrinterProperty(ratio, type, color, header, footer);
         seen = Join({F(ratio), I(type), I(color), header.Str(), footer.Str()});
         return found;
       },
       "0.774000|5|16777215|/h/header.bmp|/h/footer.bmp",
       "Printer Property: ;0.774000;5;16777215;/h/header.bmp;/h/footer.bmp;"},
      {"Send Email: ", [] { return WriteConfigSendEmail(email); },
       [](std::string& seen) {
         CString fields[8];
         std::fill(std::begin(fields), std::end(fields), CString("preset"));
         int found = ReadConfigSendEmail(fields);
         seen.clear();
         for (const CString& field : fields) seen += (seen.empty() ? "" : "|") + field.Str();
         return found;
       },
       "Dr. Silva|Rua A, 10|São Paulo|SP|Brasil|01000-000|11 5555|a@b.br",
       "Send Email: ;Dr. Silva;Rua A, 10;São Paulo;SP;Brasil;01000-000;11 5555;a@b.br;"},
      {"Show ToolBars: ", [] { return WriteConfigShowToolBars(toolBars); },
       [](std::string& seen) {
         int shown[5] = {-1, -1, -1, -1, -1};
         int found = ReadConfigShowToolBars(shown);
         seen = JoinInts(shown);
         return found;
       },
       "1|0|1|0|1", "Show ToolBars: ;1;0;1;0;1;"},
      {"Screen Shot: ", [] { return WriteConfigScreenShot(300, 2.5f, 1, 0, 150, 120, 1); },
       [](std::string& seen) {
         int dpi = -1, trueScale = -1, force = -1, width = -1, height = -1, scale = -1;
         float multiple = -1;
         int found = ReadConfigScreenShot(dpi, multiple, trueScale, force, width, height, scale);
         seen = Join({I(dpi), F(multiple), I(trueScale), I(force), I(width), I(height), I(scale)});
         return found;
       },
       "300|2.500000|1|0|150|120|1", "Screen Shot: 300;2.500000;1;0;150;120;1"},
      {"Dentes_ Lib Used: ", [] { return WriteConfigDentesLibUsed("Dentes Padrão"); }, Name(ReadConfigDentesLibUsed),
       "Dentes Padrão", "Dentes_ Lib Used: Dentes Padrão"},
      {"EndoImp Lib Used: ", [] { return WriteConfigEndoImpLibUsed("Endo"); }, Name(ReadConfigEndoImpLibUsed), "Endo",
       "EndoImp Lib Used: Endo"},
      {"Geometr Lib Used: ", [] { return WriteConfigGeometrLibUsed("Malhas"); }, Name(ReadConfigGeometrLibUsed),
       "Malhas", "Geometr Lib Used: Malhas"},
      {"Implant Lib Used: ", [] { return WriteConfigImplantLibUsed("Cone Morse"); }, Name(ReadConfigImplantLibUsed),
       "Cone Morse", "Implant Lib Used: Cone Morse"},
      {"OrtoImp Lib Used: ", [] { return WriteConfigOrtoImpLibUsed("Mini"); }, Name(ReadConfigOrtoImpLibUsed), "Mini",
       "OrtoImp Lib Used: Mini"},
      {"Windows Advanced: ", [] { return WriteConfigWindowsAdvanced(windows); },
       [](std::string& seen) {
         int values[21];
         std::fill(std::begin(values), std::end(values), -1);
         int found = ReadConfigWindowsAdvanced(values);
         seen = JoinInts(values);
         return found;
       },
       "1|0|1|1|0|1|1|0|1|1|1|0|1|1|0|1|1|1|0|1|0", "Windows Advanced: 1;0;1;1;0;1;1;0;1;1;1;0;1;1;0;1;1;1;0;1;0;"},
      {"Open Recent: ", [] { return WriteConfigOpenRecent(recent); },
       [](std::string& seen) {
         CString paths[5];
         std::fill(std::begin(paths), std::end(paths), CString("preset"));
         int found = ReadConfigOpenRecent(paths);
         seen.clear();
         for (const CString& path : paths) seen += (seen.empty() ? "" : "|") + path.Str();
         return found;
       },
       "/p/a.qlm||/p/c d.qlm|/p/ç.qlm|/p/e.qlm", "/p/e.qlm"},
  };
}

// EnsureConfigFile creates both folder levels and returns 1.
TEST_F(ConfigFixture, EnsureCreatesBothFoldersAndAFileWithTheFirstLineOnly) {
  ASSERT_EQ(EnsureConfigFile(), 1);
  EXPECT_EQ(Bytes(), FirstLine + "\r\n");
  // The folder is returned with a trailing '/'.
  EXPECT_EQ(GetConfigFolder(), CString((folder.Path() / "Quillmar" / "Quorvantile").string() + "/"));
  // A fresh file holds no key: every reader says so and leaves its outputs alone.
  for (const KeyCase& key : AllKeys()) {
    std::string seen;
    EXPECT_EQ(key.Read(seen), 0) << key.Key;
    EXPECT_TRUE(AllPreset(seen)) << key.Key << ": " << seen;
  }
}

TEST_F(ConfigFixture, EnsureKeepsAValidFileAndReplacesAnyOther) {
  const std::string latin1FirstLine = "Quillmar Quorvantile Arquivo de Configura\xE7\xE3o";
  struct Case {
    std::string FirstLine;
    bool Kept;
  };
  // Only an exact first line is kept, in UTF-8 or in its Windows-1252 bytes; a trailing space, a
  // lower-case first letter or an empty line all cause a replacement.
  const Case cases[] = {
      {FirstLine, true},
      {latin1FirstLine, true},  // written by an older program in Windows-1252
      {FirstLine + " ", false},
      {"quillmar Quorvantile Arquivo de Configuração", false},
      {"", false},
  };
  for (const Case& test : cases) {
    // A key line follows the first line, so whether the reader still finds it shows whether the
    // file was kept.
    WriteFile({test.FirstLine, "2D Interpolation: 0"});
    ASSERT_EQ(EnsureConfigFile(), 1);
    int interpolation = -1;
    EXPECT_EQ(ReadConfig2DInterpolation(interpolation), test.Kept ? 1 : 0) << test.FirstLine;
    if (!test.Kept) {
      // A replaced file holds only the first line; the key written before is gone.
      EXPECT_EQ(Bytes(), FirstLine + "\r\n");
    }
  }
}

// Every key is written before any is read, so each read has to find its own line among all the
// others.
TEST_F(ConfigFixture, EveryKeyRoundTripsInItsOwnFormat) {
  ASSERT_EQ(EnsureConfigFile(), 1);
  for (const KeyCase& key : AllKeys()) {
    ASSERT_EQ(key.Write(), 1) << key.Key;
    // Each write appends its line as the file's last line.
    EXPECT_EQ(Lines().back(), key.Line) << key.Key;
  }
  for (const KeyCase& key : AllKeys()) {
    std::string seen;
    EXPECT_EQ(key.Read(seen), 1) << key.Key;
    EXPECT_EQ(seen, key.Expected) << key.Key;
  }
  // The first line stays first after all the rewrites.
  EXPECT_EQ(Lines().front(), FirstLine);
}

TEST_F(ConfigFixture, WritingAKeyAgainMovesItsOnlyLineToTheEnd) {
  // Two lines of the same key and an unknown key, as a hand-edited or older file might hold.
  WriteFile(
      {FirstLine, "Show ToolBars: ;1;1;1;1;1;", "2D Interpolation: 1", "Show ToolBars: ;0;0;0;0;0;", "Unknown: x"});
  int shown[5] = {};
  ASSERT_EQ(ReadConfigShowToolBars(shown), 1);
  EXPECT_EQ(shown[0], 1);  // the upper of two lines
  const int written[5] = {0, 1, 0, 1, 0};
  // Rewriting the key removes both of its old lines and appends a single new one at the end.
  ASSERT_EQ(WriteConfigShowToolBars(written), 1);
  // The unknown line and the other keys keep their relative order.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{FirstLine, "2D Interpolation: 1", "Unknown: x", "Show ToolBars: ;0;1;0;1;0;"}));
}

TEST_F(ConfigFixture, WritingTheRecentListDropsTheKeyAndExactlyFiveLines) {
  // The recent block is the key line plus five path lines, empty ones included; the line after the
  // fifth must survive, showing exactly five are dropped.
  WriteFile({FirstLine, "Open Recent: ", "/a.qlm", "", "/c.qlm", "/d.qlm", "", "2D Interpolation: 0"});
  const CString paths[5] = {"/n.qlm", "/a.qlm", "", "", ""};
  ASSERT_EQ(WriteConfigOpenRecent(paths), 1);
  // The new block goes to the end, with each empty path written as an empty line.
  EXPECT_EQ(Lines(), (std::vector<std::string>{FirstLine, "2D Interpolation: 0", "Open Recent: ", "/n.qlm", "/a.qlm",
                                               "", "", ""}));
}

TEST_F(ConfigFixture, AKeyTextInsideAValueIsNotTakenForTheKey) {
  ASSERT_EQ(EnsureConfigFile(), 1);
  // Paths holding the text of other keys, placed mid-line, must not be found as those keys.
  const CString recent[5] = {"/exames/Screen Shot: 1;2/a.qlm", "/Show ToolBars: /b.qlm", "", "", ""};
  ASSERT_EQ(WriteConfigOpenRecent(recent), 1);
  ASSERT_EQ(WriteConfigImplantLibUsed("Implant Lib Used: velha"), 1);
  int dpi = -1, trueScale = -1, force = -1, width = -1, height = -1, scale = -1;
  float multiple = -1;
  // Both readers return 0, so a key is matched only at the start of a line, not inside a value.
  EXPECT_EQ(ReadConfigScreenShot(dpi, multiple, trueScale, force, width, height, scale), 0);
  int shown[5] = {};
  EXPECT_EQ(ReadConfigShowToolBars(shown), 0);

  // Rewriting another key keeps the block whole.
  const int toolBars[5] = {1, 0, 0, 0, 0};
  // Rewriting another key must treat the path lines as part of the recent block and leave them
  // whole.
  ASSERT_EQ(WriteConfigShowToolBars(toolBars), 1);
  CString paths[5];
  ASSERT_EQ(ReadConfigOpenRecent(paths), 1);
  EXPECT_EQ(paths[0], recent[0]);
  EXPECT_EQ(paths[1], recent[1]);
  CString library;
  ASSERT_EQ(ReadConfigImplantLibUsed(library), 1);
  // The value keeps its own key text; the line is "Implant Lib Used: " followed by that value.
  EXPECT_EQ(library, CString("Implant Lib Used: velha"));
}

TEST_F(ConfigFixture, TextsWithSeparatorsLineBreaksAndPercentSignsRoundTrip) {
  ASSERT_EQ(EnsureConfigFile(), 1);
  // ';' separates fields and line breaks separate lines, so these values must be encoded; "100%"
  // and "%3B" check that a percent sign reads back as given.
  const CString email[8] = {"Clínica; Sorriso", "Rua B\r\nSala 3", "100%", "%3B", "", "x;y;z", "\n", "a@b.br"};
  ASSERT_EQ(WriteConfigSendEmail(email), 1);
  ASSERT_EQ(WriteConfigPrinterProperty(0.707f, 5, 255, "/h/cab;eçalho.bmp", "/h/ro\ndapé.bmp"), 1);
  const CString recent[5] = {"/a\n/b.qlm", "/c;d.qlm", "", "", ""};
  ASSERT_EQ(WriteConfigOpenRecent(recent), 1);

  CString read[8];
  ASSERT_EQ(ReadConfigSendEmail(read), 1);
  for (int index = 0; index < 8; ++index) EXPECT_EQ(read[index], email[index]) << index;
  float ratio = 0;
  int type = 0, color = 0;
  CString header, footer;
  ASSERT_EQ(ReadConfigPrinterProperty(ratio, type, color, header, footer), 1);
  EXPECT_EQ(header, CString("/h/cab;eçalho.bmp"));
  EXPECT_EQ(footer, CString("/h/ro\ndapé.bmp"));
  CString paths[5];
  ASSERT_EQ(ReadConfigOpenRecent(paths), 1);
  EXPECT_EQ(paths[0], recent[0]);
  EXPECT_EQ(paths[1], recent[1]);
  // One first line, one e-mail line, one printer line and six recent lines: the line breaks inside
  // the values add no lines.
  EXPECT_EQ(Lines().size(), 1u + 1 + 1 + 6);
}

TEST_F(ConfigFixture, FilesOfTheOlderProgramReadAsTheyStand) {
  // A file as the older program leaves it: Windows-1252 text, Implants without its leading ';',
  // and Dentes, Geometr and Screen Shot with missing or non-numeric fields.
  WriteFile({"Quillmar Quorvantile Arquivo de Configura\xE7\xE3o", "Send Email: ;Jo\xE3o;50% off;a;b;c;d;e;f;",
             "Implants Advanced: 0.1;0.2;0.3;0.4;0.5;0.6;0.7;1;1;1;1;12;", "Dentes_ Advan: 12",
             "Windows Advanced: 1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;0;", "Geometr Advan: x;y",
             "Screen Shot: 150;1.5"});
  ASSERT_EQ(EnsureConfigFile(), 1);

  CString email[8];
  ASSERT_EQ(ReadConfigSendEmail(email), 1);
  EXPECT_EQ(email[0], CString("João"));
  EXPECT_EQ(email[1], CString("50% off"));

  // Without its leading separator the first float is the text between the first two.
  float screw[3], connector[3];
  int mode, fill, numbers, axis, font;
  ASSERT_EQ(ReadConfigImplantsAdvanced(screw, connector, mode, fill, numbers, axis, font), 1);
  EXPECT_FLOAT_EQ(screw[0], 0.2f);
  EXPECT_FLOAT_EQ(connector[2], 0.7f);
  // With 0.1 skipped, 0.2 to 0.7 fill screw and connector, the four 1s fill mode to axis, and 12
  // is the font.
  EXPECT_EQ(font, 12);

  int label = -1, size = -1;
  ASSERT_EQ(ReadConfigDentesAdvan(label, size), 1);
  // With no separator in "12" the first field is empty and reads as 0, while the last output takes
  // the whole text, 12.
  EXPECT_EQ(label, 0);
  EXPECT_EQ(size, 12);
  int windows[21];
  ASSERT_EQ(ReadConfigWindowsAdvanced(windows), 1);
  EXPECT_EQ(windows[20], 0);
  ASSERT_EQ(ReadConfigGeometrAdvan(label, size), 1);
  // "x" and "y" are not numbers, so both outputs read as 0.
  EXPECT_EQ(label, 0);
  EXPECT_EQ(size, 0);
  int dpi = -1, trueScale = -1, force = -1, width = -1, height = -1, scale = -1;
  float multiple = -1;
  ASSERT_EQ(ReadConfigScreenShot(dpi, multiple, trueScale, force, width, height, scale), 1);
  EXPECT_EQ(dpi, 150);
  EXPECT_FLOAT_EQ(multiple, 0);  // every later field depends on a missing separator
  EXPECT_EQ(scale, 150);         // ... and the last is then the whole text

  // Rewriting converts the file to UTF-8 and keeps every other line.
  ASSERT_EQ(WriteConfigDentesAdvan(1, 7), 1);
  // The Windows-1252 first line is rewritten as the UTF-8 one, and the next check shows the name
  // in the other line converted as well.
  EXPECT_EQ(Lines().front(), FirstLine);
  EXPECT_EQ(Lines()[1], "Send Email: ;João;50% off;a;b;c;d;e;f;");
}

// Every float of the file reads text that is not a number, and a value
// beyond a float, as 0, and so does an int beyond an int; a writer given a
// value that is not a number writes 0.
TEST_F(ConfigFixture, ValuesThatAreNotNumbersReadAsZeroAndNeverReachTheFile) {
  // NaN and infinity in several spellings, floats beyond the float range, and 3000000000, beyond
  // an int.
  WriteFile({FirstLine, "Implants Advanced: ;nan;1e39;-inf;0.5;INF;-1e39;1;0;3000000000;1;18;",
             "Printer Property: ;-nan;5;16777215;h.bmp;f.bmp;", "Screen Shot: 300;1e39;1;0;150;120;1"});
  float screw[3], connector[3];
  int mode, fill, numbers, axis, font;
  ASSERT_EQ(ReadConfigImplantsAdvanced(screw, connector, mode, fill, numbers, axis, font), 1);
  // Worked through: nan, 1e39 and -inf give a zero screw; 0.5 stays and INF and -1e39 give 0 in
  // connector; the ints read 1, 0, then 0 for 3000000000, then 1 and 18.
  EXPECT_EQ(Join({F(screw[0]), F(screw[1]), F(screw[2]), F(connector[0]), F(connector[1]), F(connector[2]), I(mode),
                  I(fill), I(numbers), I(axis), I(font)}),
            "0.000000|0.000000|0.000000|0.500000|0.000000|0.000000|1|0|0|1|18");
  float ratio = -1;
  int type, colour;
  CString header, footer;
  ASSERT_EQ(ReadConfigPrinterProperty(ratio, type, colour, header, footer), 1);
  EXPECT_EQ(F(ratio), F(0));
  int dpi, trueScale, force, width, height, scale;
  float multiple = -1;
  ASSERT_EQ(ReadConfigScreenShot(dpi, multiple, trueScale, force, width, height, scale), 1);
  EXPECT_EQ(F(multiple), F(0));

  // Writing back the zeros that were read moves the Implants line to the end, after the two
  // planted lines.
  ASSERT_EQ(WriteConfigImplantsAdvanced(screw, connector, mode, fill, numbers, axis, font), 1);
  const float notANumber = std::numeric_limits<float>::quiet_NaN();
  ASSERT_EQ(WriteConfigPrinterProperty(notANumber, type, colour, header, footer), 1);
  ASSERT_EQ(WriteConfigScreenShot(dpi, -std::numeric_limits<float>::infinity(), trueScale, force, width, height, scale),
            1);
  // NaN and infinity passed straight to a writer must come out as 0.000000.
  const float colours[3] = {notANumber, 0.25f, std::numeric_limits<float>::infinity()};
  ASSERT_EQ(WriteConfigImplantsAdvanced(colours, colours, mode, fill, numbers, axis, font), 1);
  // The second Implants write replaces the first, so its line is last; the printer and screen-shot
  // lines keep the order they were rewritten in.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         FirstLine, "Printer Property: ;0.000000;5;16777215;h.bmp;f.bmp;",
                         "Screen Shot: 300;0.000000;1;0;150;120;1",
                         "Implants Advanced: ;0.000000;0.250000;0.000000;0.000000;0.250000;0.000000;1;0;0;1;18;"}));
}

TEST_F(ConfigFixture, WithoutAFileReadersAndWritersFailAndCreateNothing) {
  // The preset 7 shows that a failed read leaves its output alone.
  int interpolation = 7;
  EXPECT_EQ(ReadConfig2DInterpolation(interpolation), 0);
  EXPECT_EQ(interpolation, 7);
  EXPECT_EQ(WriteConfig2DInterpolation(1), 0);
  // Neither the reader nor the writer created the file.
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(ConfigFixture, NumbersAreWrittenWithAPointWhateverTheLocale) {
  ASSERT_EQ(EnsureConfigFile(), 1);
  // setlocale may return null; "C" is then the locale restored.
  const char* before = std::setlocale(LC_ALL, nullptr);
  std::string saved = before ? before : "C";
  // pt_BR formats decimals with a comma, so a writer that used the locale would write "0,707000".
  if (!std::setlocale(LC_ALL, "pt_BR.UTF-8")) GTEST_SKIP() << "pt_BR.UTF-8 is not installed";
  ASSERT_EQ(WriteConfigPrinterProperty(0.707f, 5, 1, "", ""), 1);
  float ratio = 0;
  int type = 0, color = 0;
  CString header, footer;
  EXPECT_EQ(ReadConfigPrinterProperty(ratio, type, color, header, footer), 1);
  // Restored before the checks, so Lines and F run in the saved locale.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(Lines().back(), "Printer Property: ;0.707000;5;1;;;");
  EXPECT_FLOAT_EQ(ratio, 0.707f);
}

// Two processes rewrite their own key many times while this one reads: every
// file seen is whole, and no temporary file is left behind.
TEST_F(ConfigFixture, TwoProcessesWritingAtOnceNeverTearTheFile) {
  ASSERT_EQ(EnsureConfigFile(), 1);
  // Each child rewrites its key this many times.
  constexpr int Writes = 60;
  // Each write stores the same number in both fields, so a line whose two numbers differ comes
  // from a torn write; _exit ends the child without running the test framework's exit handlers.
  auto writer = [](int (*write)(int, int)) {
    for (int round = 0; round < Writes; ++round) write(round, round);
    _exit(0);
  };
  pid_t first = fork();
  // Only the child enters writer, and it never returns from there.
  if (first == 0) writer(WriteConfigDentesAdvan);
  pid_t second = fork();
  if (second == 0) writer(WriteConfigGeometrAdvan);

  int observed = 0;
  // WNOHANG makes waitpid poll instead of blocking, so the parent keeps reading while the children
  // write.
  auto finished = [&](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) == child; };
  bool firstDone = false, secondDone = false;
  while (!(firstDone && secondDone)) {
    std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.front(), FirstLine);
    // Index 0 is the first line, checked above; every other line is one of the two keys.
    for (size_t index = 1; index < lines.size(); ++index) {
      int label = -1, size = -2;
      // "Dentes_ Advan: " and "Geometr Advan: " are both 15 characters long, so one prefix length
      // strips either key.
      std::string value = lines[index].substr(std::string("Dentes_ Advan: ").size());
      ASSERT_EQ(std::sscanf(value.c_str(), "%d;%d", &label, &size), 2) << lines[index];
      EXPECT_EQ(label, size) << lines[index];
    }
    ++observed;
    firstDone = firstDone || finished(first);
    secondDone = secondDone || finished(second);
  }
  int label = -1, size = -1;
  // Both keys remain at the end, so neither process's writes wiped out the other's line.
  EXPECT_EQ(ReadConfigDentesAdvan(label, size) + ReadConfigGeometrAdvan(label, size), 2);
  EXPECT_GT(observed, 0);
  // The settings file must be the only entry in its folder, so no temporary file was left behind.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SettingsPath()).parent_path())) {
    EXPECT_EQ(entry.path().filename(), "QlmConfigQVT.sys");
  }
}

TEST(QlmConfigFile, NumbersConvertAsTheClassicFunctionsDo) {
  // Leading spaces and trailing text are allowed, a value outside the int range gives 0 rather
  // than the nearest limit, and "1e39" reads as 1 because parsing stops at 'e'.
  const std::pair<const char*, int> ints[] = {
      {"12", 12},       {" -3x", -3},          {"+7", 7},           {"", 0},          {"abc", 0},
      {"21;", 21},      {"-2147483648", INT_MIN}, {"2147483647", INT_MAX}, {"2147483648", 0}, {"-2147483649", 0},
      {"99999999999", 0}, {"nan", 0},           {"1e39", 1}};
  for (const auto& [text, value] : ints) EXPECT_EQ(QlmConfigFile::ToInt(text), value) << text;
  // Text that is not a number, and a value beyond a float, read as 0.
  const std::pair<const char*, float> floats[] = {
      {"0.707000", 0.707f}, {" 2.5mm", 2.5f}, {"-1e2", -100.0f}, {"", 0.0f},     {"x", 0.0f},     {"+.5", 0.5f},
      {"3.4e38", 3.4e38f},  {"nan", 0.0f},    {"-nan", 0.0f},    {"NAN", 0.0f},  {"inf", 0.0f},   {"-inf", 0.0f},
      {"infinity", 0.0f},   {"1e39", 0.0f},   {"-1e39", 0.0f},   {"1e400", 0.0f}, {" +nan;", 0.0f}};
  for (const auto& [text, value] : floats) EXPECT_FLOAT_EQ(QlmConfigFile::ToFloat(text), value) << text;
}

}  // namespace
