/*
 * Picks the ants' spontaneous lines and hands them on to be spoken. The Say functions look up an
 * ant, choose the wording for its hero and pass text and clip to SayReaction or SayReplacing; an
 * index that names no ant makes them do nothing. The Step functions are built to be called
 * repeatedly and keep their state in game.lines; they start no line while CurrentLine is 0 or
 * above. A reminder can set BunkersPending, which BunkersStep picks up in a later call.
 */
#include "game/reactions.h"

#include <cstddef>
#include <string>
#include <vector>

#include "game/dialog_lines.h"
#include "game/moves.h"
#include "platform/key_codes.h"

namespace vorn {

// Each text holds English, a bar, then Czech. HeroIndex picks among the four texts, so their order
// is the heroes' order, and Clip is the name HeroClip builds the recording's path from. SayAnswer
// draws Random(6), which must match the number of groups.
const TReactionGroup AnswerGroups[6] = {
    {"ImHere",
     {"I'm here.|Jsem tady.", "I am here!|Jsem tu!", "Adsum!|Zde!", "I'm here.|Jsem tady."}},
    {"Here", {"Here!|Tady!", "Here!|Tady!", "On place!|Na místě!", "Yep yep.|Jo jo."}},
    {"Okay", {"Okay...|Jasně...", "Fine.|Tak fajn.", "Surely...|Jistě...", "Okay...|Jasně..."}},
    {"AllRight",
     {"All right.|V pohodě.", "I'm ready!|Já můžu!", "Ready.|Připraven.", "All right.|V pohodě."}},
    {"10-4",
     {"Ten-four.|Jdu na to.", "I'm runnin'!|Peláším!", "Yes!|Ano!", "Ten-four.|Jdu na to."}},
    {"Roger", {"Roger.|Rozumím.", "Yep.|Jsem tady.", "Affirmative.|Provedu.", "Roger.|Rozumím."}},
};

const TReactionGroup CheerGroups[4] = {
    {"Excellent",
     {"Excellent!|Senzační!", "Wonderful!|Perfektní!", "Good!|Výborně!", "Great!|Bezva!"}},
    {"Yippie", {"Yippie!|Jupí!", "Yippie!|Jupí!", "Great!|Skvěle!", "Superb!|Paráda!"}},
    {"Hooray", {"Hooray!|Hurá!", "Wow!|Páni!", "Hooray!|Hurá!", "Whoopee!|Juchů!"}},
    {"GoodJob",
     {"Good job!|Dobrá práce!", "Perfect!|Bezvadně!", "Good job!|Dobrá práce!",
      "Good job!|Dobrá práce!"}},
};

const TReactionGroup RecordCheer = {
    "YippieRecord",
    {"Yippie, room record!|Jupí, rekord!", "Hooray, room record!|Hurá, rekord!",
     "Great, room record!|Skvěle, rekord!", "Superb, room record!|Juchů, rekord!"}};

const TReactionGroup RegretLine = {"Loss",
                                   {"So, that's it!|Tak, a je to!", "Oops!|Jejda!",
                                    "A mistake...|To jsem nechtěl...", "Sorree!|Pardón!"}};

const TReactionGroup ChordPraise = {
    "Cht",
    {"Bravo! I didn't know what you can do with your fingers...|Bravo! Netušil jsem, co všechno "
     "dovedeš s prsty...",
     "Wow, that was fun, wasn't it?|Páni, to byla ale fuška, co?",
     "Tremendous! It wasn't easy, was it?|Úžasné! Nebylo to snadné, že?",
     "Superb, I hope your fingers are all right...|Senzační, jen doufám, že máš prsty v "
     "pořádku..."}};

// The position of the fifth group matters: IdleReminderStep tests for index 4 to know that the
// anthill line was chosen, so reordering the groups would tie the bunkers reply to another
// reminder.
const TReactionGroup ReminderGroups[6] = {
    {"Remind1-",
     {"Hey, player, are you still playing?|Hej, hráči, takhle tu obrosteme mechem!",
      "Are you still there, player?|Hráči, jsi tam ještě?",
      "We should do something...|Měli bychom něco dělat...",
      "Is something going to happen?|Bude se něco dít?"}},
    {"Remind2-",
     {"This waiting is boring...|To čekání je děsná nuda...",
      "Haven't they already turned us off?|Nevypnuli nás už?",
      "Is someone still playing us?|Hraje nás ještě někdo?",
      "Can you hear us, player?|Hráči, slyšíš nás?"}},
    {"Remind3-",
     {"Player?|Hráči?", "Time's running...|To je doba...",
      "What do you think, does our player need a help?|Myslíte, že by hráč chtěl poradit?",
      "I would eat something...|Něco bych snědl..."}},
    {"Remind4-",
     {"Try something, perhaps it will be a good move...|Tak už něco zkus, třeba se trefíš...",
      "Do you at least want to chat, when you aren't playing?|Když už nehraješ, nechceš si "
      "alespoň povídat?",
      "What takes you so long?|To to trvá...",
      "I think I will also take a rest...|Asi taky usnu..."}},
    {"Remind5-",
     {"Is there anybody out there?|Je tam někdo?",
      "I wonder what the others are doing in our anthill now...|Co teď asi dělají u nás v "
      "mraveništi...",
      "Let's get up and do some exercises!|Vstávat a cvičit! Měli bychom se hýbat!",
      "Perhaps our player has gone away...|Možná hráč někam odešel..."}},
    {"Remind6-",
     {"It takes you quite a long time...|Nějak ti to trvá...", "Wake up, player!|Hráči, vzbuď se!",
      "We shouldn't waste our time...|Přece nebudeme pořád čekat...", "I'm hungry...|Mám hlad..."}},
};

namespace {

constexpr std::string_view SpeechFolder = "DATA\\SPEECH\\";

// Gives null for an index outside the room's ants. The pointer aims into room.Ants, so it holds
// only while that vector is unchanged.
const TAnt* AntAt(const GameState& game, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= game.room.Ants.size()) return nullptr;
    return &game.room.Ants[static_cast<std::size_t>(index)];
}

std::string GroupClip(const GameState& game, const TReactionGroup& group, Hero hero) {
    return HeroClip(game, SpeechFolder, group.Clip, hero);
}

}  // namespace

