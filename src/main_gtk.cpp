// glimmerfall on a Linux desktop: the program on GTK 3 over X11 or a Wayland layer shell.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gtk/common/user_language.h"
#include "platform/gtk/display_route.h"
#include "platform/gtk/gtk_platform.h"
#include "program/program.h"
#include "startup/answer_output.h"
#include "startup/command_line.h"

int main(int argc, char** argv) {
  const gtk_backend::UserLanguage language = gtk_backend::UserLanguage::FromEnvironment();
  const startup::CommandLineAnswer answer =
      startup::AnswerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!answer.runShow) {
    return startup::WriteAnswer("glimmerfall", language.Text(answer.text),
                                answer.exitStatus == 0 ? stdout : stderr, answer.exitStatus);
  }
  auto platform = gtk_backend::GtkPlatform::Open(&argc, &argv);
  if (!platform) {
    std::fputs(language.Text(gtk_backend::NoDisplayReason()).c_str(), stderr);
    return 1;
  }
  if (!platform->ClaimDisplay()) {
    std::fputs(language.Text(startup::kAlreadyRunningText).c_str(), stdout);
    return 0;
  }
  program::Program program(*platform);
  program.Start();
  platform->Run();
  return 0;
}
