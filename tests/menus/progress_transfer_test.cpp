// Moving the progress through the real start screen: the export writes the code, the import
// shows what a code holds and replaces the record only once confirmed, keeping the old one.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameTestSupport.h"
#include "menus/GameScene.h"
#include "menus/ProgressTransfer.h"
#include "platform/io/Files.h"
#include "platform/io/TextExchange.h"
#include "saved-state/Nrbf.h"
#include "saved-state/ProgressCode.h"
#include "scenes/Theme.h"

using gametest::GameTest;
using namespace platform;

namespace {

// These tests drive export and import through the start screen's own buttons and then compare
// files, not just windows. Traveller is the record that gets exported and Newcomer the one in
// place when the code comes back. They differ in language, levels and coins, so a partial or
// missing replacement shows up. Most checks take the save's bytes before the import and compare
// them afterwards.
class ProgressTransferTest : public GameTest {
 protected:
  // The browser test installs callbacks that capture its local variables by reference. Those
  // variables are gone once the test body ends, so the callbacks are removed before the base class
  // tears the game down.
  void TearDown() override {
    SetTextExchange({});
    GameTest::TearDown();
  }
  // The language must be set before Start, as captions are looked up by their text. The transfer
  // pointer belongs to the scene just started and has to be fetched again after another Start. A
  // failed ASSERT here leaves only Open, not the calling test.
  void Open(int language) {
    Languages::current = language;
    Start(static_cast<int>(GameScene::StartScreen));
    transfer =
        engine.activeScene()->root()->Find("ProgressTransfer")->GetComponent<ProgressTransfer>();
    ASSERT_NE(transfer, nullptr);
  }
  // A player who has done some levels in English and Russian and holds 430 coins.
  static SaveRecord Traveller() {
    SaveRecord v;
    v.language = 0;
    // The position is the language number, so this means five levels in language 0 and two in
    // language 2.
    v.completedLevels = {5, 0, 2, 0, 0, 0, 0};
    v.wordSet[0] = 3;
    v.solvedWords[0] = {1, 4};
    v.coins = 430;
    v.tileSize = 1;
    return v;
  }
  // The player on the other phone: one French level, 10 coins.
  static SaveRecord Newcomer() {
    SaveRecord v;
    v.language = 1;
    v.completedLevels = {0, 1, 0, 0, 0, 0, 0};
    v.coins = 10;
    return v;
  }
  // A missing save reads as an empty vector, and two missing files would compare equal. The tests
  // therefore save a record before they take the bytes.
  static std::vector<std::uint8_t> SaveBytes() {
    return platform::ReadFileBytes(SaveFile::SavePath()).value_or(std::vector<std::uint8_t>{});
  }
  // A missing object or one without a Text gives an empty string, so a wrong path fails as a text
  // mismatch and does not crash. Whether the object is active is not looked at.
  std::string ShownText(const std::string& path) {
    auto* object = engine.activeScene()->root()->Find(path);
    auto* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text : "";
  }
  // The code of `v` as the export button writes it, read back from its file.
  std::string ExportedCode() {
    // The captions are the English ones, so the screen must have been opened with language 0.
    Press("Export progress");
    auto text = platform::ReadFileText(ProgressTransfer::CodeFilePath());
    EXPECT_TRUE(text.has_value());
    Press("ok");
    // The window needs frames to finish closing before the next button is pressed.
    Frames(30);
    return text.value_or("");
  }

