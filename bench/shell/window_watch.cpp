// Watches one program's start from outside, as the X server sees it: when its window is mapped,
// when that window first shows content (not one colour), how long it takes to close after
// SIGTERM, its processor time over a stretch of idle play and its memory.
//
//   vorn-bench-watch [OPTIONS] -- PROGRAM ARGS...
//     --mark TEXT          note when a line of the program's standard error holds TEXT
//     --key MS:KEYSYM      send a key press and release to its window at MS after launch
//     --click MS:X,Y       move the pointer to X,Y of its window and click there at MS
//     --shot MS:FILE.ppm   write its window's picture at MS
//     --cpu FROM:TO        its processor time between two moments (ms after launch), in %
//     --quit MS            send SIGTERM at MS (after everything above) and time the close
//     --timeout MS         give up waiting for a first frame with content (default 10000)
//
// Prints one line of NAME=VALUE pairs: mapped_ms, content_ms, windows (how many top-level
// windows were mapped), mark_ms, cpu_pct, peak_kb (VmHWM just before SIGTERM), private_kb,
// threads, shutdown_ms, status. Times count from just before the program is started. Run it on
// an X server of its own (bench/shell/peers.py starts one).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct TTimed {
    double Ms = 0;
    std::string What;
};

struct TOptions {
    std::vector<std::string> Marks;
    std::vector<TTimed> Keys, Clicks, Shots;
    double CpuFrom = -1, CpuTo = -1;
    double QuitMs = -1;
    double TimeoutMs = 10000;
    std::vector<std::string> Program;
};

std::optional<TTimed> ParseTimed(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    return TTimed{std::atof(text.substr(0, colon).c_str()), text.substr(colon + 1)};
}

std::optional<TOptions> ParseOptions(int argc, char** argv) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            for (++i; i < argc; ++i) options.Program.emplace_back(argv[i]);
            break;
        }
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        if (a == "--mark") {
            options.Marks.push_back(value);
        } else if (a == "--quit") {
            options.QuitMs = std::atof(value.c_str());
        } else if (a == "--timeout") {
            options.TimeoutMs = std::atof(value.c_str());
        } else if (a == "--cpu") {
            const auto timed = ParseTimed(value);
            if (!timed) return std::nullopt;
            options.CpuFrom = timed->Ms;
            options.CpuTo = std::atof(timed->What.c_str());
        } else {
            const auto timed = ParseTimed(value);
            if (!timed) return std::nullopt;
            if (a == "--key")
                options.Keys.push_back(*timed);
            else if (a == "--click")
                options.Clicks.push_back(*timed);
            else if (a == "--shot")
                options.Shots.push_back(*timed);
            else
                return std::nullopt;
        }
    }
    if (options.Program.empty()) return std::nullopt;
    return options;
}

// Whether a window's picture holds more than one colour (an empty or cleared window does not).
bool HasContent(Display* display, Window window, int width, int height) {
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < height && !varied; y += 3)
        for (int x = 0; x < width; x += 3)
            if (XGetPixel(image, x, y) != first) {
                varied = true;
                break;
            }
    XDestroyImage(image);
    return varied;
}

void WriteShot(Display* display, Window window, int width, int height, const std::string& file) {
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return;
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const char rgb[3] = {static_cast<char>((p >> 16) & 255),
                                 static_cast<char>((p >> 8) & 255), static_cast<char>(p & 255)};
            out.write(rgb, 3);
        }
    XDestroyImage(image);
}

// Input goes through the XTest extension, as from a real keyboard and mouse: programs may
// ignore events sent with XSendEvent. The library is opened at run time, so building the
// benchmark needs no XTest headers.
class TFakeInput {
  public:
    TFakeInput() {
        library_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!library_) return;
        key_ = reinterpret_cast<FakeKey>(dlsym(library_, "XTestFakeKeyEvent"));
        button_ = reinterpret_cast<FakeButton>(dlsym(library_, "XTestFakeButtonEvent"));
    }
    ~TFakeInput() {
        if (library_) dlclose(library_);
    }
    bool Works() const { return key_ && button_; }

    void Key(Display* display, const std::string& name) const {
        const KeySym sym = XStringToKeysym(name.c_str());
        if (sym == NoSymbol || !key_) return;
        const unsigned code = XKeysymToKeycode(display, sym);
        key_(display, code, True, CurrentTime);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        key_(display, code, False, CurrentTime);
        XFlush(display);
    }

    void Click(Display* display, Window window, const std::string& where) const {
        int x = 0, y = 0;
        if (std::sscanf(where.c_str(), "%d,%d", &x, &y) != 2 || !button_) return;
        XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        button_(display, Button1, True, CurrentTime);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        button_(display, Button1, False, CurrentTime);
        XFlush(display);
    }

  private:
    using FakeKey = int (*)(Display*, unsigned, Bool, unsigned long);
    using FakeButton = int (*)(Display*, unsigned, Bool, unsigned long);
    void* library_ = nullptr;
    FakeKey key_ = nullptr;
    FakeButton button_ = nullptr;
};

