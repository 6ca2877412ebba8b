#include "sound/music_player.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace vorn {

namespace {

// The worker checks the device this often; a request wakes it at once.
constexpr auto PassWait = std::chrono::milliseconds(5);

// The integer nearest to n / 2, halves going to the even neighbour.
std::int32_t HalfRoundedEven(std::int32_t n) {
    // 5 gives 2 and 7 gives 4. For 1 the result is 0, and Random(0) is 0, so a list of one track
    // still yields its index 0.
    const std::int32_t half = n / 2;
    if (n % 2 == 0) return half;
    return half % 2 == 0 ? half : half + 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The worker

TOpenThread::TOpenThread(TMusicPlayer& partner, MusicDevice& device, IMusicFolders& folders)
    : partner_(&partner), device_(device), folders_(folders) {}

TOpenThread::~TOpenThread() {
    Terminate();
}

void TOpenThread::Start() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void TOpenThread::Terminate() {
    // The flag is set before Wake so that the woken worker sees it. Clearing partner_ after the
    // join lets a second call, such as the destructor's, pass without touching the player.
    terminated_ = true;
    if (partner_ != nullptr) partner_->Wake();
    if (thread_.joinable()) thread_.join();
    partner_ = nullptr;
}

std::string TOpenThread::LastError() const {
    std::lock_guard lock(errorMutex_);
    return lastError_;
}

void TOpenThread::Fail(const char* text) {
    std::lock_guard lock(errorMutex_);
    lastError_ = text;
}

bool TOpenThread::NeedTrack() {
    if (deviceOpen_) return true;
    Fail("No MCI device open");
    return false;
}

bool TOpenThread::OpenTrack(const std::string& track) {
    CloseTrack();
    if (!device_.Open(folders_.RealPath(track))) return false;
    deviceOpen_ = true;
    fileName_ = track;
    opened_ = true;
    partner_->Wake();
    return true;
}

void TOpenThread::CloseTrack() {
    if (!deviceOpen_) return;
    device_.Close();
    deviceOpen_ = false;
    fileName_.clear();
}

bool TOpenThread::PlayTrack() {
    if (!NeedTrack()) return false;
    device_.Play();
    return true;
}

bool TOpenThread::StopTrack() {
    if (!NeedTrack()) return false;
    device_.Stop();
    return true;
}

bool TOpenThread::RewindTrack() {
    if (!NeedTrack()) return false;
    device_.Rewind();
    return true;
}

std::optional<std::string> TOpenThread::ChooseTrack(std::int32_t listIndex) {
    TMusicPlayer& player = *partner_;
    std::lock_guard lock(player.mutex_);
    const auto index = static_cast<std::size_t>(listIndex);
    if (listIndex < 0 || index >= player.playLists_.size()) return std::nullopt;
    std::vector<std::string>& list = player.playLists_[index];
    const auto n = static_cast<std::int32_t>(list.size());
    if (n == 0) return std::nullopt;
    // Chosen from the first half and moved to the end: a track comes back only after about
    // half of the list has played after it.
    const std::int32_t k = player.Random(HalfRoundedEven(n));
    std::string track = list[static_cast<std::size_t>(k)];
    list.erase(list.begin() + k);
    list.push_back(track);
    player.lastChosen_ = track;
    return track;
}

void TOpenThread::LeaveOut(std::int32_t listIndex, const std::string& track) {
    TMusicPlayer& player = *partner_;
    std::lock_guard lock(player.mutex_);
    const auto index = static_cast<std::size_t>(listIndex);
    if (listIndex >= 0 && index < player.playLists_.size())
        std::erase(player.playLists_[index], track);
}

std::optional<bool> TOpenThread::PlayFrom(std::int32_t list, bool& failed) {
    TMusicPlayer& player = *partner_;
    while (const std::optional<std::string> track = ChooseTrack(list)) {
        if (!OpenTrack(*track)) {
            failed = true;
            LeaveOut(list, *track);
            continue;
        }
        if (autoRewind_ && device_.Position() == device_.Length() && !RewindTrack()) return false;
        if (!PlayTrack()) return false;
        player.playRequested_ = false;
        player.musicPlaying_ = true;
        return true;
    }
    return std::nullopt;
}

bool TOpenThread::PlayNextTrack() {
    std::int32_t current = 0;
    {
        std::lock_guard lock(partner_->mutex_);
        current = partner_->currentList_;
    }
    // A file that does not open (a broken or foreign file in a player's folder) is left out of
    // its list and the next track is tried.
    bool failed = false;
    if (const auto played = PlayFrom(current, failed)) return *played;
    // With no track the one that plays goes on; at its end this runs again.
    if (deviceOpen_) return true;
    // Nothing plays and the current list has nothing that opens: the game's own tunes.
    if (current != FallbackMusicList)
        if (const auto played = PlayFrom(FallbackMusicList, failed)) return *played;
    if (!failed) return true;
    Fail("Error");  // not one track would open
    return false;
}

void TOpenThread::Run() {
    TMusicPlayer& player = *partner_;
    bool anyTrack = false;
    {
        std::lock_guard lock(player.mutex_);
        for (const auto& list : player.playLists_) anyTrack = anyTrack || !list.empty();
    }
    bool fine = anyTrack && PlayNextTrack();
    while (fine && !terminated_) {
        if (player.stopRequested_) {
            fine = StopTrack() && RewindTrack();
            if (!fine) break;
            player.musicPlaying_ = false;
            player.stopRequested_ = false;
        }
        if (!player.musicPlaying_ && player.playRequested_) {
            if (!PlayTrack()) break;
            player.playRequested_ = false;
            player.musicPlaying_ = true;
        }
        if (!NeedTrack()) break;
        const std::int64_t position = device_.Position();
        const std::int64_t length = device_.Length();
        if ((position == length || player.nextRequested_) && player.musicPlaying_) {
            player.nextRequested_ = false;
            if (!PlayNextTrack()) break;
        }
        std::unique_lock lock(player.mutex_);
        player.wake_.wait_for(lock, PassWait, [&] {
            return terminated_ || player.stopRequested_ ||
                   (player.musicPlaying_ && player.nextRequested_) ||
                   (!player.musicPlaying_ && player.playRequested_);
        });
    }
    CloseTrack();
    device_.ThreadEnds();
    player.musicPlaying_ = false;
    ended_ = true;
    player.Wake();
}

// ---------------------------------------------------------------------------------------------
// The player

TMusicPlayer::TMusicPlayer(MusicDevice& device, IMusicFolders& musicFolders,
                           const std::string& folders, std::uint64_t seed)
    : random_(seed), folders_(musicFolders) {
    // Splits at each bar: "a\|b\|" gives "a\", "b\" and an empty entry, which Rescan turns into
    // "\".
    std::vector<std::string> list;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = folders.find('|', start);
        list.push_back(folders.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    SetDirectories(list);
    Rescan();

    // The lists must be filled by now, because Run ends at once when it finds no track in them.
    worker_ = std::make_unique<TOpenThread>(*this, device, musicFolders);
    worker_->Start();
    // The game goes on once the first track is open, or once it is clear that none will be.
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return worker_->TrackOpened() || worker_->Ended(); });
}

TMusicPlayer::~TMusicPlayer() {
    if (worker_) worker_->Terminate();  // closes the open track and ends the thread
    worker_.reset();
    std::lock_guard lock(mutex_);
    playLists_.clear();
}

void TMusicPlayer::Wake() {
    // Taking the lock orders the notification after a waiter's check of its condition.
    { std::lock_guard lock(mutex_); }
    wake_.notify_all();
}

// Each draw changes random_, so callers hold mutex_, as PlayNextTrack and Rescan do.
std::int32_t TMusicPlayer::Random(std::int32_t n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(random_);
}

std::vector<std::string> TMusicPlayer::Directories() const {
    std::lock_guard lock(mutex_);
    return directories_;
}

void TMusicPlayer::SetDirectories(const std::vector<std::string>& folders) {
    {
        std::lock_guard lock(mutex_);
        directories_ = folders;
    }
    Rescan();
}

void TMusicPlayer::Rescan() {
    std::vector<std::string> folders;
    {
        std::lock_guard lock(mutex_);
        if (rescanRunning_) return;
        rescanRunning_ = true;
        musicStyle_ = 0;  // the worker keeps playing from its current list
        for (std::string& folder : directories_)
            if (folder.empty() || folder.back() != '\\') folder += '\\';
        folders = directories_;
    }
    // The folders are read without the lock, so the worker is never held up by the disk.
    std::vector<std::vector<std::string>> lists;
    for (const std::string& folder : folders) {
        std::vector<std::string>& list = lists.emplace_back();
        for (const std::string& name : folders_.List(folder, FileMask))
            list.push_back(folder + name);
    }
    std::lock_guard lock(mutex_);
    for (std::vector<std::string>& list : lists) {
        const auto n = static_cast<std::int32_t>(list.size());
        for (std::int32_t k = 0; k < n; ++k)
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(Random(n))]);
        // The track chosen last goes to the end, where the next choice cannot reach it.
        const auto last = std::find(list.begin(), list.end(), lastChosen_);
        if (last != list.end()) std::rotate(last, last + 1, list.end());
    }
    playLists_ = std::move(lists);
    rescanRunning_ = false;
}