  ProgressTransfer* transfer = nullptr;
};

TEST_F(ProgressTransferTest, ExportThenImportReplacesTheRecordOnceConfirmed) {
  Traveller().Save();
  Open(0);
  const std::string code = ExportedCode();
  EXPECT_EQ(code.back(), '\n');
  EXPECT_EQ(code.rfind("BRV1-", 0), 0u);
  // Decode is given the file's text with its final newline still on it, so it has to accept that.
  EXPECT_EQ(progress_code::Decode(code).record, StoredRecord(Traveller()));

  // The other phone: its own record, then the code's file put into its data folder.
  Newcomer().Save();
  // Taken after Newcomer is saved, so these are the bytes of the record about to be replaced. The
  // code file written earlier stays in the data folder and is what the import finds.
  const std::vector<std::uint8_t> before = SaveBytes();
  Start(static_cast<int>(GameScene::StartScreen));
  Press("Import progress");
  // Only languages with completed levels are listed, each under its own name: the five entries
  // holding 0 are left out.
  EXPECT_EQ(ShownText("Windows/ImportWindow/Card/Body"),
            "This code holds these completed levels:\nEnglish — 5\nРусский — 2\nCoins — 430\n\n"
            "Replace your progress?");
  EXPECT_EQ(SaveBytes(), before);  // nothing yet

  Press("ok");
  Frames(30);  // the confirmation's closing clip
  EXPECT_TRUE(Shows("Progress imported!"));
  EXPECT_EQ(Saved(), StoredRecord(Traveller()));
  // The replaced record, byte for byte, beside the save, and the save file's own backup.
  EXPECT_EQ(platform::ReadFileBytes(ProgressTransfer::BeforeImportPath()), before);
  EXPECT_EQ(platform::ReadFileBytes(SaveFile::BackupPath()), before);

  // Closing the message starts again from the new record: its language, its tile size.
  Press("ok");
  Frames(6);
  EXPECT_EQ(engine.activeSceneIndex(), static_cast<int>(GameScene::StartScreen));
  EXPECT_EQ(Languages::current, 0);
  EXPECT_EQ(StartScreenSettings::tileSize, 1);
}

TEST_F(ProgressTransferTest, CancellingChangesNothing) {
  Traveller().Save();
  Open(0);
  // The returned text is not needed; the call is made for the file it leaves behind for the
  // import.
  ExportedCode();
  Newcomer().Save();
  const std::vector<std::uint8_t> before = SaveBytes();
  const auto backup = platform::ReadFileBytes(SaveFile::BackupPath());
  Start(static_cast<int>(GameScene::StartScreen));
  // Start has built a new scene, so the pointer that Open stored no longer refers to the screen in
  // use.
  transfer =
      engine.activeScene()->root()->Find("ProgressTransfer")->GetComponent<ProgressTransfer>();
  Press("Import progress");
  EXPECT_TRUE(transfer->importPending());
  // The cancel button, under its drawn cross.
  engine.activeScene()
      ->root()
      ->FindDeep("ImportWindow")
      ->Find("Card/Cancel")
      ->GetComponent<platform::Button>()
      ->Press();
  Frames(30);
  EXPECT_FALSE(transfer->importPending());
  EXPECT_EQ(SaveBytes(), before);
  // The copy of the old record is made only on confirmation, so its absence shows that cancelling
  // stopped before that step.
  EXPECT_FALSE(platform::FileExists(ProgressTransfer::BeforeImportPath()));
  EXPECT_EQ(platform::ReadFileBytes(SaveFile::BackupPath()), backup);
  // The back key cancels as well.
  Press("Import progress");
  Back();
  EXPECT_FALSE(transfer->importPending());
  EXPECT_EQ(SaveBytes(), before);
}

TEST_F(ProgressTransferTest, DamagedFileShowsTheDamagedMessageAndChangesNothing) {
  Traveller().Save();
  Open(0);
  const std::string good = ExportedCode();
  std::string oneCharOff = good;
  // Index 12 lies behind the five characters of "BRV1-", so the prefix stays right and the damage
  // must be noticed in the rest. Choosing between two letters guarantees a change even where an
  // 'A' already stands.
  oneCharOff[12] = oneCharOff[12] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"a character changed", oneCharOff},
      {"cut short", good.substr(0, good.size() / 2)},
      {"another text", "Dear diary, today I solved level five."},
      {"empty file", ""},
      {"far too long for a code", std::string(progress_code::kMaxCodeChars + 4096, 'A')},
  };
  Newcomer().Save();
  const std::vector<std::uint8_t> before = SaveBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(platform::WriteFileAtomic(ProgressTransfer::CodeFilePath(), c.text));
    // Each case gets a freshly started screen, so no window or pending import carries over from
    // the case before.
    Start(static_cast<int>(GameScene::StartScreen));
    Press("Import progress");
    EXPECT_TRUE(Shows("This code is damaged. Nothing was changed."));
    EXPECT_FALSE(engine.activeScene()->root()->Find("Windows/ImportWindow")->activeSelf());
    Press("ok");
    EXPECT_EQ(engine.activeSceneIndex(), static_cast<int>(GameScene::StartScreen));
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_FALSE(platform::FileExists(ProgressTransfer::BeforeImportPath()));
  }
}