// User and system processor time of every thread of the process, in clock ticks.
long ProcessorTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(in, text);  // one line
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long user = 0, system = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::atol(field.c_str());
        if (i == 15) system = std::atol(field.c_str());
    }
    return user + system;
}

long StatusField(pid_t pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + std::strlen(name));
    return -1;
}

long PrivateKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    long sum = 0;
    while (std::getline(in, line))
        if (line.rfind("Private_", 0) == 0) sum += std::atol(line.c_str() + line.find(':') + 1);
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: vorn-bench-watch [OPTIONS] -- PROGRAM ARGS...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const TFakeInput input;
    if ((!options->Keys.empty() || !options->Clicks.empty()) && !input.Works()) {
        std::fprintf(stderr, "no XTest library (libXtst.so.6) to send keys and clicks with\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    int errPipe[2];
    if (pipe(errPipe) != 0) return 1;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(errPipe[1], 2);
        close(errPipe[0]);
        close(errPipe[1]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1);
        std::vector<char*> args;
        for (const std::string& a : options->Program) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(errPipe[1]);
    fcntl(errPipe[0], F_SETFL, O_NONBLOCK);
    const auto sinceStart = [&start] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };

    double mappedMs = -1, contentMs = -1, markMs = -1, cpuPct = -1, shutdownMs = -1;
    long peakKb = -1, privateKb = -1, threads = -1, cpuStart = -1;
    int windows = 0;
    Window window = 0;
    int width = 0, height = 0;
    std::string errText;
    std::size_t keyAt = 0, clickAt = 0, shotAt = 0;
    int status = -1;
    bool exited = false;
    // Everything timed must be done before SIGTERM; without --quit, the run ends with the
    // program (or at the time-out when no content was seen).
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, event.xmap.window, &attributes) &&
                    attributes.width > 64 && attributes.height > 64) {
                    ++windows;
                    window = event.xmap.window;
                    width = attributes.width;
                    height = attributes.height;
                    if (mappedMs < 0) mappedMs = sinceStart();
                }
            } else if (event.type == ConfigureNotify && event.xconfigure.window == window) {
                width = event.xconfigure.width;
                height = event.xconfigure.height;
            } else if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
                window = 0;
            }
        }
        char buffer[4096];
        for (ssize_t got; (got = read(errPipe[0], buffer, sizeof buffer)) > 0;) {
            errText.append(buffer, static_cast<std::size_t>(got));
            if (markMs < 0)
                for (const std::string& mark : options->Marks)
                    if (errText.find(mark) != std::string::npos) markMs = sinceStart();
        }
        const double now = sinceStart();
        if (window && contentMs < 0 && HasContent(display, window, width, height))
            contentMs = sinceStart();
        if (window && keyAt < options->Keys.size() && now >= options->Keys[keyAt].Ms)
            input.Key(display, options->Keys[keyAt++].What);
        if (window && clickAt < options->Clicks.size() && now >= options->Clicks[clickAt].Ms)
            input.Click(display, window, options->Clicks[clickAt++].What);
        if (window && shotAt < options->Shots.size() && now >= options->Shots[shotAt].Ms)
            WriteShot(display, window, width, height, options->Shots[shotAt++].What);
        if (cpuStart < 0 && options->CpuFrom >= 0 && now >= options->CpuFrom)
            cpuStart = ProcessorTicks(child);
        if (cpuStart >= 0 && cpuPct < 0 && now >= options->CpuTo) {
            const double seconds = (options->CpuTo - options->CpuFrom) / 1000.0;
            cpuPct = 100.0 * (ProcessorTicks(child) - cpuStart) / sysconf(_SC_CLK_TCK) / seconds;
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        if (options->QuitMs >= 0 && now >= options->QuitMs) {
            peakKb = StatusField(child, "VmHWM:");
            threads = StatusField(child, "Threads:");
            privateKb = PrivateKb(child);
            const auto quitAt = Clock::now();
            kill(child, SIGTERM);
            waitpid(child, &status, 0);
            shutdownMs = std::chrono::duration<double, std::milli>(Clock::now() - quitAt).count();
            exited = true;
            break;
        }
        if (options->QuitMs < 0 && contentMs < 0 && now > options->TimeoutMs) break;
        std::this_thread::sleep_for(std::chrono::microseconds(contentMs < 0 ? 500 : 5000));
    }
    if (!exited) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    // What it said while it closed.
    char rest[4096];
    for (ssize_t got; (got = read(errPipe[0], rest, sizeof rest)) > 0;)
        errText.append(rest, static_cast<std::size_t>(got));
    std::printf(
        "mapped_ms=%.1f content_ms=%.1f windows=%d mark_ms=%.1f cpu_pct=%.2f peak_kb=%ld "
        "private_kb=%ld threads=%ld shutdown_ms=%.1f status=%d\n",
        mappedMs, contentMs, windows, markMs, cpuPct, peakKb, privateKb, threads, shutdownMs,
        WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    if (std::getenv("WATCH_STDERR")) std::fputs(errText.c_str(), stderr);
    XCloseDisplay(display);
    return contentMs < 0 ? 1 : 0;
}
