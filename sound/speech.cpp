/*
 * Plays one clip at a time by keeping a sample, a channel and a file name that a start replaces
 * and a stop resets together.
 */
#include "sound/speech.h"

namespace vorn {

bool TSpeechPlayer::PlayMP3(const std::string& fileName) {
    StopMP3();
    const std::string real = realPath_ ? realPath_(fileName) : std::string();
    if (real.empty()) return false;
    speechSample_ = device_.SampleLoad(real);
    speechChannel_ = speechSample_ != 0 ? device_.PlaySample(speechSample_) : -1;
    speechFile_ = fileName;
    return speechChannel_ != -1;
}

bool TSpeechPlayer::StopMP3() {
    // Taken before the fields are reset: a clip that loaded but got no channel is still freed
    // below, yet gives false.
    const bool both = speechSample_ != 0 && speechChannel_ != -1;
    if (speechChannel_ != -1) device_.StopChannel(speechChannel_);
    if (speechSample_ != 0) {
        device_.SampleFree(speechSample_);
        speechSample_ = 0;
    }
    speechFile_.clear();
    speechChannel_ = -1;
    return both;
}

bool TSpeechPlayer::IsPlayingMP3() const {
    return speechChannel_ != -1 && device_.IsPlaying(speechChannel_);
}

}  // namespace vorn
