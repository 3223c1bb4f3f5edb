// glimmerfall on a Linux desktop: the program on GTK 3 over X11 or a Wayland layer shell.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gtk/display_claim.h"
#include "platform/gtk/gtk_platform.h"
#include "program/program.h"
#include "startup/answer_output.h"
#include "startup/command_line.h"

int main(int argc, char** argv) {
  const startup::CommandLineAnswer answer =
      startup::AnswerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!answer.runShow) {
    return startup::WriteAnswer("glimmerfall", answer.text,
                                answer.exitStatus == 0 ? stdout : stderr, answer.exitStatus);
  }
  auto platform = gtk_backend::GtkPlatform::Open(&argc, &argv);
  if (!platform) {
    std::fputs(
        "glimmerfall: cannot open an X display or a Wayland session (is DISPLAY or "
        "WAYLAND_DISPLAY set?)\n",
        stderr);
    return 1;
  }
  if (!gtk_backend::ClaimDisplay()) {
    std::fputs(startup::kAlreadyRunningText, stdout);
    return 0;
  }
  program::Program program(*platform);
  program.Start();
  platform->Run();
  return 0;
}
