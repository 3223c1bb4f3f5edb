// A private headless sway for a test: software rendering, no input devices but a virtual
// pointer, no Xwayland, run as an unprivileged user (sway refuses root) with its own
// runtime directory. Screenshots with grim, presses with the virtual pointer client.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "process.h"
#include "session_user.h"
#include "x_client.h"

namespace display_probe {

class SwaySession {
 public:
  // Starts sway with one output of that size in device pixels at that scale, and waits
  // until it can be shot. Throws std::runtime_error when it cannot start.
  SwaySession(int width, int height, const std::string& virtualPointerPath, int scale = 1);
  ~SwaySession();
  SwaySession(const SwaySession&) = delete;
  SwaySession& operator=(const SwaySession&) = delete;

  // Starts a client of the session as the session's user. The executable is copied into
  // the session first: the user may not reach the build tree.
  std::unique_ptr<Process> Start(const std::string& executable,
                                 const std::vector<std::string>& arguments = {},
                                 const std::vector<std::string>& environment = {});

  // The whole output as the compositor shows it, in device pixels.
  Image Screenshot();
  // Moves the pointer to the logical pixel, presses and releases the button ("left" or "right")
  // there, and parks the pointer.
  void Press(int x, int y, const std::string& button = "left");
  // Moves the pointer to the top-left corner, where a test keeps its own window: a window
  // that hides the pointer keeps it out of the screenshots.
  void ParkPointer();
  // Runs a sway command or query through its IPC socket; its answer.
  std::string Message(const std::vector<std::string>& arguments);
  // What a client of the session runs with ("NAME=value", or "NAME" for unset).
  std::vector<std::string> ClientEnvironment() const;

  pid_t CompositorPid() const { return sway_->Pid(); }
  // Where the session's files are, its user's.
  const std::string& Directory() const { return directory_; }
  // Gives the session's user a file made in its directory.
  void HandOver(const std::string& path) const { user_.HandOver(path); }
  // A copy in the session of a file its clients load, such as a preloaded library.
  std::string Install(const std::string& file) const { return user_.Install(file); }

 private:
  std::string Run(const std::vector<std::string>& argv);
  void MovePointer(int x, int y, const std::string& button);

  SessionUser user_;  // its directory holds the runtime files and everything run
  const std::string& directory_ = user_.Directory();
  int logicalWidth_, logicalHeight_;
  std::string waylandDisplay_;
  std::string virtualPointer_;
  std::unique_ptr<Process> sway_;
  // Held from the start: clients see a pointer on the seat before the first press.
  std::unique_ptr<Process> pointerDevice_;
};

}  // namespace display_probe
