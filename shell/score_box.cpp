/*
 * Runs a modal box for the online score, with either an editable line or a yes/no question, and
 * supplies the service settings and today's date. TKitScorePrompt owns the loop: it pumps the
 * kit's events, lets TScoreBox poll, edit and draw one frame, then sleeps or calls betweenFrames_.
 * An answer ends the loop at once, while a closed window or a false from betweenFrames_ ends it
 * without one. TScoreBox keeps the line between frames and leaves all its editing to
 * EditScoreLine.
 */
#include "shell/score_box.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#ifndef VORN_SCORE_ADDRESS
#define VORN_SCORE_ADDRESS "http://localhost:8642"
#endif
#ifndef VORN_SCORE_KEY
#define VORN_SCORE_KEY ""
#endif

namespace vorn {

namespace {

// In UTF-8 each byte after a character's first has 10 as its top two bits, so a byte with other
// top bits begins a character. C3 A9 is thus one character: C3 begins it, A9 does not.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) count += StartsCharacter(c) ? 1 : 0;
    return count;
}

}  // namespace

// Typed text goes in before the backspaces are applied, so a backspace from the same poll removes
// the newest character. The limit counts characters, not bytes, so accented text gets the same
// room as plain text.
void EditScoreLine(std::string& line, std::string_view typed, std::int32_t backspaces) {
    std::size_t count = CharacterCount(line);
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t end = i + 1;
        while (end < typed.size() && !StartsCharacter(typed[end])) ++end;
        // Without the cast, a lead byte such as C3 would be negative where char is signed, and the
        // test against 0x20 would drop it as a control character.
        const auto first = static_cast<unsigned char>(typed[i]);
        if (count < ScoreBoxMaxChars && first >= 0x20 && first != 0x7F) {
            line.append(typed.substr(i, end - i));
            ++count;
        }
        i = end;
    }
    for (std::int32_t i = 0; i < backspaces && !line.empty(); ++i) {
        // Walks back to the first byte of the last character, so no partial sequence is left. For
        // the bytes 61 C3 A9, start moves from 2 to 1 and only 61 remains.
        std::size_t start = line.size() - 1;
        while (start > 0 && !StartsCharacter(line[start])) --start;
        line.erase(start);
    }
}

bool TScoreBox::Step(TKit& kit) {
    kit.PollInput();
    EditScoreLine(line_, kit.TakeTypedText(), kit.KeyPressed(DIK_BACK) ? 1 : 0);
    bool done = false;
    if (kit.KeyReleased(DIK_RETURN) || kit.KeyReleased(DIK_NUMPADENTER)) done = true;
    // Tested after Enter, so Esc wins when both are released in one poll. The line is cleared
    // before Draw, so the last frame already shows it empty.
    if (kit.KeyReleased(DIK_ESCAPE)) {
        line_.clear();
        done = true;
    }
    Draw(kit, {});
    return done;
}

std::optional<bool> TScoreBox::StepQuestion(TKit& kit, std::string_view keys) {
    kit.PollInput();
    kit.TakeTypedText();  // the keys answer; nothing is typed
    std::optional<bool> answer;
    for (const std::int32_t yes : {DIK_RETURN, DIK_NUMPADENTER, DIK_Y, DIK_A})
        if (kit.KeyReleased(yes)) answer = true;
    // The no keys are tested last and overwrite a yes from the same poll.
    for (const std::int32_t no : {DIK_ESCAPE, DIK_N})
        if (kit.KeyReleased(no)) answer = false;
    Draw(kit, keys);
    return answer;
}

