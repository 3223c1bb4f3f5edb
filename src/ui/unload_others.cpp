#include "ui/unload_others.h"

#include <algorithm>
#include <vector>

#include "toolkit/app.h"
#include "toolkit/form.h"

namespace ui {

void UnloadAllBut(toolkit::App& app, const std::string& spare) {
  const std::vector<toolkit::Form*> snapshot = app.LoadedForms();
  for (toolkit::Form* form : snapshot) {
    // Unloading the launch pad releases the fireworks and with them their burst forms,
    // so a pointer from the snapshot may dangle: touch only forms still listed.
    const auto& loaded = app.LoadedForms();
    if (std::find(loaded.begin(), loaded.end(), form) == loaded.end()) continue;
    if (form->Name() == spare || !form->IsLoaded()) continue;
    form->Unload();
  }
}

}  // namespace ui
