// Shows the backend's message box and ends with status 0 once it has returned.
#include "platform/gtk/gtk_platform.h"

int main(int argc, char** argv) {
  auto platform = gtk_backend::GtkPlatform::Open(&argc, &argv);
  if (!platform) return 2;
  platform->MessageBox("Glimmerfall", "It failed in reading of region data.");
  return 0;
}
