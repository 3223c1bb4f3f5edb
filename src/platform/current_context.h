// A backend's per-platform GDI state, of which the one made or made current last, while it
// lives, is the one the gdi.h calls act on. Used on the UI thread only.
#pragma once

#include <algorithm>
#include <vector>

namespace platform {

template <typename Context>
class CurrentContext {
 public:
  CurrentContext(const CurrentContext&) = delete;
  CurrentContext& operator=(const CurrentContext&) = delete;

  // Null when no context lives.
  static Context* Current() {
    return Living().empty() ? nullptr : static_cast<Context*>(Living().back());
  }
  void MakeCurrent() {
    std::erase(Living(), this);
    Living().push_back(this);
  }

 protected:
  CurrentContext() { Living().push_back(this); }
  ~CurrentContext() { std::erase(Living(), this); }

 private:
  // The living contexts, the current one last.
  static std::vector<CurrentContext*>& Living() {
    static std::vector<CurrentContext*> contexts;
    return contexts;
  }
};

}  // namespace platform
