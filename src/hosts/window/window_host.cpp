#include "hosts/window/window_host.h"

#include <poll.h>
#include <strings.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "cp437/cp437.h"
#include "hosts/speaker.h"
#include "hosts/terminal_signals.h"
#include "machine/bios_keys.h"
#include "machine/local_time.h"
#include "machine/program_end.h"
#include "pictures/chart_export.h"

namespace hosts {
namespace {

using std::chrono::nanoseconds;
using std::chrono::steady_clock;

constexpr auto kProgressInterval = std::chrono::milliseconds(16);
constexpr std::uint8_t kPlainText = 0x07;

std::uint16_t ButtonBit(std::uint8_t button) {
  if (button == SDL_BUTTON_LEFT) return 1;
  if (button == SDL_BUTTON_RIGHT) return 2;
  return button == SDL_BUTTON_MIDDLE ? 4 : 0;
}

int CeilMilliseconds(nanoseconds span) {
  return static_cast<int>(
      std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(span).count()));
}

void WriteLine(machine::TextScreen& screen, int row, std::string_view utf8) {
  std::string text = cp437::FromUtf8(utf8, machine::kColumns);
  for (std::size_t i = 0; i < text.size(); ++i)
    screen[static_cast<std::size_t>((row - 1) * machine::kColumns) + i] =
        machine::Cell{static_cast<std::uint8_t>(text[i]), kPlainText};
}

// A signal wakes the window's wait through an event: SDL's wait watches no descriptor of ours.
void ForwardSignals(std::uint32_t wakeEvent) {
  std::thread([wakeEvent] {
    struct pollfd fd {
      SignalWakeDescriptor(), POLLIN, 0
    };
    for (;;) {
      if (poll(&fd, 1, -1) <= 0) continue;
      ClearSignalWake();
      SDL_Event event{};
      event.type = wakeEvent;
      SDL_PushEvent(&event);
    }
  }).detach();
}

}  // namespace

WindowHost::~WindowHost() { Close(); }

// Once only: the end closes the window before exit, and exit then runs this host's destructor.
void WindowHost::Close() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);  // its textures with it
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (window_ != nullptr || renderer_ != nullptr) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  renderer_ = nullptr;
  window_ = nullptr;
  textTexture_ = graphicsTexture_ = shownTexture_ = nullptr;
}

std::string WindowHost::Open(int scale, BlinkClock clock) {
  if (!clock) {
    steady_clock::time_point start = steady_clock::now();
    clock = [start] { return steady_clock::now() - start; };
  }
  clock_ = std::move(clock);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // SDL's own renderer onto the window's shared-memory image: a frame of 720x400 at a whole
  // multiple takes it a millisecond, and unlike a software OpenGL (Mesa's llvmpipe, which SDL
  // would also try for the window's image) it starts no threads that every frame wakes.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The first click on the window is a click for the menus too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return std::string("Das Fenster kann nicht geöffnet werden: ") + SDL_GetError();
  SDL_Rect desktop{0, 0, kTextWidth, kTextHeight};
  if (scale <= 0) {
    SDL_GetDisplayUsableBounds(0, &desktop);
    scale = OpeningScale(desktop.w, desktop.h, kTextWidth, kTextHeight);
  }
  window_ = SDL_CreateWindow("VESKAR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kTextWidth * scale,
                             kTextHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) return std::string("Das Fenster kann nicht geöffnet werden: ") + SDL_GetError();
  textTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kTextWidth,
                                   kTextHeight);
  graphicsTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                       machine::kFrameWidth, machine::kFrameHeight);
  if (textTexture_ == nullptr || graphicsTexture_ == nullptr)
    return std::string("Das Fenster kann nicht geöffnet werden: ") + SDL_GetError();
  SDL_ShowCursor(SDL_DISABLE);  // the driver's pointer is the inverted cell
  SDL_StartTextInput();
  wakeEvent_ = SDL_RegisterEvents(1);
  CatchSignals(nullptr);  // the window goes with the process: nothing to give back
  ForwardSignals(wakeEvent_);
  mouse = machine::MouseDriver(true);
  return "";
}

bool WindowHost::KeyReady() {
  Poll();
  return !keys_.empty();
}

std::uint16_t WindowHost::KeyWait() {
  Present();
  while (keys_.empty()) {
    ReadEventsOrHalt(-1);
    Present();
  }
  idle_ = false;
  std::uint16_t word = keys_.front();
  keys_.pop_front();
  return word;
}

void WindowHost::MouseEvent() {
  feed_.FollowReset(mouse);
  Poll();
  mouse.Set(feed_.Take());
}

machine::ClockReading WindowHost::Clock() { return machine::LocalTime(); }
void WindowHost::ToneOn(int hertz) { SpeakerOn(hertz); }
void WindowHost::ToneOff() { SpeakerOff(); }