TEST_F(ProgressTransferTest, WithoutTheFileTheMessageSaysWhereToPutIt) {
  Newcomer().Save();
  Open(5);
  // No export has run in this test, so the data folder holds no code file. The message has to name
  // that folder, which is the test's own directory.
  Press("Fortschritt importieren");
  EXPECT_EQ(ShownText("Windows/ImportMessage/Card/Body"),
            "Kein Code gefunden. Legen Sie die Datei brivolan-progress.txt in diesen Ordner:\n" +
                dir.path());
}

TEST_F(ProgressTransferTest, CaptionsAndTitlesInEveryLanguage) {
  struct Case {
    int language;
    const char* exportCaption;
    const char* importCaption;
    const char* exportTitle;
  };
  const Case cases[] = {
      {0, "Export progress", "Import progress", "Your progress code"},
      {1, "Exporter la progression", "Importer la progression", "Votre code de progression"},
      {2, "Экспорт прогресса", "Импорт прогресса", "Код твоего прогресса"},
      {3, "Exportar progreso", "Importar progreso", "Su código de progreso"},
      {4, "Exportar progresso", "Importar progresso", "O seu código de progresso"},
      {5, "Fortschritt exportieren", "Fortschritt importieren", "Ihr Fortschrittscode"},
      {6, "Esporta progressi", "Importa progressi", "Il tuo codice dei progressi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    SaveWithLanguage(c.language);
    Open(c.language);
    // The import button is only looked up, while the export button is pressed, because the title
    // to check appears in the window it opens.
    ASSERT_NE(gametest::FindControl(engine, c.importCaption), nullptr);
    Press(c.exportCaption);
    EXPECT_TRUE(Shows(c.exportTitle));
  }
}

TEST_F(ProgressTransferTest, StartScreenControlsAreLargeEnoughAndApart) {
  Traveller().Save();
  Open(0);
  // The reset button shows only once every level is done: lay it out as if it were.
  engine.activeScene()->root()->Find("ResetButton")->SetActive(true);
  Frames();
  // The reset button was switched on after the scene was built, so the rectangles are only right
  // once layout has run again. ForEachActive would have passed over it while it was inactive.
  engine.Layout();
  std::vector<std::pair<std::string, Rect>> controls;
  engine.ForEachActive([&](GameObject& o) {
    if (o.GetComponent<Selectable>()) controls.emplace_back(o.name, o.worldRect);
  });
  // Guards against a collection that came back nearly empty, with which the loops below would pass
  // without checking much.
  ASSERT_GE(controls.size(), 6u);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(controls[i].first);
    EXPECT_GE(controls[i].second.h, theme::kMinTouch);
    EXPECT_GE(controls[i].second.w, theme::kMinTouch);
    EXPECT_GE(controls[i].second.x, 0);
    EXPECT_LE(controls[i].second.x + controls[i].second.w, 1080);
    for (std::size_t k = i + 1; k < controls.size(); ++k) {
      const Rect both = controls[i].second.Intersect(controls[k].second);
      // Controls may touch: if one ends at x=500 and the next begins there, the intersection has
      // width 0 and counts as apart.
      EXPECT_TRUE(both.w <= 0 || both.h <= 0) << "overlaps " << controls[k].first;
    }
  }
}

