// glimmerfall on a Linux desktop: the program on GTK 3 over X11.
#include <cstdio>

#include "program/program.h"
#include "platform/gtk/gtk_platform.h"

int main(int argc, char** argv) {
  auto platform = gtk_backend::GtkPlatform::Open(&argc, &argv);
  if (!platform) {
    std::fprintf(stderr, "glimmerfall: cannot open an X display (is DISPLAY set?)\n");
    return 1;
  }
  program::Program program(*platform);
  program.Start();
  platform->Run();
  return 0;
}
