// The kit without a window: draws into a picture in memory, records every drawing call as a
// readable line, takes its input from the test and its time from a clock the test sets.
#pragma once

#include <string>
#include <vector>

#include "platform/kit_common.h"
#include "platform/soft_raster.h"

namespace vorn {

// A clock that moves only when told to.
class THeadlessClock : public TClock {
  public:
    std::uint32_t GetTickCount() const override {
        return static_cast<std::uint32_t>(micro_ / 1000u);
    }
    std::uint64_t MicroSeconds() const override { return micro_; }
    void SetTickCount(std::uint32_t ms) { micro_ = std::uint64_t{ms} * 1000u; }
    void Advance(std::uint32_t ms) { micro_ += std::uint64_t{ms} * 1000u; }
    void AdvanceMicroSeconds(std::uint64_t us) { micro_ += us; }

  private:
    std::uint64_t micro_ = 0;
};

class THeadlessKit : public TKitCommon {
  public:
    // Recording is on from the start; turn it off with SetRecording(false).
    THeadlessKit();

    // Scripted input: these change the live state, PollInput makes them visible.
    TInputState& Input() { return input_; }
    void PressKey(std::int32_t key) { input_.SetKey(key, true); }
    void ReleaseKey(std::int32_t key) { input_.SetKey(key, false); }
    void SetButton(std::int32_t button, bool down) { input_.SetButton(button, down); }
    void MovePointer(std::int32_t x, std::int32_t y) { input_.SetPointer(x, y); }
    void TypeText(const std::string& utf8) { typed_ += utf8; }

    THeadlessClock& TestClock() { return clock_; }
    const TClock& Clock() const override { return clock_; }

    // The frame as drawn so far.
    const TPicture& Frame() const { return raster_.Frame(); }
    // Message boxes shown, as "caption|text".
    const std::vector<std::string>& MessageBoxes() const { return boxes_; }
    std::int32_t PresentCount() const { return presents_; }
    bool PointerShown() const { return pointerShown_; }

    // Device and window.
    std::int32_t StartDevice() override;
    std::int32_t OpenDevice() override;
    void StopDevice() override;
    std::string LastError() const override { return error_; }
    // Makes the next StartDevice/OpenDevice fail, to test start-up failure paths.
    void FailDevice(const std::string& why) { failDevice_ = why; }
    void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    bool Fullscreen() const override { return fullscreen_; }
    void RaiseWindow() override {}
    void ShowMessageBox(std::string_view caption, std::string_view text, bool error) override;
    bool PumpEvents() override { return !quit_; }
    void RequestQuit() override { quit_ = true; }
    Result<void> SaveFrame(const std::string& pngPath) override;

    void ShowSystemPointer(bool show) override { pointerShown_ = show; }
    void WarpPointer(std::int32_t x, std::int32_t y) override { input_.SetPointer(x, y); }
    void StartTextEntry() override { textEntry_ = true; }
    void StopTextEntry() override { textEntry_ = false; }
    std::string TakeTypedText() override;

  protected:
    void DoPresentFrame() override { ++presents_; }
    void DoClear(TColour colour) override { raster_.Clear(colour); }
    void DoClip(const TRect& rect) override { raster_.SetClip(rect); }
    void DoFill(const TRect& rect, const TDrawMode& mode) override { raster_.Fill(rect, mode); }
    void DoLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, TColour colour1,
                TColour colour2, TBlend blend) override {
        raster_.Line(x1, y1, x2, y2, colour1, colour2, blend);
    }
    void DoBlit(const TBlit& blit) override { raster_.Blit(blit); }

  private:
    THeadlessClock clock_;
    TSoftRaster raster_;
    std::vector<std::string> boxes_;
    std::string error_;
    std::string failDevice_;
    std::string typed_;
    bool textEntry_ = false;
    bool fullscreen_ = false;
    bool quit_ = false;
    bool pointerShown_ = true;
    std::int32_t presents_ = 0;
};

}  // namespace vorn
