// Text for the files: letters composed as Unicode's composed form (Qt's
// tables are the reference), the reason a text cannot be kept naming the
// characters, and the name a title gets when it cannot be kept.
#include "platform/QlmStoredText.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/QlmCodePage1252.h"

namespace {

// "José" as a keyboard or a paste may bring it: "e" and the combining acute accent.
const std::string DecomposedJose = "Jose\xCC\x81";

// Our composition against Unicode's: where NFC gives a text the files hold
// we give the same text, elsewhere we give one they do not hold either.
void ExpectAsUnicode(const QString& text) {
  const std::string unicode = text.normalized(QString::NormalizationForm_C).toStdString();
  const std::string ours = QlmStoredText::Composed(CString(text.toStdString())).Str();
  if (QlmCodePage1252::CanEncode(unicode)) {
    EXPECT_EQ(ours, unicode) << text.toStdString();
  } else {
    EXPECT_FALSE(QlmCodePage1252::CanEncode(ours)) << text.toStdString();
  }
}

QString CharacterOfByte(int byte) {
  return QString::fromStdString(QlmCodePage1252::ToUtf8(std::string(1, static_cast<char>(byte))));
}

std::vector<uint8_t> Stored(const CString& text) {
  CMemFile file;
  CArchive archive(&file, CArchive::store);
  archive << text;
  archive.Close();
  return file.Data();
}

}  // namespace

TEST(QlmStoredText, ComposesEveryTextThatUnicodeComposesIntoTheFilesCharacters) {
  for (int byte = 0x20; byte < 0x100; ++byte) {
    const QString character = CharacterOfByte(byte);
    EXPECT_EQ(QlmStoredText::Composed(CString(character.normalized(QString::NormalizationForm_D).toStdString())).Str(),
              character.toStdString())
        << byte;
  }
  for (char32_t cp = 1; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp < 0xE000) continue;
    ExpectAsUnicode(QString::fromUcs4(&cp, 1));
  }
  for (int byte = 0x20; byte < 0x100; ++byte) {
    for (char32_t mark = 0x0300; mark < 0x0370; ++mark) ExpectAsUnicode(CharacterOfByte(byte) + QString::fromUcs4(&mark, 1));
  }
}

TEST(QlmStoredText, CompositionKeepsEveryOtherByte) {
  for (const std::string& text : {std::string("Panorâmica"), std::string("a\xC3"), std::string("\xCC\x81" "e"),
                                  std::string("Zahn \xF0\x9F\xA6\xB7"), std::string("\xD0\x97\xD1\x83\xD0\xB1")}) {
    EXPECT_EQ(QlmStoredText::Composed(CString(text)).Str(), text);
  }
}

TEST(QlmStoredText, TheProblemNamesEachCharacterTheFilesCannotHoldOnce) {
  const struct {
    std::string Text;
    const char* Problem;
  } cases[] = {
      {"Panorâmica € Œ ™", ""},
      {"José", ""},
      {"Łukasz", "nome com caracteres que o arquivo não pode guardar (Ł)"},
      {"Зуб Зуб", "nome com caracteres que o arquivo não pode guardar (З у б)"},
      // Not composed by Problem: the accent alone, shown on a dotted circle.
      {DecomposedJose, "nome com caracteres que o arquivo não pode guardar (\u25CC\u0301)"},
      {"абвгдежзийк", "nome com caracteres que o arquivo não pode guardar (а б в г д е ж з и й ...)"},
      {"a\xC3", "nome com caracteres que o arquivo não pode guardar (\uFFFD)"},
  };
  for (const auto& c : cases) EXPECT_EQ(QlmStoredText::Problem(CString(c.Text), "nome").Str(), c.Problem) << c.Text;
}

TEST(QlmStoredText, ADecomposedLetterIsComposedBeforeTheCheckAndReachesTheFileAsOneByte) {
  CString typed(DecomposedJose);
  EXPECT_EQ(QlmStoredText::ComposeAndCheck(typed, "nome"), CString());
  EXPECT_EQ(typed.Str(), "José");
  EXPECT_EQ(Stored(typed), (std::vector<uint8_t>{4, 'J', 'o', 's', 0xE9}));

  CString refused("Łukasz");
  EXPECT_EQ(QlmStoredText::ComposeAndCheck(refused, "texto").Str(),
            "texto com caracteres que o arquivo não pode guardar (Ł)");
}

TEST(QlmStoredText, AStorableTextHasOneUnderscorePerCharacterTheFilesCannotHold) {
  const struct {
    std::string Text;
    const char* Storable;
  } cases[] = {
      {"Зуб", "___"},
      {"Łukasz", "_ukasz"},
      {DecomposedJose, "José"},
      {"Dente \xF0\x9F\xA6\xB7", "Dente _"},
      {"Mandíbula €", "Mandíbula €"},
  };
  for (const auto& c : cases) {
    const CString storable = QlmStoredText::Storable(CString(c.Text));
    EXPECT_EQ(storable.Str(), c.Storable) << c.Text;
    EXPECT_TRUE(QlmCodePage1252::CanEncode(storable.Str())) << c.Text;
  }
}