void SayAnswer(GameState& game, TickContext& context, std::int32_t antIndex) {
    const TAnt* ant = AntAt(game, antIndex);
    if (!ant) return;
    const TReactionGroup& group = AnswerGroups[context.random.Random(6)];
    SayReaction(game, context, HeroNumber(ant->Hero), group.Texts[HeroIndex(ant->Hero)], 0,
                GroupClip(game, group, ant->Hero));
}

void SayCheer(GameState& game, TickContext& context, bool record) {
    const TAnt* ant = AntAt(game, game.room.CurrentAnt);
    if (!ant) return;
    const TReactionGroup& group = record ? RecordCheer : CheerGroups[context.random.Random(4)];
    SayReplacing(game, context, HeroNumber(ant->Hero), group.Texts[HeroIndex(ant->Hero)],
                 GroupClip(game, group, ant->Hero));
}

void SayRegret(GameState& game, TickContext& context) {
    const TAnt* ant = AntAt(game, game.room.CurrentAnt);
    if (!ant) return;
    SayReplacing(game, context, HeroNumber(ant->Hero), RegretLine.Texts[HeroIndex(ant->Hero)],
                 GroupClip(game, RegretLine, ant->Hero));
}

void SayCry(GameState& game, TickContext& context, std::int32_t antIndex) {
    const TAnt* ant = AntAt(game, antIndex);
    if (!ant) return;
    const Hero hero = ant->Hero;
    // Zob has its own spelling of the first cry, but the clip is looked up under the name Aaa for
    // every hero.
    if (context.random.Random(2) == 0) {
        SayReplacing(game, context, HeroNumber(hero), hero == Hero::Zob ? "Eee!|Ááá!" : "Aaa!|Ááá!",
                     HeroClip(game, "DATA\\Speech\\", "Aaa", hero));
    } else {
        SayReplacing(game, context, HeroNumber(hero), "He - elp!|Po - móc!",
                     HeroClip(game, "DATA\\Speech\\", "Help", hero));
    }
}

bool ChordKeyHeld(const GameState& game) {
    const std::vector<std::int32_t>& keys = game.input.KeysOf(Action::Chord);
    // Reads the flags that FingerChordStep keeps, so the answer is as recent as that function's
    // last call.
    for (std::size_t k = 0; k < keys.size() && k < MostChordKeys; ++k) {
        // A volume key in the chord would keep itself from working.
        const bool volume = keys[k] >= DIK_F5 && keys[k] <= DIK_F8;
        if (!volume && game.lines.ChordHeld[k]) return true;
    }
    return false;
}