void WindowHost::Pause(int milliseconds) {
  SpeakerPause(milliseconds);
  Present();
  idle_ = false;
  auto end = steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (auto now = steady_clock::now(); now < end; now = steady_clock::now())
    ReadEventsOrHalt(CeilMilliseconds(end - now));
}

void WindowHost::Progress() {
  if (steady_clock::now() - lastPresent_ >= kProgressInterval) Present();
}

// The picture viewer is the one program the window runs, and it shows in the window itself;
// there is no terminal for any other program.
int WindowHost::Exec(std::string_view dosPath, std::string_view commandLine) {
  if (!viewer_ || strcasecmp(std::string(dosPath).c_str(), "FV.EXE") != 0) return machine::kFileNotFound;
  return ShowPicture(commandLine);
}

int WindowHost::ShowPicture(std::string_view commandLine) {
  ShownPicture shown = viewer_(commandLine);
  if (shown.width > 0) {
    picture_ = DrawPicture(shown.width, shown.height, shown.rgba);
  } else {
    machine::TextScreen lines{};
    for (std::size_t i = 0; i < shown.lines.size() && i < machine::kRows; ++i)
      WriteLine(lines, static_cast<int>(i) + 1, shown.lines[i]);
    picture_ = DrawTextMode(lines, TextLook{});
  }
  ++pictureCount_;
  // Keys typed before the viewer ran are the program's, as in the PC's keyboard buffer.
  std::deque<std::uint16_t> typedBefore;
  typedBefore.swap(keys_);
  std::uint16_t word = KeyWait();
  keys_.swap(typedBefore);
  picture_.reset();
  feed_.Forget();
  // The picture stays until the program draws again, at its next wait.
  if (word == machine::kCtrlBreakWord) machine::HaltOnSignal(SIGINT);
  return 0;
}

void WindowHost::End(int code, const std::string& report) {
  SpeakerOff();
  SpeakerClose();
  if (!report.empty()) {
    std::fprintf(stderr, "%s\n", report.c_str());
    ShowReport(report);
  }
  if (std::string charts = pictures::TakeChartExportMessage(); !charts.empty())
    std::fprintf(stderr, "%s\n", charts.c_str());
  std::fflush(stderr);
  Close();
  std::exit(code);
}

// As DOS writes the report below the last screen: the screen goes up a row and the report
// stands on the last, until a key or the window is closed.
void WindowHost::ShowReport(const std::string& report) {
  if (renderer_ == nullptr) return;
  graphicsMode = false;
  picture_.reset();
  std::copy(screen.begin() + machine::kColumns, screen.end(), screen.begin());
  std::fill(screen.end() - machine::kColumns, screen.end(), machine::Cell{' ', kPlainText});
  WriteLine(screen, machine::kRows, report);
  cursorVisible = false;
  mouse.Call(0);
  keys_.clear();
  SDL_Event event;
  Present();
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN) return;
    if (event.type == SDL_WINDOWEVENT) dirty_ = true;
    Present();
  }
}

ScreenPixels WindowHost::WindowPixels() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  ScreenPixels pixels{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (shownTexture_ != nullptr) {
    WindowArea area = Area();
    SDL_Rect to{area.x, area.y, area.width, area.height};
    SDL_RenderCopy(renderer_, shownTexture_, nullptr, &to);
  }
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels.rgb.data(), width * 4);
  for (std::uint32_t& pixel : pixels.rgb) pixel &= 0xFFFFFF;
  return pixels;
}

WindowHost::Look WindowHost::Wanted() const {
  Look look;
  if (picture_) {
    look.mode = Look::Mode::kPicture;
    look.picture = pictureCount_;
  } else if (graphicsMode) {
    look.mode = Look::Mode::kGraphics;
    look.frame = frame.Version();
  } else {
    look.screen = screen;
    BlinkPhases phases = BlinkAt(Now());
    look.text.cursorColumn = cursorColumn;
    look.text.cursorRow = cursorRow;
    look.text.cursorShown = cursorVisible && phases.cursorLit;
    look.text.blinkLit = !AnyBlinkingCell(screen) || phases.charactersLit;
    if (mouse.PointerShown()) {
      look.text.pointerColumn = std::min(mouse.State().x / 8, machine::kColumns - 1);
      look.text.pointerRow = std::min(mouse.State().y / 8, machine::kRows - 1);
    }
  }
  return look;
}

void WindowHost::Present() {
  if (int sig = TakeEndSignal()) machine::HaltOnSignal(sig);
  lastPresent_ = steady_clock::now();
  Look look = Wanted();
  if (!dirty_ && shown_ == look) return;
  bool freshFrame = look.mode == Look::Mode::kGraphics && (!shown_ || shown_->frame != look.frame);
  if (look.mode == Look::Mode::kPicture)
    Draw(*picture_);
  else if (look.mode == Look::Mode::kGraphics)
    Draw(DrawFrame(frame));
  else
    Draw(DrawTextMode(look.screen, look.text));
  shown_ = look;
  dirty_ = false;
  if (freshFrame) pictures::ExportChart(frame);
}

