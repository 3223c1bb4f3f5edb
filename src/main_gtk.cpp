// glimmerfall on a Linux desktop: the program on GTK 3 over X11 or a Wayland layer shell.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gtk/display_claim.h"
#include "platform/gtk/display_route.h"
#include "platform/gtk/gtk_platform.h"
#include "program/program.h"
#include "startup/command_line.h"

int main(int argc, char** argv) {
  const startup::CommandLineAnswer answer =
      startup::AnswerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!answer.runShow) {
    std::fputs(answer.text.c_str(), answer.exitStatus == 0 ? stdout : stderr);
    return answer.exitStatus;
  }
  auto platform = gtk_backend::GtkPlatform::Open(&argc, &argv);
  if (!platform) {
    std::fprintf(stderr, "%s\n", gtk_backend::NoDisplayReason().c_str());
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
