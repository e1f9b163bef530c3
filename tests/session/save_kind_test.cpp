// Save of a text as its own kind or as the other one: the dialog's start, the name typed and the
// question before a Save that would change what the text loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_files.h"
#include "session/session.h"
#include "text/lines.h"

namespace karvel {
namespace {

class SaveKindTest : public ::testing::Test {
protected:
  void Open(const std::string& name, const std::string& bytes) {
    files_.Files[name] = bytes;
    session_.Perform(TInput::OpenFile, {0, name});
  }
  // Save answered with the name: the question that follows, if any.
  std::optional<TQuestion> Save(const std::string& name) {
    session_.Perform(TCommand::Save);
    return session_.Perform(TInput::Answer, {0, name}).Question;
  }

  TMemoryFiles files_;
  TSession session_{files_};
};

TEST(SavedTextName, ASymbolicNameTypedWithoutExtensionKeepsIas) {
  const struct {
    const char* Chosen;
    bool Symbolic;
    const char* Written;
  } cases[] = {
      {"soma", true, "soma.ias"},
      {"v1.2/soma", true, "v1.2/soma.ias"},
      {"soma.bak", true, "soma.bak.txt"},
      {"soma.txt", true, "soma.txt"},
      {"soma", false, "soma.txt"},
      {"soma.IAS", false, "soma.IAS"},
      {"v1.2/soma", false, "v1.2/soma.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SavedTextName(c.Chosen, c.Symbolic), c.Written) << c.Chosen << ' ' << c.Symbolic;
}

TEST_F(SaveKindTest, TheDialogStartsOnTheFileAndTheFilterOfItsKind) {
  const std::vector<std::string> notationFirst{"Text File (*.txt)", "Symbolic program (*.ias)"};
  session_.Perform(TInput::SetText, {0, {}, {"HALT"}});
  std::optional<TQuestion> asked = session_.Perform(TCommand::Save).Question;
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->Kind, TAsk::SaveName);
  EXPECT_EQ(asked->Text, "");
  EXPECT_EQ(asked->Choices, notationFirst);
  session_.Perform(TInput::Answer, {0, "prog"});
  EXPECT_EQ(files_.Files["prog.txt"], "HALT\r\n");
  asked = session_.Perform(TCommand::Save).Question;
  EXPECT_EQ(asked->Text, "prog.txt");
  EXPECT_EQ(asked->Choices, notationFirst);
  session_.Perform(TInput::Answer, {0, {}});

  // The reviewer's soma.ias: edited and saved as "soma" it stays a symbolic program.
  Open("soma.ias", "HALT\r\n");
  session_.Perform(TInput::SetText, {0, {}, {"HALT", "x: .word 5"}});
  session_.Perform(TInput::Language, {static_cast<int>(TLanguage::Portuguese)});
  asked = session_.Perform(TCommand::Save).Question;
  EXPECT_EQ(asked->Text, "soma.ias");
  EXPECT_EQ(asked->Choices,
            (std::vector<std::string>{"Programa simbólico (*.ias)", "Arquivo de texto (*.txt)"}));
  EXPECT_FALSE(session_.Perform(TInput::Answer, {0, "soma"}).Question);
  EXPECT_EQ(files_.Files["soma.ias"], "HALT\r\nx: .word 5\r\n");
  EXPECT_EQ(files_.Files.count("soma.txt"), 0u);
  EXPECT_TRUE(session_.Text().Symbolic());
  EXPECT_FALSE(session_.Text().Modified());
}

TEST_F(SaveKindTest, AKindChangeThatLoadsOtherwiseAsksNamingTheFirstDifference) {
  const std::string kStateText = ";@S$000R\r\nHALT\r\nLOAD M($002)\r\nHALT\r\n$0000000009\r\n";
  const struct {
    const char* From;
    const char* Bytes;
    const char* To;
    TLanguage Language;
    const char* Question;
  } cases[] = {
      {"st.txt", kStateText.c_str(), "st.ias", TLanguage::English,
       "Saved as a symbolic program (.ias), this text would not load as it does now: line 1 is a "
       "state line of the notation; in a symbolic program it is a comment. Save it anyway?"},
      {"st.txt", kStateText.c_str(), "st.ias", TLanguage::Russian,
       "Как символьная программа (.ias) этот текст загрузится иначе, чем сейчас: строка 1 — "
       "строка состояния нотации; в символьной программе это комментарий. Всё равно сохранить?"},
      {"st.txt", kStateText.c_str(), "st.ias", TLanguage::Portuguese,
       "Salvo como programa simbólico (.ias), este texto não seria carregado como agora: a linha "
       "1 é uma linha de estado da notação; em um programa simbólico ela é um comentário. Salvar "
       "mesmo assim?"},
      {"ac.ias", "HALT\r\n;@A$0000000009\r\n", "ac", TLanguage::English,
       nullptr},  // "ac" keeps .ias: no change of kind
      {"ac.ias", "HALT\r\n;@A$0000000009\r\n", "ac.txt", TLanguage::English,
       "Saved as a text of the notation (.txt), this text would not load as it does now: line 2 "
       "is a comment in a symbolic program; in the notation it is a state line. Save it anyway?"},
      {"x.ias", "HALT\r\nx: .word 5\r\n", "x.txt", TLanguage::English,
       "Saved as a text of the notation (.txt), this text would have an error: line 2 is not "
       "correct in the notation (INVALID_COMMAND_FORMAT). Save it anyway?"},
      {"y.txt", "LOAD M($010)\r\n", "y.ias", TLanguage::English, nullptr},
      {"y.txt", ";@SZZZZ\r\nLOAD M($010)\r\n$0000000005\r\n", "y.ias", TLanguage::English, nullptr},
      // A draft that is not correct as it is goes either way.
      {"z.txt", "LOAD M(sum)\r\n", "z.ias", TLanguage::English, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.From) + " as " + c.To);
    session_.Perform(TInput::Language, {static_cast<int>(c.Language)});
    Open(c.From, c.Bytes);
    files_.Files.erase(c.To);
    const std::optional<TQuestion> asked = Save(c.To);
    if (c.Question == nullptr) {
      EXPECT_FALSE(asked);
      EXPECT_EQ(files_.Files.count(c.To) + files_.Files.count(std::string(c.To) + ".ias"), 1u);
      continue;
    }
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->Kind, TAsk::Confirm);
    EXPECT_EQ(asked->Text, c.Question);
    EXPECT_EQ(asked->Choices.size(), 2u);
    // Cancel writes nothing and the text stays what it was.
    EXPECT_FALSE(session_.Perform(TInput::Answer, {1}).Question);
    EXPECT_EQ(files_.Files.count(c.To), 0u);
    EXPECT_EQ(session_.Text().FileName(), c.From);
  }
  session_.Perform(TInput::Language, {static_cast<int>(TLanguage::English)});
  Open("st.txt", kStateText);
  const std::optional<TQuestion> asked = Save("st.ias");
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->Choices, (std::vector<std::string>{"Save anyway", "Cancel"}));
  EXPECT_FALSE(session_.Perform(TInput::Answer, {0}).Question);
  EXPECT_EQ(files_.Files["st.ias"], kStateText);
  EXPECT_TRUE(session_.Text().Symbolic());
  EXPECT_EQ(session_.Text().FileName(), "st.ias");
}

}  // namespace
}  // namespace karvel