void FingerChordStep(GameState& game, TickContext& context) {
    LineState& lines = game.lines;
    const TKit& kit = context.kit;
    const std::vector<std::int32_t>& keys = game.input.KeysOf(Action::Chord);
    // An empty chord would otherwise count as fully held and be answered by the right button
    // alone.
    bool all = !keys.empty();
    // Held keys are remembered from press and release events. Release is tested second, so a key
    // that went down and up within one poll counts as up.
    for (std::size_t k = 0; k < keys.size() && k < MostChordKeys; ++k) {
        if (kit.KeyPressed(keys[k])) lines.ChordHeld[k] = true;
        if (kit.KeyReleased(keys[k])) lines.ChordHeld[k] = false;
        all = all && lines.ChordHeld[k];
    }
    constexpr std::int32_t RightButton = 1;
    // Letting go of a chord key or of the right button arms the praise again.
    if (!all || !kit.MouseButtonDown(RightButton)) {
        lines.ChordAnswered = false;
        return;
    }
    if (lines.ChordAnswered) return;
    // Marked before the checks below, so a chord completed while a line is current or a replay
    // runs uses up its answer; it must be let go and held again.
    lines.ChordAnswered = true;
    if (lines.CurrentLine >= 0 || ReplayRunning(game)) return;
    const TAnt* ant = AntAt(game, game.room.CurrentAnt);
    if (!ant) return;
    SayReaction(game, context, HeroNumber(ant->Hero), ChordPraise.Texts[HeroIndex(ant->Hero)], 6,
                GroupClip(game, ChordPraise, ant->Hero));
}

void IdleReminderStep(GameState& game, TickContext& context) {
    LineState& lines = game.lines;
    const std::uint32_t now = context.Now();
    if (lines.CurrentLine >= 0 || ReplayRunning(game) || game.moves.ReplayFinished) return;
    // Unsigned subtraction survives a wrapping clock. A silence exactly as long as IdleDelay still
    // waits.
    if (now - game.moves.LastActivityTime <= lines.IdleDelay) return;
    const std::string_view code = CurrentCode(game.room);
    // Only a one-character code can match, so longer room codes go on to the reminder.
    if (code.size() == 1 && HeroLetters.find(code[0]) != std::string_view::npos) return;
    // Without ants there is nobody to choose, and the index below would reach into an empty list.
    if (game.room.Ants.empty()) return;

    const TAnt& ant = game.room.Ants[static_cast<std::size_t>(
        context.random.Random(static_cast<std::int32_t>(game.room.Ants.size())))];
    const Hero hero = ant.Hero;
    // Gorandic draws 0 to 4 and a 4 becomes 5, so it gets 0, 1, 2, 3 or 5; the other heroes get 0
    // to 3.
    std::int32_t param = context.random.Random(hero == Hero::Gorandic ? 5 : 4);
    if (param == 4) param = 5;
    // The reminder itself counts as activity, and a fresh delay is drawn each time, so the next
    // one comes after more than 25000 to 32999 ms of further silence.
    game.moves.LastActivityTime = now;
    lines.IdleDelay = 25000 + static_cast<std::uint32_t>(context.random.Random(8000));
    const std::int32_t groupIndex = context.random.Random(6);
    const TReactionGroup& group = ReminderGroups[groupIndex];
    const std::int32_t index =
        SayReaction(game, context, HeroNumber(hero), group.Texts[HeroIndex(hero)], param,
                    GroupClip(game, group, hero));
    game.room.DialogLines[static_cast<std::size_t>(index)].Param = param;
    // Only Zob's text in this group mentions the anthill, so the same group spoken by another hero
    // asks for no reply.
    if (groupIndex == 4 && hero == Hero::Zob) lines.BunkersPending = true;
}

void BunkersStep(GameState& game, TickContext& context) {
    LineState& lines = game.lines;
    if (lines.CurrentLine >= 0 || !lines.BunkersPending) return;
    // Leaves a gap of at least 100 ms between the end of the last line and the reply.
    if (context.Now() - lines.LineEndTime <= 99) return;
    for (const TAnt& ant : game.room.Ants) {
        // The first Pirk in the list speaks, and the return below keeps a second one from
        // answering too.
        if (ant.Hero != Hero::Pirk) continue;
        const std::int32_t index = SayReaction(
            game, context, HeroNumber(Hero::Pirk), BunkersText, 2,
            "DATA\\SPEECH\\Remind5a_" + std::to_string(game.language.Language) + ".mp3");
        game.room.DialogLines[static_cast<std::size_t>(index)].Param = 2;
        return;
    }
}

}  // namespace vorn
