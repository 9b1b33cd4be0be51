#pragma once

#include <sys/types.h>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

// Operations the game asks of the app around it.
class App {
  public:
    // `urlOpener` is the program given each address as its only argument.
    explicit App(std::string urlOpener = "xdg-open");
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // A request the main loop reads at the end of the frame.
    void Quit() { quitRequested_.store(true); }
    bool QuitRequested() const { return quitRequested_.load(); }

    // Hands an http:// or https:// address to the opener, without a shell. False (logged) when
    // the address is refused or the opener cannot be started.
    bool OpenUrl(const std::string& url);
    static bool IsOpenableUrl(std::string_view url);
    // Collects openers that have finished and logs those that failed; returns how many still
    // run. Called every frame by the main loop; it never waits.
    int ReapOpeners();

    // Frames per second the main loop aims at; 0 or less means as fast as the display allows.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int TargetFrameRate() const { return targetFrameRate_; }

  private:
    std::string urlOpener_;
    std::atomic<bool> quitRequested_{false};
    int targetFrameRate_ = 0;
    std::vector<pid_t> openers_;
};

}  // namespace ff