// A browser: the code goes to the page, and the page's paste box hands one back.
TEST_F(ProgressTransferTest, BrowserGetsTheCodeAndHandsOneBack) {
  // Keeps what the game hands to the page, including the two callbacks, so the test can play the
  // page's part later on.
  struct Offered {
    std::string fileName, text;
    std::function<Rect()> area;
    std::function<void(bool)> copied;
  } offered;
  std::optional<TextRequest> asked;
  int withdrawn = 0;
  // The three callbacks are, in order, offering a code, withdrawing it and asking for one. They
  // are installed before Open so that the start screen already runs with them.
  SetTextExchange({[&](const std::string& fileName, const std::string& text,
                       std::function<Rect()> area, std::function<void(bool)> copied) {
                     offered = {fileName, text, std::move(area), std::move(copied)};
                   },
                   [&] { ++withdrawn; }, [&](const TextRequest& r) { asked = r; }});
  Traveller().Save();
  Open(2);
  Press("Экспорт прогресса");
  EXPECT_EQ(offered.fileName, "brivolan-progress.txt");
  // The page gets the bare code, while the file has a newline after it.
  EXPECT_EQ(offered.text + "\n", platform::ReadFileText(ProgressTransfer::CodeFilePath()));
  engine.Layout();
  // The page asks for the box's place through a callback, so the answer is only meaningful after
  // layout.
  const Rect box = offered.area();
  EXPECT_GT(box.w, 600);
  EXPECT_GT(box.h, 100);
  EXPECT_FALSE(Shows("Код скопирован в буфер обмена"));
  // The note about the clipboard waits for the page to report success; offering the code is not
  // enough to show it.
  offered.copied(true);
  EXPECT_TRUE(Shows("Код скопирован в буфер обмена"));
  Press("ок");
  Frames(30);
  EXPECT_EQ(withdrawn, 1);

  Newcomer().Save();
  Press("Импорт прогресса");
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(asked->hint, "Вставь сюда код прогресса");
  EXPECT_EQ(asked->chooseFile, "Выбрать файл");
  // An empty result means the code was accepted; otherwise it is the reason for the caller. The
  // player sees the translated message instead.
  EXPECT_EQ(ImportProgressCode("not a code"), "not a progress code (wrong prefix)");
  EXPECT_TRUE(Shows("Код повреждён. Ничего не изменилось."));
  Press("ок");
  Frames(30);
  // Line breaks around a pasted code must be tolerated. This second attempt also works without
  // pressing the import button again.
  EXPECT_EQ(ImportProgressCode("\n" + offered.text + "\n"), "");
  Frames();
  EXPECT_TRUE(engine.activeScene()->root()->Find("Windows/ImportWindow")->activeSelf());
  Press("ок");
  Frames(30);
  EXPECT_EQ(Saved(), StoredRecord(Traveller()));

  // Away from the start screen, a code has nowhere to go.
  Start(static_cast<int>(GameScene::LevelSelection));
  EXPECT_EQ(ImportProgressCode(offered.text), "the start screen is not shown");
}

TEST_F(ProgressTransferTest, ALongCodeShowsItsStartAndEndInTheBox) {
  SaveRecord v = Traveller();
  // The 400 entries differ from each other, as 7919 and 10007 are both prime: 1 gives "7919Q" and
  // 2 gives "5831Q", from 15838 - 10007. They make the code far longer than the box can show.
  for (int i = 0; i < 400; ++i) v.decoys[0].push_back(std::to_string(i * 7919 % 10007) + "Q");
  v.Save();
  Open(0);
  Press("Export progress");
  const std::string code = platform::ReadFileText(ProgressTransfer::CodeFilePath()).value_or("");
  ASSERT_GT(code.size(), 200u);
  EXPECT_EQ(progress_code::Decode(code).record, StoredRecord(v));
  const std::string shown = ShownText("Windows/ExportWindow/Card/Code/Text");
  // Three rows of 36 characters are followed by an ellipsis and the last 35, which makes 36 again.
  // The extra 1 skips the file's newline: at size 300 the tail is characters 264 to 298.
  EXPECT_EQ(shown, code.substr(0, 36) + "\n" + code.substr(36, 36) + "\n" + code.substr(72, 36) +
                       "\n…" + code.substr(code.size() - 1 - 35, 35));
}
}  // namespace