void WindowHost::Draw(const ScreenPixels& pixels) {
  shownTexture_ = pixels.width == kTextWidth ? textTexture_ : graphicsTexture_;
  SDL_UpdateTexture(shownTexture_, nullptr, pixels.rgb.data(), pixels.width * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  WindowArea area = Area();
  SDL_Rect to{area.x, area.y, area.width, area.height};
  SDL_RenderCopy(renderer_, shownTexture_, nullptr, &to);
  SDL_RenderPresent(renderer_);
  ++frames_;
}

WindowArea WindowHost::Area() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  bool text = shownTexture_ != graphicsTexture_;
  return FitScreen(width, height, text ? kTextWidth : machine::kFrameWidth,
                   text ? kTextHeight : machine::kFrameHeight);
}

// A menu's poll. When the poll before found nothing new either, the program's loop cannot
// act: it waits for an event instead of spinning.
void WindowHost::Poll() {
  Present();
  mousePolled_ = true;
  ReadEventsOrHalt(0);
  if (!HasNews() && idle_) {
    ReadEventsOrHalt(-1);
    Present();
  }
  mousePolled_ = false;
  idle_ = !HasNews();
}

// The wait ends early where the screen changes by itself (a blink), a held key repeats or the
// speaker can be closed.
int WindowHost::MillisecondsToWake(int timeoutMs) const {
  std::vector<int> wakes;
  nanoseconds now = Now();
  if (!picture_ && !graphicsMode) {
    if (cursorVisible) wakes.push_back(CeilMilliseconds(UntilBlinkChange(now, false)));
    if (AnyBlinkingCell(screen)) wakes.push_back(CeilMilliseconds(UntilBlinkChange(now, true)));
  }
  if (auto repeat = keyboard_.NextRepeat()) wakes.push_back(CeilMilliseconds(*repeat - now));
  wakes.push_back(SpeakerMillisecondsToQuiet());
  for (int wake : wakes)
    if (wake >= 0 && (timeoutMs < 0 || wake < timeoutMs)) timeoutMs = wake;
  return timeoutMs;
}

void WindowHost::ReadEventsOrHalt(int timeoutMs) {
  timeoutMs = MillisecondsToWake(timeoutMs);
  SDL_Event event;
  bool got = SDL_WaitEventTimeout(&event, timeoutMs) != 0;
  if (got) DispatchEvent(event);
  while (SDL_PollEvent(&event) != 0) DispatchEvent(event);
  Take(keyboard_.Repeats(Now()));
  SpeakerCloseWhenQuiet();
  if (int sig = TakeEndSignal()) machine::HaltOnSignal(sig);
}

void WindowHost::DispatchEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: machine::HaltOnSignal(SIGHUP);  // closing the window is the terminal's hang-up
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keyboard_.ReleaseAll();
      dirty_ = true;
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0) {
        if (event.key.repeat == 0) {
          bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        break;
      }
      Take(keyboard_.KeyDown(event.key, Now()));
      break;
    case SDL_KEYUP: keyboard_.KeyUp(event.key); break;
    case SDL_TEXTINPUT: Take(keyboard_.Text(event.text.text, Now())); break;
    case SDL_MOUSEMOTION: Point(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
      Point(event.button.x, event.button.y);
      feed_.Press(ButtonBit(event.button.button), mousePolled_);
      break;
    case SDL_MOUSEBUTTONUP: feed_.Release(ButtonBit(event.button.button)); break;
    default: break;
  }
}

void WindowHost::Take(const std::vector<std::uint16_t>& words) {
  keys_.insert(keys_.end(), words.begin(), words.end());
}

// The driver counts 8 units a column and a row of the text mode.
void WindowHost::Point(int windowX, int windowY) {
  WindowArea area = Area();
  if (area.width <= 0 || area.height <= 0) return;
  int column = static_cast<int>(static_cast<long>(windowX - area.x) * machine::kColumns / area.width);
  int row = static_cast<int>(static_cast<long>(windowY - area.y) * machine::kRows / area.height);
  if (windowX < area.x) column = 0;
  if (windowY < area.y) row = 0;
  feed_.MoveTo(std::clamp(column, 0, machine::kColumns - 1) * 8, std::clamp(row, 0, machine::kRows - 1) * 8);
}

void RunInWindow(const std::function<void()>& program, PictureViewer viewer) {
  static WindowHost host;
  std::string failure = host.Open();
  host.SetPictureViewer(std::move(viewer));
  if (!failure.empty()) {
    std::fprintf(stderr, "VESKAR: %s\n", failure.c_str());
    std::exit(1);
  }
  machine::InstallHost(&host);
  program();
  machine::Halt(0);
}

}  // namespace hosts
