// Asking for the name once, reusing the shortcut afterwards, and submitting only when every
// built-in room is solved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "platform/text_files.h"
#include "rooms/score_address.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Answers the boxes from a list and remembers what was asked.
class ScriptedPrompt final : public IScorePrompt {
  public:
    // Handed out from the front, one for each box. Once the list is empty AskLine returns nullopt,
    // which is how a test plays the window being closed.
    std::deque<std::string> answers;
    std::vector<std::pair<std::string, std::string>> asked;  // caption, prompt
    // The request is recorded before the answers are looked at, so a box that got no answer still
    // counts in asked.
    std::optional<std::string> AskLine(std::string_view caption, std::string_view prompt) override {
        asked.emplace_back(caption, prompt);
        if (answers.empty()) return std::nullopt;
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The reply to every yes/no question. It starts as false, so a test that does not set it opens
    // no address.
    bool openIt = false;
    std::vector<std::string> questions;  // caption, question and keys, one text
    std::vector<std::string> opened;
    bool AskYesNo(std::string_view caption, std::string_view question,
                  std::string_view keys) override {
        questions.push_back(std::string(caption) + " / " + std::string(question) + " / " +
                            std::string(keys));
        return openIt;
    }
    void OpenAddress(std::string_view address) override { opened.emplace_back(address); }
};

// One string serves as both name and code. A best of 0 steps is how the tests below write an
// unsolved room.
TMistnost Room(std::string code, std::int32_t best) {
    TMistnost room;
    room.Name = code;
    room.Code = std::move(code);
    room.BestSteps = best;
    return room;
}

class ScoreSubmissionTest : public ::testing::Test {
  protected:
    // The process id and the test name in the folder's name keep test processes running side by
    // side apart. What an earlier run may have left under the same name is removed first, because
    // a leftover shortcut would supply a name and the boxes would not appear.
    void SetUp() override {
        folder_.Base = fs::temp_directory_path() /
                       ("vorn-score-" + std::to_string(getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_.Base);
        fs::create_directories(folder_.Base / "DATA" / "LEVELS");
        // A and B are the rooms that count: 30 + 50 = 80. The other two have small records of
        // their own, so counting one of them by mistake would show as 81 or 89 in the address.
        state_.Rooms = {Room("A", 30), Room("B", 50), Room("Goodbye", 1),
                        Room("User created room", 9)};
    }
    void TearDown() override { fs::remove_all(folder_.Base); }

    // Language and date are fixed so the written text can be compared exactly. The submission is
    // given pointers to md5_ and prompt_ of the fixture, so it must not outlive the test.
    TScoreSubmission Submission(std::int32_t language) {
        return TScoreSubmission({folder_,
                                 {"http://score.example", "a1b2c3d4e5"},
                                 &md5_,
                                 &prompt_,
                                 [language] { return language; },
                                 [] {
                                     // Year, month, day and weekday. The weekday is passed in and
                                     // not worked out here: 1 gives the Monday, or "pondělí", that
                                     // the tests look for.
                                     return TScoreDate{2004, 5, 3, 1};
                                 }});
    }
    fs::path Shortcut() const { return folder_.Base / "SendSolution.url"; }
    std::string ShortcutText() const { return ReadWholeFile(Shortcut()).value_or("(missing)"); }

    TGameFolder folder_;
    RoomState state_;
    TLibcryptoMd5 md5_;
    ScriptedPrompt prompt_;
};

TEST_F(ScoreSubmissionTest, AsksUntilANameIsGivenThenForTheEmail) {
    // Two blank answers, one of spaces and one empty, each bring the name box back. The third is
    // trimmed and its round brackets become square ones, since round brackets enclose the date and
    // total in the player text. The e-mail address is trimmed too.
    prompt_.answers = {"   ", "", " Jiří (boss) ", "  jiri@ants.cz "};
    TScoreSubmission submission = Submission(2);
    submission.SubmitScore(state_);
    EXPECT_EQ(submission.LastError(), "");
    const std::vector<std::pair<std::string, std::string>> asked = {
        {"Online HiScore systém", "Zadejte své jméno:"},
        {"Online HiScore systém", "Zadejte své jméno:"},
        {"Online HiScore systém", "Zadejte své jméno:"},
        {"Online HiScore systém", "Zadejte svou e-mailovou adresu:"},
    };
    EXPECT_EQ(prompt_.asked, asked);
    // Total 80: A 30 + B 50; the farewell room and the user room entry are left out.
    EXPECT_EQ(ReadScoreShortcut(ShortcutText()).Name, "Jiří [boss]");
    EXPECT_EQ(ReadScoreShortcut(ShortcutText()).Email, "jiri@ants.cz");
    // The score falls as the steps rise: 1000000 - 80 = 999920. The plain total travels beside it
    // in rand.
    EXPECT_NE(ShortcutText().find("&score=999920&email=jiri@ants.cz&rand=80&check="),
              std::string::npos)
        << ShortcutText();
    // In Czech the date is Czech too: "pondělí 3. května 2004" in Windows-1250, encoded.
    EXPECT_NE(ShortcutText().find("(pond%ECl%ED%203.%20kv%ECtna%202004,%2080%20krok%F9)"),
              std::string::npos)
        << ShortcutText();
}

// The first submission asks for both answers and writes total 80. The second must replace the file
// with the new total without opening a box.
TEST_F(ScoreSubmissionTest, ANewRecordRewritesTheShortcutKeepingNameAndEmail) {
    prompt_.answers = {"Harík", "h@ants.cz"};
    Submission(1).SubmitScore(state_);
    ASSERT_EQ(prompt_.asked.size(), 2u);
    const std::string first = ShortcutText();
    ASSERT_NE(first.find("rand=80&"), std::string::npos) << first;

    state_.Rooms[1].BestSteps = 45;  // a better record: total 75
    // A new object cannot remember the name from the first call, and the scripted answers are used
    // up, so the shortcut on disk is the one source left for the name and the e-mail address.
    TScoreSubmission again = Submission(1);
    again.SubmitScore(state_);
    EXPECT_EQ(again.LastError(), "");
    EXPECT_EQ(prompt_.asked.size(), 2u) << "the name and e-mail come from the shortcut";
    const TLibcryptoMd5 md5;
    // The whole file is compared with one built from the same inputs, so the check value and the
    // layout around the address are covered as well. The new total is 30 + 45 = 75.
    EXPECT_EQ(ShortcutText(),
              ScoreShortcutBytes(BuildScoreUrl({"http://score.example", "a1b2c3d4e5"}, md5, "Harík",
                                               "h@ants.cz", 75, "Monday, 3 May 2004", 1)));
    EXPECT_NE(ShortcutText().find("player=Har%EDk%20(Monday,%203%20May%202004,%2075%20steps)"),
              std::string::npos)
        << ShortcutText();
}

// The blank answer brings the name box up again and the second box gets nullopt. That ends the
// submission with an error, before the e-mail box and before a file is written, hence two entries
// in asked.
TEST_F(ScoreSubmissionTest, ClosingTheGameDuringTheNameBoxWritesNothing) {
    prompt_.answers = {" "};  // then the window closes
    TScoreSubmission submission = Submission(1);
    submission.SubmitScore(state_);
    EXPECT_FALSE(submission.LastError().empty());
    EXPECT_EQ(prompt_.asked.size(), 2u);
    EXPECT_FALSE(fs::exists(Shortcut()));
}

TEST_F(ScoreSubmissionTest, WithoutAUsableServiceNothingIsAskedOrWritten) {
    // The address is usable but the key is empty, and that alone has to stop the submission.
    // Answers are supplied below so that a lack of them cannot be what stops it.
    TScoreSubmission submission({folder_,
                                 {"http://score.example", ""},
                                 &md5_,
                                 &prompt_,
                                 [] { return 1; },
                                 [] { return TScoreDate{}; }});
    prompt_.answers = {"Pirk", ""};
    submission.SubmitScore(state_);
    EXPECT_FALSE(submission.LastError().empty());
    EXPECT_TRUE(prompt_.asked.empty());
    EXPECT_FALSE(fs::exists(Shortcut()));
}

TEST_F(ScoreSubmissionTest, SavingProgressSubmitsOnlyWhenEveryBuiltInRoomIsSolved) {
    prompt_.answers = {"Zob", ""};
    TScoreSubmission submission = Submission(1);
    // Room A and the user room still have records of 30 and 9, so the zero of B is what holds the
    // submission back. Saving itself must succeed all the same.
    state_.Rooms[1].BestSteps = 0;  // B unsolved; the user room's record does not count
    ASSERT_TRUE(SaveProgress(folder_, state_, submission));
    EXPECT_FALSE(fs::exists(Shortcut()));
    EXPECT_TRUE(prompt_.asked.empty());

    state_.Rooms[1].BestSteps = 50;
    ASSERT_TRUE(SaveProgress(folder_, state_, submission));
    // An empty e-mail answer is accepted: the field stays in the address with nothing after the
    // equals sign.
    EXPECT_NE(ShortcutText().find("player=Zob%20(Monday,%203%20May%202004,%2080%20steps)"
                                  "&score=999920&email=&rand=80&check="),
              std::string::npos)
        << ShortcutText();

    state_.IsUserRoom = true;  // a custom room's record never submits
    // The shortcut of the step before has to go first, or the last expectation would find that old
    // file.
    fs::remove(Shortcut());
    fs::create_directories(folder_.Base / "DATA" / "UserLevels");
    std::ofstream(folder_.Base / "DATA" / "UserLevels" / "mine.usr") << "room\r\n";
    state_.Rooms.back().Code = "DATA\\UserLevels\\mine.usr";
    ASSERT_TRUE(SaveProgress(folder_, state_, submission));
    EXPECT_FALSE(fs::exists(Shortcut()));
}

TEST_F(ScoreSubmissionTest, OffersToOpenTheWrittenAddress) {
    for (const bool yes : {false, true}) {
        // The new value goes into the same object, so pointers to prompt_ stay valid while the
        // questions and answers of the previous round are dropped.
        prompt_ = ScriptedPrompt{};
        prompt_.answers = {"Zob", ""};
        prompt_.openIt = yes;
        // Two rounds cover both languages and both replies: English with no, Czech with yes.
        TScoreSubmission submission = Submission(yes ? 2 : 1);
        submission.SubmitScore(state_);
        ASSERT_EQ(submission.LastError(), "");
        ASSERT_EQ(prompt_.questions.size(), 1u);
        EXPECT_EQ(prompt_.questions[0],
                  yes ? "Online HiScore systém / Otevřít tabulku výsledků v prohlížeči hned? / "
                        "Enter: ano, Esc: ne"
                      : "Online HiScore system / Open the score table in your browser now? / "
                        "Enter: yes, Esc: no");
        if (yes) {
            ASSERT_EQ(prompt_.opened.size(), 1u);
            // The address of the shortcut just written, as it stands in the file.
            EXPECT_NE(ShortcutText().find("URL=" + prompt_.opened[0] + "\r\n"), std::string::npos)
                << prompt_.opened[0];
            EXPECT_TRUE(prompt_.opened[0].starts_with("http://score.example/savescore.php?gid=2&"));
        } else {
            EXPECT_TRUE(prompt_.opened.empty());
        }
        // A shortcut left here would give the next round its name and e-mail address, and the
        // round would no longer start like a first submission.
        fs::remove(Shortcut());
    }
}

TEST_F(ScoreSubmissionTest, OffersNothingWhenNothingWasWritten) {
    prompt_.answers = {"Zob", ""};
    // The reply would be yes, so opened stays empty because no question was put and not because it
    // was declined.
    prompt_.openIt = true;
    TScoreSubmission submission({folder_,
                                 {"http://score.example", ""},
                                 &md5_,
                                 &prompt_,
                                 [] { return 1; },
                                 [] { return TScoreDate{}; }});
    submission.SubmitScore(state_);
    EXPECT_NE(submission.LastError(), "");
    EXPECT_TRUE(prompt_.questions.empty());
    EXPECT_TRUE(prompt_.opened.empty());
}

}  // namespace
}  // namespace vorn