std::int32_t TMusicPlayer::MusicStyle() const {
    std::lock_guard lock(mutex_);
    return musicStyle_;
}

void TMusicPlayer::SetMusicStyle(std::int32_t value) {
    std::lock_guard lock(mutex_);
    const auto count = static_cast<std::int32_t>(directories_.size());
    // Both sizes are checked because directories_ can be replaced while playLists_ still comes
    // from the previous scan. A refused value resets the style to 0 but leaves currentList_, and
    // so the worker's choice of tracks, as it was.
    if (value >= 0 && value <= count - 1 && value < static_cast<std::int32_t>(playLists_.size()) &&
        !playLists_[static_cast<std::size_t>(value)].empty()) {
        musicStyle_ = value;
        currentList_ = value;
    } else {
        musicStyle_ = 0;
    }
}

void TMusicPlayer::SelectStyle(std::int32_t value, bool force) {
    {
        // Refused values are filtered here because SetMusicStyle would set the style to 0 for
        // them. The block ends the lock before the calls below, which take it themselves.
        std::lock_guard lock(mutex_);
        if (!force && value == musicStyle_) return;
        if (value < 0 || value >= static_cast<std::int32_t>(playLists_.size())) return;
        if (playLists_[static_cast<std::size_t>(value)].empty()) return;
    }
    SetMusicStyle(value);
    NextTrack();
}

void TMusicPlayer::NextTrack() {
    nextRequested_ = true;
    Wake();
}

void TMusicPlayer::PlayMusic() {
    playRequested_ = true;
    Wake();
}

void TMusicPlayer::StopMusic() {
    stopRequested_ = true;
    Wake();
}

std::vector<std::string> TMusicPlayer::PlayList(std::int32_t index) const {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<std::int32_t>(playLists_.size())) return {};
    return playLists_[static_cast<std::size_t>(index)];
}

std::int32_t TMusicPlayer::ListCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::int32_t>(playLists_.size());
}

std::int32_t TMusicPlayer::CurrentList() const {
    std::lock_guard lock(mutex_);
    return currentList_;
}

}  // namespace vorn