// Non-empty keys select the question layout, which leaves early; otherwise the text field is
// drawn. The kit's font settings are shared with the game, so both ways out must put the saved
// ones back.
void TScoreBox::Draw(TKit& kit, std::string_view keys) const {
    const TFontSettings font = kit.Font();
    kit.Font() = TFontSettings{};
    kit.Font().TextTags = false;  // the player's text is shown as typed
    kit.BeginFrame();
    kit.ClearScreen(MakeColour(8, 12, 24));
    const std::int32_t width = 600;
    const std::int32_t height = 170;
    const std::int32_t left = (kit.Width() - width) / 2;
    const std::int32_t top = (kit.Height() - height) / 2;
    kit.FillArea(left, top, width, height, MakeColour(36, 44, 70, 235), EffectBlend);
    kit.DrawFrame(left, top, width, height, MakeColour(200, 210, 240), EffectBlend);
    kit.FillArea(left + 1, top + 1, width - 2, 30, MakeColour(60, 76, 120), EffectBlend);
    kit.DrawString(caption_, left + 12, top + 6, ColourWhite, EffectBlend);
    kit.DrawString(prompt_, left + 20, top + 52, MakeColour(230, 230, 200), EffectBlend);
    if (!keys.empty()) {
        kit.DrawString(keys, left + 20, top + 100, MakeColour(170, 180, 210), EffectBlend);
        kit.EndFrame();
        kit.PresentFrame();
        kit.Font() = font;
        return;
    }
    const TRect field{left + 20, top + 92, left + width - 20, top + 130};
    kit.FillRect(field, MakeColour(12, 16, 28), EffectBlend);
    kit.DrawFrame(field.Left, field.Top, field.Right - field.Left, field.Bottom - field.Top,
                  MakeColour(150, 160, 190), EffectBlend);
    kit.SetClip(field);
    // The caret changes every 500 ms of the kit's clock: at 100000 the quotient is 200, even, so
    // it shows; at 100500 it is 201 and it is hidden.
    const bool caretOn = (kit.GetTickCount() / 500) % 2 == 0;
    kit.DrawString(line_ + (caretOn ? "_" : ""), field.Left + 8, field.Top + 8, ColourWhite,
                   EffectBlend);
    kit.ResetClip();
    kit.EndFrame();
    kit.PresentFrame();
    kit.Font() = font;
}

// Esc returns an empty string, which is still an answer; nullopt means the window closed or
// betweenFrames_ gave up. If that happens before the first Step, the game's pointer keeps its old
// position.
std::optional<std::string> TKitScorePrompt::AskLine(std::string_view caption,
                                                    std::string_view prompt) {
    kit_.WarpPointer(pointerX_, pointerY_);
    kit_.ShowSystemPointer(true);
    kit_.StartTextEntry();
    kit_.TakeTypedText();  // nothing typed before the box opened goes into it
    TScoreBox box{std::string(caption), std::string(prompt)};
    std::optional<std::string> answer;
    bool polled = false;
    while (kit_.PumpEvents()) {
        polled = true;
        if (box.Step(kit_)) {
            answer = box.Line();
            break;
        }
        if (!betweenFrames_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        } else if (!betweenFrames_()) {
            break;
        }
    }
    kit_.StopTextEntry();
    kit_.ShowSystemPointer(false);
    if (polled) {  // the pointer as of the box's last poll, which came after the warp
        pointerX_ = kit_.MouseX();
        pointerY_ = kit_.MouseY();
    }
    return answer;
}

bool TKitScorePrompt::AskYesNo(std::string_view caption, std::string_view question,
                               std::string_view keys) {
    TScoreBox box{std::string(caption), std::string(question)};
    std::optional<bool> answer;
    while (!answer && kit_.PumpEvents()) {
        answer = box.StepQuestion(kit_, keys);
        // Leaving here keeps an answered question from using up another tick of a script.
        if (answer) break;
        // A scripted run paces the box as it does the line boxes; its end is a no.
        if (!betweenFrames_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        } else if (!betweenFrames_()) {
            break;
        }
    }
    return answer.value_or(false);
}

void TKitScorePrompt::OpenAddress(std::string_view address) {
    kit_.OpenUrl(address);
}

// Only a null from getenv keeps the build's default, so a variable that is set but empty still
// replaces it.
TScoreService ScoreServiceSetting() {
    TScoreService service{VORN_SCORE_ADDRESS, VORN_SCORE_KEY};
    if (const char* address = std::getenv("VORN_SCORE_ADDRESS")) service.BaseAddress = address;
    if (const char* key = std::getenv("VORN_SCORE_KEY")) service.ServiceKey = key;
    return service;
}

// The C library counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 becomes
// 2025 and 1. The weekday is passed on unchanged, with Sunday as 0.
TScoreDate TodayForScore() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

}  // namespace vorn
